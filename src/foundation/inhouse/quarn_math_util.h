#pragma once

#include <vector>

#include "engine/math/quaternion.h"

namespace tamber {

class QuarnMathUtil {
 public:
  /// Unlike the engine's, these do not clamp t, except for rotations.
  static float Lerp(float from, float to, float t) { return (to - from) * t + from; }
  static engine::Vector2 Lerp(engine::Vector2 from, engine::Vector2 to, float t) {
    return from + (to - from) * t;
  }
  static engine::Vector3 Lerp(engine::Vector3 from, engine::Vector3 to, float t) {
    return from + (to - from) * t;
  }
  static engine::Quaternion Lerp(const engine::Quaternion& p, const engine::Quaternion& q, float t);

  /// Where the foot of `p` lies along the line: 0 at A, 1 at B. It is no distance.
  static float PointToLine(engine::Vector3 A, engine::Vector3 B, engine::Vector3 p);
  /// Quadratic; t is clamped.
  static engine::Vector3 BezierInterpolation(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                             float t);
  /// `min` up to but not including `max`, shuffled by random exchanges.
  static std::vector<int> RandomArrayInRange(int min, int max);
};

}  // namespace tamber
