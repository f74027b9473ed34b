/*
 * Moves a pooled coin and pays it out until it goes back to SpawnManager, and copies a placed prop
 * to and from its record. A borrower calls Init first and may then give the coin an entry flight
 * or a fall; Step plays the flight to its end before any fall or magnet pull. Flight and fall
 * share startSpeed and gravity, counted upward in the one and downward in the other, so setting
 * one up overwrites the other. HasHit lets only the first contact count, the runner's or a
 * carrier's.
 */
#include "obstacles/pickups/pickup_spawn.h"

#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "obstacles/placing.h"
#include "obstacles/runner_queries.h"
#include "obstacles/spawn_manager.h"
#include "player/player_control.h"
#include "progression/prop_manager.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::Collider;
using engine::DeltaTime;
using engine::Fields;
using engine::Quaternion;
using engine::Ref;
using engine::SphereCollider;
using engine::Vector3;

void PickupData::Describe(Fields<PickupData>& fields) {
  fields.Add("type", &PickupData::type);
  fields.Add("num", &PickupData::num);
}

void SpawnBase::Describe(Fields<SpawnBase>& fields) {
  fields.Add("type", &SpawnBase::type);
  fields.Add("spawnID", &SpawnBase::spawnID);
  fields.Add("duration", &SpawnBase::duration);
  fields.Add("showRate", &SpawnBase::showRate);
}

ENGINE_COMPONENT(PickupSpawn)

void PickupSpawn::Describe(Fields<PickupSpawn>& fields) {
  fields.Extends<SpawnBase>();
  fields.Add("pickupDatas", &PickupSpawn::pickupDatas);
}

void PickupSpawn::WhenEnabled() {
  HasHit = isFall = false;
  curTime = 0;
  Object().SetLocalRotation(Quaternion::kIdentity);
}

// The component goes off along with the collider, because a running Step would switch the collider
// on again as soon as no magnet is at work. Clearing isShowEffect drops an entry left over from
// the last use, so SetParabolaAttribute has to come after this call.
void PickupSpawn::Init(bool collectable) {
  SetCollectable(collectable);
  SetEnabled(collectable);
  Object().SetLocalRotation(Quaternion::kIdentity);
  isShowEffect = false;
}

void PickupSpawn::SetCollectable(bool collectable) const {
  if (const Ref<Collider> collider = Object().Find<Collider>()) collider->SetEnabled(collectable);
}

void PickupSpawn::SetParabolaAttribute(SpawnGroupEffectType effect, float upSpeed, float rise, float seconds,
                                       float sideways, float ahead) {
  // Zero seconds counts as no entry, which also keeps the divisions by time below from dividing by
  // zero.
  isShowEffect = effect != SpawnGroupEffectType::原地生成 && seconds > 0;
  if (!isShowEffect) return;
  const bool isParabola = effect == SpawnGroupEffectType::抛物线;
  time = seconds;
  shift = isParabola ? sideways : 0;
  forward = isParabola ? ahead : 0;
  // An even drop is a parabola without gravity.
  startSpeed = isParabola ? upSpeed : -rise / time;
  // Solves rise + startSpeed * time + gravity * time * time / 2 = 0, so that the coin ends on its
  // place. With rise 2, speed 4 and 1 second this gives (-2 - 4) * 2 = -12, and 4 - 6 is the 2
  // down that is needed.
  gravity = isParabola ? (-rise - startSpeed * time) * 2 / (time * time) : 0;
  Object().MoveAlongSelf({shift, rise, forward});
}

void PickupSpawn::SetFallAttribute(float downSpeed, float fallGravity, float drop) {
  startSpeed = downSpeed;
  gravity = fallGravity;
  height = drop;
  isFall = true;
}

bool PickupSpawn::canMagnet() {
  const PropUseState* props = PropsInUse();
  return props && props->isMagent;
}

void PickupSpawn::Step() {
  if (isShowEffect) return Enter();
  if (isFall) Fall();
  if (canMagnet()) {
    PullByMagnet(Object());
  } else {
    SetCollectable(true);
  }
}

void PickupSpawn::Enter() {
  // The last step is cut to the time that remains, so a slow frame cannot carry the coin past its
  // place.
  const float step = std::min(DeltaTime(), time - curTime);
  Object().MoveAlongSelf(
      {-shift * step / time, startSpeed * step + gravity * step * step / 2, -forward * step / time});
  startSpeed += gravity * step;
  if ((curTime += DeltaTime()) < time) return;
  curTime = 0;
  isShowEffect = false;
}

void PickupSpawn::Fall() {
  const float dt = DeltaTime();
  // height is what is left to fall. At speed 10, gravity 20 and a frame of 0.1 seconds the step
  // would be 1.1; with 1 left it is cut to 1 and the fall ends.
  const float drop = std::min(startSpeed * dt + gravity * dt * dt / 2, height);
  height -= drop;
  startSpeed += gravity * dt;
  Object().MoveInWorld(Vector3::kDown * drop);
  isFall = height > 0;
}

void PickupSpawn::OnContackPlayer() {
  if (HasHit) return;
  HasHit = true;
  SetCollectable(false);
  AddPickupData();
  DestroySelf();
}

bool PickupSpawn::OnContackTroublemaker() {
  if (canMagnet() || HasHit) return false;
  HasHit = true;
  SetCollectable(false);
  DestroySelf();
  return true;
}

void PickupSpawn::AddPickupData() const {
  PlayerControl& player = *PlayerControl::self;
  MusicManager::PlayCoin();
  player.createAwardSpard();
  for (const PickupData& pay : pickupDatas) {
    const int amount = pay.num * CoinFactor();
    pay.type == GamePickUpType::金币 ? player.AddCoin(amount) : player.AddScore(amount);
  }
}

void PickupSpawn::DestroySelf() {
  SetEnabled(false);
  SpawnManager::PutbackSpawnObject(Object());
}

ENGINE_COMPONENT(PropSpawn)

void PropSpawn::Describe(Fields<PropSpawn>& fields) {
  fields.Add("propType", &PropSpawn::propType);
  fields.Add("spawnID", &PropSpawn::spawnID);
  fields.Add("showRate", &PropSpawn::showRate);
}

void PropSpawn::DeSerialize(const PropSpawnInfoData& info) {
  ApplyPose(Object(), info);
  if (const Ref<SphereCollider> sphere = Object().Find<SphereCollider>())
    sphere->SetRadius(info.colliderRadius);
  spawnID = info.spawnID;
  showRate = info.showRate;
  isTriggered = false;
}

PropSpawnInfoData PropSpawn::Serialize() const {
  PropSpawnInfoData info;
  RecordPose(Object(), info);
  if (const Ref<SphereCollider> sphere = Object().Find<SphereCollider>())
    info.colliderRadius = sphere->Radius();
  info.spawnID = spawnID;
  info.showRate = showRate;
  return info;
}

// isTriggered is cleared only in DeSerialize, so a prop that is lent again must be filled from a
// record before it can be given back again.
void PropSpawn::GetProp(PlayerControl&) {
  if (isTriggered) return;
  isTriggered = true;
  SpawnManager::PutbackSpawnObject(Object());
}

}  // namespace tamber
