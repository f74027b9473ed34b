/*
 * Turns the pending swipe into lane changes, jumps and slides, in two variants. The applyNormal
 * methods work out a sideways offset and a vertical speed for a runner on a road, while
 * applyShift, applyJump and applySlide displace him or his model after he has been put on a guide
 * line's point. Both share the lane state: curPath is the wanted lane and curOffX the present
 * offset that eases towards it. A swipe stays in m_gestureId until a method takes or drops it.
 */
#include "engine/physics/character_controller.h"
#include "engine/physics/queries.h"
#include "player/chaser/hunter_control.h"
#include "player/companions/fairy_control.h"
#include "player/gait.h"
#include "player/model/model_control.h"
#include "player/player_control.h"
#include "player/run_context.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::DeltaTime;
using engine::Vector3;

namespace {

constexpr int kLeft = -1, kRight = 1;
/// A swipe this late in a jump or a slide is kept for when that is over.
constexpr float kKeepSwipeAfter = 0.6f;
/// A wall this near turns a lane change back.
constexpr float kBounceDistance = 2;

std::optional<engine::RayHit> ProbeWall(const engine::SceneObject& runner, int side, float height) {
  constexpr float kReach = 10;
  // The upper side of a banked road is in the ray's way too, and is no wall.
  constexpr float kSteepestBank = 25;
  const auto hit =
      engine::CastRay({runner.Position() + runner.Up() * height, runner.Right() * static_cast<float>(side)},
                      kReach, {engine::MaskOf(engine::Layer::Ground)});
  return hit && Angle(hit->normal, runner.Up()) > kSteepestBank ? hit : std::nullopt;
}

HunterMode StepMode(int side) { return side == kLeft ? HunterMode::Left : HunterMode::Right; }
HunterMode HitMode(int side) { return side == kLeft ? HunterMode::HitLeft : HunterMode::HitRight; }

}  // namespace

// There is room for one swipe, so a newer one replaces it. A refused swipe leaves the pending one
// in place.
void PlayerControl::SetGestureId(Gesture gesture) {
  if ((gesture == Gesture::up || gesture == Gesture::down) && Model().IsSwimAnimHold()) return;
  if (gesture == Gesture::down && IsDribbling()) return;
  m_gestureId = gesture;
}

void PlayerControl::LockShiftPath(int path) {
  curPath = path;
  isLockShift = true;
  TellChaser(HunterMode::None);
}

bool PlayerControl::IsActionShift() const {
  return std::abs(curOffX - MaxShift * static_cast<float>(curPath)) >= gait::kOnLane;
}

bool PlayerControl::IsBusy() { return isHighJump || isJump || isSlide || Model().IsSwimAnimHold(); }

void PlayerControl::TellChaser(HunterMode mode) {
  if (hunterControl) hunterControl->AddHunterMode(mode);
}

// Uses up a left or right swipe and returns -1 or 1. An up or down swipe gives 0 and stays for the
// jump and slide methods.
int PlayerControl::TakeSideGesture() {
  if (m_gestureId != Gesture::left && m_gestureId != Gesture::right) return 0;
  const int side = m_gestureId == Gesture::left ? kLeft : kRight;
  m_gestureId = Gesture::none;
  return side;
}

// The product is positive only when he would leave the outer lane: from lane 1, side 1 gives 1 and
// is refused, while side -1 gives -1 and leads to lane 0.
bool PlayerControl::CanEnterLane(int side) const { return curPath * side <= 0 && curPath + side != dirtPath; }

void PlayerControl::PlaySideStep(int side) {
  if (side == kLeft) {
    Model().playJumpLeft();
  } else {
    Model().playJumpRight();
  }
}

void PlayerControl::PlayWallHit(int side) {
  if (side == kLeft) {
    Model().playHitLeft();
  } else {
    Model().playHitRight();
  }
}

