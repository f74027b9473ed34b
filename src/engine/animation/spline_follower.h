#pragma once

#include "engine/animation/hermite_spline.h"
#include "engine/scene/component.h"

namespace engine {

/// An authored path that takes `Duration` seconds, the same time from each node to the next. It moves
/// nothing itself: a traveller asks it where to be, in world space.
class SplineFollower : public Component {
 public:
  enum class Orientation {
    Tangent,  ///< facing along the path
    Node,     ///< as each node object is turned
  };

  static void Describe(Fields<SplineFollower>& fields);

  /// Takes the nodes' poses as they are now. The first query does it too; call it again after moving them.
  void SetUp();
  Vector3 PointAtTime(float time);
  Quaternion RotationAtTime(float time);
  Vector3 PointAtFraction(float fraction) { return PointAtTime(fraction * Duration); }
  Quaternion RotationAtFraction(float fraction) { return RotationAtTime(fraction * Duration); }

  float Duration = 10;
  /// The nodes, in this object's space. Without any, the children of `root` are the nodes, in order.
  std::vector<Vector3> points;
  /// None: this object.
  Ref<SceneObject> root;
  Orientation orientation = Orientation::Tangent;
  /// Leads from the last node back to the first within `Duration`.
  bool closed = false;
  bool loop = false;

 private:
  struct Pose {
    Vector3 position;
    Quaternion rotation;
  };

  std::vector<Pose> NodePoses() const;
  void FaceAlong(std::vector<Pose>& nodes) const;

  HermiteSpline spline;
};
ENGINE_ENUM(SplineFollower::Orientation, Tangent, Node)

}  // namespace engine
