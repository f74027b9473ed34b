/*
 * Turns timed points into positions and rotations by cubic Hermite interpolation. A query first
 * goes through Locate, which picks the span around a time and the eased fraction within it;
 * PositionAt then bends the chord by the tangents at both ends, while RotationAt slerps. Locate
 * and TangentAt need at least two points, so both queries answer shorter lists themselves.
 */
#include "engine/animation/hermite_spline.h"

#include <algorithm>

namespace engine {
namespace {

/// A quarter sine up to `ease.x`, a straight line to `ease.y` and a quarter sine down, scaled to end at 1.
float Ease(float t, Vector2 ease) {
  // A quarter sine of speed covers 2/pi of what full speed would. With ease (0.5, 0.5) rise and
  // fall are each about 0.318 and cruise is 0, so halfway gives 0.318 / 0.637 = 0.5.
  const float rise = ease.x * 2 / kPi;
  const float fall = (1 - ease.y) * 2 / kPi;
  const float cruise = ease.y - ease.x;
  float covered = rise + t - ease.x;
  if (t < ease.x) covered = rise * (1 - std::cos(t / ease.x * kPi / 2));
  if (t > ease.y) covered = rise + cruise + fall * std::sin((t - ease.y) / (1 - ease.y) * kPi / 2);
  return covered / (rise + cruise + fall);
}

}  // namespace

void HermiteSpline::Reset() {
  points.clear();
  closed = false;
}

void HermiteSpline::AddPoint(Vector3 position, const Quaternion& rotation, float time, Vector2 ease) {
  points.push_back({position, rotation, time, ease});
}

void HermiteSpline::Close(float time) {
  if (points.size() < 2 || closed) return;
  const Point first = points.front();
  AddPoint(first.position, first.rotation, time, first.ease);
  closed = true;
}

Vector3 HermiteSpline::PositionAt(float time) const {
  if (points.size() < 2) return points.empty() ? Vector3::kZero : points[0].position;
  const auto [span, t] = Locate(time);
  const Vector3 from = points[span].position;
  const Vector3 chord = points[span + 1].position - from;
  // Summed as an offset, which stays exact far from the origin.
  return from + (chord * (t * t * (3 - 2 * t)) + TangentAt(span) * (t * (t - 1) * (t - 1)) +
                 TangentAt(span + 1) * (t * t * (t - 1)));
}

Quaternion HermiteSpline::RotationAt(float time) const {
  if (points.size() < 2) return points.empty() ? Quaternion::kIdentity : points[0].rotation;
  const auto [span, t] = Locate(time);
  return Slerp(points[span].rotation, points[span + 1].rotation, t);
}

HermiteSpline::Place HermiteSpline::Locate(float time) const {
  const float start = points.front().time;
  if (loop && EndTime() > start && (time < start || time > EndTime())) {
    time = start + Repeat(time - start, EndTime() - start);
  }
  // The first and last points are left out of the search, so `after` has a neighbour before it and
  // can be dereferenced even for times outside the curve.
  const auto after = std::upper_bound(points.begin() + 1, points.end() - 1, time,
                                      [](float value, const Point& point) { return value < point.time; });
  const Point& before = after[-1];
  return {size_t(after - points.begin() - 1), Ease(InverseLerp(before.time, after->time, time), before.ease)};
}

Vector3 HermiteSpline::TangentAt(size_t index) const {
  const size_t last = points.size() - 1;
  if (index > 0 && index < last) return (points[index + 1].position - points[index - 1].position) / 2;
  // The last point repeats the first, so the neighbour before the seam is `last - 1`. Both ends
  // get this same tangent, which keeps the seam smooth.
  if (closed) return (points[1].position - points[last - 1].position) / 2;
  // An open end keeps its full speed, so that a runner enters and leaves without a jolt.
  return index == 0 ? points[1].position - points[0].position
                    : points[last].position - points[last - 1].position;
}

}  // namespace engine
