/*
 * Turns keys, a TV remote and touches into moves for the runner, once per Step. On a rope road
 * input only means holding on or letting go, so ReadRopeGrip takes over and the other readers are
 * passed by. Elsewhere a swipe gives at most one gesture per touch, and a double tap asks for the
 * helmet. Swipe and double tap each carry their own state from step to step.
 */
#include "player/scoll.h"

#include "engine/core/environment.h"
#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "gameflow/tamber_ui_inf.h"
#include "player/player_control.h"
#include "player/run_context.h"

namespace tamber {

namespace input = engine::input;
using engine::Key;
using engine::Touch;
using engine::Vector2;

ENGINE_COMPONENT(Scoll)

namespace {

constexpr float kDoubleTapSeconds = 0.5f;
constexpr float kDoubleTapPixels = 15;

/// Whoever steers by keys or by a remote holds the rope with the jump key or the confirm key.
constexpr Key kGripKeys[] = {
    Key::W, Key::Space, Key::Return, Key::RemoteCenter, Key::JoystickButton0, Key::FirstJoystickButton0};

bool IsRunListening() {
  // Step and its readers use PlayerControl::self without a test of their own and rely on this one.
  if (!PlayerControl::self || !Master::IsRunning() || InMode(GameMode::WorldCup)) return false;
  return !InMode(GameMode::SinglePlankBridge) || InGuide() || RoadSays(&MapManager::isRunRopeTutorial);
}

}  // namespace

void Scoll::Describe(engine::Fields<Scoll>& fields) {
  fields.Add("mouseUp", &Scoll::mouseUp);
  fields.Add("angleValue", &Scoll::angleValue);
  fields.Add("length", &Scoll::length);
}

bool Scoll::CheckUIEventSystem(Vector2 screenPosition) { return engine::IsOverButton(screenPosition); }

bool Scoll::IsTouchOnUI() { return input::PointerWentDown() && engine::HitTest(input::PointerPosition()); }

void Scoll::Step() {
  if (!IsRunListening()) return;
  if (PlayerControl::self->ropeFlap.isRopeFlap) return ReadRopeGrip();

  // A TV's remote reaches the runner through the run screen, or here when the run has no menus around it.
  if (!engine::Env().tv) {
    ReadKeys();
  } else if (!GameInf()) {
    ReadRemote();
  }
  ReadSwipe();
  // IsDoubleKeyDown stands before GameInf() because its clock has to advance even when the result
  // cannot be used.
  if (!RoadSays(&MapManager::isWorldCupScene) && IsDoubleKeyDown() && GameInf()) {
    GameInf()->StopHelmetHint();
    GameInf()->UseHelmetProp();
  }
}

void Scoll::ReadRopeGrip() {
  PlayerRopeFlap& rope = PlayerControl::self->ropeFlap;
  if (std::ranges::any_of(kGripKeys, input::IsHeld)) {
    // A key that was already down when the rope road began does not count until it goes down anew.
    rope.isPressed |= std::ranges::any_of(kGripKeys, input::WentDown);
    if (rope.isPressed) rope.OnStart();
    return;
  }

  // A mouse points at a button even when it is not pressed; a finger lasts through the frame that lifts it.
  const bool isMouse = engine::Env().IsEditor();
  const bool isHeld = isMouse ? input::PointerIsHeld() : input::CurrentTouch().has_value();
  // Over a button the frame neither grabs nor lets go, so a running swing carries on.
  if ((isHeld || isMouse) && CheckUIEventSystem(input::PointerPosition())) return;

  // Sent in each such frame, not just the one after a lift; outside a swing it only clears the
  // touch time.
  if (!isHeld) return rope.OnPendulumEnd(true);
  if (input::PointerWentDown()) rope.isPressed = true;
  if (rope.isPressed) rope.OnStart();
}

void Scoll::ReadKeys() {
  static constexpr std::pair<Key, Gesture> kKeys[] = {
      {Key::A, Gesture::left}, {Key::W, Gesture::up}, {Key::S, Gesture::down}, {Key::D, Gesture::right}};
  for (const auto& [key, gesture] : kKeys) {
    // The first match in table order wins, so A and W together give left.
    if (input::WentDown(key)) return PlayerControl::self->SetGestureId(gesture);
  }
}

void Scoll::ReadRemote() {
  static constexpr std::pair<Key, Gesture> kArrows[] = {{Key::Left, Gesture::left},
                                                        {Key::Up, Gesture::up},
                                                        {Key::Down, Gesture::down},
                                                        {Key::Right, Gesture::right}};
  TamberUIInf* run = RunInf();
  if (!run) return;
  for (const auto& [key, gesture] : kArrows) {
    if (input::WentDown(key)) return run->PlayerMove(gesture);
  }
}

void Scoll::ReadSwipe() {
  const std::optional<Touch> touch = input::CurrentTouch();
  // One touch may follow another without a frame between them.
  if (!touch || touch->phase == Touch::Phase::Began) {
    active = true;
    mouse = {};
  }
  if (!touch || !active) return;
  // Zero stands for a swipe without a starting point yet.
  if (mouse == Vector2{}) {
    mouse = touch->position;
    return;
  }
  if (CheckUIEventSystem(touch->position)) return;

  const Vector2 swipe = touch->position - mouse;
  // Compares a cosine: with mouseUp (0, 1) and angleValue 0.7, a swipe of (30, 40) scores 0.8 and
  // is vertical. Then 40, not the full 50, is held against length.
  const bool isVertical = std::abs(Dot(mouseUp, swipe.Normalized())) >= angleValue;
  const float along = isVertical ? swipe.y : swipe.x;
  if (std::abs(along) < length) return;
  // Stays off until the touch is gone or a new one begins, so a long swipe does not repeat its
  // gesture.
  active = false;
  if (isVertical) {
    PlayerControl::self->SetGestureId(along > 0 ? Gesture::up : Gesture::down);
  } else {
    PlayerControl::self->SetGestureId(along > 0 ? Gesture::right : Gesture::left);
  }
}

bool Scoll::IsDoubleKeyDown() {
  // isDoubleState means that a first tap is waiting for its second; otherwise count and clock
  // start afresh.
  if (!isDoubleState) {
    mCount = 0;
    mDeltime = 0;
  }
  mDeltime += engine::DeltaTime();
  if (input::PointerWentDown() && !IsTouchOnUI())
    (++mCount == 1 ? beginPos : endPos) = input::PointerPosition();

  const bool inTime = mDeltime < kDoubleTapSeconds;
  // A second tap ends the wait even if it lands too far off, and is not taken as a new first tap.
  isDoubleState = mCount == 1 && inTime;
  const Vector2 apart = endPos - beginPos;
  // Each axis is tested alone: taps at (100, 100) and (110, 112) match, while 16 pixels on one
  // axis is too far.
  return mCount == 2 && inTime && std::abs(apart.x) < kDoubleTapPixels &&
         std::abs(apart.y) < kDoubleTapPixels;
}

}  // namespace tamber
