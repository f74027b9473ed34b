/*
 * Moves and animates the runner in the special modes: leaps, throws, boosts, the giant form and
 * the way back from a bonus road. A start method sets Master::gameMode and the numbers of the
 * mode, a method called frame by frame turns them into movement, and landing or running out of
 * time brings back NormalRun. HighJump, MonkeyJump and CountAccDown share upTime as their clock,
 * so the start of each has to zero it. applyAnimation chooses the clip from the same mode.
 */
#include "engine/physics/character_controller.h"
#include "obstacles/bosses/boss_manager.h"
#include "player/camera/camera_follow.h"
#include "player/companions/fairy_control.h"
#include "player/gait.h"
#include "player/model/animation_extensions.h"
#include "player/model/model_control.h"
#include "player/player_control.h"
#include "player/run_context.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::DeltaTime;
using engine::Ref;
using engine::Vector3;

namespace {

/// The ground does not end a leap that is younger than this.
constexpr float kShortestLeap = 1;

void SetFairyDiving(bool diving) {
  if (FairyControl::self) FairyControl::self->isFairySlide = diving;
}

}  // namespace

void PlayerControl::applyAnimation() {
  ModelControl& model = Model();
  switch (Master::gameMode) {
    case GameMode::DriveTiger:
      if (isTiger) {
        model.PlayDriveTiger();
      } else {
        PlayGroundClip();
      }
      return;
    case GameMode::SinglePlankBridge:
      return model.playSlowWalk();
    case GameMode::Fly:
    case GameMode::CaiHong:
      // On the way down the clip that LeaveFlyer started with PlayEndFly is left to run.
      if (flyState != FlyState::Down) model.playFly();
      return;
    case GameMode::MonkeyJump:
      return model.PlayJumpInSky();
    case GameMode::Acc:
      return model.Play("Acc");
    case GameMode::Titan:
      return model.Play("Titan", 1.f);
    case GameMode::RopeFlap:
      // StartRopeJump has already started the jump clip, and nothing replaces it here.
      return;
    default:
      return PlayGroundClip();
  }
}

// The order of the tests is their priority. Swimming in and out hold back the other clips until
// their own has ended, and a jump or a slide keeps the clip it already has.
void PlayerControl::PlayGroundClip() {
  ModelControl& model = Model();
  if (isJump && !isHighJump) return;
  if (isSwimming && isSwimStart) {
    if (model.IsSwimStartPlaying()) return;
    isSwimStart = false;
    model.playRun();
  } else if (isSwimExit) {
    // The call that finds the exit clip finished only clears the flag, and the next call picks a
    // new clip.
    isSwimExit = model.IsSwimExitPlaying();
  } else if (isSlide) {
    return;
  } else if (isHighJump) {
    model.playHighJump();
  } else if (isStartMonkeyJump) {
    model.Play("MonkeyHang", 2.f);
  } else if (!isSwimming || !model.IsSwimJumpGroundPlaying()) {
    model.playRun();
  }
}

// Both kinds of high jump finish their setup here. It has to run after EndHighJump, which sets the
// mode to NormalRun and clears isHighJump.
void PlayerControl::EnterHighJump() {
  Model().StopPlay();
  isJump = isSlide = false;
  isHighJump = true;
  Master::preGameMode = GameMode::NormalRun;
  Master::gameMode = GameMode::HighJump;
  Model().playHighJump();
}

void PlayerControl::StartHighJump(float upSpeed, float jumpGravity) {
  EndHighJump();
  highJumpSpeed = upSpeed;
  highJumpGravity = jumpGravity;
  EnterHighJump();
}

void PlayerControl::HighJump() {
  upTime += DeltaTime();
  moveDirection = {0, gait::JumpRate(highJumpSpeed, highJumpGravity, upTime), speed * speedMulti()};
  // Landing zeroes moveDirection.y before the move below, so the landing frame goes forward
  // without rise or fall.
  if (upTime > kShortestLeap && controller->IsGrounded()) EndHighJump();
  MoveByOwnAxes();
  applyNormalShift();
}

void PlayerControl::EndHighJump() {
  isGrounded = true;
  isHighJump = false;
  moveDirection.y = 0;
  upTime = 0;
  Master::gameMode = GameMode::NormalRun;
  // The lane lock is released only after a monkey jump or a bounce. A lock taken for another
  // reason survives an ordinary landing.
  if (isStartMonkeyJump || isNewRoadHighJump) isStartMonkeyJump = isNewRoadHighJump = isLockShift = false;

  ModelControl& model = Model();
  model.isPlayHighJump = false;
  model.StopHighJump();
  model.playEndHighJump();
}

