#pragma once

#include "roads/triggers/road_trigger.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace tamber {

class StartSpline;

/// Solid only while the runner jumps.
class DownDeadTrigger : public engine::Component {
  void Step() override;
};

/// A bar that is solid unless the runner slides under it.
class SlideItem : public RoadTrigger {
 public:
  static void Describe(engine::Fields<SlideItem>& fields);

  /// It stands on a guide line, where nothing can block the runner, so it strikes instead.
  bool isSpline = false;

 private:
  void Step() override;
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
  void Strike(PlayerControl& player);
};

/// The dead end of a fork: it hurts, and then sets the runner on one of the branches.
class ForkDeadTrigger : public RoadTrigger {
 public:
  static void Describe(engine::Fields<ForkDeadTrigger>& fields);

  void Resurrection();

  std::vector<engine::Ref<StartSpline>> splines;

 private:
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

/// A shimmering floor over a hole, there only while the runner is invincible.
class HoleCover : public engine::Component {
 public:
  static void Describe(engine::Fields<HoleCover>& fields);

  /// Pulses a second, and the opacity at their height.
  float speed = 1;
  float percent = 0.3f;

 private:
  void WhenStarted() override;
  void Step() override;

  engine::Ref<engine::Collider> col;
  engine::Ref<engine::Renderer> m_renderer;
  float timeElapsed = 0;
  float offY = 0;
};

class TripObstacle : public RoadTrigger {
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

/// Counts an obstacle that the runner got past.
class AvoidObstacle : public RoadTrigger {
 public:
  static void Describe(engine::Fields<AvoidObstacle>& fields);

  int obstacleId = 0;

 private:
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

class OnDisableDestroy : public engine::Component {
  void WhenDisabled() override { Object().Destroy(); }
};

/// Lays a line of the map's kick items in random lanes behind itself, anew each time it is switched on.
class RandomObstacle : public engine::Component {
 public:
  static void Describe(engine::Fields<RandomObstacle>& fields);

  /// One more than it lays.
  int MaxNum = 10;

 private:
  void WhenEnabled() override { Run(Generate()); }
  engine::Routine Generate();
};

}  // namespace tamber
