#pragma once

#include "leveldata/records/placements.h"
#include "obstacles/spawn_manager.h"

namespace tamber {

class CameraParameterRecorder;
class ObstacleComponent;
class ObstacleContainer;
class PickupSpawnGroup;

/// The twin in play of a stored prop placement would have nothing of its own.
using PropSpawnInfo = PropSpawnInfoData;

/// One obstacle scheme of a road piece. It turns its records into pooled objects as the runner approaches and
/// gives them back once the runner has passed, so only the obstacles near the runner exist.
class ObstacleGroup : public engine::Component {
 public:
  static void Describe(engine::Fields<ObstacleGroup>& fields);

  /// Null builds nothing.
  void CreateObstacleGroup(const ObstacleGroupData* data, bool isPlaying);
  void ShowObstacles();
  void PutbackObstacles();
  /// The parent for what a container carries; none when no container has that id.
  engine::Ref<engine::SceneObject> GetObstacleContainerTrans(int containerId, bool isPlaying) const;
  /// By distance from the start of a ground piece.
  void SortGroupObjects(bool isReverse);
  /// The pickup is given back with the group.
  void addPickupSpawnToList(engine::Ref<engine::SceneObject> pickup, bool setParent);

  // Authoring, between the children of an editing object and its record (obstacle_group_authoring.cpp).
  /// False, with an error logged and nothing changed, when an obstacle has no id.
  bool SerializeObstacles();
  ObstacleGroupData TransObstacleGroupData() const;
  void DeserializeObstacles();
  void TransObstacleGroup();
  engine::Ref<engine::SceneObject> CreateCoinSpline();
  engine::Ref<engine::SceneObject> CreateCameraParameterRecored();
  engine::Ref<engine::SceneObject> CreateObstacleContainer();

  std::vector<ObstacleComponentFieldInfo> obstacleInfoList;
  std::vector<ObstacleContainerFieldInfo> obstacleContainerList;
  /// One for each of those records.
  std::vector<engine::Ref<ObstacleContainer>> obstacleContainers;
  std::vector<PropSpawnInfo> propSpawnInfos;
  std::vector<engine::Ref<PickupSpawnGroup>> pickupGroups;
  std::vector<engine::Ref<CameraParameterRecorder>> cameraParmRecord;

 private:
  struct Slot {
    Lease lease;
    engine::Ref<ObstacleComponent> obstacle;
  };

  void Step() override;
  engine::Ref<engine::SceneObject> AddChild(std::string name, engine::Layer layer,
                                            engine::Ref<engine::SceneObject> parent = {});
  engine::Ref<ObstacleContainer> AddContainer();
  void AddCameraVolume(const CameraParameterRecorderData& data, bool isPlaying);
  engine::Ref<engine::SceneObject> ParentFor(int containerId, bool isPlaying) const;
  /// Authoring: lists the pickup groups, containers and camera volumes below it.
  void CollectChildren();
  void ShowProps();
  void ReturnLoans();
  void PrepareContainers();
  void StreamObstacles();
  void StreamPickups();
  void Place(ObstacleComponentFieldInfo& info, Slot& slot);

  /// One for each of `obstacleInfoList`.
  std::vector<Slot> obstacleObjs;
  std::vector<Lease> props;
  std::vector<Lease> addPickupSpawnList;
  bool startShow = false;
  bool showAllContainer = false;
  bool isSorted = false;
  bool sortOrder = false;
};

}  // namespace tamber