// This leap is aimed: the upward speed is worked out so that the runner comes down on the target.
// EndHighJump has to come first, because it would clear isNewRoadHighJump again.
void PlayerControl::StartHighJump(Vector3 start, Vector3 target, float forwardSpeed, float jumpGravity,
                                  Ref<CameraParameterRecorder>) {
  EndHighJump();
  tr->SetPosition(start);
  highJumpSpeed = GetBounceSpeedY(start, target, forwardSpeed, jumpGravity);
  highJumpGravity = jumpGravity;
  bounceTarget = target;
  bounceSpeed = forwardSpeed;
  bounceTime = 0;
  bounceDiretion = (target - start).WithY(0).Normalized();
  isNewRoadHighJump = true;
  EnterHighJump();
}

// Solves height = v * t - g * t * t / 2 for v, where t is the level distance over the forward
// speed. For 100 ahead, 10 up, speed 50 and gravity 20, t is 2 and v is 5 + 20 = 25. It also
// stores t in bounceTotalTime, by which NewHighJump knows the arrival. With no level distance it
// returns 0 instead of dividing by zero.
float PlayerControl::GetBounceSpeedY(Vector3 start, Vector3 target, float forwardSpeed, float jumpGravity) {
  constexpr float kSlowestBounce = 5;
  if (forwardSpeed < kSlowestBounce) return 0;
  bounceTotalTime = (target - start).WithY(0).Length() / forwardSpeed;
  if (bounceTotalTime <= 0) return 0;
  return (target.y - start.y) / bounceTotalTime + 0.5f * jumpGravity * bounceTotalTime;
}

void PlayerControl::NewHighJump() {
  // True in the one frame in which the flight time runs out. That frame is cut short: at 1.95 of
  // 1.97 seconds, a frame of 0.03 moves for just 0.02, so the runner does not overshoot.
  const bool arrives = bounceTime < bounceTotalTime && bounceTotalTime <= bounceTime + DeltaTime();
  const float step = arrives ? bounceTotalTime - bounceTime : DeltaTime();
  // The half gravity term makes the steps add up to the same curve that GetBounceSpeedY solved,
  // whatever the frame rate.
  const float rise = highJumpSpeed * step - 0.5f * highJumpGravity * step * step;
  bounceTime += DeltaTime();
  highJumpSpeed -= step * highJumpGravity;

  const Vector3 sideways = isLockShift ? Vector3::kZero : shiftDir;
  controller->Move(bounceDiretion * bounceSpeed * step + Vector3::kUp * rise + sideways);
  // Closes the height that is still missing, for instance after a collision on the way.
  if (arrives) controller->Move({0, bounceTarget.y - tr->Position().y, 0});
  ShiftLaneOnly();
  if (bounceTime > kShortestLeap && controller->IsGrounded()) EndHighJump();
}

// NewHighJump adds shiftDir to its next move, so a value left over from a finished shift would go
// on pushing the runner sideways.
void PlayerControl::ShiftLaneOnly() {
  applyNormalShift();
  if (shiftDirect == 0) shiftDir = Vector3::kZero;
}

void PlayerControl::StartMonkeyJump(float forwardSpeed, float upSpeed, float jumpGravity) {
  Master::gameMode = GameMode::MonkeyJump;
  monkeyJumpForwardSpeed = forwardSpeed;
  monkeyJumpUpSpeed = upSpeed;
  monkeyJumpGravity = jumpGravity;
  upTime = 0;
  isJump = false;
  Model().playHighJump();
  MusicManager::PlayFly();
}

