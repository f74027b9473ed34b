/*
 * Lays a group's coins at its stored places during a run, and turns child objects into those
 * places and back while a scheme is edited. ShowPickup clears the last showing, then a routine
 * borrows the coins one by one and keeps a lease on each, through which HidePickup and HideAll
 * give them back. isSpawned stays set until HideAll, even when the coins have been collected, so
 * the trigger does not lay the group twice.
 */
#include "obstacles/pickups/pickup_spawn_group.h"

#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "foundation/inhouse/quarn_log.h"
#include "obstacles/pickups/coins.h"
#include "obstacles/pickups/pickup_spawn.h"
#include "obstacles/pickups/spawn_creater.h"
#include "obstacles/placing.h"
#include "obstacles/runner_queries.h"

namespace tamber {

using engine::BoxCollider;
using engine::Collider;
using engine::Color;
using engine::DrawAidLine;
using engine::Fields;
using engine::Keep;
using engine::NextFrame;
using engine::Quaternion;
using engine::Random;
using engine::Ref;
using engine::Routine;
using engine::SceneObject;
using engine::Vector3;

ENGINE_COMPONENT(PickupSpawnGroup)

void PickupSpawnGroup::Describe(Fields<PickupSpawnGroup>& fields) {
  fields.Add("spawnGroupType", &PickupSpawnGroup::spawnGroupType);
  fields.Add("spawnGroupTriggerType", &PickupSpawnGroup::spawnGroupTriggerType);
  fields.Add("spawnGroupShowType", &PickupSpawnGroup::spawnGroupShowType);
  fields.Add("spawnGroupEffectType", &PickupSpawnGroup::spawnGroupEffectType);
  fields.Add("distance", &PickupSpawnGroup::distance);
  fields.Add("interval", &PickupSpawnGroup::interval);
  fields.Add("startSpeed", &PickupSpawnGroup::startSpeed);
  fields.Add("height", &PickupSpawnGroup::height);
  fields.Add("time", &PickupSpawnGroup::time);
  fields.Add("shift", &PickupSpawnGroup::shift);
  fields.Add("forward", &PickupSpawnGroup::forward);
  fields.Add("containerId", &PickupSpawnGroup::containerId);
  fields.Add("position", &PickupSpawnGroup::position);
  fields.Add("spawnType", &PickupSpawnGroup::spawnType);
  fields.Add("spawnID", &PickupSpawnGroup::spawnID);
  fields.Add("fruitRate", &PickupSpawnGroup::fruitRate);
  fields.Add("isAllFruit", &PickupSpawnGroup::isAllFruit);
  fields.Add("minFruitIndex", &PickupSpawnGroup::minFruitIndex);
  fields.Add("maxFruitIndex", &PickupSpawnGroup::maxFruitIndex);
  fields.Add("isTriggerCreate", &PickupSpawnGroup::isTriggerCreate);
  fields.Add("splinePointsPos", &PickupSpawnGroup::splinePointsPos);
  fields.Add("isAutoAbsorb", &PickupSpawnGroup::isAutoAbsorb);
}

namespace {

constexpr std::string_view kLayingRoutine = "InitPickUp";

/// What a group and its record hold alike.
void CopySettings(auto& to, const auto& from) {
  // Serves both directions, so the two types must use the same field names. A setting added to
  // them has to be added here too, or it is lost between group and record. Name, pose and trigger
  // box are left to the callers.
  to.spawnGroupType = from.spawnGroupType;
  to.spawnGroupTriggerType = from.spawnGroupTriggerType;
  to.spawnGroupShowType = from.spawnGroupShowType;
  to.spawnGroupEffectType = from.spawnGroupEffectType;
  to.distance = from.distance;
  to.interval = from.interval;
  to.startSpeed = from.startSpeed;
  to.height = from.height;
  to.time = from.time;
  to.shift = from.shift;
  to.forward = from.forward;
  to.containerId = from.containerId;
  to.position = from.position;
  to.spawnType = from.spawnType;
  to.spawnID = from.spawnID;
  to.fruitRate = from.fruitRate;
  to.isAllFruit = from.isAllFruit;
  to.minFruitIndex = from.minFruitIndex;
  to.maxFruitIndex = from.maxFruitIndex;
  to.isTriggerCreate = from.isTriggerCreate;
  to.splinePointsPos = from.splinePointsPos;
  to.isAutoAbsorb = from.isAutoAbsorb;
}

}  // namespace

Vector3 PickupSpawnGroup::StartPickupPosition() const { return Object().PointToWorld(ItemAt(position, 0)); }

void PickupSpawnGroup::ShowPickup() {
  // Must come first: it stops a routine that may still be filling pickupArr and returns the coins
  // held there before the array is replaced. It also clears isSpawned, which is therefore set
  // afterwards.
  HideAll();
  pickupArr.assign(position.size(), {});
  isSpawned = true;
  isDropBinggan = fruitRate > Random().Int(0, 100);
  // The fruit indices count from 1 and the place from 0: with a minimum of 2 and a maximum of 4
  // the place is 1, 2 or 3. The + 1 is there because the draw leaves out its upper end.
  boxPosId = isDropBinggan ? Random().Int(minFruitIndex, maxFruitIndex + 1) - 1 : -1;
  Run(InitPickUp(), kLayingRoutine);
}

Routine PickupSpawnGroup::InitPickUp() {
  const double start = engine::ExactGameTime();
  for (size_t i = 0; i < pickupArr.size(); ++i) {
    pickupArr[i] = Lease(TakeCoin(position[i]));
    if (spawnGroupShowType == SpawnGroupShowType::顺序出现) {
      // Each beat is counted from the common start, so a late frame does not push back the coins
      // after it. With an interval of 0.1 the coin at index 3 waits for beat 3, 0.3 seconds after
      // the start.
      co_await UntilBeat(start, int(i) + 1, interval);
    } else {
      co_await NextFrame();
    }
  }
}

Ref<SceneObject> PickupSpawnGroup::TakeCoin(Vector3 place) {
  const Ref<SceneObject> coin =
      SpawnManager::Instance()->GetSpawnObject(SpawnType::收集物, SpawnManager::kCoinID);
  // A missing coin leaves its slot empty, and the laying goes on with the next place.
  if (!coin) {
    QuarnLog::Log("Init Pickup == null 2");
    return {};
  }
  coin->SetParent(Object(), Keep::LocalPose);
  coin->SetLocalPosition(place);
  coin->SetActive(true);
  PickupSpawn& pickup = *coin->Find<PickupSpawn>();
  // Init resets the rotation and clears any old entry, so it must run before SetParabolaAttribute.
  // The place must be set by then too, since the start of the entry is an offset from it.
  pickup.Init(true);
  // A row that spun in step would vanish each time it stood edge-on. Only the model turns: the entry
  // effect runs along the coin's own axes, which are the group's.
  if (const Ref<GoldRot> spin = coin->FindInChildren<GoldRot>())
    spin->Object().SetLocalRotation(Quaternion::AngleAxis(place.z, spin->axis));
  pickup.SetParabolaAttribute(spawnGroupEffectType, startSpeed, height, time, shift, forward);
  return coin;
}

void PickupSpawnGroup::HidePickup(int id) {
  // Even an id outside the array ends the laying; the range check below only guards the access.
  StopRoutines(kLayingRoutine);
  if (id >= 0 && id < std::ssize(pickupArr)) pickupArr[id].Return();
}

void PickupSpawnGroup::HideAll() {
  for (int id = 0; id < std::ssize(pickupArr); ++id) HidePickup(id);
  isSpawned = false;
}

void PickupSpawnGroup::WhenTriggered(Collider& other) {
  if (IsRunner(other) && other.Object().name == "Player" && !isSpawned) ShowPickup();
}

PickupSpawnGroupData PickupSpawnGroup::Serialize() const {
  PickupSpawnGroupData data;
  CopySettings(data, *this);
  data.name = Object().name;
  RecordPose(Object(), data);
  if (const Ref<BoxCollider> box = Object().Find<BoxCollider>()) {
    data.colliderCenter = box->Center();
    data.colliderSize = box->Size();
  }
  return data;
}

void PickupSpawnGroup::Deserialize(const PickupSpawnGroupData& data, bool isPlaying) {
  CopySettings(*this, data);
  Object().name = data.name;
  ApplyPose(Object(), data);
  if (spawnGroupTriggerType == SpawnGroupTriggerType::触发器激活)
    AddTriggerBox(Object(), data.colliderCenter, data.colliderSize);
  if (!isPlaying && !splinePointsPos.empty()) Object().FindOrAdd<SpawnCreater>()->CreateSpawnCreater();
}

void PickupSpawnGroup::SerializeEditor() {
  spawnGroupType == SpawnGroupType::曲线 ? SplineSerialize() : ManualSerialize();
}

void PickupSpawnGroup::ManualSerialize() {
  // A group without children keeps its places. Without this test a second save would wipe them,
  // since the first one destroys the children.
  if (Object().ChildCount() == 0) return;
  position.clear();
  for (const Ref<SceneObject>& child : Object().Children()) {
    position.push_back(child->LocalPosition());
    child->DestroyNow();
  }
}

void PickupSpawnGroup::SplineSerialize() {
  // A first child named "point..." is taken as the sign of a curve not yet turned into coins. The
  // messages go out before ManualSerialize, which records whatever children it then finds.
  if (const Ref<SceneObject> first = Object().Child(0); first && first->name.starts_with("point")) {
    QuarnLog::Log("CreatePickUp");
    Object().Send("CreateGolds");
    Object().Send("HideSplineController");
  }
  ManualSerialize();
}

void PickupSpawnGroup::DeserializeEditor() {
  // With children already there, a second set would be saved as extra coins.
  if (Object().ChildCount() > 0 || !SpawnManager::Instance()) return;
  for (const Vector3& place : position) {
    const Ref<SceneObject> copy = SpawnManager::Instance()->GetSpawnObjectInEdit(SpawnType::收集物, spawnID);
    if (!copy) return;
    copy->SetParent(Object(), Keep::LocalPose);
    copy->SetLocalPosition(place);
    copy->SetActive(true);
  }
}

void PickupSpawnGroup::DrawSelectedAids() {
  constexpr int kSteps = 50;
  if (spawnGroupEffectType != SpawnGroupEffectType::抛物线) return;
  const auto offsetAt = [&](int step) {
    const float t = float(step) / kSteps;
    // The same curve as the entry in PickupSpawn, with gravity already solved for: t = 0 gives
    // height and t = 1 gives 0. For height 2, speed 4 and 1 second the middle is 2 + 2 - 6 / 4 =
    // 2.5. A change to one formula needs the same change in the other.
    const float rise = height + startSpeed * time * t - (height + startSpeed * time) * t * t;
    return Vector3{shift * (1 - t), rise, forward * (1 - t)};
  };
  for (const Vector3& place : position) {
    for (int step = 0; step < kSteps; ++step) {
      DrawAidLine(Object().PointToWorld(place + offsetAt(step)),
                  Object().PointToWorld(place + offsetAt(step + 1)), Color::kYellow);
    }
  }
}

}  // namespace tamber
