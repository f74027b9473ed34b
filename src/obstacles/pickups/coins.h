#pragma once

#include "roads/triggers/road_trigger.h"

namespace engine {
class SplineFollower;
}  // namespace engine

namespace tamber {

class ObjectUtil;

/// A coin of the older pieces, lent by the road loader. Collected, it only switches itself off: whoever laid
/// it gives it back.
class Coins : public RoadTrigger {
 public:
  static void Describe(engine::Fields<Coins>& fields);

  void StartMoveToPlayer() { isMove2Player = true; }

  /// The second coin, shown while coins count double.
  engine::Ref<engine::SceneObject> xigua1_2;
  /// The other child model; it stays as authored.
  engine::Ref<engine::SceneObject> xigua1_4;
  /// The model that spins.
  engine::Ref<engine::SceneObject> goldTr;
  /// Paid both as coins and as score.
  int coinValue = 1;

 private:
  void WhenEnabled() override { isMove2Player = false; }
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
  void Step() override;

  bool isMove2Player = false;
};

/// A line of the older pieces' coins: a SplineFollower with a coin for each whole second of its Duration.
namespace CoinPath {

/// Those on the children of `holder`.
std::vector<engine::Ref<engine::SplineFollower>> AllUnder(engine::Ref<engine::SceneObject> holder);
int CoinCount(const engine::SplineFollower& path);
/// A single coin lies at the start.
inline float FractionOf(int index, int count) { return count > 1 ? float(index) / (count - 1) : 0; }
/// To the road loader.
void PutBack(const std::vector<engine::Ref<engine::SceneObject>>& coins);

}  // namespace CoinPath

/// The sparkle of a collected pickup, which hands itself back to the runner when it has played out.
class CoinEffect : public engine::Component {
 public:
  static void Describe(engine::Fields<CoinEffect>& fields);

  void End();

  /// At least as long as its longest emitter.
  float totalTime = 0;
  /// The state that it is left in.
  bool isActive = false;
  bool isDestory = false;

 private:
  void WhenCreated() override;
  void WhenEnabled() override;
};

/// Hides a model while the camera is about to pass through it: nearer than `distance` and within `height`
/// of the camera's own height. A coin laid at the camera's height, high for a flight or at the top of a jump,
/// would otherwise fill the screen as the camera runs into it, and so would a bar slid under. Only the
/// model goes: a coin can still be collected.
class CameraShy : public engine::Component {
 public:
  static void Describe(engine::Fields<CameraShy>& fields);

  float distance = 45;
  float height = 12;

 private:
  void Step() override;

  bool hiding = false;
};

/// Spins a model while it is in view.
class GoldRot : public engine::Component {
 public:
  static void Describe(engine::Fields<GoldRot>& fields);

  /// Half the degrees a second.
  int Speed = 200;
  engine::Vector3 axis = engine::Vector3::kForward;

 private:
  void WhenVisible() override { SetEnabled(true); }
  void WhenInvisible() override { SetEnabled(false); }
  void Step() override;
};

/// Ends a streak of coins that has stood still for too long.
class ContinueCoinManager : public engine::Component {
 public:
  static void Describe(engine::Fields<ContinueCoinManager>& fields);
  static inline engine::Ref<ContinueCoinManager> instance;

  bool isContinueCoin = false;
  int musicIndex = 0;
  float time = 0;
  float stopContinueTime = 1;

 private:
  void WhenCreated() override { instance = this; }
  void Step() override;
};

/// A box on an older piece that swaps the piece's coins for a hidden grid of them, row by row.
class CoinBox : public RoadTrigger {
 public:
  static void Describe(engine::Fields<CoinBox>& fields);

  void ShowRewardCoins() { Run(Reveal()); }

  /// Its children are the rows' paths.
  engine::Ref<engine::SceneObject> coin;
  engine::Ref<engine::SceneObject> box;
  std::vector<engine::Ref<engine::SceneObject>> hideObjstacles;
  int coinRow = 30;
  int coinColumn = 3;

 private:
  void WhenEnabled() override;
  void WhenDisabled() override;
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
  engine::Routine LayRows();
  engine::Routine Reveal();

  std::vector<std::vector<engine::Ref<engine::SceneObject>>> coins;
};

/// Sends the coins of its path flying to the runner, once for each use of the piece.
class AbsorbCoinsTrigger : public RoadTrigger {
 public:
  void AddCoins(engine::Ref<Coins> coin) { coinList.push_back(coin); }

 private:
  void WhenEnabled() override;
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;

  std::vector<engine::Ref<Coins>> coinList;
  bool isTriggered = false;
};

}  // namespace tamber
