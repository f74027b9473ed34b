#pragma once

#include <optional>

#include "player/gesture.h"
#include "playtest/playtest.h"
#include "playtest/run/road_ahead.h"

namespace tamber {

/// Plays a run as a practised player would: it looks at the road ahead and answers with swipes and keys
/// alone. Whenever no run is going on it keeps its hands still, so reviving is up to the scenario.
class Autopilot {
 public:
  explicit Autopilot(Playtest& test) : test(test) {}
  ~Autopilot() { LetGo(); }

  /// Plays one frame.
  void Step();
  void Play(float seconds);
  /// `what` completes "gave up waiting for ...".
  void PlayUntil(std::string_view what, const std::function<bool()>& done, float seconds = 120);
  /// Lifts the finger, before the scenario taps something itself.
  void LetGo();

  /// False goes round them, and so meets every obstacle on foot.
  bool takesPowerUps = true;
  /// A lane (-1, 0 or 1) kept to wherever that hurts nobody, as by a player who has chosen a fork's branch.
  std::optional<int> favouredLane;

 private:
  using Sights = std::vector<RoadAhead::Sight>;
  /// A lane for each slot.
  using Route = std::array<int, RoadAhead::kSlots>;

  void Steer(PlayerControl& runner);
  Route PlanRoute(const PlayerControl& runner, const Sights& sights) const;
  float CostOf(const RoadAhead::Sight& sight, const PlayerControl& runner, int lane) const;
  Gesture JumpOrSlide(const PlayerControl& runner, const Sights& sights, const Route& route) const;
  /// Taps an obstacle that flies off when tapped, once it is in reach.
  bool TapAway();
  void Make(Gesture gesture);
  void ContinueSwipe();
  void WorkRope(PlayerControl& runner);
  void Grip(bool held);

  Playtest& test;
  RoadAhead road;
  int frame = 0;
  int lastMoveFrame = 0;
  int moves = 0;
  float slideSeconds = 0;
  float lastHeight = 0;

  engine::Vector2 finger;
  /// The rest of the swipe under way; zero once only lifting the finger is left.
  std::optional<engine::Vector2> stroke;
  int gripFrames = 0;
};

}  // namespace tamber
