#pragma once

#include "engine/animation/hermite_spline.h"
#include "engine/render/aids.h"
#include "roads/triggers/road_trigger.h"

namespace engine {
class SplineFollower;
}

namespace tamber {

class RecycleRoadTrigger;
struct RoadSplineData;

/// A chain trigger that also puts the runner, and after it the chaser, on a path or takes them off one.
class SplineStart : public ChainTrigger {
 public:
  static void Describe(engine::Fields<SplineStart>& fields);

  engine::Ref<engine::SplineFollower> splineCtrl;
  bool isSpline = false;

 private:
  void WhenCreated() override;
  void WhenTriggered(engine::Collider& other) override;
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
  void RedirectChaser();

  /// With one in the piece, the piece behind stays in sight until the runner has passed it.
  engine::Ref<RecycleRoadTrigger> recycleRoad;
};

/// Puts the runner on a path inside a piece.
class StartSpline : public RoadTrigger {
 public:
  static void Describe(engine::Fields<StartSpline>& fields);

  /// What a contact does, once for each use of the piece. A revival at a fork calls it too.
  void TriggerResult();

  engine::Ref<engine::SplineFollower> splineCtrl;
  /// For a branch of a fork: holds the runner in the middle and lays the next piece at exit `pathID`.
  bool isLockShift = false;
  int pathID = 1;

 private:
  void WhenEnabled() override { isTriggered = false; }
  void WhenRunnerEnters(PlayerControl&, engine::SceneObject&) override { TriggerResult(); }

  bool isTriggered = false;
};

/// Takes the runner off its path.
class EndSpline : public RoadTrigger {
 public:
  static void Describe(engine::Fields<EndSpline>& fields);

  /// The lane for a runner that was held in the middle.
  int trackID = 0;

 private:
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

/// Turns the runner its own way when anything enters it.
class SplineEnd : public engine::Component {
  void WhenTriggered(engine::Collider& other) override;
};

/// Carries the runner along a short curve into a lane.
class RoadSplineTrigger : public StoredRoadTrigger, public engine::AidDrawer {
 public:
  static void Describe(engine::Fields<RoadSplineTrigger>& fields);

  RoadSplineData Serialize() const;
  void Deserialize(const RoadSplineData& data, engine::Ref<engine::SceneObject> parent);
  void DrawAids() override;

  std::vector<engine::Ref<engine::SceneObject>> mTransforms;
  /// The curve's length in time units, and how many of them pass in a second.
  float Duration = 10;
  float speed = 1;
  int trackId = 0;

 private:
  void WhenEnabled() override;
  void WhenDisabled() override;
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
  void Step() override;
  void SetUpCurve();
  void Release(PlayerControl& player);

  engine::HermiteSpline mSplineInterp;
  float updateTime = 0;
  /// The runner is being carried.
  bool m_enabled = false;
};

}  // namespace tamber
