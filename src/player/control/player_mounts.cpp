/*
 * Carries the runner on flying craft and ridden animals. StartFly makes a craft and seats the
 * model on it, then Fly takes flyState from Up through Forward and End to Down, until Descend
 * touches the ground and EndFly restores running. StartTigerDrive and EndDriverTiger bracket a
 * ride in the same way, without states. A seated model is a child of its mount, so it has to go
 * back under tr before the mount is destroyed.
 */
#include <fmt/core.h>

#include "engine/physics/character_controller.h"
#include "obstacles/flyer_control.h"
#include "player/attachments.h"
#include "player/companions/fairy_control.h"
#include "player/gait.h"
#include "player/model/animation_extensions.h"
#include "player/model/model_control.h"
#include "player/player_control.h"
#include "player/run_context.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::DeltaTime;
using engine::kPi;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

/// The craft of the pickup, which the rider hangs from and drops off at the end.
constexpr int kGliderFlight = 1;
constexpr float kDropOffSeconds = 1.3f;
/// The tall antagonist hangs lower on it.
constexpr int kTallRole = 9;
constexpr Vector3 kSeatOnCloud{-11.85f, 0.42f, 5.33f};

bool IsWingFlight(int type) { return type == 2 || type == 3; }

// A clip that was played before starts again from its beginning. A missing clip is ignored.
void Rewind(Ref<engine::ClipPlayer> player, std::string_view name) {
  if (engine::ClipState* state = AnimationExtensions::FindState(player, name)) state->time = 0;
}

}  // namespace

void PlayerControl::StartFly(float riseSpeed, float riseGravity, float time, int type) {
  flyType = type;
  flyState = FlyState::Up;
  flySpeed = riseSpeed;
  flyGravity = riseGravity;
  // upTime starts at zero here, so flyTime covers the rise as well as the level flight.
  flyTime = std::min(time, maxFlyTime);
  upTime = 0;
  isHighJump = isJump = isSlide = false;
  Master::gameMode = GameMode::Fly;
  // The craft has to exist before the model can be seated on it, and both steps read the flyType
  // set above.
  MakeFlyer();
  SeatOnFlyer();
  ShowShadow(false);
  SetInvincible(1);
}

// IsMonkeyKing() outranks flyType. A type that matches no case makes no new craft.
void PlayerControl::MakeFlyer() {
  const auto replace = [this](Ref<SceneObject> prefab, std::string_view field) {
    DestroyFlyer();
    flyer = CopyUnder(tr, prefab, field);
  };
  if (IsMonkeyKing()) {
    replace(flyerPrefab2, "flyerPrefab2");
  } else if (IsWingFlight(flyType)) {
    replace(flyerPrefab3, "flyerPrefab3");
  } else if (flyType == kGliderFlight) {
    replace(flyerPrefab, "flyerPrefab");
  }
  Attach(flyer, tr);
}

void PlayerControl::SeatOnFlyer() {
  if (IsMonkeyKing()) {
    SeatRole(flyer, "yun_01", kSeatOnCloud);
  } else if (flyType == kGliderFlight) {
    SeatRole(flyer, "bashou001", {0, GameInf() && GameInf()->GetRoleId() == kTallRole ? -3.f : 0, 0});
  } else {
    SeatRole(flyer, "bashou", {0, 0, IsWingFlight(flyType) && IsRoleLomas() ? 0.4f : 0});
  }
}

// If the seat is not found, the fault is reported and the model stays where it was.
void PlayerControl::SeatRole(Ref<SceneObject> mount, std::string_view seatName, Vector3 position) {
  if (!role || !mount) return;
  const Ref<SceneObject> seat = FindChildByName(mount, seatName);
  if (!seat) return engine::ReportFault(fmt::format("{} has no seat named {}", mount->name, seatName));
  // A seat is a bone, which may point anywhere.
  Attach(role, seat, position)->SetRotation(tr->Rotation());
}

void PlayerControl::Fly() {
  CreateAccSpark(0);
  moveDirection = {0, 0, speed * speedMulti()};
  upTime += DeltaTime();
  // One state is handled per frame, so a change of flyState takes effect in the next one.
  if (flyState == FlyState::Up) {
    Rise();
  } else if (flyState == FlyState::Forward) {
    if (upTime > flyTime) flyState = FlyState::End;
    if (flyType == kGliderFlight) {
      FrameCamera(0.7f, 1.5f);
    } else {
      FrameCamera(1.5f, 2);
    }
  } else if (flyState == FlyState::End) {
    LeaveFlyer();
  } else {
    Descend();
  }
  moveDirectionWorld = tr->DirectionToWorld(moveDirection);
  // In the kOldGuideLine state the direction is still worked out, but the runner is not moved
  // here.
  if (characterState != kOldGuideLine) controller->Move(moveDirectionWorld * DeltaTime());
  applyNormalShift();
}

void PlayerControl::Rise() {
  moveDirection.y = flyOffsetY = gait::JumpRate(flySpeed, flyGravity, upTime);
  if (flyOffsetY <= 0) flyState = FlyState::Forward;
  // Grows from 0 to pi during the first second and then holds. The zoom thus ends at 1 - 0.3 = 0.7
  // for the glider and 1 + 0.5 = 1.5 for the others, the values that level flight uses, so the
  // camera does not jump.
  const float swell = std::min(upTime, 1.f) * kPi;
  if (flyType == kGliderFlight) {
    FrameCamera(1 + 0.3f * std::sin(1.5f * swell), 1.5f);
  } else {
    FrameCamera(1 + 0.5f * std::sin(0.5f * swell), 2);
  }
}

