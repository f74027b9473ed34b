#pragma once

#include "engine/render/aids.h"
#include "leveldata/records/obstacle_records.h"
#include "obstacles/spawn_manager.h"

namespace tamber {

/// A line or shape of coins in an obstacle scheme. Once shown it borrows one coin after another from the
/// pool.
class PickupSpawnGroup : public engine::Component, public engine::AidDrawer {
 public:
  static void Describe(engine::Fields<PickupSpawnGroup>& fields);

  /// Where the runner's distance is measured to.
  engine::Vector3 StartPickupPosition() const;
  void ShowPickup();
  /// Gives that coin back, unless it has been collected, and lays no more.
  void HidePickup(int id);
  void HideAll();

  PickupSpawnGroupData Serialize() const;
  void Deserialize(const PickupSpawnGroupData& data, bool isPlaying);

  // Authoring, between child objects and `position`.
  void SerializeEditor();
  void ManualSerialize();
  void SplineSerialize();
  void DeserializeEditor();
  void DrawSelectedAids() override;

  SpawnGroupType spawnGroupType{};
  SpawnGroupTriggerType spawnGroupTriggerType{};
  SpawnGroupShowType spawnGroupShowType{};
  SpawnGroupEffectType spawnGroupEffectType{};
  /// Its own show distance.
  float distance = 0;
  /// Seconds between coins that come one after another.
  float interval = 0;
  /// The entry effect.
  float startSpeed = 0, height = 0, time = 0, shift = 0, forward = 0;
  int containerId = 0;
  /// One coin for each.
  std::vector<engine::Vector3> position;
  /// What the author sees. In a run it is always the coin.
  SpawnType spawnType = SpawnType::收集物;
  int spawnID = SpawnManager::kCoinID;
  /// Percent.
  float fruitRate = 0;
  bool isAllFruit = false;
  int minFruitIndex = 0, maxFruitIndex = 0;
  /// Only an obstacle's contact shows it.
  bool isTriggerCreate = false;
  std::vector<engine::Vector3> splinePointsPos;
  bool isAutoAbsorb = false;

  bool isSpawned = false;
  /// Whether this showing drew a fruit, and its place.
  bool isDropBinggan = false;
  int boxPosId = -1;

 private:
  void WhenTriggered(engine::Collider& other) override;
  engine::Routine InitPickUp();
  engine::Ref<engine::SceneObject> TakeCoin(engine::Vector3 place);

  std::vector<Lease> pickupArr;
};

}  // namespace tamber
