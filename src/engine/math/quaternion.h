#pragma once

#include "engine/math/vector.h"

namespace engine {

/// A rotation; `a * b` applies b first. Angles are degrees. Stored data often holds (0, 0, 0, 0), which turns
/// vectors as the identity does. Authored as Euler angles [x, y, z] or as [x, y, z, w].
struct Quaternion {
  static void Describe(Fields<Quaternion>& fields);
  static const Quaternion kIdentity, kZero;

  /// Turns about z, then x, then y.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
  static Quaternion AngleAxis(float angle, Vector3 axis);
  /// The identity for a zero `forward`.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::kUp);
  static Quaternion FromTo(Vector3 from, Vector3 to);

  /// Each in 0..360.
  Vector3 EulerAngles() const;
  void ToAngleAxis(float& angle, Vector3& axis) const;
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
  /// The identity for a zero quaternion.
  Quaternion Normalized() const;

  Quaternion operator*(const Quaternion& b) const;
  Quaternion& operator*=(const Quaternion& b) { return *this = *this * b; }
  Vector3 operator*(Vector3 vector) const;
  /// Equal when the dot product exceeds 0.999999.
  bool operator==(const Quaternion& b) const;

  float x = 0, y = 0, z = 0, w = 1;
};

inline constexpr Quaternion Quaternion::kIdentity{0, 0, 0, 1}, Quaternion::kZero{0, 0, 0, 0};

float Dot(const Quaternion& a, const Quaternion& b);
float Angle(const Quaternion& a, const Quaternion& b);
/// Both blend the short way round, clamp t and give a unit rotation.
Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t);
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

}  // namespace engine
