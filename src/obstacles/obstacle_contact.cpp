/*
 * Carries out what touching, tapping or knocking an obstacle does, and clears the road for a
 * revival. GetObstacle applies the result chosen in the template; some results finish on the spot,
 * while others set isTriggered and leave the rest to UpdateResult, which then flies the obstacle
 * off, gives it back or releases pickups. Vanish only switches the object off, whereas GiveBack
 * returns it to its pool where it has one. The see-through effect runs beside this as a routine
 * with a flag of its own.
 */
#include "obstacles/obstacle_component.h"

#include "engine/input/input.h"
#include "engine/physics/queries.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "obstacles/clip_helpers.h"
#include "obstacles/obstacle_container.h"
#include "obstacles/pickups/pickup_spawn.h"
#include "obstacles/pickups/pickup_spawn_group.h"
#include "obstacles/runner_queries.h"
#include "player/camera/camera_triggers.h"
#include "player/player_control.h"

namespace tamber {

using engine::Camera;
using engine::CastRay;
using engine::DeltaTime;
using engine::FindAllInScene;
using engine::Instantiate;
using engine::MeshRenderer;
using engine::Quaternion;
using engine::Ref;
using engine::Renderer;
using engine::Routine;
using engine::SceneObject;
using engine::Search;
using engine::Seconds;
using engine::Vector3;

namespace {

constexpr float kFlightSeconds = 2;
constexpr std::string_view kAlpha = "_Alpha";
constexpr std::string_view kFadeRoutine = "UpdateTriggerEffect";

}  // namespace

// The flag is tested only on entry, so a result that sets it still gets its sound and particles
// from the same contact. Contact particles set it too, which makes a result such as 加速, which does
// not set it itself, fire only once.
void ObstacleComponent::GetObstacle(PlayerControl& player) {
  if (isTriggered) return;
  ApplyResult(player);
  if (audioType == ObstacleAudioType::碰撞触发) PlaySound();
  if (particleType == ParticleType::碰撞触发) {
    isTriggered = true;
    PlayParticle();
  }
}

void ObstacleComponent::ApplyResult(PlayerControl& player) {
  using enum TriggerResult;
  switch (triggerResult) {
    case 角色受伤:
    case 上跳击飞加不上跳角色受伤:
      return player.OnGetObstacle(this, PlayerControl::kHurtAndRemove);
    case 生成物体:
      // With nothing to create, the obstacle stays where it is.
      if (!triggerData.createObject) return;
      Instantiate(triggerData.createObject, ObstacleTrans()->Position(), Quaternion::kIdentity);
      return Object().SetActive(false);
    case 点击击飞:
      return;
    case 碰撞击飞:
      return BeginKnockAway(player.Object());
    case 加速:
      FireCamera();
      return player.StartAcc(triggerData.accSpeed, triggerData.accTime);
    case 弹跳:
      return Bounce(player);
    case 收集:
    case 生成收集物组:
      // Only marks the contact; UpdateResult does the work and clears the flag again.
      isTriggered = true;
      return;
    case 不销毁加角色受伤:
      isTriggered = true;
      return player.OnGetObstacle(this, PlayerControl::kHurtAndStay);
    case 复活销毁加角色受伤:
      return Kill(player);
  }
}

float ObstacleComponent::FlightSeconds() const {
  return ClipLength(ObstacleTrans()->Find<engine::ClipPlayer>(), triggerData.triggerAnimClip.name,
                    kFlightSeconds);
}

// The upward speed is copied because UpdateKnockAway lowers it step by step, while the template's
// value has to serve the next placement. With upSpeed 15 and gravity 30 the copy reaches 0 after
// half a second, and from then on the part falls. A shiftAngle of 0 sends it straight along the
// runner's forward.
void ObstacleComponent::BeginKnockAway(const SceneObject& runner) {
  isTriggered = true;
  triggerEndTime = 0;
  triggerDataUpspeed = triggerData.upSpeed;
  moveDirection = Quaternion::Euler(0, triggerData.shiftAngle, 0) * runner.Forward();
  hitFlyTime = FlightSeconds();
  PlayTriggerClip();
}

// Without a clip name or a player, running routines are left alone. Otherwise they are stopped
// first, so that none of them can switch clips afterwards.
void ObstacleComponent::PlayTriggerClip() {
  const ObstacleAnimClip& clip = triggerData.triggerAnimClip;
  if (clip.name.empty() || !anim) return;
  StopAllRoutines();
  Tune(clip.name, clip.speed);
  PlayClip(clip.name);
}

// The recorder is returned even when it was not triggered, and is null where the object has none;
// Bounce passes it on either way.
Ref<CameraParameterRecorder> ObstacleComponent::FireCamera() {
  const Ref<CameraParameterRecorder> recorder = Object().Find<CameraParameterRecorder>();
  if (recorder && cameraParamType == CameraParamType::替换相机参数加自动恢复) recorder->TriggerResult();
  return recorder;
}

void ObstacleComponent::Bounce(PlayerControl& player) {
  isTriggered = true;
  if (triggerData.isCanShift) {
    player.UnlockShift();
  } else {
    player.LockShiftPath(0);
  }
  const Ref<CameraParameterRecorder> recorder = FireCamera();
  player.StartHighJump(triggerData.bounceStart->Position(), triggerData.bounceTarget->Position(),
                       triggerData.flySpeed, triggerData.gravity, recorder);
}

void ObstacleComponent::Kill(PlayerControl& player) {
  isTriggered = true;
  player.OnGetObstacle(this, PlayerControl::kFatal);
  // A protected runner lives on, and by its next revival this object may stand somewhere else.
  player.resurrectClearObstcleEvent = WhileAlive([this, placement = placementCount](float distance) {
    if (placement == placementCount && IsLive()) RecurrentClearObstacleEvent(distance);
  });
}

void ObstacleComponent::UpdateResult() {
  // Comes before the flag test because UpdateTap has to watch for the tap while isTriggered is
  // still unset.
  if (triggerResult == TriggerResult::点击击飞) return UpdateTap();
  if (!isTriggered) return;
  if (triggerResult == TriggerResult::碰撞击飞) {
    UpdateKnockAway();
  } else if (triggerResult == TriggerResult::收集) {
    isTriggered = false;
    GiveBack();
  } else if (triggerResult == TriggerResult::生成收集物组) {
    Vanish();
    ReleasePickups();
  }
}

void ObstacleComponent::Vanish() {
  isTriggered = false;
  Object().SetActive(false);
}

void ObstacleComponent::GiveBack() {
  // One that was placed by hand belongs to its road piece.
  if (!Object().Find<PoolMember>()) return Object().SetActive(false);
  SpawnManager::PutbackSpawnObject(Object());
}

void ObstacleComponent::ReleasePickups() {
  // Empty entries, objects without a group and groups without isTriggerCreate are passed over.
  for (const Ref<SceneObject>& listed : triggerData.pickupTrigger) {
    const Ref<PickupSpawnGroup> group = listed ? listed->Find<PickupSpawnGroup>() : nullptr;
    if (group && group->isTriggerCreate) group->ShowPickup();
  }
}

void ObstacleComponent::UpdateTap() {
  constexpr float kTapReach = 100;
  if (!isTriggered) {
    if (!isCanbeTap || !engine::input::PointerWentDown() || !Camera::Main()) return;
    const auto hit = CastRay(Camera::Main()->ScreenRay(engine::input::PointerPosition()), kTapReach);
    // The ray has to meet this very object; a hit on another one, even a child, is ignored.
    if (!hit || &hit->Object() != &Object()) return;
    isTriggered = true;
    return PlayTriggerClip();
  }
  triggerEndTime += DeltaTime();
  SceneObject& part = *ObstacleTrans();
  // MoveAlongSelf works in the part's own axes, so the object's backward direction is converted to
  // them. Without this, a part turned against its object would fly off in the wrong direction.
  const Vector3 backward = part.DirectionToLocal(-Object().Forward()).Normalized();
  // A speed, not a height: with upSpeed 10 and gravity 20 it is 0 after half a second and -10
  // after one.
  const float rise = triggerData.upSpeed - triggerEndTime * triggerData.gravity;
  part.MoveAlongSelf((backward * triggerData.flySpeed + Vector3::kUp * rise) * DeltaTime());
  if (triggerEndTime > kFlightSeconds) Vanish();
}

// Unlike a tapped obstacle, this one moves in world axes, along a direction fixed at the contact,
// and for hitFlyTime rather than a constant time.
void ObstacleComponent::UpdateKnockAway() {
  triggerEndTime += DeltaTime();
  triggerDataUpspeed -= DeltaTime() * triggerData.gravity;
  SceneObject& part = *ObstacleTrans();
  part.MoveInWorld((moveDirection * triggerData.flySpeed + Runner().Up() * triggerDataUpspeed) * DeltaTime());
  if (triggerEndTime <= hitFlyTime) return;
  part.SetLocalPosition({});
  part.SetLocalRotation(Quaternion::kIdentity);
  Vanish();
}

// Neither direction is used. Setting isHitFly also turns CanUseSkill false, so a revival's
// clean-up does not pick out an obstacle already in flight.
void ObstacleComponent::OnHitFly(Vector3, Vector3) {
  isHitFly = true;
  hitFlight = KnockedFlight::Begin();
}

void ObstacleComponent::UpdateHitFly() {
  hitFlight.Advance(Object());
  if (hitFlight.flytime > kFlightSeconds) Vanish();
}

bool ObstacleComponent::CheckPlayerHurt() const {
  using enum TriggerResult;
  return triggerResult == 角色受伤 || triggerResult == 不销毁加角色受伤 ||
         triggerResult == 复活销毁加角色受伤;
}

// This obstacle goes first, without the tests of tag, CanUseSkill and distance that the others
// must pass. The loop ends because each call strikes at least the obstacle it was given off the
// list, and possibly a whole container's worth.
void ObstacleComponent::RecurrentClearObstacleEvent(float distance) {
  RecycleObstalce(this, nullptr);
  List inTheWay = FindAllInScene<ObstacleComponent>();
  std::erase_if(inTheWay, [&](const Ref<ObstacleComponent>& obstacle) {
    const SceneObject& object = obstacle->Object();
    return object.tag != "Obstacle" || !obstacle->CanUseSkill() ||
           DistanceAhead(object.Position()) > distance;
  });
  while (!inTheWay.empty()) RecycleObstalce(inTheWay.front(), &inTheWay);
}

// The obstacle has to be taken by value: the clean-up passes the front of the very list that is
// erased from here.
void ObstacleComponent::RecycleObstalce(Ref<ObstacleComponent> obstacle, List* list) {
  List returned{obstacle};
  const Ref<SceneObject> parent = obstacle->Object().Parent();
  if (parent && parent->Find<ObstacleContainer>()) {
    for (const Ref<PickupSpawn>& pickup : parent->FindAllInChildren<PickupSpawn>(Search::IncludeInactive)) {
      SpawnManager::PutbackSpawnObject(pickup->Object());
    }
    // Replaces the list instead of adding to it, since the obstacle is itself among these children
    // and would otherwise be given back twice.
    returned = parent->FindAllInChildren<ObstacleComponent>(Search::IncludeInactive);
  }
  for (const Ref<ObstacleComponent>& one : returned) {
    one->GiveBack();
    if (list) std::erase(*list, one);
  }
}

void ObstacleComponent::RecycleObstacleAtTime(float seconds) { Run(Recycle(seconds), "Recycle"); }

Routine ObstacleComponent::Recycle(float seconds) {
  co_await Seconds(seconds);
  GiveBack();
}

void ObstacleComponent::ResetTriggerEffect() {
  if (triggerEffectType != TriggerEffectType::半透明效果 || !triggerEffect) return;
  if (triggerEffectRenderers.empty()) {
    triggerEffectRenderers = triggerEffect->FindAllInChildren<Renderer>(Search::IncludeInactive);
    // Every mesh can fade; other renderers only when their material offers it.
    std::erase_if(triggerEffectRenderers, [](const Ref<Renderer>& renderer) {
      return !renderer.As<MeshRenderer>() &&
             !(renderer->SharedMaterial() && renderer->SharedMaterial()->Has(kAlpha));
    });
  }
  // A fade left over from the last placement would still end on its old schedule. With
  // triggerEffectTime 3, one begun a second before this reset would cut a new fade short after two
  // seconds.
  StopRoutines(kFadeRoutine);
  if (!showTriggerEffect) return;
  showTriggerEffect = false;
  SetFade(1);
}

// A call during a fade is dropped and does not prolong it. The renderers come from
// ResetTriggerEffect; until that has gathered them, a fade changes nothing.
void ObstacleComponent::ShowTriggerEffect() {
  if (showTriggerEffect || triggerEffectType == TriggerEffectType::无 || !triggerEffect) return;
  Run(UpdateTriggerEffect(), kFadeRoutine);
}

Routine ObstacleComponent::UpdateTriggerEffect() {
  showTriggerEffect = true;
  SetFade(triggerEffectAlpha);
  co_await Seconds(triggerEffectTime);
  showTriggerEffect = false;
  SetFade(1);
}

// The alpha is set on copies, because a shared material would fade everything else that uses it.
// Going back to 1 makes fresh copies as well and does not restore the original materials. A
// renderer that lists no materials still gets one slot.
void ObstacleComponent::SetFade(float alpha) {
  for (const Ref<Renderer>& renderer : triggerEffectRenderers) {
    if (!renderer) continue;
    // What glows on a model is a part with a material of its own.
    std::vector<std::shared_ptr<engine::Material>> faded(
        std::max<size_t>(renderer->SharedMaterials().size(), 1));
    for (size_t part = 0; part < faded.size(); ++part) {
      faded[part] = renderer->MaterialOfPart(part).Copy();
      faded[part]->SetFloat(kAlpha, alpha);
    }
    renderer->SetSharedMaterials(std::move(faded));
  }
}

}  // namespace tamber