void PlayerControl::applyNormalShift() {
  // The swipe is taken before the lock is looked at, so one made under a lock is lost rather than
  // kept.
  if (const int side = TakeSideGesture(); side != 0 && !isLockShift) StartLaneChange(side);

  if (shiftDirect != 0) {
    curOffX = engine::Lerp(curOffX, MaxShift * static_cast<float>(curPath), DeltaTime() * GetShiftSpeed());
    if (const auto wall = ProbeWall(*tr, shiftDirect, 0); wall && wall->distance < kBounceDistance) {
      PlayWallHit(shiftDirect);
      // Going from lane 0 to lane 1 and meeting a wall, curPath returns to 0 and shiftDirect
      // becomes -1, so the same glide carries him back.
      curPath -= shiftDirect;
      shiftDirect = -shiftDirect;
    }
    if (!IsActionShift()) {
      // The easing covers only a part of the remaining way each frame, so the last bit is set
      // outright to end the glide.
      curOffX = MaxShift * static_cast<float>(curPath);
      shiftDirect = 0;
    }
    KeepLane();
    if (FairyControl::self) FairyControl::self->onPlayerShift();
  } else if (InMode(GameMode::DriveTiger) && characterState == kOldRoad) {
    KeepLane();
  }
  fairyPos = tr->Position();
}

// A wall within the probe's reach refuses the change before curPath is touched. In a jump or slide
// the lane still changes, but without a clip of its own. The chaser is told one mode at the end,
// so a hit at the outer lane replaces the step.
void PlayerControl::StartLaneChange(int side) {
  // The left probe is the higher one, so a low wall there only turns the runner back on touching it.
  if (ProbeWall(*tr, side, side == kLeft ? 5 : 1)) {
    PlayWallHit(side);
    TellChaser(HitMode(side));
    return;
  }

  HunterMode chaserMode = HunterMode::None;
  if (IsAloft()) {
    if (flyer) flyer->Send(side == kLeft ? "TurnLeft" : "TurnRight");
  } else if (!IsBusy()) {
    PlaySideStep(side);
    MusicManager::PlayShift();
    chaserMode = StepMode(side);
  }
  if (CanEnterLane(side)) {
    curPath += side;
    shiftDirect = side;
  } else if (!IsBusy()) {
    PlayWallHit(side);
    chaserMode = HitMode(side);
  }
  TellChaser(chaserMode);
}

void PlayerControl::KeepLane() {
  if (characterState == kOldRoad) {
    const Vector3 right = tr->Right();
    tr->MoveInWorld(right * (curOffX - Dot(right, tr->ExactPosition() - mapStartPoint)));
  } else if (characterState == kNewRoad) {
    shiftDir = gait::StepToLane(Cursor(), *tr, curOffX);
  }
}

void PlayerControl::BeginJump() {
  if (FairyControl::self) FairyControl::self->isFairyJump = true;
  isJump = true;
  doingJumpTime = 0;
  Model().playJump();
  SetSwimEffectActive(false);
  TellChaser(HunterMode::Jump);
  MusicManager::PlayJump(!IsRoleLomas());
}

void PlayerControl::applyNormalJump() {
  if (m_gestureId == Gesture::up) {
    if (!isLockAction && !isJump && isGrounded) {
      isSlide = false;
      playerState = PlayerState::jump;
      BeginJump();
    } else if (isLockAction || doingJumpTime < kKeepSwipeAfter) {
      // BeginJump leaves its swipe pending, and this drops it on the next frame. A second swipe at
      // 0.7 seconds stays, and starts a new jump once he has landed.
      m_gestureId = Gesture::none;
    }
  }

  // Must come before the vertical speed is chosen, so that on the landing frame he already gets
  // the grounded rate.
  if (controller->IsGrounded() && doingJumpTime > gait::kShortestJump) {
    isGrounded = true;
    isJump = false;
    doingJumpTime = 0;
    if (isSwimming && !IsDriverSeal()) Model().PlaySwimJumpGround();
    PlaySwimJumpEffect();
  }

  if (isJump) {
    doingJumpTime += DeltaTime();
    isGrounded = false;
    // With speed 10 and gravity 20 the rate falls from 10 to 0 in one second, then turns negative.
    moveDirection.y = gait::JumpRate(GetJumpSpeed(), GetGravity(), doingJumpTime);
  } else {
    moveDirection.y = gait::FallRate(moveDirection.y, GetGravity(), controller->IsGrounded());
  }
}

