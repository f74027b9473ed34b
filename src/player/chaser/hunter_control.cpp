/*
 * Drives the hunter who enters behind the runner, follows for a while and falls back, or closes in
 * for a taunt. OnStartFollow and OnStartTaunt choose the state and place him, and OnUpdate then
 * moves him through Chase. hunterState decides his speed and the distance he holds, while modeList
 * carries the runner's moves from AddHunterMode to TakeDueMoves, which repeats them once he has
 * covered the distance. His sideways place, besideSight, shifts the model, shadow and camera
 * target but not the body. PlayerControl::self must be set before a chase or taunt starts.
 */
#include "player/chaser/hunter_control.h"

#include <cmath>

#include <fmt/core.h>

#include "engine/physics/character_controller.h"
#include "engine/physics/queries.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "obstacles/obstacle_fittings.h"
#include "player/attachments.h"
#include "player/camera/camera_follow.h"
#include "player/companions/fairy_control.h"
#include "player/model/model_control.h"
#include "player/model/new_character_bone.h"
#include "player/player_control.h"
#include "player/run_context.h"
#include "roads/loading/quality_manager.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::DeltaTime;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

ENGINE_COMPONENT(HunterControl)

namespace {

/// This far behind the place where he enters, he is gone.
constexpr float kOutOfSight = 40;

enum class Footing { Road, Pit, Nothing };

Footing FootingOf(SceneObject& body) {
  // Starts 5 units above the body and reaches 100 down, so an upright body sees ground up to 95
  // below it. Triggers, the UI layer and the body itself are left out. Whatever else is hit counts
  // as road unless it has both the pit's tag and its name.
  const auto hit = engine::CastRay({body.Position() + body.Up() * 5, Vector3::kDown}, 100,
                                   {~engine::MaskOf(engine::Layer::UI), engine::Triggers::Ignore, body});
  if (!hit) return Footing::Nothing;
  return hit->Object().tag == "Dead" && hit->Object().name == "DeadFall" ? Footing::Pit : Footing::Road;
}

/// The outer lanes, as `curPath` counts them.
constexpr float kLeftLane = -1, kRightLane = 1;
/// Clear of a runner as wide as a lane's third; the taunt keeps the place that he has, so that his shadow
/// and the camera's way past his hat stay where they are.
constexpr float kBesideSight = 7;
/// The share of the way to his place beside the runner's sight that he covers in a second.
constexpr float kBesideSightRate = 4;

/// +1 for the runner's right, -1 for its left. He keeps to its right from the left lane to the middle and
/// turns over to its left by the right lane, where the road ends on the right.
float SideOfRunner(float lane) {
  constexpr float kRight = 1, kLeft = -1;
  if (lane <= 0) return kRight;
  // Lane 0.5 gives 0, straight behind the runner, and lane 1 gives -1. At lane 0 this also yields
  // 1, so he does not jump where the two cases meet.
  return std::lerp(kRight, kLeft, lane);
}

/// He neither swims nor rides the guide lines of older pieces.
bool CanReachRunner() {
  return !PlayerControl::self->isSwimming && PlayerControl::self->characterState != kOldGuideLine;
}

}  // namespace

void HunterControl::Describe(engine::Fields<HunterControl>& fields) {
  fields.Add("hunterId", &HunterControl::hunterId);
  fields.Add("minDistance", &HunterControl::minDistance);
  fields.Add("maxDistance", &HunterControl::maxDistance);
  fields.Add("maxEnterSpeed", &HunterControl::maxEnterSpeed);
  fields.Add("maxExitSpeed", &HunterControl::maxExitSpeed);
  fields.Add("followTime", &HunterControl::followTime);
  fields.Add("tauntDistance", &HunterControl::tauntDistance);
  fields.Add("tauntSpeed", &HunterControl::tauntSpeed);
  fields.Add("cameraDamping", &HunterControl::cameraDamping);
  fields.Add("modelHeight", &HunterControl::modelHeight);
  fields.Add("tauntSoundkeyframe", &HunterControl::tauntSoundkeyframe);
  fields.Add("cameraTarget", &HunterControl::cameraTarget);
  fields.Add("shadow", &HunterControl::shadow);
}

