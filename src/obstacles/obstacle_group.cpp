/*
 * Builds one obstacle scheme from its stored data and streams it while the game runs.
 * CreateObstacleGroup fills the record lists and makes the containers, pickup groups and camera
 * volumes; ShowObstacles sorts the records, makes one slot for each and puts out the props. From
 * then on Step places obstacles that come into range, returns those left behind and shows pickup
 * groups in reach. PutbackObstacles ends the showing, returns what was borrowed and reports to the
 * Obstacles component on the parent. Record i, slot i and container record i are matched by index,
 * so these lists must not be reordered apart.
 */
#include "obstacles/obstacle_group.h"

#include <fmt/core.h>
#include <algorithm>

#include "engine/core/environment.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "gameflow/master.h"
#include "obstacles/obstacle_component.h"
#include "obstacles/obstacle_container.h"
#include "obstacles/obstacle_fittings.h"
#include "obstacles/obstacles.h"
#include "obstacles/pickups/pickup_spawn.h"
#include "obstacles/pickups/pickup_spawn_group.h"
#include "obstacles/placing.h"
#include "obstacles/runner_queries.h"
#include "player/camera/camera_triggers.h"
#include "player/player_control.h"
#include "roads/chain/map_manager.h"
#include "roads/ground/ground.h"

