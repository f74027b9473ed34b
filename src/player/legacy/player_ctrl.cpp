/*
 * Moves a runner forward once a frame: NormalRun builds a velocity in the object's own axes,
 * passes it to the character controller and notes the wall it touches for the next frame. Jumping,
 * sliding and animating are separate steps for a scene to call, and they meet NormalRun in shared
 * state: the pending gesture, moveDirection, doingJump and the timers. Init puts that run state
 * back to its start and must come before the first frame, since it finds the controller. Trigger
 * boxes move nothing and only leave notes about turns and the revive point.
 */
#include "player/legacy/player_ctrl.h"

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/queries.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "player/attachments.h"
#include "player/model/model_control.h"

namespace tamber {

using engine::DeltaTime;
using engine::Vector3;

ENGINE_COMPONENT(PlayerCtrl)

namespace {

// Added to the speed factor per second: from 1 to the default limit of 1.5 takes 0.5 / 0.002 = 250
// seconds.
constexpr float kSpeedGain = 0.002f;
constexpr float kJumpBuffer = 0.1f;
/// The length of a slide, and of the part of a jump that ignores swipes.
constexpr float kActionSeconds = 0.8f;
constexpr float kCoinStreakGap = 0.4f;
// The sideways speed that is left for pushing into a wall already touched.
constexpr float kWallScrape = 0.5f;

}  // namespace

// The strings are the names by which scenes set these values, so a string has to keep its spelling
// even when its member is renamed.
void PlayerCtrl::Describe(engine::Fields<PlayerCtrl>& fields) {
  fields.Add("Roles", &PlayerCtrl::Roles);
  fields.Add("m_moveSpeed", &PlayerCtrl::m_moveSpeed);
  fields.Add("MaxMultiSpeed", &PlayerCtrl::MaxMultiSpeed);
  fields.Add("m_shiftSpeed", &PlayerCtrl::m_shiftSpeed);
  fields.Add("jumpSpeed", &PlayerCtrl::jumpSpeed);
  fields.Add("jumpGravity", &PlayerCtrl::jumpGravity);
  fields.Add("canRun", &PlayerCtrl::canRun);
  fields.Add("pitchOffset", &PlayerCtrl::pitchOffset);
  fields.Add("maxPitch", &PlayerCtrl::maxPitch);
  fields.Add("minPitch", &PlayerCtrl::minPitch);
  fields.Add("height", &PlayerCtrl::height);
  fields.Add("rotatFrams", &PlayerCtrl::rotatFrams);
  fields.Add("angleValue", &PlayerCtrl::angleValue);
  fields.Add("length", &PlayerCtrl::length);
  fields.Add("naviTime", &PlayerCtrl::naviTime);
  fields.Add("naviAcceleration", &PlayerCtrl::naviAcceleration);
  fields.Add("m_rotationSpeed", &PlayerCtrl::m_rotationSpeed);
  fields.Add("naviMaxShift", &PlayerCtrl::naviMaxShift);
  fields.Add("naviCanJump", &PlayerCtrl::naviCanJump);
  fields.Add("m_swimSpeed", &PlayerCtrl::m_swimSpeed);
  fields.Add("m_accelerationSpeed", &PlayerCtrl::m_accelerationSpeed);
  fields.Add("coinTrigger", &PlayerCtrl::coinTrigger);
  fields.Add("awardSpark", &PlayerCtrl::awardSpark);
  fields.Add("m_headTransform", &PlayerCtrl::m_headTransform);
}

void PlayerCtrl::WhenCreated() { m_audio = Object().Find<engine::AudioSource>(); }

void PlayerCtrl::WhenStarted() {
  self = this;
  Init();
}

// Can be called again for a new run, as FindOrAdd reuses the controller that is already there.
// InitRole comes first because ShowPlayer does nothing until `normal` is set and active.
void PlayerCtrl::Init() {
  InitRole();
  playTime = 1;
  m_gestureId = Gesture::none;
  doingJumpTime = -1;
  jumpTime = 0;
  doingJump = beforeTurn = false;
  useGravity = true;
  turnType = TurnType::none;
  m_playerState = PlayerState::normal;
  controller = Object().FindOrAdd<engine::CharacterController>();
  m_forwardDirection = Object().Forward();
  ShowPlayer();
}

void PlayerCtrl::InitRole() {
  normal = Roles.empty() ? nullptr : Roles.front();
  Show(normal, true);
  SetPlayerAni();
}

// Has to follow every change of `normal`, or the steps go on animating the previous role.
void PlayerCtrl::SetPlayerAni() { modelControl = normal ? normal->Find<ModelControl>() : nullptr; }

// Switches only the skin's renderer, so the role's object stays active while hidden. An inactive
// role is left alone.
void PlayerCtrl::SetVisible(bool visible) {
  if (!normal || !normal->IsActiveSelf()) return;
  if (const auto skin = normal->FindInChildren<engine::SkinnedRenderer>()) skin->SetEnabled(visible);
}

void PlayerCtrl::NormalRun() {
  moveDirection.z = m_moveSpeed * playTime;
  // Raised after its use above, so a gain counts from the next frame. It grows even while canRun
  // is false, because that check comes later.
  playTime = engine::Clamp(playTime + kSpeedGain * DeltaTime(), 1.f, MaxMultiSpeed);
  if (controller->IsGrounded()) {
    doingJump = false;
    doingJumpTime = moveDirection.y = 0;
    // Sampled on the ground only, so that a jump doesn't shift the normal height.
    if (m_headTransform) normalLookHeight = m_headTransform->Position().y;
  }
  applyShift();
  if (!canRun) return;

  controller->Move(Object().DirectionToWorld(moveDirection) * DeltaTime());
  // With a side contact, the direction of travel tells which wall it is; an x of exactly 0 counts
  // as left.
  leanWall = !controller->TouchedSides() ? LeanWall::none
             : moveDirection.x > 0       ? LeanWall::right
                                         : LeanWall::left;
}

// Works on the wall noted after the previous Move. With a wall on the right, an x of 70 becomes
// 0.5; on the left, -70 becomes -0.5. Moving away from the wall stays possible.
void PlayerCtrl::applyShift() {
  if (leanWall == LeanWall::right && moveDirection.x > 0) moveDirection.x = kWallScrape;
  if (leanWall == LeanWall::left)
    moveDirection.x = engine::Clamp(moveDirection.x, -kWallScrape, m_shiftSpeed);
}

void PlayerCtrl::applyJump() {
  // The gesture stays set until the take-off below, so a swipe up made while falling refills the
  // wait at each call.
  if (m_gestureId == Gesture::up && !doingJump) {
    engine::LogInfo("doing jump m_gestureId = Gesture.up");
    doingJumpTime = kJumpBuffer;
  }
  const bool isVertical = m_gestureId == Gesture::up || m_gestureId == Gesture::down;
  // Swipes early in a jump are dropped: one at 0.5 s is lost, one at 0.9 s stays pending. This
  // step must run before applyDown for a swipe down to be dropped too.
  if (isVertical && doingJump && jumpTime < kActionSeconds) m_gestureId = Gesture::none;

  if (controller->IsGrounded() && doingJumpTime > 0) {
    engine::LogInfo("set m_gestureId Gesture.none");
    m_gestureId = Gesture::none;
    if (modelControl) {
      modelControl->StopJump();
      modelControl->JumpSound();
    }
    doingJump = true;
    doingJumpTime = jumpTime = 0;
  }
  doingJumpTime -= DeltaTime();

  if (doingJump) {
    // Computed from the time since take-off rather than summed up. With the defaults it is 12 at
    // the start and reaches 0 after 12 / 25 = 0.48 s.
    moveDirection.y = jumpSpeed + jumpTime * jumpGravity;
    jumpTime += DeltaTime();
  } else if (controller->IsGrounded() || !useGravity) {
    moveDirection.y = 0;
  } else {
    applyGravity();
  }
}

void PlayerCtrl::applyGravity() {
  if (!controller->IsGrounded()) moveDirection.y += jumpGravity * DeltaTime();
}

void PlayerCtrl::applyDown() {
  if (m_gestureId != Gesture::down) return;
  // Cleared before the test, so a swipe during a slide is used up and doesn't queue a second one.
  m_gestureId = Gesture::none;
  if (IsSlide()) return;
  downLastTime = kActionSeconds;
  if (modelControl) modelControl->playSlide(0);
}

// Also the clock of a slide: downLastTime falls only here, so IsSlide stays true if this step
// isn't called. The slide is tested before the model, which keeps the clock going for a role
// without one.
void PlayerCtrl::applyAnimation() {
  if (IsSlide()) {
    downLastTime -= DeltaTime();
  } else if (!modelControl) {
    return;
  } else if (doingJump) {
    modelControl->playJump();
  } else if (!beforeTurn) {
    modelControl->playRun();
  } else if (turnDirection != 0) {
    if (turnDirection > 0) {
      modelControl->playTurnRight();
    } else {
      modelControl->playTurnLeft();
    }
  }
}

// Only picks a path from -1 to 1 and counts time; it doesn't move the runner. A second press of A
// at -1 changes nothing.
void PlayerCtrl::SplineRun() {
  if (engine::input::WentDown(engine::Key::A)) curPath = std::max(curPath - 1, -1);
  if (engine::input::WentDown(engine::Key::D)) curPath = std::min(curPath + 1, 1);
  splineTime += DeltaTime();
}

void PlayerCtrl::WhenTriggered(engine::Collider& other) {
  engine::SceneObject& box = other.Object();
  // The first child, if there is one, marks the exact revive point.
  if (box.tag == "end") reviveTrans = box.ChildCount() > 0 ? box.Child(0) : box;
  if (box.tag != "turn_box") return;
  turnTrans = box;
  if (box.name == "turn_both") turnType = TurnType::both;
  if (box.name == "turn_left") turnType = TurnType::left;
  if (box.name == "turn_right") turnType = TurnType::right;
  // Announces a turn without saying which way, so turnType keeps its value.
  if (box.name == "before_turn") beforeTurn = true;
}

// Paced by frames, not seconds: 90 over 30 frames adds 3 in each. With 0 frames the loop, and so
// the division, is never entered.
engine::Routine PlayerCtrl::RotatePlayer(float angle, int frames) {
  rotatFrams = frames;
  for (int frame = 0; frame < frames; ++frame) {
    Object().TurnAboutSelf({angle / static_cast<float>(frames), 0, 0});
    co_await engine::NextFrame();
  }
}

engine::Routine PlayerCtrl::ChangeTurnState() {
  co_await engine::Seconds(0.02f);
  doingTurn = false;
}

void PlayerCtrl::PlayCoinTrigger() {
  if (!m_audio) return;
  // Raised before the sound, so after a reset to 1 the first coin plays at 1.1 and the second at
  // 1.2 by default. Past maxPitch it wraps to minPitch.
  m_audio->pitch += pitchOffset;
  if (m_audio->pitch > maxPitch) m_audio->pitch = minPitch;
  if (!coinTrigger.empty()) m_audio->PlayOneShot(coinTrigger.front());
  preCoinTime = engine::GameTime();
}

// Ends a streak once no coin has come for the gap. Unless this is called, the pitch carries over
// to the next streak.
void PlayerCtrl::UpdateCoinSound() {
  if (m_audio && engine::GameTime() - preCoinTime >= kCoinStreakGap) m_audio->pitch = 1;
}

void PlayerCtrl::createAwardSpard() {
  if (const auto spark = Attach(CopyUnder(Object(), awardSpark, "awardSpark"), Object(), {0, 1.8f, 1}))
    spark->SetRotation(engine::Quaternion::kIdentity);
}

// A result of 0 may mean a point right on the ground or nothing within 15 units below it.
float PlayerCtrl::GetHeight(Vector3 point) {
  const auto ground = engine::CastRay({point, Vector3::kDown}, 15);
  return ground ? ground->distance : 0;
}

std::string PlayerCtrl::getFlyHeight() const {
  const int left = engine::ToInt(height - distance);
  // Blank rather than zero or negative once the distance has used up the height.
  return left > 0 ? std::to_string(left) : "";
}

}  // namespace tamber
