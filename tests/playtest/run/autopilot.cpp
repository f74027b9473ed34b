/*
 * Plays the running game by feeding it keys, swipes and taps, one decision a frame. Step finishes
 * a swipe under way, works a rope, taps an obstacle away or steers, and then lets the test advance
 * one frame. To steer, it turns what lies ahead into costs by lane and time slot, finds the
 * cheapest route from the far end back, and makes the one gesture that the route needs now. Swipes
 * and the rope's grip share one pointer, so each is let go before the other begins.
 */
#include "playtest/run/autopilot.h"

#include <fmt/core.h>

#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "gameflow/master.h"
#include "obstacles/obstacle_component.h"
#include "player/player_control.h"

namespace tamber {

namespace input = engine::input;
using engine::Key;
using engine::Vector2;
using engine::Vector3;
using Kind = RoadAhead::Kind;
using Sight = RoadAhead::Sight;

namespace {

constexpr int kSlots = RoadAhead::kSlots;
constexpr int kFramesBetweenMoves = 6;
constexpr int kLaneChangeSlots = 2;
// Costs share one scale with the prizes in CostOf. A coin is worth 1.5 and a change of lane costs
// 2, so one coin alone does not draw the runner over, but two do.
constexpr float kLaneChangeCost = 2, kCrashCost = 500;
/// For each slot away from the favoured lane: more than any prize, less than a late dodge.
constexpr float kStrayCost = 50;
constexpr float kJumpSeconds = 0.78f;
/// From this far into a jump or a slide, the game keeps a swipe for the next one.
constexpr float kSwipeKeptAfter = 0.62f;

struct Move {
  Gesture gesture;
  Key key;
  Vector2 direction;
};
constexpr Move kMoves[] = {{Gesture::left, Key::Left, {-1, 0}},
                           {Gesture::right, Key::Right, {1, 0}},
                           {Gesture::up, Key::Up, {0, 1}},
                           {Gesture::down, Key::Down, {0, -1}}};

// Times outside the plan are drawn in to its ends: something already reached falls in slot 0,
// something too far in the last slot.
int SlotAt(float seconds) {
  return engine::Clamp(engine::FloorToInt(seconds / RoadAhead::kSlotSeconds), 0, kSlots - 1);
}

// Lanes count from the middle here, -1 to 1, and a sight that only touches the lane's centre line
// covers it.
bool Covers(const Sight& sight, const PlayerControl& runner, int lane) {
  const float x = lane * runner.MaxShift;
  return sight.left <= x && x <= sight.right;
}

bool CanJumpAndSlide() {
  using enum GameMode;
  const GameMode mode = Master::gameMode;
  return mode == NormalRun || mode == BossFly || mode == DriveTiger || mode == Guide;
}

/// By slot, and by lane from the left.
using Table = std::array<std::array<float, 3>, kSlots + kLaneChangeSlots>;
/// The lane to be in after each slot, for each lane that the slot starts in.
using Choices = std::array<std::array<int, 3>, kSlots>;

/// The cheapest way through the slots, from the last back to the first; a change of lane takes
/// kLaneChangeSlots and pays for both lanes meanwhile.
Choices ChooseLanes(const Table& risk, const Table& gain, const PlayerControl& runner) {
  // The rows beyond the last slot stay zero, so a change that starts in the last slot can read
  // past it, and what lies further on costs nothing.
  Table total{};
  Choices choice{};
  for (int slot = kSlots - 1; slot >= 0; --slot) {
    for (int from = 0; from < 3; ++from) {
      total[slot][from] = risk[slot][from] - gain[slot][from] + total[slot + 1][from];
      choice[slot][from] = from;
      for (const int to : {from - 1, from + 1}) {
        // The tables count lanes from 0 and the runner from -1, hence the shift by one. While the
        // runner is locked, staying is the only choice.
        if (to < 0 || to > 2 || to - 1 == runner.dirtPath || runner.IsLockShift()) continue;
        // Prizes met during the change are not counted. With a crash of 500 in the next slot and
        // the other lane clear, staying costs 500 and changing now costs 2.
        const float cost = kLaneChangeCost + risk[slot][from] + risk[slot][to] + risk[slot + 1][to] +
                           total[slot + kLaneChangeSlots][to];
        // On a tie the change wins, and of two equal changes the one to the right, which is tried
        // last.
        if (cost > total[slot][from]) continue;
        total[slot][from] = cost;
        choice[slot][from] = to;
      }
    }
  }
  return choice;
}

/// The lane of each slot, by lane from the middle, starting in `lane`; a change is not undone before it ends.
std::array<int, kSlots> Follow(const Choices& choice, int lane) {
  std::array<int, kSlots> route{};
  lane = engine::Clamp(lane, -1, 1) + 1;
  // After a change in slot 3 the choices are not read again until slot 5, when the runner has
  // arrived. The route names the new lane from slot 3 on, which is how Steer learns that it must
  // move now.
  for (int slot = 0, settled = 0; slot < kSlots; ++slot) {
    if (slot >= settled && choice[slot][lane] != lane) {
      lane = choice[slot][lane];
      settled = slot + kLaneChangeSlots;
    }
    route[slot] = lane - 1;
  }
  return route;
}

}  // namespace

void Autopilot::Step() {
  const engine::Ref<PlayerControl> runner = PlayerControl::self;
  if (!runner || !Master::IsRunning()) {
    // Nothing stays pressed while the game is not running, so no held finger reaches a menu or a
    // pause page.
    LetGo();
  } else if (stroke) {
    ContinueSwipe();
  } else if (runner->ropeFlap.isRopeFlap) {
    WorkRope(*runner);
  } else {
    // Releases the rope's grip before a tap or swipe presses the same pointer. In the other order
    // the release would end the new press.
    Grip(false);
    if (!TapAway() && frame % RoadAhead::kFramesPerSlot == 0) Steer(*runner);
  }
  // Time spent in the present slide, counted here for JumpOrSlide and back to 0 as soon as the
  // slide ends.
  slideSeconds = runner && runner->isSlide ? slideSeconds + engine::kStepSeconds : 0;
  ++frame;
  // Last, so that the input fed above is there for this frame's step.
  test.Step();
}

void Autopilot::Play(float seconds) {
  for (int left = engine::RoundToInt(seconds / engine::kStepSeconds); left > 0; --left) Step();
}

void Autopilot::PlayUntil(std::string_view what, const std::function<bool()>& done, float seconds) {
  for (const float deadline = engine::RealTime() + seconds; !done(); Step()) {
    if (engine::RealTime() > deadline) throw std::runtime_error(fmt::format("gave up waiting for {}", what));
  }
  // The scenario takes over from here with its own input, so no swipe or grip may be left held.
  // Play does not do this.
  LetGo();
}

void Autopilot::LetGo() {
  // Empties the stroke and tells in one go whether there was one, so the finger is lifted only if
  // it was down.
  if (std::exchange(stroke, {})) input::FeedPointerButton(false, finger);
  Grip(false);
}

void Autopilot::Steer(PlayerControl& runner) {
  const Sights& sights = road.Look(runner);
  if (frame - lastMoveFrame < kFramesBetweenMoves) return;
  const Route route = PlanRoute(runner, sights);
  // One gesture at a time: a jump or slide that is due goes before a change of lane, which a later
  // call can still make.
  if (const Gesture gesture = JumpOrSlide(runner, sights, route); gesture != Gesture::none)
    return Make(gesture);
  if (route[0] != runner.curPath) Make(route[0] < runner.curPath ? Gesture::left : Gesture::right);
}

// Adds up risks and gains for each lane and slot, and returns the lane to be in for each slot,
// from the one the runner is in now.
Autopilot::Route Autopilot::PlanRoute(const PlayerControl& runner, const Sights& sights) const {
  constexpr float kWideBerthSeconds = 0.3f, kCloseShaveSeconds = 0.06f, kCloseShaveCost = 3;
  Table risk{}, gain{};
  for (const Sight& sight : sights) {
    for (int lane = -1; lane <= 1; ++lane) {
      if (!Covers(sight, runner, lane) || sight.from > kSlots * RoadAhead::kSlotSeconds) continue;
      const float cost = CostOf(sight, runner, lane);
      if (cost < 0) {
        // A negative cost is a prize. It is credited once, in the slot where it is reached.
        gain[SlotAt(sight.from)][lane + 1] -= cost;
        continue;
      }
      // The full cost starts 0.06 s ahead of the obstacle. From 0.3 s ahead a crash adds only 3,
      // enough to prefer a lane change made in good time. A wall from 1.0 to 1.2 s thus adds 3
      // from 0.7 s and 500 from 0.94 s, both rounded down to slots.
      for (int slot = SlotAt(sight.from - kWideBerthSeconds); slot <= SlotAt(sight.to); ++slot) {
        const bool meets = slot >= SlotAt(sight.from - kCloseShaveSeconds);
        risk[slot][lane + 1] += meets ? cost : cost >= kCrashCost ? kCloseShaveCost : 0;
      }
    }
  }

  // Without a favoured lane the loop ends at once and no lane is charged.
  for (int lane = -1; favouredLane && lane <= 1; ++lane) {
    if (lane == *favouredLane) continue;
    for (int slot = 0; slot < kSlots; ++slot) risk[slot][lane + 1] += kStrayCost;
  }

  return Follow(ChooseLanes(risk, gain, runner), runner.curPath);
}

// The price of meeting this in that lane: below zero for what is worth collecting, kCrashCost for
// a wall, and for a hurdle or bar the effort of a jump or slide, if there is still time for one.
float Autopilot::CostOf(const Sight& sight, const PlayerControl& runner, int lane) const {
  constexpr float kEffort = 2, kShortNotice = 0.25f, kLandingSeconds = 0.15f;
  switch (sight.kind) {
    case Kind::Coin:
      return -1.5f;
    case Kind::PowerUp:
      return takesPowerUps ? -30 : 20;
    case Kind::Weapon:
      return -40;
    case Kind::Wall:
      return kCrashCost;
    default:
      break;
  }
  const bool isHurdle = sight.kind == Kind::Hurdle;
  const float airLeft = kJumpSeconds - runner.doingJumpTime;
  // True if the hurdle spans the moment of landing, give or take 0.15 s. At 0.5 s into a jump 0.28
  // s are left, so a hurdle between 0.13 and 0.43 s would be landed on.
  const bool landsOnIt = isHurdle && runner.isJump && sight.to > airLeft - kLandingSeconds &&
                         sight.from < airLeft + kLandingSeconds;
  const bool isReady = isHurdle ? runner.isJump : runner.isSlide;
  const bool isTooLate = !isReady && lane != runner.curPath && sight.from < kShortNotice;
  // Half a crash, so that with no clear lane the route still prefers a hurdle or a bar to a wall.
  return !CanJumpAndSlide() || landsOnIt || isTooLate ? kCrashCost / 2 : kEffort;
}

Gesture Autopilot::JumpOrSlide(const PlayerControl& runner, const Sights& sights, const Route& route) const {
  constexpr float kJumpLead = 0.42f, kLastMoment = 0.15f, kSlideLead = 0.3f;
  // Looks only at what stands in the lane that the route will be in by then, so nothing is jumped
  // that the runner is about to leave.
  const auto next = std::ranges::find_if(sights, [&](const Sight& sight) {
    return (sight.kind == Kind::Hurdle || sight.kind == Kind::Bar) &&
           Covers(sight, runner, route[SlotAt(sight.from)]);
  });
  if (next == sights.end() || !CanJumpAndSlide()) return Gesture::none;

  const bool isHurdle = next->kind == Kind::Hurdle;
  // A jump is timed by the hurdle's middle, so that its height falls there. One from 0.3 to 0.5 s
  // is due, its middle being 0.4. One from 0.3 to 0.7 s waits until its near edge is within 0.15
  // s.
  const bool isDue = isHurdle ? (next->from + next->to) / 2 < kJumpLead || next->from < kLastMoment
                              : next->from < kSlideLead;
  const bool isDoing = isHurdle ? runner.isJump : runner.isSlide;
  const float done = isHurdle ? runner.doingJumpTime : slideSeconds;
  // Late in a jump or slide, another is asked for only if the obstacle begins after this one ends:
  // at 0.7 s, anything more than 0.08 s away.
  const bool needsAnother = done > kSwipeKeptAfter && next->from > kJumpSeconds - done;
  if (!isDue || (isDoing && !needsAnother)) return Gesture::none;
  return isHurdle ? Gesture::up : Gesture::down;
}

// Presses on the first obstacle in reach that a tap can knock away, and returns whether it did, in
// which case Step does not steer in this frame.
bool Autopilot::TapAway() {
  // A tap reaches this far from the camera; aiming takes a little of it.
  constexpr float kReach = 90;
  const engine::Ref<engine::Camera> camera = engine::Camera::Main();
  if (engine::Env().tv || !camera) return false;
  for (const engine::Ref<ObstacleComponent>& obstacle : engine::FindAllInScene<ObstacleComponent>()) {
    if (obstacle->triggerResult != TriggerResult::点击击飞 || !obstacle->isCanbeTap || obstacle->isTriggered)
      continue;
    const engine::Ref<engine::Collider> box = obstacle->Object().Find<engine::Collider>();
    const Vector3 aim = box ? box->WorldBounds().center : obstacle->Object().Position();
    if ((aim - camera->Object().Position()).Length() > kReach) continue;
    finger = camera->WorldToScreen(aim).XY();
    // A stroke of no length: the next frame finds nothing to move and lifts the finger, which
    // makes a tap.
    stroke = Vector2{};
    input::FeedPointerButton(true, finger);
    return true;
  }
  return false;
}

void Autopilot::Make(Gesture gesture) {
  // Swipes fall on odd moves, so moves 1, 3 and 5 start 25, 0 and 50 pixels right of the middle.
  constexpr float kSwipePixels = 120, kPixelsApart = 25;
  // The gesture must be one of the four in the table; Steer filters out none before it calls.
  const Move& move = *std::ranges::find(kMoves, gesture, &Move::gesture);
  lastMoveFrame = frame;
  // Takes turns between keys and swipes, so that one run exercises both, except on a television,
  // where keys do it all.
  if (++moves % 2 == 0 || engine::Env().tv) {
    input::FeedKey(move.key, true);
    return input::FeedKey(move.key, false);
  }
  // Two swipes from one spot would count as a double tap.
  finger = engine::Env().screenSize / 2 + Vector2{kPixelsApart * (moves % 3), 0};
  // Only the press is sent now. ContinueSwipe moves the finger in the next frame and lifts it in
  // the one after.
  stroke = move.direction * kSwipePixels;
  input::FeedPointerButton(true, finger);
}

void Autopilot::ContinueSwipe() {
  if (*stroke == Vector2{}) return LetGo();
  // Leaves a stroke of zero length rather than none, which marks the swipe as moved but not yet
  // lifted.
  finger += std::exchange(*stroke, {});
  input::FeedPointerMove(finger);
}

void Autopilot::WorkRope(PlayerControl& runner) {
  constexpr float kLookAhead = 30, kLookDown = 200;
  const PlayerRopeFlap& rope = runner.ropeFlap;
  const Vector3 position = runner.tr->Position();
  // Compares with the height at the last call and stores the new one in the same expression, so it
  // must be evaluated once a frame.
  const bool isRising = position.y > std::exchange(lastHeight, position.y);
  // Looks straight down from a point ahead of the runner: is there ground to land on?
  const bool isSafe =
      engine::CastRay({position + Vector3::kUp + runner.tr->Forward() * kLookAhead, -Vector3::kUp}, kLookDown,
                      {engine::MaskOf(engine::Layer::Ground)})
          .has_value();
  // Holds on through a swing, and in the air takes the rope only when falling with no ground
  // ahead. While rising, it waits.
  const bool wantsRope =
      rope.curState == PlayerRopeFlap::State_Pendulum || rope.IsGamePause() || (!isSafe && !isRising);
  // Each swing takes a press of its own.
  const bool isSpent = gripFrames > 1 && !rope.isPressed;
  // A press that the rope no longer registers is let go for a frame, so that the next call can
  // press anew.
  Grip(wantsRope && !isSpent);
}

// Sends an event only when the grip changes, so it may be called in every frame. gripFrames counts
// how long it has been held, and 0 means released.
void Autopilot::Grip(bool held) {
  if (held != (gripFrames > 0)) {
    engine::Env().tv ? input::FeedKey(Key::RemoteCenter, held)
                     : input::FeedPointerButton(held, engine::Env().screenSize / 2);
  }
  gripFrames = held ? gripFrames + 1 : 0;
}

}  // namespace tamber
