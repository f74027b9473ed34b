#pragma once

#include "engine/scene/component.h"

namespace engine {
class ClipPlayer;
class SplineFollower;
}  // namespace engine

namespace tamber {

/// The intro on the start piece: three figures run their paths, then the run begins and the view glides over
/// to the chase camera.
class StartScene : public engine::Component {
 public:
  static void Describe(engine::Fields<StartScene>& fields);

  void StartVideo();

  engine::Ref<engine::SceneObject> sceneCamera;
  /// The paths of the chosen role, the second lead and the antagonist, and those three figures.
  engine::Ref<engine::SplineFollower> spline, spline2, spline3;
  engine::Ref<engine::SceneObject> bromDa, bromEr, korvuLomas;

 private:
  void Step() override;
  void CastChosenRole();
  engine::Routine BromErStart();
  void StartRun();
  void EndHandOver();

  bool tweenCamera = false;
  float tweenSpeed = 5;
};

/// Runs one figure of the intro along its path.
class StartPlayerCtrl : public engine::Component {
 public:
  static void Describe(engine::Fields<StartPlayerCtrl>& fields);

  void SetSplineRun(engine::Ref<engine::SplineFollower> path);

  /// The antagonist, who stops to shoot, and the second lead.
  bool isKorvu = false;
  bool isBromEr = false;

 private:
  void Step() override;
  void WhenTriggered(engine::Collider& other) override;
  engine::Routine PlayShoot();

  engine::Ref<engine::SplineFollower> splineCtrl;
  engine::Ref<engine::ClipPlayer> ani;
  float playTime = 0;
  bool isPause = false;
};

}  // namespace tamber