namespace tamber {

using engine::Env;
using engine::Fields;
using engine::Keep;
using engine::Layer;
using engine::Quaternion;
using engine::Random;
using engine::Ref;
using engine::SceneObject;
using engine::SphereCollider;
using engine::Vector3;

ENGINE_COMPONENT(ObstacleGroup)

void ObstacleGroup::Describe(Fields<ObstacleGroup>& fields) {
  fields.Add("obstacleInfoList", &ObstacleGroup::obstacleInfoList);
  fields.Add("obstacleContainerList", &ObstacleGroup::obstacleContainerList);
  fields.Add("obstacleContainers", &ObstacleGroup::obstacleContainers);
  fields.Add("propSpawnInfos", &ObstacleGroup::propSpawnInfos);
  fields.Add("pickupGroups", &ObstacleGroup::pickupGroups);
  fields.Add("cameraParmRecord", &ObstacleGroup::cameraParmRecord);
  fields.Message("SerializeObstacles", &ObstacleGroup::SerializeObstacles);
  fields.Message("DeserializeObstacles", &ObstacleGroup::DeserializeObstacles);
  fields.Message("TransObstacleGroup", &ObstacleGroup::TransObstacleGroup);
  fields.RunsInEditMode();
}

namespace {

// Both sides are squared distances, which saves a root: an own showDistance of 30 is compared as
// 900. The map's value is used as it stands, so it has to hold a square already.
bool IsInShowRange(const ObstacleComponentFieldInfo& info, Vector3 position, const MapManager& map) {
  return SquaredDistanceToRunner(position) <
         (info.useOwnShowDistance ? info.showDistance * info.showDistance : map.sqrtObstacleShowDistance);
}

bool IsLeftBehind(const ObstacleComponent& obstacle, const MapManager& map) {
  const Vector3 position = obstacle.ObstacleTrans()->Position();
  // The sign of the own distance does not matter: 20 and -20 both mean more than 20 behind the
  // runner.
  if (obstacle.obstacleRecycle)
    return DistanceAhead(position) < -std::abs(obstacle.obstacleRecycle->distance);
  return IsInSphereTest(position, map.sqrtObstacleHideDistance, false);
}

}  // namespace

void ObstacleGroup::CreateObstacleGroup(const ObstacleGroupData* data, bool isPlaying) {
  if (!data) return;
  isSorted = false;
  obstacleInfoList.clear();
  for (const ObstacleComponentFieldInfoData& stored : data->obstacleInfoList)
    obstacleInfoList.emplace_back().Deserialize(stored);

  // Containers come before the pickup groups, because ParentFor finds a group's parent by looking
  // through the containers made here.
  obstacleContainerList.clear();
  obstacleContainers.clear();
  for (const ObstacleContainerFieldInfoData& stored : data->obstacleContainerList) {
    obstacleContainerList.emplace_back().Deserialize(stored);
    AddContainer()->Deserialize(obstacleContainerList.back());
  }

  propSpawnInfos = data->propSpawnInfos;

  pickupGroups.clear();
  for (const PickupSpawnGroupData& stored : data->pickupGroups) {
    const Ref<SceneObject> object =
        AddChild(stored.name, Layer::Item, ParentFor(stored.containerId, isPlaying));
    pickupGroups.push_back(object->Add<PickupSpawnGroup>());
    pickupGroups.back()->Deserialize(stored, isPlaying);
  }

  cameraParmRecord.clear();
  for (const CameraParameterRecorderData& stored : data->cameraParameterRecord)
    AddCameraVolume(stored, isPlaying);
}

// Without a parent the child hangs on the group itself.
Ref<SceneObject> ObstacleGroup::AddChild(std::string name, Layer layer, Ref<SceneObject> parent) {
  const Ref<SceneObject> child = SceneObject::Create(std::move(name), parent ? parent : Object());
  child->layer = layer;
  return child;
}

Ref<ObstacleContainer> ObstacleGroup::AddContainer() {
  // Numbered from the containers already listed: with two in the list the new one is called 3.
  const Ref<SceneObject> object =
      AddChild(fmt::format("障碍组容器{}", obstacleContainers.size() + 1), Layer::Obstacle);
  AddTriggerBox(*object, {}, Vector3::kOne);
  return obstacleContainers.emplace_back(object->Add<ObstacleContainer>());
}

void ObstacleGroup::AddCameraVolume(const CameraParameterRecorderData& data, bool isPlaying) {
  // In play, a volume meant for all schemes hangs on the road piece, so it stays active when this
  // scheme is switched off. While editing it stays below the scheme, where CollectChildren looks
  // for it.
  const bool servesWholePiece = isPlaying && data.type == CameraRecorderType::适用于所有障碍方案;
  const Ref<SceneObject> object =
      AddChild(data.name, Layer::Obstacle, servesWholePiece ? Object().Parent() : nullptr);
  const Ref<SphereCollider> sphere = object->Add<SphereCollider>();
  sphere->SetTrigger(true);
  sphere->SetCenter(data.colliderCenter);
  sphere->SetRadius(data.colliderRadius);
  cameraParmRecord.push_back(object->Add<CameraParameterRecorder>());
  cameraParmRecord.back()->Deserialize(data);
  ApplyPose(*object, data);
}

Ref<SceneObject> ObstacleGroup::GetObstacleContainerTrans(int containerId, bool isPlaying) const {
  for (const Ref<ObstacleContainer>& container : obstacleContainers) {
    if (!container || container->containerId != containerId) continue;
    // In play the carried objects must follow the part that moves; while editing they hang
    // directly on the container, where its id is read back from.
    return isPlaying ? container->MovingPart() : container->Object();
  }
  return {};
}

// CreateObstacleContainer numbers from 1, so an id of 0 finds none of its containers and leads to
// the group itself.
Ref<SceneObject> ObstacleGroup::ParentFor(int containerId, bool isPlaying) const {
  const Ref<SceneObject> container = GetObstacleContainerTrans(containerId, isPlaying);
  return container ? container : Object();
}

void ObstacleGroup::SortGroupObjects(bool isReverse) {
  const Ref<Ground> ground = Object().Parent() ? Object().Parent()->Find<Ground>() : nullptr;
  if ((isSorted && sortOrder == isReverse) || !ground || !ground->StartPoint()) return;
  // Brought into the group's own space, in which the records keep their positions, so the
  // distances compare like with like.
  const Vector3 start = Object().PointToLocal(ground->StartPoint()->ExactPosition());
  // Negating the key turns the order round: squared distances 4, 25, 9 sort as 4, 9, 25, and in
  // reverse as -25, -9, -4. Records at equal distance keep their order either way.
  std::ranges::stable_sort(obstacleInfoList, {}, [&](const ObstacleComponentFieldInfo& info) {
    return (info.localPosition - start).SquaredLength() * (isReverse ? -1 : 1);
  });
  isSorted = true;
  sortOrder = isReverse;
}

void ObstacleGroup::ShowObstacles() {
  // What an earlier showing borrowed goes back before the slots that hold it are replaced.
  ReturnLoans();
  SortGroupObjects(false);
  // Made after the sorting, since a slot belongs to the record at the same index.
  obstacleObjs.assign(obstacleInfoList.size(), {});
  ShowProps();
  showAllContainer = true;
  // Props are out already and need no streaming, so a scheme with props alone leaves Step idle.
  startShow = !obstacleInfoList.empty() || !pickupGroups.empty();
}

void ObstacleGroup::ShowProps() {
  for (const PropSpawnInfo& info : propSpawnInfos) {
    // The prop appears when the draw falls below showRate: at 0.3 a draw of 0.2 shows it and one
    // of 0.3 does not.
    if (Random().Float() >= info.showRate) continue;
    const Ref<SceneObject> prop = SpawnManager::Instance()->GetSpawnObject(SpawnType::道具, info.spawnID);
    if (!prop) continue;
    prop->SetParent(Object(), Keep::LocalPose);
    prop->FindOrAdd<PropSpawn>()->DeSerialize(info);
    prop->SetActive(true);
    props.emplace_back(prop);
  }
}

// The loans leave before the holder is told, because the holder then switches this scheme off and
// hands the whole piece on. Clearing startShow keeps Step from placing anything more.
void ObstacleGroup::PutbackObstacles() {
  startShow = false;
  ReturnLoans();
  const Ref<Obstacles> holder = Object().Parent() ? Object().Parent()->Find<Obstacles>() : nullptr;
  if (holder) holder->OnPutbackObstaclesObstacleOver();
}

void ObstacleGroup::ReturnLoans() {
  // Makes the records ready to be placed again in the next showing.
  for (ObstacleComponentFieldInfo& info : obstacleInfoList) info.isSpawned = false;
  for (auto slot = obstacleObjs.rbegin(); slot != obstacleObjs.rend(); ++slot) slot->lease.Return();
  for (Lease& prop : std::exchange(props, {})) prop.Return();
  for (const Ref<PickupSpawnGroup>& group : pickupGroups) {
    if (group) group->HideAll();
  }
  // The exchange empties the list before the first pickup is handled, so one added meanwhile lands
  // in the fresh list and is not lost.
  for (const Lease& added : std::exchange(addPickupSpawnList, {})) {
    if (added) added.Get()->Find<PickupSpawn>()->DestroySelf();
  }
}

void ObstacleGroup::addPickupSpawnToList(Ref<SceneObject> pickup, bool setParent) {
  if (setParent) pickup->SetParent(Object());
  addPickupSpawnList.emplace_back(pickup);
}

void ObstacleGroup::Step() {
  // While editing, the group is held at its parent's origin, unturned and unscaled, so a move of
  // the group itself cannot slip in between the recorded local poses and the piece.
  if (!Env().playing) {
    Object().SetLocalPosition({});
    Object().SetLocalRotation(Quaternion::kIdentity);
    Object().SetLocalScale(Vector3::kOne);
    return;
  }
  if (!startShow || !Master::IsRunning() || !PlayerControl::self) return;
  // Done once for each showing, at its first running step, and before StreamObstacles hangs
  // obstacles on the containers.
  if (showAllContainer) {
    showAllContainer = false;
    PrepareContainers();
  }
  StreamObstacles();
  StreamPickups();
}

void ObstacleGroup::PrepareContainers() {
  for (int i = 0; i < std::ssize(obstacleContainerList); ++i) {
    const Ref<ObstacleContainer> container = ItemAt(obstacleContainers, i);
    if (!container) continue;
    container->Deserialize(obstacleContainerList[i]);
    container->Init();
  }
}

// A record is placed once in a showing. isSpawned stays true after its object has gone back, so a
// passed obstacle does not return until ReturnLoans clears the flag. Records without a lease, such
// as those hidden by chance, are passed over from then on.
void ObstacleGroup::StreamObstacles() {
  const MapManager& map = *MapManager::Instance();
  for (size_t i = 0; i < obstacleObjs.size(); ++i) {
    ObstacleComponentFieldInfo& info = obstacleInfoList[i];
    Slot& slot = obstacleObjs[i];
    if (!info.isSpawned) {
      if (IsInShowRange(info, Object().PointToWorld(info.localPosition), map)) Place(info, slot);
    } else if (slot.lease && slot.obstacle && IsLeftBehind(*slot.obstacle, map)) {
      info.isHide = true;
      slot.lease.Return();
    }
  }
}

void ObstacleGroup::Place(ObstacleComponentFieldInfo& info, Slot& slot) {
  // Set before the draw and before the pool is asked, so a record that loses the draw or gets no
  // object is not tried again on the next step.
  info.isSpawned = true;
  // Drawn in hundredths: with a randomRate of 0.25, a draw of 25 keeps the obstacle and 26 hides
  // it.
  info.isHide = info.random && info.randomRate < Random().Int(0, 101) / 100.f;
  if (info.isHide) return;
  const Ref<SceneObject> object = SpawnManager::Instance()->GetSpawnObject(info.obstacleID);
  if (!object) return;
  object->SetParent(ParentFor(info.containerId, true), Keep::LocalPose);
  ApplyPose(*object, info);
  object->SetActive(true);
  slot = {Lease(object), object->Find<ObstacleComponent>()};
  // An object without the component keeps its lease; StreamObstacles then leaves it alone and
  // ReturnLoans gives it back.
  if (!slot.obstacle) return;
  slot.obstacle->Deserialize(info, true);
  slot.obstacle->Init();
}

void ObstacleGroup::StreamPickups() {
  using enum SpawnGroupTriggerType;
  for (const Ref<PickupSpawnGroup>& group : pickupGroups) {
    // Groups of type 触发器激活 are skipped here whatever the distance, as are groups already shown.
    if (!group || group->isSpawned || group->isTriggerCreate || group->spawnGroupTriggerType == 触发器激活)
      continue;
    const float reach = group->spawnGroupTriggerType == 自定义距离激活
                            ? group->distance
                            : MapManager::Instance()->showObstacleDistance;
    if (IsRunnerWithin(group->StartPickupPosition(), reach)) group->ShowPickup();
  }
}

}  // namespace tamber
