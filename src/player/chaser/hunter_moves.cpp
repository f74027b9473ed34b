/*
 * Moves the chaser by one frame in the way that his present piece of road calls for. MoveOnRoad
 * picks a routine by characterState, and that routine turns curMode, the move due in this frame,
 * into clips, a sideways offset, a jump or a slide. curOffX carries the lane offset from frame to
 * frame and from one kind of road to the next; isJump, isSlide and their timers do the same for an
 * unfinished jump or slide.
 */
#include "engine/physics/character_controller.h"
#include "player/chaser/hunter_control.h"
#include "player/gait.h"
#include "player/model/model_control.h"
#include "player/player_control.h"
#include "player/run_context.h"
#include "track/spline.h"

namespace tamber {

using engine::DeltaTime;
using engine::Vector3;

namespace {

const PlayerControl& Runner() { return *PlayerControl::self; }

}  // namespace

void HunterControl::MoveOnRoad() {
  if (characterState == kNewGuideLine) {
    NewSplineRun();
  } else if (characterState == kNewRoad) {
    NewNormalRun();
    FindCursor();
    CheckSplineState(groundTrackInfo.id);
  } else if (characterState == kOldRoad) {
    NormalRun();
    if (const auto map = MapManager::Instance()) StepOnto(map->curGround);
  }
}

void HunterControl::NormalRun() {
  moveDirectionWorld = Object().DirectionToWorld(moveDirection);
  controller->Move(moveDirectionWorld * DeltaTime());
  // Comes after the move: KeepLane writes the lane's coordinate over the position that Move has
  // left, and reads moveDirectionWorld to tell which axis that is.
  applyNormalShift();
  applyNormalJump();
  applyNormalSlide();
  if (controller->IsGrounded() && !isJump) moveDirection = {0, 0, GetCurSpeed()};
}

void HunterControl::NewNormalRun() {
  gait::FaceAlong(groundTrackInfo, roadRot, Object());
  // KeepLane fills this only while a shift is under way; a value left standing would push him
  // sideways again in the Move below.
  shiftDir = Vector3::kZero;
  applyNormalShift();
  applyNormalJump();
  applyNormalSlide();
  controller->Move(gait::Stride(groundTrackInfo, GetCurSpeed(), moveDirection.y) + shiftDir);
}

void HunterControl::NewSplineRun() {
  curSplineDis += DeltaTime() * GetCurSpeed();
  const engine::Quaternion heading = spline->GetQuaternionAtDistance(curSplineDis);
  Object().SetRotation(Lerp(Object().Rotation(), heading, DeltaTime() * gait::kTurnRate));
  PlaySideMove();
  EaseTowardsLane();
  // Setting the position from the spline wipes out last frame's jump height, so applyJump must
  // come afterwards and adds the whole height, not a step.
  Object().SetPosition(spline->GetPointAtDistance(curSplineDis).position + Object().Right() * curOffX);
  applyJump();
  applySlide();
}

void HunterControl::PlaySideMove() {
  switch (curMode) {
    case HunterMode::Left:
      return modeCtrl->playJumpLeft();
    case HunterMode::Right:
      return modeCtrl->playJumpRight();
    case HunterMode::HitLeft:
      return modeCtrl->playHitLeft();
    case HunterMode::HitRight:
      return modeCtrl->playHitRight();
    default:
      return;
  }
}

float HunterControl::EaseTowardsLane() {
  const float lane = Master::IsRunning() ? static_cast<float>(curPath) * Runner().MaxShift : Runner().curOffX;
  // Covers a share of the remaining gap: at 0.02 s and a shiftSpeed of 10, a fifth of it. It would
  // approach the lane without reaching it, so applyNormalShift snaps the last bit.
  curOffX = engine::Lerp(curOffX, lane, DeltaTime() * Runner().shiftSpeed);
  return lane;
}

void HunterControl::applyNormalShift() {
  PlaySideMove();
  if (shiftDirect == 0) return;
  if (const float lane = EaseTowardsLane(); std::abs(curOffX - lane) < gait::kOnLane) {
    curOffX = lane;
    shiftDirect = 0;
  }
  KeepLane();
}

void HunterControl::KeepLane() {
  if (characterState == kNewRoad) {
    shiftDir = gait::StepToLane(groundTrackInfo, Object(), curOffX);
    return;
  }
  // Older pieces run along a world axis, and the lane lies on the other one.
  const Vector3 lane = mapStartPoint + Object().Right() * curOffX;
  // Half the speed tells the axes apart. At 40 the limit is 20: a world move of (0, 0, -40) leaves
  // z alone and corrects x.
  const float clearly = GetCurSpeed() * 0.5f;
  engine::WorldPoint position = Object().ExactPosition();
  if (std::abs(moveDirectionWorld.x) > clearly) {
    position.z = lane.z;
  } else if (std::abs(moveDirectionWorld.z) > clearly) {
    position.x = lane.x;
  }
  Object().SetPosition(position);
}

void HunterControl::BeginJump() {
  isJump = true;
  doingJumpTime = 0;
  modeCtrl->playJump();
}

void HunterControl::applyNormalJump() {
  if (curMode == HunterMode::Jump && !isJump) {
    isSlide = false;
    BeginJump();
  }
  // He still touches the ground on take-off, so without a shortest time the jump would end in the
  // frame it began.
  if (controller->IsGrounded() && doingJumpTime > gait::kShortestJump) {
    isJump = false;
    doingJumpTime = 0;
  }
  if (isJump) doingJumpTime += DeltaTime();
  moveDirection.y = isJump ? gait::JumpRate(Runner().jumpSpeed, Runner().gravity, doingJumpTime)
                           : gait::FallRate(moveDirection.y, Runner().gravity, controller->IsGrounded());
}

void HunterControl::applyJump() {
  if (curMode == HunterMode::Jump && !isJump) BeginJump();
  if (!isJump) return;
  doingJumpTime += DeltaTime();
  const float height = gait::GuideLineJumpHeight(Runner().jumpSpeed, Runner().gravity, doingJumpTime);
  Object().MoveInWorld(Object().Up() * height);
  isJump = height > 0;
}

bool HunterControl::AdvanceSlide() {
  if (curMode == HunterMode::Slide && !isSlide) {
    isSlide = true;
    isJump = false;
    doingSlideTime = 0;
    modeCtrl->playSlide(0);
  }
  if (!isSlide) return false;
  doingSlideTime += DeltaTime();
  // Turns false in the slide's last frame, while the method still returns true for it; callers go
  // by the result, not by isSlide.
  isSlide = doingSlideTime <= modeCtrl->SlideLength();
  return true;
}

void HunterControl::applyNormalSlide() {
  const bool isSliding = AdvanceSlide();
  if (!isSliding) return;
  moveDirection.y = gait::SlideRate(Runner().gravity, doingSlideTime);
  if (controller->IsGrounded()) doingJumpTime = 0;
}

void HunterControl::applySlide() {
  // On a guide line a slide waits for the jump to end.
  if (isJump && !isSlide) return;
  const bool isSliding = AdvanceSlide();
  if (isSliding) gait::SinkModel(*hunter, Runner().gravity, doingSlideTime);
}

}  // namespace tamber
