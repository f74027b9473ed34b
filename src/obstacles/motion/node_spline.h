#pragma once

#include "engine/animation/hermite_spline.h"
#include "engine/math/color.h"
#include "engine/scene/scene_object.h"

namespace tamber {

/// A spline through node objects that takes `Duration` in all, and the same time from each node to the next.
class NodeSpline {
 public:
  static void Describe(engine::Fields<NodeSpline>& fields);

  void SetupSplineController(std::vector<engine::Ref<engine::SceneObject>> nodes) {
    mTransforms = std::move(nodes);
  }
  void Clear() { mTransforms.clear(); }
  engine::Vector3 getPointAtTime(float time) const { return mSplineInterp.PositionAt(time); }
  engine::Quaternion GetQuaternionAtTime(float time) const { return mSplineInterp.RotationAt(time); }
  engine::Vector3 getPoint(float percent) const { return getPointAtTime(Duration * percent); }
  engine::Quaternion getQuaternion(float percent) const { return GetQuaternionAtTime(Duration * percent); }

  std::vector<engine::Ref<engine::SceneObject>> mTransforms;
  float Duration = 10;
  /// Leads back to the first node within `Duration`.
  bool AutoClose = false;
  bool drawGizmos = true;
  /// Older curves carry it; nothing reads it.
  bool HideOnExecute = true;

 protected:
  struct Pose {
    engine::Vector3 position;
    engine::Quaternion rotation;
  };

  /// The nodes up to the first missing one, in the world or in their parent.
  std::vector<Pose> NodePoses(bool local) const;
  /// Turns each node towards the next. The last of an open spline stays as it is.
  void FaceNext(std::vector<Pose>& poses) const;
  void Fill(const std::vector<Pose>& poses, bool loop);
  void DrawCurve(const engine::Color& color) const;

  engine::HermiteSpline mSplineInterp;
};

}  // namespace tamber