void PlayerControl::MonkeyJump() {
  constexpr float kLongestThrow = 8;
  CreateAccSpark(0);
  isHighJump = true;
  const float runSpeed = speed * speedMulti();
  moveDirection = {0, 0, runSpeed};
  if (upTime < kLongestThrow) {
    upTime += DeltaTime();
    const float rise = gait::JumpRate(monkeyJumpUpSpeed, monkeyJumpGravity, upTime);
    // The extra forward speed fades and stops at zero. From 80 with gravity 20 it is 48 after two
    // seconds and 0 after five.
    const float thrust =
        engine::Clamp(monkeyJumpForwardSpeed - 0.8f * monkeyJumpGravity * upTime, 0.f, 1000.f);
    moveDirection = {0, rise, runSpeed + thrust};
    if (upTime > kShortestLeap && controller->IsGrounded()) {
      EndHighJump();
      // Set after EndHighJump, which has zeroed the height. A fall of -30 becomes a small lift of
      // 3.
      moveDirection = {0, -0.1f * rise, runSpeed};
    }
  }
  MoveByOwnAxes();
  applyNormalShift();
}

void PlayerControl::StartAcc(float speedFactor, float time) {
  Master::gameMode = GameMode::Acc;
  accSpeed = speedFactor;
  accTime = time;
  upTime = 0;
  isJump = false;
  isGrounded = true;
  SetFairyDiving(true);
  FrameCamera(1.5f, 1);
}

// Acc and NewAcc share this clock. When the time is up it restores the mode, the fairy and the
// camera, and sets the normal speed for the move that follows.
void PlayerControl::CountAccDown() {
  CreateAccSpark(0);
  moveDirection = {0, 0, speed * accSpeed};
  if (upTime < accTime) {
    upTime += DeltaTime();
    return;
  }
  Master::gameMode = GameMode::NormalRun;
  SetFairyDiving(false);
  FrameCamera(1, 1);
  moveDirection = {0, 0, speed * speedMulti()};
}

void PlayerControl::Acc() {
  CountAccDown();
  MoveByOwnAxes();
  ShiftLaneOnly();
}

void PlayerControl::NewAcc() {
  gait::FaceAlong(Cursor(), roadRot, *tr);
  CountAccDown();
  ShiftLaneOnly();
  // The track move takes its speed directly and does not read it from moveDirection here.
  MoveAlongTrack(speed * accSpeed);
}

void PlayerControl::StartTitan() { Run(GrowIntoTitan()); }

// The mode and the speed change at once, but the camera draws back only after the growth clip.
// Without that clip the wait is zero.
engine::Routine PlayerControl::GrowIntoTitan() {
  Master::gameMode = GameMode::Titan;
  speed = 80;
  const engine::ClipState* growth = AnimationExtensions::PlayByName(ani, "GrowUp");
  co_await engine::Seconds(growth ? growth->Length() : 0);
  if (const Ref<CameraFollow> camera = CameraFollow::self) {
    camera->distance = 90;
    camera->height = 20;
  }
}

void PlayerControl::StartBoss(int type) {
  if (InMode(GameMode::BossFly)) return;
  // The flight has to end first, since EndFly sets NormalRun and would overwrite BossFly.
  if (InMode(GameMode::Fly)) EndFly();
  Master::gameMode = GameMode::BossFly;
  BossManager::self->StartBoss(static_cast<BossState>(type));
}

void PlayerControl::StartRopeJump() {
  isJump = isSlide = false;
  isGrounded = true;
  Model().StopPlay();
  Model().playJump();
  Master::gameMode = GameMode::RopeFlap;
}

void PlayerControl::EndCaiHong() {
  DispatchFlyer();
  EndFly();
  LeaveBonusRoad();
}

void PlayerControl::EndFIFA() {
  LeaveBonusRoad();
  isEnterFIFA = true;
}

// Drops any lane change and puts the runner and the camera back where the bonus road was entered,
// with three seconds of invincibility. The position and rotation from before it must have been
// stored by then.
void PlayerControl::LeaveBonusRoad() {
  constexpr float kHeadStart = 50;
  LockShiftPath(0);
  UnlockShift();
  shiftDirect = 0;
  dirtPath = kNoLane;
  curOffX = curOffY = 0;
  // With zero here, a boost still running ends at its next CountAccDown.
  accTime = 0;
  SetInvincible(3);

  mapStartPoint = beforeCaiHongPos;
  if (const Ref<CameraFollow> camera = CameraFollow::self) {
    camera->Object().SetPosition(beforeCaiHongPos);
    camera->Object().SetLocalEuler(beforeCaiHongRot);
  }
  // The rotation is set before the position, because the head start of 50 is measured along the
  // restored forward direction.
  tr->SetLocalEuler(beforeCaiHongRot);
  tr->SetPosition(beforeCaiHongPos + tr->Forward() * kHeadStart);
}

}  // namespace tamber
