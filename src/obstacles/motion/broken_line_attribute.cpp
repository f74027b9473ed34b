/*
 * Walks an obstacle along a chain of corners while stepping through a list of clip events, and on
 * the way drops an item or picks one up. Reset copies the route, starts the first event and aims
 * at the first corner; Logic then drives Walk and Fall on each Update. Corners and events advance
 * separately: lineIndex moves on at corners, eventIndex at a corner or when a clip ends, as the
 * current event's type says. The lease curItem holds the item in both modes.
 */
#include "obstacles/motion/broken_line_attribute.h"

#include <fmt/core.h>

#include "engine/animation/clip_player.h"
#include "engine/core/environment.h"
#include "engine/core/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/render/aids.h"
#include "foundation/inhouse/quarn_log.h"
#include "obstacles/clip_helpers.h"
#include "obstacles/obstacle_component.h"
#include "obstacles/pickups/pickup_spawn.h"
#include "player/model/animation_extensions.h"
#include "player/player_control.h"

namespace tamber {

using AnimationExtensions::FindState;
using engine::CastRay;
using engine::ClipState;
using engine::Collider;
using engine::Color;
using engine::DeltaTime;
using engine::DrawAidLine;
using engine::Env;
using engine::Fields;
using engine::Keep;
using engine::Layer;
using engine::MaskOf;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using engine::WrapMode;

void BrokenLineAttribute::Describe(Fields<BrokenLineAttribute>& fields) {
  fields.Extends<ObstacleMover>();
  fields.Add("openType", &BrokenLineAttribute::openType);
  fields.Add("brokenLinePoints", &BrokenLineAttribute::brokenLinePoints);
  fields.Add("brokenLineEvent", &BrokenLineAttribute::brokenLineEvent);
  fields.Add("catchTrans", &BrokenLineAttribute::catchTrans);
  fields.Add("spawnType", &BrokenLineAttribute::spawnType);
  fields.Add("spawnID", &BrokenLineAttribute::spawnID);
  fields.Add("catchAnimID", &BrokenLineAttribute::catchAnimID);
  fields.Add("startSpeed", &BrokenLineAttribute::startSpeed);
  fields.Add("gravity", &BrokenLineAttribute::gravity);
  fields.Add("isInertia", &BrokenLineAttribute::isInertia);
}

void BrokenLineAttribute::Init(ObstacleComponent& obstacle) { obs = obstacle; }

bool BrokenLineAttribute::CheckObjectName(const SceneObject& parent, std::string_view name) {
  return bool(parent.FindChild(name));
}

// Corner i reuses the holder's child i, whatever its name. Surplus children stay in the scene but
// are left out of brokenLinePoints.
void BrokenLineAttribute::PlaceCorners(const std::vector<Vector3>& corners, SceneObject& root) {
  Ref<SceneObject> holder = root.FindChild("BrokeLinePoint");
  if (!holder) holder = SceneObject::Create("BrokeLinePoint", root);
  brokenLinePoints.clear();
  for (const Vector3& position : corners) {
    Ref<SceneObject> corner = holder->Child(int(brokenLinePoints.size()));
    // Runs only when a child has to be made, and takes the first free name: with point_1 and
    // point_2 taken, a third corner becomes point_3.
    for (int number = 1; !corner; ++number) {
      const std::string name = fmt::format("point_{}", number);
      if (!CheckObjectName(*holder, name)) corner = SceneObject::Create(name, holder);
    }
    corner->SetLocalPosition(position);
    corner->SetLocalRotation(Quaternion::kIdentity);
    corner->SetLocalScale(Vector3::kOne);
    brokenLinePoints.push_back(corner);
  }
}

void BrokenLineAttribute::Deserialize(const ObstacleComponentFieldInfo& info, SceneObject& root) {
  PlaceCorners(info.brokenLinePos, root);
  brokenLineEvent = info.brokenLineAnimEvent;
  if (catchTrans && info.catchObsInfo) {
    catchTrans->SetLocalPosition(info.catchObsInfo->localPosition);
    catchTrans->SetLocalEuler(info.catchObsInfo->localRotation);
    catchTrans->SetLocalScale(info.catchObsInfo->localScale);
  }
  openType = BrokenLineOpenType(info.openType);
  spawnType = BrokenLineSpawnType(info.spawnType);
  spawnID = info.spawnID;
  catchAnimID = info.catchAnimID;
  startSpeed = info.startSpeed;
  gravity = info.gravity;
  // With no current event and isMoveEnd false, Logic neither walks nor hides the model until Reset
  // runs.
  isMoveEnd = false;
  curAnimEvent.reset();
  ReadActivation(info, root);
}

void BrokenLineAttribute::Serialize(ObstacleComponentFieldInfo& info) const {
  // Appends, so the record's list must come in empty. The positions are local, as PlaceCorners
  // expects.
  for (const Ref<SceneObject>& corner : brokenLinePoints)
    info.brokenLinePos.push_back(corner->LocalPosition());
  info.brokenLineAnimEvent = brokenLineEvent;
  if (catchTrans) {
    info.catchObsInfo = std::make_shared<CatchObstacleInfo>();
    info.catchObsInfo->localPosition = catchTrans->LocalPosition();
    info.catchObsInfo->localRotation = catchTrans->LocalEuler();
    info.catchObsInfo->localScale = catchTrans->LocalScale();
  }
  info.openType = int(openType);
  info.spawnType = int(spawnType);
  info.spawnID = spawnID;
  info.catchAnimID = catchAnimID;
  info.startSpeed = startSpeed;
  info.gravity = gravity;
  WriteActivation(info);
}

std::vector<Vector3> BrokenLineAttribute::RouteFrom(const SceneObject& root) const {
  std::vector<Vector3> route{root.Position()};
  for (const Ref<SceneObject>& corner : brokenLinePoints) route.push_back(corner->Position());
  return route;
}

void BrokenLineAttribute::DrawGizmos(const SceneObject& root) {
  const std::vector<Vector3> route = obs && obs->Enabled && Env().playing ? brokenLinePos : RouteFrom(root);
  for (size_t i = 1; i < route.size(); ++i) DrawAidLine(route[i - 1], route[i], Color::kYellow);
}

void BrokenLineAttribute::ShowModel(bool shown) const {
  if (obs->anim) obs->anim->Object().SetActive(shown);
}

// The old item goes back before CreateItem fetches another. isItemFall and eventIndex are cleared
// before ChangeAnimEvent, which already drops the item if catchAnimID is 1.
void BrokenLineAttribute::Reset() {
  RecycleItem();
  // Corners made by PlaceCorners hang below the root and move with it, so the walk needs a copy in
  // world space; read live, the targets would run ahead of the carrier.
  brokenLinePos = RouteFrom(obs->Object());
  isItemFall = false;
  eventIndex = 0;
  lineIndex = 1;
  ShowModel(true);
  StopClips(obs->anim);
  if (openType == BrokenLineOpenType::扔物品) CreateItem();
  curStartSpeed = startSpeed;
  ChangeAnimEvent();
  isMoveEnd = CheckDirection();
}

// Entry 0 of the route is the start, so lineIndex begins at 1. With two corners, two calls set
// targets 1 and 2 and the third returns true. Without corners the first call does, and the next
// Logic hides the model.
bool BrokenLineAttribute::CheckDirection() {
  if (lineIndex >= brokenLinePos.size()) return true;
  target = brokenLinePos[lineIndex];
  direction = (target - brokenLinePos[lineIndex - 1]).Normalized();
  ++lineIndex;
  return false;
}

void BrokenLineAttribute::ChangeAnimEvent() {
  // After the last event nothing changes, so its speed serves for the rest of the route.
  if (eventIndex >= brokenLineEvent.size()) return;
  curAnimEvent = brokenLineEvent[eventIndex++];
  // eventIndex is already advanced and so counts from 1: catchAnimID 3 drops the item as
  // brokenLineEvent[2] begins, and 0 never matches. An event whose clip is not found still drops
  // the item and sets the pace.
  if (int(eventIndex) == catchAnimID && openType == BrokenLineOpenType::扔物品) DropItem();
  ClipState* state = FindState(obs->anim, curAnimEvent->animName);
  if (!state) return;
  state->speed = curAnimEvent->animSpeed;
  state->wrap = curAnimEvent->loop ? WrapMode::Loop : WrapMode::Once;
  obs->anim->Play(state->name);
}

void BrokenLineAttribute::Logic() {
  if (isMoveEnd) {
    ShowModel(false);
    if (openType == BrokenLineOpenType::抓物品) RecycleItem();
  } else if (curAnimEvent) {
    Walk();
  }
  // Stands outside the branches above so that a thrown item goes on falling after the carrier has
  // finished.
  if (isItemFall && curItem) Fall(*Item());
}

void BrokenLineAttribute::Walk() {
  SceneObject& root = obs->Object();
  root.MoveInWorld(direction * curAnimEvent->moveSpeed * DeltaTime());
  // A leg without length has no direction, and is over at once.
  if (Dot(direction, target - root.Position()) < 0 || direction == Vector3::kZero) {
    // Snapping back keeps overshoot out of the next leg: with the target at 10 and a step ending
    // at 10.3, the root returns to 10.
    root.SetPosition(target);
    isMoveEnd = CheckDirection();
    if (!isMoveEnd && curAnimEvent->type == BrokenLineType::折点触发) ChangeAnimEvent();
  }
  // Without a clip player the clip counts as finished, so such events pass at one per frame.
  if (curAnimEvent->type == BrokenLineType::动画播放完触发 && !(obs->anim && obs->anim->IsPlaying()))
    ChangeAnimEvent();
}

// Expects curItem to be free: Reset recycles it first, and the catch methods test it.
void BrokenLineAttribute::CreateItem() {
  const SpawnType kind = spawnType == BrokenLineSpawnType::障碍物 ? SpawnType::障碍物 : SpawnType::收集物;
  const Ref<SceneObject> item =
      SpawnManager::Instance() ? SpawnManager::Instance()->GetSpawnObject(kind, spawnID) : nullptr;
  if (!item) return QuarnLog::Error("对象创建失败");
  curItem = Lease(item);
  item->SetParent(catchTrans ? catchTrans : obs->Object(), Keep::LocalPose);
  item->SetLocalPosition({});
  item->SetLocalRotation(Quaternion::kIdentity);
  item->SetLocalScale(Vector3::kOne);
  item->SetActive(true);
  if (const Ref<ObstacleComponent> obstacle = item->Find<ObstacleComponent>()) obstacle->Init();
  if (const Ref<PickupSpawn> pickup = item->Find<PickupSpawn>())
    pickup->Init(openType == BrokenLineOpenType::扔物品);

  const Ref<Collider> collider = item->FindInChildren<Collider>();
  // Lets Fall rest the collider's bottom, not the item's origin, on the ground. An origin at 1.5
  // over a lowest bound of 1.2 gives 0.3.
  if (collider && collider->IsTrigger()) offset_y = item->Position().y - collider->WorldBounds().Min().y;
}

void BrokenLineAttribute::DropItem() {
  if (!curItem) return;
  isItemFall = true;
  Item()->SetParent({});
  // Taken at the moment of release, so later turns of the carrier do not bend the item's path.
  inertiaDir = obs->Object().Forward().WithY(0).Normalized();
}

void BrokenLineAttribute::Fall(SceneObject& item) {
  const float dt = DeltaTime();
  // Uses the speed from before this frame's gain. Speed 2, gravity 10 and a frame of 0.1 s give
  // 0.2 + 0.05 = 0.25, and the speed becomes 3.
  const float drop = curStartSpeed * dt + gravity * dt * dt / 2;
  curStartSpeed += gravity * dt;
  const Vector3 bottom{0, offset_y, 0};
  // The ray is as long as this frame's drop, so ground is found before the item can pass through
  // it. Landing keeps the lease; the item lies there until it is recycled.
  if (const auto hit = CastRay({item.Position() - bottom, Vector3::kDown}, drop, {MaskOf(Layer::Ground)})) {
    item.SetPosition(hit->point + bottom);
    isItemFall = false;
    return;
  }
  item.MoveInWorld(Vector3::kDown * drop);
  if (isInertia) item.MoveInWorld(inertiaDir * PlayerControl::self->curSpeed * dt);
}

void BrokenLineAttribute::OnCatchItemTrigger(Collider& other) {
  if (openType != BrokenLineOpenType::抓物品) return;
  spawnType == BrokenLineSpawnType::障碍物 ? CatchObstacle(other.Object()) : CatchPickup(other.Object());
}

void BrokenLineAttribute::CatchObstacle(SceneObject& touched) {
  if (curItem || (touched.tag != "Obstacle" && touched.tag != "Obstacle_Interective")) return;
  const Ref<ObstacleComponent> obstacle = touched.FindInParents<ObstacleComponent>();
  if (!obstacle || obstacle->obstacleID != spawnID) return;
  const Ref<SceneObject> holder = obstacle->Object().Parent();
  // Holds are recognised by name, so an obstacle in another carrier's hold of the same name is
  // left alone too.
  const bool isCarried = holder && catchTrans && holder->name == catchTrans->name;
  if (!holder || isCarried) return;
  // The touched obstacle is only hidden; CreateItem fetches another from the spawn manager to be
  // carried.
  obstacle->Object().SetActive(false);
  CreateItem();
}

void BrokenLineAttribute::CatchPickup(SceneObject& touched) {
  const Ref<PickupSpawn> pickup = touched.Find<PickupSpawn>();
  if (!pickup) return;
  // Coins come first, so they react even when the carrier already has an item, and never lead to
  // CreateItem here.
  if (pickup->spawnID == SpawnManager::kCoinID) {
    pickup->OnContackTroublemaker();
  } else if (pickup->spawnID == spawnID && !curItem && pickup->OnContackTroublemaker()) {
    CreateItem();
  }
}

}  // namespace tamber
