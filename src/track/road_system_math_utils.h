#pragma once

#include <array>
#include <limits>
#include <optional>

#include "engine/math/shapes.h"
#include "leveldata/record.h"

namespace tamber {

/// The geometry toolbox of the track code. Unlike the engine's, its blends and projections do not clamp
/// unless they say so.
class RoadSystemMathUtils {
 public:
  static Vector3 Lerp(Vector3 from, Vector3 to, float t) { return from + (to - from) * t; }
  static Vector2 Lerp(Vector2 from, Vector2 to, float t) { return from + (to - from) * t; }
  static float Lerp(float from, float to, float t) { return (to - from) * t + from; }
  /// Each channel is truncated and keeps its low eight bits.
  static Color32 Lerp(Color32 a, Color32 b, float t);
  /// Clamps.
  static engine::Color SmoothStep(const engine::Color& from, const engine::Color& to, float t);

  // Curves.
  /// Clamps. The two tangents are control points, not offsets.
  static Vector3 BezierDeCasteljau(Vector3 p0, Vector3 tangentP0, Vector3 tangentP1, Vector3 p1, float t);
  /// Quadratic.
  static Vector3 BezierInterpolation(Vector3 p0, Vector3 p1, Vector3 p2, float t);
  /// Catmull–Rom, between `p1` and `p2`.
  static Vector3 CubicInterpolation(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float x);
  static Vector3 CubicHermitSpline(Vector3 p0, Vector3 m0, Vector3 p1, Vector3 m1, float t);

  // Projections onto the line through `a` (t = 0) and `b` (t = 1). `t` is never clamped.
  static float ProjectPointToLineSegmentAndReturnT(Vector3 a, Vector3 b, Vector3 p);
  static float ProjectPointToLineSegmentIgnoringYAndReturnT(Vector3 a, Vector3 b, Vector3 p);
  static Vector3 ProjectPointToLineSegment(Vector3 a, Vector3 b, Vector3 p, float& t);
  static Vector3 ProjectPointToLineSegmentIgnoringY(Vector3 a, Vector3 b, Vector3 p, float& t);
  static Vector3 ProjectPointToLineSegmentWithoutClamping(Vector3 a, Vector3 b, Vector3 p);
  static Vector3 ProjectPointToLineSegmentIgnoringYWithoutClamping(Vector3 a, Vector3 b, Vector3 p);
  /// Only the middle between the two starts.
  static Vector3 LineIntersection(Vector3 a1, Vector3 a2, Vector3 b1, Vector3 b2);

  // Planes.
  static float PointPlaneDistance(Vector3 point, Vector3 planeNormal, Vector3 planePoint);
  static Vector3 PointPlaneProjection(Vector3 point, Vector3 planeNormal, Vector3 planePoint);
  static engine::Vector4 PlaneEquation(Vector3 planeNormal, Vector3 planePoint);
  static engine::Matrix4 CalculateReflectionMatrix(const engine::Vector4& plane);

  // Rotations, in degrees.
  static Quaternion QuaternionFromMatrix(const engine::Matrix4& m);
  static float AngleSigned(Vector3 a, Vector3 b, Vector3 n);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

  static std::optional<std::array<float, 2>> SolveQuadratic(float a, float b, float c);
  /// Where to aim at a moving target. False, and zero, when the shot cannot catch it.
  static bool CalculateIntersection(Vector3 srcPos, Vector3 targetPos, Vector3 targetVelocity,
                                    float firingSpeed, Vector3& shootAtPosition);
  static bool CalculateIntersection(Vector2 srcPos, Vector2 targetPos, Vector2 targetVelocity,
                                    float firingSpeed, Vector2& shootAtPosition);
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime);
  /// Over this frame.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed = std::numeric_limits<float>::infinity());

  /// A random direction, as long as its sample's extent along `up`.
  static Vector3 InsideUnitHemisphere(Vector3 up = Vector3::kUp);
  static float RandomSign();
  /// `min` up to but not including `max`, shuffled.
  static std::vector<int> RandomArrayInRange(int min, int max);

  static float SqrMagnitude(float dx, float dy) { return dx * dx + dy * dy; }
  static float GetMaxComponent(Vector3 v);
  static engine::Bounds NewBounds(Vector3 center, Vector3 size);
  /// Fast, and good to about two parts in a thousand.
  static float InvSqrt(float x);
  static void BenchmarkInvSqrt();
};

struct Triangle {
  /// The centre of the circle through the three points.
  static Vector3 Excenter(Vector3 p1, Vector3 p2, Vector3 p3);
  static float CircumcircleRaduis(Vector3 p1, Vector3 p2, Vector3 p3);
};

}  // namespace tamber
