#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace engine {
class SplineFollower;
}  // namespace engine

namespace tamber {

/// How far apart jewels and fruit lie among the coins. The collection event keeps the one that is in force;
/// without it there are only coins.
class CoinSpacing {
 public:
  static inline engine::Ref<CoinSpacing> current;

  /// Whether the event has a jewel left to give.
  virtual bool OffersJewel() = 0;
  void CountSlot();

  /// Slots laid since the last of each kind.
  int CoinCount = 0, PineappleCount = 0, BananaCount = 0, LollipopCount = 0;
  int RedEnvelopeCount = 0, PineAppleCountNew = 0, StrawBerryCountNew = 0, orangeCountNew = 0;
  /// Slots from one to the next: at least the first, and fewer than the second.
  int MinCoinCount = 0, MaxCoinCount = 0;
  int minPineapple = 0, maxPineapple = 0;
  int minBanana = 0, maxBanana = 0;
  int minLollipop = 0, maxLollipop = 0;

 protected:
  ~CoinSpacing() = default;
};

/// On the root of an older piece: lays coins, and now and then something better, along the paths under
/// `coin`. A path holds as many as the whole part of its Duration.
class ObjectUtil : public engine::Component {
 public:
  static void Describe(engine::Fields<ObjectUtil>& fields);

  /// One path a frame.
  void ShowCoins();
  void HideNormalCoins();
  void ShowSkill(bool show);
  void ShowPuzzle();
  void ShowItemDrap();

  engine::Ref<engine::SceneObject> coin;
  /// Switched on with the piece.
  engine::Ref<engine::SceneObject> other;
  /// Its children are the places for a skill item.
  engine::Ref<engine::SceneObject> skill;
  /// The places under `skill`, when it is set.
  std::vector<engine::Ref<engine::SceneObject>> item_pos;
  engine::Ref<engine::SceneObject> bridge;
  std::vector<std::string> skillTags{"magnet", "invincible"};
  /// Lays moon cakes in place of everything else.
  bool isCreateMoonCake = false;
  /// The slots of all paths together, counted when the piece is made.
  int coinCount = 15;
  // Older layouts of the piece's coins, which no rule reads.
  bool shiftCoin = false;
  int shiftWidth = 15, coinRow = 10, coinColumn = 3;
  std::vector<std::string> activeTrapTags;

 private:
  /// What one use of the piece still has to lay: for each item, the path that gets it.
  struct Plan {
    bool canCreateJewel = false;
    std::optional<int> dropBox, m_SnowManId, m_WaterID, m_FertilizeID;
  };
  struct Slot {
    engine::Ref<engine::SplineFollower> path;
    int pathIndex, index, count;
  };

  void WhenCreated() override;
  void WhenEnabled() override;
  void WhenDisabled() override { Clear(); }
  void Clear();
  engine::Routine CreateCoins();
  Plan MakePlan() const;
  void Lay(const Slot& slot, Plan& plan);
  // Each is true when it has dealt with the slot, which it may have left empty.
  bool LayCollectible(engine::Vector3 position, const Plan& plan);
  bool LayEventItem(const Slot& slot, engine::Vector3 position, Plan& plan);
  void LayCoin(const Slot& slot, engine::Vector3 position, const engine::Quaternion& rotation);
  engine::Ref<engine::SceneObject> Put(engine::Ref<engine::SceneObject> item, engine::Vector3 position,
                                       engine::Ref<engine::SceneObject> parent = {});
  engine::Ref<engine::SceneObject> StartPoint() const;

  std::vector<engine::Ref<engine::SplineFollower>> coinControllers;
  /// Borrowed from the loader.
  std::vector<engine::Ref<engine::SceneObject>> coins;
  /// Made for this use, and destroyed after it.
  std::vector<engine::Ref<engine::SceneObject>> specialItems;
  /// What a coin box replaces.
  std::vector<engine::Ref<engine::SceneObject>> normalShowCoins;
};

}  // namespace tamber