void PlayerControl::LeaveFlyer() {
  Model().PlayEndFly();
  if (flyType == kGliderFlight && GameInf() && !IsMonkeyKing()) {
    FrameCamera(0.7f + 0.3f * std::sin(std::min(upTime - flyTime, 1.f) * kPi * 0.5f), 0.8f);
    if (const auto craft = flyer ? flyer->FindInChildren<FlyerControl>() : nullptr) craft->PlayFallOff();
    // The glider stays in this state for 1.3 seconds past flyTime: with a flyTime of 10, until
    // upTime passes 11.3.
    if (upTime <= flyTime + kDropOffSeconds) return;
    // The rider leaves the craft before its delayed destruction, which would take the model along.
    DispatchFlyer();
    if (flyer) flyer->Destroy(1);
  } else {
    DestroyFlyer();
  }
  flyState = FlyState::Down;
  SetInvincible(5);
}

void PlayerControl::Descend() {
  // Counted from flyTime and not from the first frame of the descent. After the glider's drop-off
  // the fall therefore begins at about 1.3 times flyGravity.
  const float sinceEnd = upTime - flyTime;
  // A craft that is still waiting to be destroyed climbs away above the runner.
  if (flyer) flyer->SetLocalPosition({0, 2 * sinceEnd, 0});
  moveDirection.y = flyOffsetY = -flyGravity * sinceEnd;
  if (!controller->IsGrounded()) return;
  SetInvincible(3);
  isGrounded = true;
  EndFly();
}

// Also called in mid-flight by StartBoss and EndCaiHong, so it undoes the flight without relying
// on a landing.
void PlayerControl::EndFly() {
  moveDirection.y = 0;
  Master::gameMode = GameMode::NormalRun;
  Model().canPlayRun = true;
  DestroyFlyer();
  upTime = 0;
  ShowShadow(true);
  FrameCamera(1, 1);
}

// Moves the model back under tr. The craft itself is not touched.
void PlayerControl::DispatchFlyer() { Attach(role, tr); }

void PlayerControl::DestroyFlyer() {
  if (!flyer) return;
  // The rider would go with it.
  if (role && role->IsInside(*flyer)) DispatchFlyer();
  Discard(flyer);
}

// A second call during a ride is ignored. The model is seated only on the tiger; on the seal it
// stays under tr, with its routines stopped.
void PlayerControl::StartTigerDrive(bool tiger) {
  if (InMode(GameMode::DriveTiger)) return;
  // Clears isDrivingTiger on the fairy, so it has to come before that flag is set below.
  DestroyRiddenMount();
  isTiger = tiger;
  isHighJump = isJump = isSlide = false;
  Master::gameMode = GameMode::DriveTiger;
  if (FairyControl::self) FairyControl::self->isDrivingTiger = true;

  if (isTiger) {
    tigerDrive = Attach(CopyUnder(tr, TigerPrefab, "TigerPrefab"), tr);
    SeatRole(tigerDrive, "Bip001 Head", {});
  } else {
    Model().StopAllRoutines();
    tigerDrive = Attach(IsRoleLomas() ? CopyUnder(tr, sealLomasPrefab, "sealLomasPrefab")
                                      : CopyUnder(tr, sealPrefab, "sealPrefab"),
                        tr);
  }
  MusicManager::PlayOneShotUI(isTiger ? "driveTiger" : "sealShout");
  tigerani = tigerDrive ? tigerDrive->FindInChildren<engine::ClipPlayer>() : nullptr;
  ShowShadow(false);
}

void PlayerControl::EndDriverTiger() {
  Master::gameMode = GameMode::NormalRun;
  // The model is taken off before the mount goes, and EndDriveTiger then finds it back under tr.
  DispatchFlyer();
  DestroyRiddenMount();
  Model().EndDriveTiger();
  FrameCamera(1, 1);
  isJump = isSlide = false;
  isGrounded = true;
  ShowShadow(true);
}

void PlayerControl::DestroyRiddenMount() {
  if (FairyControl::self) FairyControl::self->isDrivingTiger = false;
  if (!tigerDrive) return;
  if (role && role->IsInside(*tigerDrive)) DispatchFlyer();
  Discard(tigerDrive);
}

// The clip methods below act only when this is true, so the tiger's animation is left alone.
bool PlayerControl::IsDriverSeal() const { return InMode(GameMode::DriveTiger) && !isTiger; }

void PlayerControl::PlayTigerAnim(std::string_view name) {
  if (IsDriverSeal()) AnimationExtensions::PlayByName(tigerani, name);
}

void PlayerControl::StopTigerAnim() {
  if (IsDriverSeal() && tigerani) tigerani->Stop();
}

void PlayerControl::CrossTigerAnim(std::string_view name) {
  if (!IsDriverSeal()) return;
  // The fade would otherwise start from wherever the clip was left.
  Rewind(tigerani, name);
  AnimationExtensions::CrossFadeByName(tigerani, name);
}

// Starts the first clip from its beginning and lines up the second to follow it.
void PlayerControl::PlayQueuedTigerAnim(std::string_view name, std::string_view queued) {
  if (!IsDriverSeal()) return;
  Rewind(tigerani, name);
  AnimationExtensions::PlayByName(tigerani, name);
  AnimationExtensions::PlayByNameQueued(tigerani, queued);
}

}  // namespace tamber
