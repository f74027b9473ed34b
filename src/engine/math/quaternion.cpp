/*
 * Builds, combines and blends rotations held as quaternions. Angles come in and go out as degrees
 * and are radians only around the trigonometry. The blends choose two weights and leave it to Mix
 * to bring the sum back to unit length, and RotateTowards is a Slerp whose t comes from Angle. A
 * quaternion and its negation turn vectors alike, so the blends use the sign of the dot product
 * and Angle its absolute value.
 */
#include "engine/math/quaternion.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

// The dot product of two unit rotations is the cosine of half the angle between them, so this
// limit treats turns less than about 0.16 degrees apart as the same.
constexpr float kSameRotation = 0.999999f;

Quaternion Mix(const Quaternion& a, float weightA, const Quaternion& b, float weightB) {
  const Quaternion sum{a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB,
                       a.z * weightA + b.z * weightB, a.w * weightA + b.w * weightB};
  return sum.Normalized();
}

/// Rounding noise just under zero reads as 0, not as 359.99998.
float PositiveDegrees(double radians) {
  const float degrees = static_cast<float>(radians * 180 / 3.14159265358979323846);
  // -90 gives 270, while -0.00005 gives 0.
  return degrees < -1e-4f ? degrees + 360 : std::max(0.f, degrees);
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  return AngleAxis(y, Vector3::kUp) * AngleAxis(x, Vector3::kRight) * AngleAxis(z, Vector3::kForward);
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  axis = axis.Normalized();
  // Without a direction to turn about, the sine part would vanish and leave only the cosine, which
  // is not a unit rotation.
  if (angle == 0 || axis == Vector3::kZero) return kIdentity;
  const float half = angle * kDegreesToRadians / 2;
  axis *= std::sin(half);
  return {axis.x, axis.y, axis.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  forward = forward.Normalized();
  if (forward == Vector3::kZero) return kIdentity;
  const Vector3 right = Cross(up.Normalized(), forward).Normalized();
  // With `up` parallel to `forward` the cross product vanishes and no right axis exists, so the
  // roll is left to the shortest turn.
  if (right == Vector3::kZero) return FromTo(Vector3::kForward, forward);
  // The given `up` need only point roughly the right way; this one is square to the other two
  // axes, as a pure rotation matrix requires.
  up = Cross(forward, right);
  const glm::quat q =
      glm::quat_cast(glm::mat3(right.x, right.y, right.z, up.x, up.y, up.z, forward.x, forward.y, forward.z));
  return {q.x, q.y, q.z, q.w};
}

Quaternion Quaternion::FromTo(Vector3 from, Vector3 to) {
  from = from.Normalized();
  to = to.Normalized();
  const float cosine = Dot(from, to);
  // For opposite directions the cross product and 1 + cosine both near zero, so the formula below
  // has no axis to offer. Any axis square to `from` will do; the helper is picked so that it is
  // not nearly parallel to `from`.
  if (cosine < -kSameRotation) {
    const Vector3 aside = std::abs(from.y) < 0.9f ? Vector3::kUp : Vector3::kRight;
    return AngleAxis(180, aside - Project(aside, from));
  }
  const Vector3 axis = Cross(from, to);
  // Normalizing halves the angle: at 90 degrees the axis has length 1 and w is 1, which become
  // 0.707 each, the sine and cosine of 45. A zero input has cosine 0 and no axis, hence the
  // identity.
  return Quaternion{axis.x, axis.y, axis.z, 1 + cosine}.Normalized();
}

Vector3 Quaternion::EulerAngles() const {
  const double qx = x, qy = y, qz = z, qw = w;
  const double squared = qx * qx + qy * qy + qz * qz + qw * qw;
  if (squared == 0) return Vector3::kZero;
  // Dividing here, and using `squared` in place of 1 below, gives the right angles for quaternions
  // that are not of unit length.
  const double sinPitch = 2 * (qw * qx - qy * qz) / squared;
  // This also keeps a value that rounding pushed past 1 away from asin, which would return NaN.
  if (std::abs(sinPitch) > 0.9999999) {
    // Looking straight up or down, yaw and roll are one turn: it all counts as yaw.
    const double yaw = std::atan2(2 * (qw * qy - qx * qz), squared - 2 * (qy * qy + qz * qz));
    return {sinPitch > 0 ? 90.f : 270.f, PositiveDegrees(yaw), 0};
  }
  // The arcsine spans -90 to 90, so pitch comes out in 0..90 or 270..360, never between.
  return {PositiveDegrees(std::asin(sinPitch)),
          PositiveDegrees(std::atan2(2 * (qw * qy + qx * qz), squared - 2 * (qx * qx + qy * qy))),
          PositiveDegrees(std::atan2(2 * (qw * qz + qx * qy), squared - 2 * (qx * qx + qz * qz)))};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  const Quaternion unit = Normalized();
  const Vector3 direction{unit.x, unit.y, unit.z};
  // The length is never negative, so the angle lies in 0..360, and a negative w means more than
  // 180.
  angle = 2 * std::atan2(direction.Length(), unit.w) * kRadiansToDegrees;
  axis = direction.Normalized();
  // No turn has no axis, so callers get a unit vector instead of zero.
  if (axis == Vector3::kZero) axis = Vector3::kRight;
}

Quaternion Quaternion::Normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  return length > 1e-10f ? Quaternion{x / length, y / length, z / length, w / length} : kIdentity;
}

Quaternion Quaternion::operator*(const Quaternion& b) const {
  return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
          w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
}

Vector3 Quaternion::operator*(Vector3 vector) const {
  const Vector3 axis{x, y, z};
  // For a unit quaternion this equals the product q * v * inverse(q) with less arithmetic. With
  // (0, 0, 0, 0) both added terms vanish and the vector comes back unchanged.
  const Vector3 twist = Cross(axis, vector) * 2;
  return vector + twist * w + Cross(axis, twist);
}

bool Quaternion::operator==(const Quaternion& b) const { return Dot(*this, b) > kSameRotation; }

float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

float Angle(const Quaternion& a, const Quaternion& b) {
  const float cosine = std::abs(Dot(a, b));
  // The early 0 also shields acos from a cosine that rounding left slightly above 1.
  return cosine > kSameRotation ? 0 : 2 * std::acos(cosine) * kRadiansToDegrees;
}

Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t) {
  t = Clamp01(t);
  // A negative dot product means `to` is on the far side, so its weight is negated to take the
  // short way.
  return Mix(from, 1 - t, to, Sign(Dot(from, to)) * t);
}

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t) {
  t = Clamp01(t);
  const float cosine = Dot(from, to);
  // For nearly equal rotations both sine weights shrink towards zero, so a straight blend takes
  // over.
  if (std::abs(cosine) > 0.9995f) return Lerp(from, to, t);
  const float arc = std::acos(std::abs(cosine));
  // The usual division by sin(arc) is not needed, because Mix normalizes the sum.
  return Mix(from, std::sin((1 - t) * arc), to, Sign(cosine) * std::sin(t * arc));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // With 40 degrees to go and a limit of 10, t is 0.25; Slerp clamps t, so a larger limit stops at
  // `to`.
  return angle == 0 ? to : Slerp(from, to, maxDegrees / angle);
}

}  // namespace engine