void HunterControl::WhenCreated() {
  self = this;
  controller = Object().FindOrAdd<engine::CharacterController>();
  const Ref<SceneObject> prefab = engine::LoadTemplate(fmt::format("Player/GameModel/Player_{}", hunterId));
  // A missing template is replaced by an empty object, so the code below can use `hunter` without
  // a check.
  hunter =
      Attach(prefab ? engine::Instantiate(prefab) : SceneObject::Create(""), Object(), {0, modelHeight, 0});
  hunter->name = "HunterModel";
  hunter->layer = engine::Layer::Hunter;
  FairyControl::ChangeLayer(hunter, "Hunter");
  modeCtrl = hunter->FindOrAdd<ModelControl>();
  shadowPoint = NewCharacterBone::FindChildRecursive(*hunter, "shadow");
  if (shadow) {
    shadow->SetActive(!QualityManager::isLow);
    startShadowPos = shadow->LocalPosition();
  }
  // The resting places are recorded once, before any side offset; later offsets are added to these
  // and so do not pile up.
  if (cameraTarget) startCameraTarget = cameraTarget->LocalPosition();
  // Being active doubles as the sign that a chase is on, which OnStartFollow and AddHunterMode
  // test.
  Object().SetActive(false);
}

void HunterControl::ResetChase(HunterState state) {
  hunterState = state;
  modeList.clear();
  curMode = HunterMode::None;
  isSlide = isJump = isStopRun = startTaunt = isPause = isTauntSoundPlayed = false;
  playSound = state == HunterState::IntoScreen;
  // Needs hunterState and startTaunt set beforehand, because GetCurSpeed reads both.
  moveDirection = {0, 0, GetCurSpeed()};
  if (shadow) shadow->SetLocalPosition(startShadowPos);
}

void HunterControl::OnStartFollow() {
  if (!InMode(GameMode::NormalRun) || !CanReachRunner()) return;
  // Absent, he makes a fresh entrance; following, his time starts anew; falling back, he turns
  // round and closes in again. While he is entering or taunting, the call changes nothing.
  if (!Object().IsActiveSelf()) {
    ResetChase(HunterState::IntoScreen);
    Object().SetActive(true);
    modeCtrl->ResetPlayRun();
    curPath = PlayerControl::self->curPath;
    // Starts him in the runner's lane: path -1 with a MaxShift of 3 gives -3.
    curOffX = PlayerControl::self->MaxShift * static_cast<float>(curPath);
    PlaceBehindPlayer();
  } else if (hunterState == HunterState::Normal) {
    curFollowTime = 0;
  } else if (hunterState == HunterState::BackoutScreen) {
    hunterState = HunterState::IntoScreen;
    // Coming back from a retreat is not a new entrance, so the shot is not played again.
    playSound = false;
  }
}

bool HunterControl::OnStartTaunt() {
  if (!InMode(GameMode::NormalRun) || !CanReachRunner()) {
    Object().SetActive(false);
    return false;
  }
  // Also drops the queued moves, so no old lane change or jump falls due during the taunt.
  ResetChase(HunterState::Taunt);
  curOffX = PlayerControl::self->curOffX;
  shiftDirect = 1;
  // If he is already out, the taunt goes on from where he is. The placing has to come before the
  // footing test, which looks under his own position.
  if (!Object().IsActiveSelf()) PlaceBehindPlayer();

  // The two tests differ: the runner must be over road, whereas for the hunter finding nothing
  // below is accepted too.
  const bool canStand =
      FootingOf(*PlayerControl::self->tr) == Footing::Road && FootingOf(Object()) != Footing::Pit;
  Object().SetActive(canStand);
  if (!canStand) {
    engine::LogError("Hunter taunt false");
    return false;
  }
  // The usual request for the run clip is ignored while the runner is dead.
  modeCtrl->StopAllRoutines();
  modeCtrl->playNormalRun();
  return true;
}

