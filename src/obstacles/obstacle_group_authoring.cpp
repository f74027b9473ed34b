/*
 * Turns the objects of a scheme under edit into records and back. SerializeObstacles records the
 * placed obstacles and props, destroys them, lists the remaining children and writes the result
 * into the scheme's level data if it holds any. DeserializeObstacles puts editing copies back from
 * the records, while TransObstacleGroup first rebuilds the scheme from the level data. Both
 * directions share the record lists that the streaming in play reads.
 */
#include "obstacles/obstacle_group.h"

#include <fmt/core.h>
#include <algorithm>

#include "engine/physics/collider.h"
#include "foundation/inhouse/quarn_log.h"
#include "leveldata/authoring/data_serializable_behavior.h"
#include "obstacles/obstacle_component.h"
#include "obstacles/obstacle_container.h"
#include "obstacles/pickups/pickup_spawn.h"
#include "obstacles/pickups/pickup_spawn_group.h"
#include "obstacles/pickups/spawn_creater.h"
#include "player/camera/camera_triggers.h"

namespace tamber {

using engine::Layer;
using engine::Ref;
using engine::SceneObject;
using engine::Search;
using engine::SphereCollider;

namespace {

/// Those that are not part of an obstacle.
template <class T>
std::vector<Ref<T>> LooseUnder(const SceneObject& scheme) {
  // Inactive objects count too, so a child that is switched off while editing is still recorded.
  std::vector<Ref<T>> found = scheme.FindAllInChildren<T>(Search::IncludeInactive);
  std::erase_if(found, [](const Ref<T>& one) {
    return bool(one->Object().template FindInParents<ObstacleComponent>());
  });
  return found;
}

/// The scheme's level data, while it is being edited.
std::shared_ptr<ObstacleGroupData> RecordOn(const SceneObject& scheme) {
  const Ref<DataSerializableBehavior> holder = scheme.Find<DataSerializableBehavior>();
  // Empty when the scheme has no holder, and also when the holder keeps data of another kind.
  return holder ? std::dynamic_pointer_cast<ObstacleGroupData>(holder->GetDataSerializable()) : nullptr;
}

}  // namespace

bool ObstacleGroup::SerializeObstacles() {
  const ObstacleComponent::List placed =
      Object().FindAllInChildren<ObstacleComponent>(Search::IncludeInactive);
  const auto unknown =
      std::ranges::find(placed, 0, [](const auto& obstacle) { return obstacle->obstacleID; });
  if (unknown != placed.end()) {
    QuarnLog::Error((*unknown)->Object().name + " 的 ObstacleID == 0");
    return false;
  }

  // Without objects to turn, the records are those of an earlier call.
  const std::vector<Ref<PropSpawn>> placedProps = LooseUnder<PropSpawn>(Object());
  // The two lists are judged apart: with props placed but no obstacles, the props are recorded
  // afresh and the obstacle records stay.
  if (!placed.empty()) obstacleInfoList.clear();
  if (!placedProps.empty()) propSpawnInfos.clear();
  // All obstacles are recorded before the first is destroyed, because destroying one takes along
  // any obstacle nested in it.
  for (const Ref<ObstacleComponent>& obstacle : placed)
    obstacleInfoList.push_back(obstacle->CreateObstacleComponentInfo());
  for (const Ref<PropSpawn>& prop : placedProps) {
    propSpawnInfos.push_back(prop->Serialize());
    prop->Object().DestroyNow();
  }
  for (const Ref<ObstacleComponent>& obstacle : placed) {
    // Empty by now if it was nested in an obstacle destroyed earlier in this loop.
    if (obstacle) obstacle->Object().DestroyNow();
  }
  // The new records stand in the order of the children, so the next showing has to sort them
  // again.
  isSorted = false;
  CollectChildren();
  if (const auto stored = RecordOn(Object())) *stored = TransObstacleGroupData();
  return true;
}

void ObstacleGroup::CollectChildren() {
  pickupGroups = LooseUnder<PickupSpawnGroup>(Object());
  for (const Ref<PickupSpawnGroup>& group : pickupGroups) {
    const Ref<ObstacleContainer> container = group->Object().FindInParents<ObstacleContainer>();
    // 0 stands for no container, and ParentFor then hangs the group on the scheme.
    group->containerId = container ? container->containerId : 0;
    group->SerializeEditor();
  }
  obstacleContainers = LooseUnder<ObstacleContainer>(Object());
  // Rebuilt together with the container list, because PrepareContainers pairs the two by index.
  obstacleContainerList.clear();
  for (const Ref<ObstacleContainer>& container : obstacleContainers)
    obstacleContainerList.push_back(container->CreateObstacleContainerInfo());
  cameraParmRecord = LooseUnder<CameraParameterRecorder>(Object());
}

ObstacleGroupData ObstacleGroup::TransObstacleGroupData() const {
  ObstacleGroupData data;
  for (const ObstacleComponentFieldInfo& info : obstacleInfoList)
    data.obstacleInfoList.push_back(info.Serialize());
  for (const ObstacleContainerFieldInfo& info : obstacleContainerList)
    data.obstacleContainerList.push_back(info.Serialize());
  data.propSpawnInfos = propSpawnInfos;
  for (const Ref<PickupSpawnGroup>& group : pickupGroups) {
    // A child deleted since it was listed leaves an empty reference, which is passed over.
    if (group) data.pickupGroups.push_back(group->Serialize());
  }
  for (const Ref<CameraParameterRecorder>& recorder : cameraParmRecord) {
    if (recorder) data.cameraParameterRecord.push_back(recorder->Serialize());
  }
  return data;
}

void ObstacleGroup::DeserializeObstacles() {
  const SpawnManager& pool = *SpawnManager::Instance();
  for (const ObstacleComponentFieldInfo& info : obstacleInfoList) {
    const Ref<SceneObject> copy = pool.GetSpawnObjectInEdit(info.obstacleID);
    if (!copy) continue;
    // The copy hangs on the container itself and not on its moving part:
    // CreateObstacleComponentInfo looks for the container on the direct parent alone and would
    // otherwise record the id as 0.
    copy->SetParent(ParentFor(info.containerId, false));
    // SerializeObstacles refuses an obstacle whose id is 0, so the copy has to carry the id of its
    // record.
    copy->Find<ObstacleComponent>()->obstacleID = info.obstacleID;
    copy->Find<ObstacleComponent>()->Deserialize(info, false);
  }
  for (const PropSpawnInfo& info : propSpawnInfos) {
    const Ref<SceneObject> copy = pool.GetSpawnObjectInEdit(SpawnType::道具, info.spawnID);
    if (!copy) continue;
    copy->SetParent(Object());
    copy->FindOrAdd<PropSpawn>()->DeSerialize(info);
  }
  for (const Ref<PickupSpawnGroup>& group : pickupGroups) {
    if (group) group->DeserializeEditor();
  }
}

// Discards the children, along with edits not yet serialized, and builds the scheme again from its
// level data. Obstacles and props come back as records at first; DeserializeObstacles makes their
// objects. Without level data nothing is touched.
void ObstacleGroup::TransObstacleGroup() {
  const std::shared_ptr<ObstacleGroupData> data = RecordOn(Object());
  if (!data) return;
  for (const Ref<SceneObject>& child : Object().Children()) child->DestroyNow();
  CreateObstacleGroup(data.get(), false);
}

Ref<SceneObject> ObstacleGroup::CreateCoinSpline() {
  const Ref<SceneObject> object = AddChild("金币", Layer::Item);
  pickupGroups.push_back(object->Add<PickupSpawnGroup>());
  object->Add<SpawnCreater>();
  return object;
}

Ref<SceneObject> ObstacleGroup::CreateCameraParameterRecored() {
  const Ref<SceneObject> object = AddChild("替换相机参数", Layer::Obstacle);
  object->Add<SphereCollider>()->SetTrigger(true);
  cameraParmRecord.push_back(object->Add<CameraParameterRecorder>());
  return object;
}

Ref<SceneObject> ObstacleGroup::CreateObstacleContainer() {
  // Listed afresh, so that deleted containers drop out before the numbering below.
  obstacleContainers = LooseUnder<ObstacleContainer>(Object());
  const Ref<ObstacleContainer> added = AddContainer();
  for (int id = 0; const Ref<ObstacleContainer>& container : obstacleContainers) {
    // Ids run from 1 without gaps: if the second of three was deleted, the old third becomes 2 and
    // the new one 3. Obstacles below a container pick up its new id when they are next serialized.
    container->containerId = ++id;
    container->Object().name = fmt::format("障碍组容器{}", id);
  }
  return added->Object();
}

}  // namespace tamber
