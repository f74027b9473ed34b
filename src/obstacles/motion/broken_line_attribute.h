#pragma once

#include <optional>

#include "obstacles/motion/obstacle_mover.h"
#include "obstacles/spawn_manager.h"

namespace tamber {

/// A carrier throws its item, or catches one.
enum class BrokenLineOpenType { 扔物品, 抓物品 };
ENGINE_ENUM(BrokenLineOpenType, 扔物品, 抓物品)

/// The item is an obstacle or a pickup. Level data holds these numbers.
enum class BrokenLineSpawnType { 障碍物 = 54, 收集物 = 55 };
ENGINE_ENUM(BrokenLineSpawnType, 障碍物, 收集物)

/// Makes an obstacle a carrier that walks from corner to corner through a list of clips, and on its way drops
/// an item or makes off with one.
class BrokenLineAttribute : public ObstacleMover {
 public:
  static void Describe(engine::Fields<BrokenLineAttribute>& fields);

  void Init(ObstacleComponent& obstacle);
  /// Starts the walk from where the root stands.
  void Reset() override;
  void Update() override { Logic(); }
  void Logic();
  void OnCatchItemTrigger(engine::Collider& other);
  void RecycleItem() { curItem.Return(); }
  engine::Ref<engine::SceneObject> Item() const { return curItem.Get(); }
  void Deserialize(const ObstacleComponentFieldInfo& info, engine::SceneObject& root) override;
  void Serialize(ObstacleComponentFieldInfo& info) const override;
  void DrawGizmos(const engine::SceneObject& root) override;

  // Authoring.
  static bool CheckObjectName(const engine::SceneObject& parent, std::string_view name);
  template <class T>
  static std::vector<T> AddNewObject(std::vector<T> items, T item, size_t index) {
    items.insert(items.begin() + std::min(index, items.size()), std::move(item));
    return items;
  }
  template <class T>
  static std::vector<T> ClearObject(std::vector<T> items, size_t index) {
    if (index < items.size()) items.erase(items.begin() + index);
    return items;
  }

  BrokenLineOpenType openType{};
  std::vector<engine::Ref<engine::SceneObject>> brokenLinePoints;
  std::vector<BrokenLineAnimEvent> brokenLineEvent;
  /// Where the item sits.
  engine::Ref<engine::SceneObject> catchTrans;
  BrokenLineSpawnType spawnType = BrokenLineSpawnType::收集物;
  int spawnID = 0;
  /// The step, from 1, at whose start a thrown item is let go.
  int catchAnimID = 0;
  /// Of the falling item, both downwards.
  float startSpeed = 0;
  float gravity = 0;
  /// The falling item keeps the runner's pace.
  bool isInertia = false;

 private:
  void PlaceCorners(const std::vector<engine::Vector3>& corners, engine::SceneObject& root);
  std::vector<engine::Vector3> RouteFrom(const engine::SceneObject& root) const;
  void Walk();
  /// Aims at the next corner. True when there is none.
  bool CheckDirection();
  void ChangeAnimEvent();
  void CreateItem();
  void DropItem();
  void Fall(engine::SceneObject& item);
  void CatchObstacle(engine::SceneObject& touched);
  void CatchPickup(engine::SceneObject& touched);
  void ShowModel(bool shown) const;

  engine::Ref<ObstacleComponent> obs;
  /// The route in the world, starting with the root.
  std::vector<engine::Vector3> brokenLinePos;
  size_t eventIndex = 0, lineIndex = 0;
  std::optional<BrokenLineAnimEvent> curAnimEvent;
  engine::Vector3 direction, target;
  bool isMoveEnd = false;
  Lease curItem;
  bool isItemFall = false;
  float curStartSpeed = 0;
  /// From the item's origin down to the bottom of its collider.
  float offset_y = 0;
  engine::Vector3 inertiaDir;
};

}  // namespace tamber