void HunterControl::AddHunterMode(HunterMode mode) {
  if (!Object().IsActiveSelf()) return;
  // Keeps the runner's lane and direction as they are now, since both may have changed by the time
  // the hunter gets here.
  modeList.push_back(
      {mode, GetDistanceToPlayer(), PlayerControl::self->curPath, PlayerControl::self->shiftDirect});
}

float HunterControl::GetCurSpeed() const {
  const float runnerSpeed = PlayerControl::self->speed * PlayerControl::self->speedMulti();
  switch (hunterState) {
    case HunterState::IntoScreen:
      return runnerSpeed + maxEnterSpeed;
    case HunterState::BackoutScreen:
      // Stops at 0, so he never runs backwards: a runner at 8 with maxExitSpeed 10 gives 0, not
      // -2.
      return std::max(0.f, runnerSpeed - maxExitSpeed);
    case HunterState::Taunt:
      // The approach does not depend on the runner's speed, and once the taunt has begun he stands
      // still.
      return startTaunt ? 0 : tauntSpeed;
    default:
      return runnerSpeed;
  }
}

void HunterControl::OnUpdate() {
  const bool isTaunting = hunterState == HunterState::Taunt;
  // A taunt goes on even when the game is not running; isPause ends it.
  if (!Object().IsActiveSelf() || isPause || (!Master::IsRunning() && !isTaunting)) return;
  // This flag lasts until ResetChase. He is then no longer driven, and the distance check below
  // switches him off once the runner is far enough ahead.
  if ((!InMode(GameMode::NormalRun) && !isTaunting) || !CanReachRunner()) isStopRun = true;
  if (!isStopRun) Chase();
  StandBesideSight();

  // With maxDistance 10 he disappears beyond 50 units.
  if (Distance(Object().Position(), PlayerControl::self->tr->Position()) <= maxDistance + kOutOfSight) return;
  Object().SetActive(false);
  if (!isTaunting) return;
  engine::LogError("超出范围");
  // Taunt makes the same call when its clip has played out, so the runner's side also hears of a
  // taunt cut short by distance.
  PlayerControl::self->HunterTauntFailed();
}

void HunterControl::Chase() {
  if (hunterState == HunterState::Normal) {
    curFollowTime += DeltaTime();
    if (curFollowTime >= followTime) hunterState = HunterState::BackoutScreen;
  }
  if (!startTaunt && !isJump && !isSlide) modeCtrl->playRun();
  MoveOnRoad();
  TakeDueMoves();

  // The taunt holds its own distance and skips the runner's footing test at the end.
  if (hunterState == HunterState::Taunt) return Taunt();
  // While he falls back no distance is held, or he would not count as leaving.
  if (hunterState != HunterState::BackoutScreen) {
    const bool hasCaughtUp = KeepDistance(minDistance);
    // The entrance ends in the first frame in which he is within minDistance, and the follow time
    // counts from there.
    if (hasCaughtUp && hunterState == HunterState::IntoScreen) {
      hunterState = HunterState::Normal;
      curFollowTime = 0;
      if (playSound) MusicManager::PlayGunShoot();
    }
  }
  // Once the runner is over a pit or nothing, the hunter stops instead of running on after him.
  if (FootingOf(*PlayerControl::self->tr) != Footing::Road) isStopRun = true;
}

void HunterControl::TakeDueMoves() {
  // At speed 25 a frame of 0.02 s adds 0.5, so a move with 8 units to go falls due after 16
  // frames.
  const float covered = GetCurSpeed() * DeltaTime();
  const auto isDue = [](const HunterModeInfo& move) { return move.curDistance >= move.distance; };
  // A mode lasts one frame. If several moves fall due together, the one recorded last wins.
  curMode = HunterMode::None;
  for (HunterModeInfo& move : modeList) {
    move.curDistance += covered;
    if (!isDue(move)) continue;
    curMode = move.mode;
    curPath = move.curPath;
    shiftDirect = move.shiftDirect;
  }
  // Uses the same test as the loop, so each move that was taken is removed and none is repeated.
  std::erase_if(modeList, isDue);
}

