#pragma once

#include <memory>

#include "engine/render/aids.h"
#include "engine/scene/component.h"
#include "foundation/inhouse/quarn_spline_logic.h"

namespace tamber {

/// Shows the QuarnSpline on its object while that is edited.
class QuarnSplineDraw : public engine::Component, public engine::AidDrawer {
 public:
  static void Describe(engine::Fields<QuarnSplineDraw>& fields);

  void DrawAids() override;

  bool isDrawDirection = false;
  bool isDrawLine = true;
  bool isDrawTrans = false;
  bool isDrawControl = false;
  bool isDrawScenePos = false;
  bool isDrawSceneRot = false;
  std::shared_ptr<const QuarnSplineLogic> logic;

 private:
  /// Seconds between samples.
  static constexpr float TIME_GAP = 0.02f;

  void DrawCurve() const;
  void DrawControls() const;
};

/// A spline through objects of the scene. It follows them while edited; during play, call Init.
class QuarnSpline : public engine::Component, public engine::AidDrawer {
 public:
  static void Describe(engine::Fields<QuarnSpline>& fields);

  void Init();
  engine::Vector3 GetPos(float time) const { return logic->GetPos(time); }
  engine::Quaternion GetRot(float time) const { return logic->GetRot(time); }
  engine::Vector3 GetScale(float time) const { return logic->GetScale(time); }

  /// Names the key objects P_00, P_01 and so on.
  void RenameChildren();
  /// Makes the children, in the order of their names, the key objects.
  void AutoAddPoint1();
  void DrawAids() override;

  bool isClose = false;
  bool isLoop = false;
  float duration = 1;
  QuarnSplineTimeType timeType = QuarnSplineTimeType::距离;
  /// The sum of the chords, as of the last DrawAids.
  float distance = 0;
  std::vector<engine::Ref<engine::SceneObject>> transList;
  const std::shared_ptr<QuarnSplineLogic> logic = std::make_shared<QuarnSplineLogic>();
  bool AutoAddPoint1Bln = false;

 private:
  engine::Ref<QuarnSplineDraw> splineDraw;
};

}  // namespace tamber