void PlayerControl::BeginSlide() {
  if (FairyControl::self) FairyControl::self->isFairySlide = true;
  m_gestureId = Gesture::none;
  isSlide = true;
  // A slide may cut a jump short. That is remembered so that SplashAfterDive can play the splash
  // once he reaches the ground.
  isJumpBeforeSlide = std::exchange(isJump, false);
  doingSlideTime = 0;
  Model().playSlide(0);
  SetSwimEffectActive(false);
  TellChaser(HunterMode::Slide);
}

void PlayerControl::AdvanceSlide() {
  doingSlideTime += DeltaTime();
  if (doingSlideTime > Model().SlideLength()) isSlide = false;
}

void PlayerControl::SplashAfterDive() {
  if (!isJumpBeforeSlide) return;
  isJumpBeforeSlide = false;
  PlaySwimJumpEffect();
}

// Has to follow applyNormalJump, because its downward rate replaces the one set there. With
// gravity 20, half a second into a slide, that is -105.
void PlayerControl::applyNormalSlide() {
  if (m_gestureId == Gesture::down) {
    if (!isLockAction && !isSlide) {
      BeginSlide();
    } else if (isLockAction || doingSlideTime < kKeepSwipeAfter) {
      m_gestureId = Gesture::none;
    }
  }
  if (!isSlide) return;

  AdvanceSlide();
  moveDirection.y = gait::SlideRate(GetGravity(), doingSlideTime);
  if (!controller->IsGrounded()) return;
  isGrounded = true;
  doingJumpTime = 0;
  SplashAfterDive();
}

void PlayerControl::applyShift() {
  // Unlike on a road, a swipe made under a lock is not taken and stays pending.
  if (const int side = isLockShift ? 0 : TakeSideGesture(); side != 0) {
    const bool isFree = CanEnterLane(side);
    if (isFree) curPath += side;
    if (IsBusy()) {
      TellChaser(HunterMode::None);
    } else {
      if (isFree) {
        PlaySideStep(side);
      } else {
        PlayWallHit(side);
      }
      TellChaser(isFree ? StepMode(side) : HitMode(side));
    }
  }
  curOffX = engine::Lerp(curOffX, MaxShift * static_cast<float>(curPath), DeltaTime() * shiftSpeed);
  // The whole offset is added every frame, which is right only because RunAlongGuideLine has just
  // put him back on the line.
  tr->MoveInWorld(tr->Right() * curOffX);
  fairyPos = tr->Position();
}

void PlayerControl::applyJump() {
  if (m_gestureId == Gesture::up && !isJump) {
    m_gestureId = Gesture::none;
    BeginJump();
  }
  if (!isJump) return;

  doingJumpTime += DeltaTime();
  const float height = gait::GuideLineJumpHeight(jumpSpeed, gravity, doingJumpTime);
  // This is the full height above the line, not a step from the last frame.
  tr->MoveInWorld(tr->Up() * height);
  if (height > 0) return;
  isJump = false;
  PlaySwimJumpEffect();
}

void PlayerControl::applySlide() {
  // A down swipe made during a jump or slide is neither taken nor dropped here, so it waits for
  // the end of it.
  if (m_gestureId == Gesture::down && !isJump && !isSlide) BeginSlide();
  if (!isSlide) return;

  AdvanceSlide();
  if (role && gait::SinkModel(*role, gravity, doingSlideTime)) SplashAfterDive();
}

}  // namespace tamber