bool HunterControl::KeepDistance(float wanted) {
  const float distance = GetDistanceToPlayer();
  const bool isTooNear = distance <= wanted;
  // Only corrects when he is too near: wanted 3 at distance 2.5 passes 0.5. When he is farther off
  // he is left to catch up by speed, and the result tells callers whether he has arrived.
  if (isTooNear) AdjustHunterPos(wanted - distance);
  return isTooNear;
}

void HunterControl::Taunt() {
  if (!startTaunt) {
    const bool isNearEnough = KeepDistance(tauntDistance);
    if (!isNearEnough) return;
    startTaunt = true;
    moveDirection.z = 0;
    modeCtrl->playTaunt();
    // The starting point against which FollowWithShadow measures how far the clip has carried the
    // model.
    shadowPointPrePos = ShadowPointPos();
  }

  if (cameraTarget && CameraFollow::self) {
    SceneObject& camera = CameraFollow::self->Object();
    // Covers a share of the remaining gap, 0.1 at damping 5 and 0.02 s; the clamp keeps a long
    // frame from overshooting.
    const float blend = engine::Clamp01(cameraDamping * DeltaTime());
    camera.MoveInWorld((cameraTarget->ExactPosition() - camera.ExactPosition()) * blend);
    camera.SetRotation(Lerp(camera.Rotation(), cameraTarget->Rotation(), blend));
  }
  FollowWithShadow();
  if (!modeCtrl->IsAnyClipPlaying()) {
    // Makes OnUpdate return early from the next frame on, so the end is not reported again.
    isPause = true;
    PlayerControl::self->HunterTauntFailed();
  } else if (!isTauntSoundPlayed && modeCtrl->TauntAnimNormalTime() >= tauntSoundkeyframe) {
    isTauntSoundPlayed = true;
    MusicManager::PlayOneShotUI("lomasTaunt");
  }
}

void HunterControl::StandBesideSight() {
  if (hunterState != HunterState::Taunt) {
    const float lane = std::clamp(curOffX / PlayerControl::self->MaxShift, kLeftLane, kRightLane);
    const float wanted = kBesideSight * SideOfRunner(lane);
    // In the left lane the wanted place is 7; from 0, a frame of 0.02 s covers 0.08 of the way, to
    // 0.56.
    besideSight += (wanted - besideSight) * engine::Clamp01(kBesideSightRate * DeltaTime());
  }
  hunter->SetLocalPosition(hunter->LocalPosition().WithX(besideSight));
  if (cameraTarget) cameraTarget->SetLocalPosition(startCameraTarget + Vector3{besideSight, 0, 0});
  // From the start of the taunt FollowWithShadow places the shadow, and this line, running after
  // it, would undo that.
  if (shadow && !startTaunt) shadow->SetLocalPosition(startShadowPos + Vector3{besideSight, 0, 0});
}

Vector3 HunterControl::ShadowPointPos() const {
  // Measured in the space of the shadow's parent, so the result can be added to its local
  // position. If either part is missing the difference is zero and the shadow stays at rest.
  return shadow && shadowPoint ? shadow->Parent()->PointToLocal(shadowPoint->ExactPosition())
                               : Vector3::kZero;
}

void HunterControl::FollowWithShadow() {
  if (!shadow) return;
  const Vector3 rest = startShadowPos + Vector3{besideSight, 0, 0};
  // Follows the model across the ground but keeps its own height: a point that moved by (0.5, 0.3,
  // 1) shifts the shadow by 0.5 and 1 only.
  shadow->SetLocalPosition((rest + ShadowPointPos() - shadowPointPrePos).WithY(shadow->LocalPosition().y));
}

void HunterControl::WhenControllerHit(const engine::Contact& contact) {
  const SceneObject& touched = contact.Object();
  // Obstacles that carry a trigger are set off by his touch; other contacts are ignored.
  if (const Ref<ObstacleTrigger> obstacle = touched.Find<ObstacleTrigger>()) obstacle->SetTrigger();
}

}  // namespace tamber
