/*
 * Holds the vector operations that must guard against short or zero input, along with the
 * directional Slerp, which borrows its turn from the quaternions.
 */
#include "engine/math/vector.h"

#include <algorithm>

#include "engine/math/quaternion.h"

namespace engine {

namespace {
// Vectors up to this length count as having no direction; dividing by so little would mostly
// magnify rounding noise.
constexpr float kShortest = 1e-5f;
}

Vector2 Vector2::Normalized() const {
  const float length = Length();
  return length > kShortest ? *this / length : Vector2{};
}

Vector3 Vector3::Normalized() const {
  const float length = Length();
  return length > kShortest ? *this / length : kZero;
}

Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }

Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

float Angle(Vector3 a, Vector3 b) {
  const float lengths = std::sqrt(a.SquaredLength() * b.SquaredLength());
  // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN; the clamp
  // prevents that.
  return lengths < 1e-15f ? 0 : std::acos(Clamp(Dot(a, b) / lengths, -1.f, 1.f)) * kRadiansToDegrees;
}

Vector3 Project(Vector3 vector, Vector3 onto) {
  const float squared = onto.SquaredLength();
  return squared > 0 ? onto * (Dot(vector, onto) / squared) : Vector3::kZero;
}

Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
  const float distance = Distance(from, to);
  // The test for zero matters when maxStep is negative, as the division would otherwise have no
  // direction to work with.
  return distance <= maxStep || distance == 0 ? to : from + (to - from) / distance * maxStep;
}

Vector3 Slerp(Vector3 from, Vector3 to, float t) {
  // A vector without direction cannot be turned, so the blend runs straight.
  if (from.Length() <= kShortest || to.Length() <= kShortest) return Lerp(from, to, t);
  const Quaternion turn = Slerp(Quaternion::kIdentity, Quaternion::FromTo(from, to), t);
  // Halfway from (1, 0, 0) to (0, 3, 0) this turns 45 degrees and takes length 2, giving about
  // (1.41, 1.41, 0).
  return turn * from.Normalized() * Lerp(from.Length(), to.Length(), t);
}

Vector3 SmoothDamp(Vector3 from, Vector3 to, Vector3& velocity, float smoothTime, float deltaTime) {
  for (int axis = 0; axis < 3; ++axis) {
    // `from` is a copy and collects the result. Each axis is a spring of its own, so one may reach
    // its target and stop while the others still move.
    from[axis] = SmoothDamp(from[axis], to[axis], velocity[axis], smoothTime, deltaTime);
  }
  return from;
}

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace engine
