#pragma once

#include <vector>

#include "engine/math/quaternion.h"

namespace engine {

/// A smooth curve through timed points, passing each exactly at its time. It only answers questions; whoever
/// travels along it keeps the clock.
class HermiteSpline {
 public:
  /// Easing within the span that starts at a point: speed rises until fraction x and falls from fraction y.
  static constexpr Vector2 kNoEase{0, 1};

  void Reset();
  /// Times must rise.
  void AddPoint(Vector3 position, const Quaternion& rotation, float time, Vector2 ease = kNoEase);
  /// Leads back to the first point, which is reached again at `time`. Add no points afterwards.
  void Close(float time);

  bool IsEmpty() const { return points.empty(); }
  float EndTime() const { return points.empty() ? 0 : points.back().time; }
  /// Zero and the identity without points.
  Vector3 PositionAt(float time) const;
  Quaternion RotationAt(float time) const;

  /// Whether times past either end wrap round, or hold that end.
  bool loop = false;

 private:
  struct Point {
    Vector3 position;
    Quaternion rotation;
    float time;
    Vector2 ease;
  };
  struct Place {
    size_t span;
    float fraction;
  };

  Place Locate(float time) const;
  Vector3 TangentAt(size_t index) const;

  std::vector<Point> points;
  bool closed = false;
};

}  // namespace engine
