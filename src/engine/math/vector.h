/*
 * Supplies the vector types that the rest of the maths is built on, with short arithmetic inline
 * and the guarded operations only declared. Compound operators go through their binary forms, so a
 * change to one of those carries over. Vector2 and Vector3 compare by distance with a small
 * tolerance, so two vectors that each equal a third may still differ from one another; Vector4
 * compares exactly.
 */
#pragma once

#include "engine/math/scalar.h"

namespace engine {

// The name alone is enough here, because Describe only takes a reference to it.
template <class T>
class Fields;

struct Vector2 {
  static void Describe(Fields<Vector2>& fields);

  // Comparing this with a squared limit saves the root that Length takes.
  float SquaredLength() const { return x * x + y * y; }
  float Length() const { return std::sqrt(SquaredLength()); }
  Vector2 Normalized() const;

  constexpr Vector2 operator+(Vector2 b) const { return {x + b.x, y + b.y}; }
  constexpr Vector2 operator-(Vector2 b) const { return {x - b.x, y - b.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float k) const { return {x * k, y * k}; }
  constexpr Vector2 operator/(float k) const { return {x / k, y / k}; }
  // Lets the number stand on the left, as in 2 * v.
  friend constexpr Vector2 operator*(float k, Vector2 v) { return v * k; }
  Vector2& operator+=(Vector2 b) { return *this = *this + b; }
  Vector2& operator-=(Vector2 b) { return *this = *this - b; }
  Vector2& operator*=(float k) { return *this = *this * k; }
  /// Equal within 1e-5.
  bool operator==(const Vector2& b) const { return (*this - b).SquaredLength() < 1e-10f; }

  float x = 0, y = 0;
};

/// The world is left-handed: x right, y up, z forward.
struct Vector3 {
  static void Describe(Fields<Vector3>& fields);
  // Only declared here, since the type is still incomplete inside its own body; the constexpr
  // definitions follow the struct.
  static const Vector3 kZero, kOne, kUp, kDown, kRight, kLeft, kForward, kBack;

  float SquaredLength() const { return x * x + y * y + z * z; }
  float Length() const { return std::sqrt(SquaredLength()); }
  /// Zero for a vector no longer than 1e-5.
  Vector3 Normalized() const;
  // This and its two siblings return a changed copy and leave the vector itself alone.
  constexpr Vector3 WithX(float value) const { return {value, y, z}; }
  constexpr Vector3 WithY(float value) const { return {x, value, z}; }
  constexpr Vector3 WithZ(float value) const { return {x, y, value}; }
  constexpr Vector2 XY() const { return {x, y}; }

  constexpr Vector3 operator+(Vector3 b) const { return {x + b.x, y + b.y, z + b.z}; }
  constexpr Vector3 operator-(Vector3 b) const { return {x - b.x, y - b.y, z - b.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
  constexpr Vector3 operator/(float k) const { return {x / k, y / k, z / k}; }
  friend constexpr Vector3 operator*(float k, Vector3 v) { return v * k; }
  Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  Vector3& operator-=(Vector3 b) { return *this = *this - b; }
  Vector3& operator*=(float k) { return *this = *this * k; }
  Vector3& operator/=(float k) { return *this = *this / k; }
  // Lets loops run over the axes. Expects 0 to 2; there is no range check, and whatever is neither
  // 0 nor 1 lands on z.
  float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
  float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
  /// Equal within 1e-5.
  bool operator==(const Vector3& b) const { return (*this - b).SquaredLength() < 1e-10f; }

  float x = 0, y = 0, z = 0;
};

inline constexpr Vector3 Vector3::kZero{0, 0, 0}, Vector3::kOne{1, 1, 1};
inline constexpr Vector3 Vector3::kUp{0, 1, 0}, Vector3::kDown{0, -1, 0};
inline constexpr Vector3 Vector3::kRight{1, 0, 0}, Vector3::kLeft{-1, 0, 0};
inline constexpr Vector3 Vector3::kForward{0, 0, 1}, Vector3::kBack{0, 0, -1};

struct Vector4 {
  static void Describe(Fields<Vector4>& fields);
  // Exact, member by member, so even a rounding difference makes two values unequal.
  bool operator==(const Vector4&) const = default;

  float x = 0, y = 0, z = 0, w = 0;
};

constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector2 Lerp(Vector2 from, Vector2 to, float t) { return from + (to - from) * Clamp01(t); }
inline float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }

// For unit vectors this is the cosine of the angle between them; it is 0 when they are square to
// each other.
constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Square to both inputs and zero when they are parallel. Order matters: Cross(kUp, kForward) is
// kRight, and swapping the two gives kLeft.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
/// Axis by axis.
constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// Blends along the straight line, so halfway between two opposite unit vectors lies zero; Slerp
// keeps the length instead.
constexpr Vector3 Lerp(Vector3 from, Vector3 to, float t) { return from + (to - from) * Clamp01(t); }
inline float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
// Works axis by axis, so the result can be neither input: (1, 5, 0) and (2, 3, 0) give (1, 3, 0).
Vector3 Min(Vector3 a, Vector3 b);
Vector3 Max(Vector3 a, Vector3 b);
/// Degrees, 0..180; 0 when either vector is zero.
float Angle(Vector3 a, Vector3 b);
// The part of `vector` that lies along `onto`, whose length does not matter: (3, 4, 0) onto (2, 0,
// 0) gives (3, 0, 0). A zero `onto` gives zero.
Vector3 Project(Vector3 vector, Vector3 onto);
// The limit applies to the straight distance, not to each axis: from the origin towards (3, 4, 0),
// a step of 1 reaches (0.6, 0.8, 0). It returns `to` itself once within reach.
Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep);
/// Turns the direction and blends the length.
Vector3 Slerp(Vector3 from, Vector3 to, float t);
// Pass the same `velocity` on every call for one motion, as it is read and rewritten each time;
// setting it to zero starts again from rest.
Vector3 SmoothDamp(Vector3 from, Vector3 to, Vector3& velocity, float smoothTime, float deltaTime);
// False as soon as one axis is NaN or infinite; CharacterController::Move relies on it to turn
// down such a motion before anything moves.
bool IsFinite(Vector3 vector);

}  // namespace engine
