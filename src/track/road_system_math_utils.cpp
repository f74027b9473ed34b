/*
 * Stateless helpers for blending, curves, projections, planes, rotations, aiming and random picks.
 * Inside the class a bare Lerp is the class's own, which runs past both ends, while engine::Lerp
 * clamps, so the prefix changes the result. The projections that ignore height flatten their input
 * and reuse the full one, and aiming rests on SolveQuadratic. The random helpers draw from
 * engine::Random(), and the shorter SmoothDamp reads the frame time, so those results depend on
 * more than their arguments.
 */
#include "track/road_system_math_utils.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/math/random.h"

namespace tamber {

using Math = RoadSystemMathUtils;

// With t outside 0 to 1 a channel can wrap: from 200 to 250 at t = 2 it reaches 300, which is
// stored as 44.
Color32 Math::Lerp(Color32 a, Color32 b, float t) {
  const auto channel = [t](float from, float to) {
    return static_cast<uint8_t>(engine::ToInt(Lerp(from, to, t)));
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

engine::Color Math::SmoothStep(const engine::Color& from, const engine::Color& to, float t) {
  const float share = engine::SmoothStep(0, 1, t);
  return from * (1 - share) + to * share;
}

Vector3 Math::BezierDeCasteljau(Vector3 p0, Vector3 tangentP0, Vector3 tangentP1, Vector3 p1, float t) {
  const float u = engine::Clamp01(t);
  // Three rounds of blending replace the cubic polynomial. At u = 0.5 the result is (p0 + 3 *
  // tangentP0 + 3 * tangentP1 + p1) / 8.
  const Vector3 a = Lerp(p0, tangentP0, u), b = Lerp(tangentP0, tangentP1, u), c = Lerp(tangentP1, p1, u);
  return Lerp(Lerp(a, b, u), Lerp(b, c, u), u);
}

Vector3 Math::BezierInterpolation(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
  return p0 * ((1 - t) * (1 - t)) + p1 * (2 * (1 - t) * t) + p2 * (t * t);
}

// x = 0 gives p1 and x = 1 gives p2. The outer points only shape the slopes; at p1 the slope is
// half of p2 - p0.
Vector3 Math::CubicInterpolation(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float x) {
  return p1 + 0.5f * x * (p2 - p0 + x * (2 * p0 - 5 * p1 + 4 * p2 - p3 + x * (3 * (p1 - p2) + p3 - p0)));
}

// m0 and m1 are slopes, not points. At t = 0.5 the result is the middle of p0 and p1 plus an
// eighth of m0 - m1.
Vector3 Math::CubicHermitSpline(Vector3 p0, Vector3 m0, Vector3 p1, Vector3 m1, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return p0 * (2 * t3 - 3 * t2 + 1) + m0 * (t3 - 2 * t2 + t) + p1 * (3 * t2 - 2 * t3) + m1 * (t3 - t2);
}

// The points a and b must differ, because the squared length between them is the divisor. For a =
// (0, 0, 0), b = (4, 0, 0) and p = (6, 1, 0), t is 24 / 16 = 1.5.
float Math::ProjectPointToLineSegmentAndReturnT(Vector3 a, Vector3 b, Vector3 p) {
  return Dot(p - a, b - a) / (b - a).SquaredLength();
}

float Math::ProjectPointToLineSegmentIgnoringYAndReturnT(Vector3 a, Vector3 b, Vector3 p) {
  return ProjectPointToLineSegmentAndReturnT(a.WithY(0), b.WithY(0), p.WithY(0));
}

// The returned point stays on the segment while t reports the raw value, so a caller can tell that
// p lies past an end: t = 1.5 comes back together with b.
Vector3 Math::ProjectPointToLineSegment(Vector3 a, Vector3 b, Vector3 p, float& t) {
  t = ProjectPointToLineSegmentAndReturnT(a, b, p);
  return t > 1 ? b : engine::Lerp(a, b, t);
}

Vector3 Math::ProjectPointToLineSegmentIgnoringY(Vector3 a, Vector3 b, Vector3 p, float& t) {
  t = ProjectPointToLineSegmentIgnoringYAndReturnT(a, b, p);
  // The blend uses the original a and b, so the result has the segment's height at t although the
  // height played no part in finding t.
  return t > 1 ? b : engine::Lerp(a, b, t);
}

Vector3 Math::ProjectPointToLineSegmentWithoutClamping(Vector3 a, Vector3 b, Vector3 p) {
  return Lerp(a, b, ProjectPointToLineSegmentAndReturnT(a, b, p));
}

Vector3 Math::ProjectPointToLineSegmentIgnoringYWithoutClamping(Vector3 a, Vector3 b, Vector3 p) {
  return Lerp(a, b, ProjectPointToLineSegmentIgnoringYAndReturnT(a, b, p));
}

Vector3 Math::LineIntersection(Vector3 a1, Vector3, Vector3 b1, Vector3) { return Lerp(a1, b1, 0.5f); }

// Signed: positive on the side that the normal points to. It is a true distance only for a normal
// of length 1, which PointPlaneProjection needs as well.
float Math::PointPlaneDistance(Vector3 point, Vector3 planeNormal, Vector3 planePoint) {
  return Dot(point, planeNormal) - Dot(planePoint, planeNormal);
}

Vector3 Math::PointPlaneProjection(Vector3 point, Vector3 planeNormal, Vector3 planePoint) {
  return point - planeNormal * PointPlaneDistance(point, planeNormal, planePoint);
}

engine::Vector4 Math::PlaneEquation(Vector3 planeNormal, Vector3 planePoint) {
  return {planeNormal.x, planeNormal.y, planeNormal.z, -Dot(planeNormal, planePoint)};
}

engine::Matrix4 Math::CalculateReflectionMatrix(const engine::Vector4& plane) {
  const float terms[] = {plane.x, plane.y, plane.z, plane.w};
  engine::Matrix4 reflection;
  for (int row = 0; row < 3; ++row) {
    // Subtracts twice the product of the normal and the plane. For the plane (0, 1, 0, 0) only the
    // middle diagonal term changes, by -2, which turns y into -y.
    for (int column = 0; column < 4; ++column) reflection(row, column) -= 2 * terms[row] * terms[column];
  }
  return reflection;
}

Quaternion Math::QuaternionFromMatrix(const engine::Matrix4& m) {
  return Quaternion::LookRotation(m.TransformVector(Vector3::kForward), m.TransformVector(Vector3::kUp));
}

// a and b need no unit length, since their lengths scale both arguments of atan2 alike. From the x
// axis to the y axis about z gives 90, and the reverse gives -90.
float Math::AngleSigned(Vector3 a, Vector3 b, Vector3 n) {
  return std::atan2(Dot(n, Cross(a, b)), Dot(a, b)) * engine::kRadiansToDegrees;
}

Quaternion Math::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  if (maxDegreesDelta == 0 || from == to) return from;
  // A quaternion and its negative are the same rotation. Taking the one with a non-negative dot
  // product makes the turn go the short way round.
  const Quaternion shortWay = Dot(from, to) < 0 ? Quaternion{-to.x, -to.y, -to.z, -to.w} : to;
  // Here no turn is left, so there is no axis to extract.
  if (from == shortWay) return to;
  float angle = 0;
  Vector3 axis;
  (shortWay * from.Inverse()).ToAngleAxis(angle, axis);
  // A negative step turns away.
  return Quaternion::AngleAxis(std::min(maxDegreesDelta, angle), axis) * from;
}

// A vanishing a leaves a linear equation, whose single root is returned twice. When a and b both
// vanish, the answer is zero twice if c vanishes too, and none otherwise. A negative a puts the
// larger root first, so callers must not rely on the order.
std::optional<std::array<float, 2>> Math::SolveQuadratic(float a, float b, float c) {
  const auto vanishes = [](double value) { return std::abs(value) < 1e-6; };
  if (vanishes(a)) {
    if (!vanishes(b)) return std::array{-c / b, -c / b};
    if (vanishes(c)) return std::array{0.f, 0.f};
    return std::nullopt;
  }
  const float discriminant = b * b - 4 * a * c;
  if (!(discriminant >= 0)) return std::nullopt;
  const float root = std::sqrt(discriminant);
  return std::array{(-b - root) / (2 * a), (-b + root) / (2 * a)};
}

bool Math::CalculateIntersection(Vector3 srcPos, Vector3 targetPos, Vector3 targetVelocity, float firingSpeed,
                                 Vector3& shootAtPosition) {
  shootAtPosition = {};
  const Vector3 toTarget = targetPos - srcPos;
  // Solves |toTarget + targetVelocity * t| = firingSpeed * t for t. With a target 10 ahead that
  // flees at 3 and a shot at 5, the terms are -16, 60 and 100, the roots 5 and -1.25, and the aim
  // point lies 25 ahead.
  const auto roots = SolveQuadratic(targetVelocity.SquaredLength() - firingSpeed * firingSpeed,
                                    2 * Dot(targetVelocity, toTarget), toTarget.SquaredLength());
  if (!roots) return false;
  const auto [earlier, later] = std::ranges::minmax(*roots);
  // The earliest hit that is not in the past wins. A time of zero is turned down by the next
  // check.
  const float time = earlier < 0 ? later : earlier;
  if (!(time > 0)) return false;
  shootAtPosition = targetPos + targetVelocity * time;
  return true;
}

bool Math::CalculateIntersection(Vector2 srcPos, Vector2 targetPos, Vector2 targetVelocity, float firingSpeed,
                                 Vector2& shootAtPosition) {
  const auto lift = [](Vector2 v) { return Vector3{v.x, v.y, 0}; };
  Vector3 aim;
  const bool found =
      CalculateIntersection(lift(srcPos), lift(targetPos), lift(targetVelocity), firingSpeed, aim);
  shootAtPosition = aim.XY();
  return found;
}

float Math::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                       float deltaTime) {
  if (deltaTime <= 0) return current;
  // The speed limit becomes a limit on how far away the target may seem. With maxSpeed 10 and
  // smoothTime 0.5, a target 100 away is treated as 5 away. The floor keeps the reach above zero
  // when smoothTime is 0.
  const float reach = maxSpeed * std::max(smoothTime, 0.0001f);
  const float nearTarget = engine::Clamp(target, current - reach, current + reach);
  return engine::SmoothDamp(current, nearTarget, currentVelocity, smoothTime, deltaTime);
}

float Math::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                       float maxSpeed) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, engine::DeltaTime());
}

Vector3 Math::InsideUnitHemisphere(Vector3 up) {
  const Vector3 sample = engine::Random().InSphere();
  return sample.Normalized() * std::abs(Dot(up, sample));
}

float Math::RandomSign() { return engine::Random().Float() < 0.5f ? -1 : 1; }

// Shuffles by swapping random pairs, between two and three times as many as there are values.
// Swaps only move values, so each stays in the list exactly once. The indexing needs Int to
// exclude its upper bound.
std::vector<int> Math::RandomArrayInRange(int min, int max) {
  std::vector<int> values;
  for (int value = min; value < max; ++value) values.push_back(value);
  const int length = static_cast<int>(values.size());
  for (int swaps = engine::Random().Int(2 * length, 3 * length); swaps > 0; --swaps) {
    const int first = engine::Random().Int(0, length);
    std::swap(values[first], values[engine::Random().Int(0, length)]);
  }
  return values;
}

float Math::GetMaxComponent(Vector3 v) { return std::max({v.x, v.y, v.z}); }

// Max of size and its negative is the absolute value, so a size of (-2, 3, 1) gives (2, 3, 1).
engine::Bounds Math::NewBounds(Vector3 center, Vector3 size) { return {center, Max(size, -size)}; }

// The shift roughly halves the logarithm of x and the subtraction negates it, which gives a rough
// first guess. One Newton step sharpens it: for x = 4, a guess of 0.48 becomes about 0.4988. x
// must be positive.
float Math::InvSqrt(float x) {
  constexpr uint32_t kFirstGuess = 1597463007;
  const float guess =
      std::bit_cast<float>(kFirstGuess - static_cast<uint32_t>(std::bit_cast<int32_t>(x) >> 1));
  return guess * (1.5f - 0.5f * x * guess * guess);
}

void Math::BenchmarkInvSqrt() {
  const auto seconds = [](auto inverseRoot) {
    const auto start = std::chrono::steady_clock::now();
    // Being volatile and fed back into each step, the value keeps the loop from being optimised
    // away.
    volatile float a = 10;
    for (int step = 0; step < 100'000; ++step) a = a + inverseRoot(a);
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
  };
  const float slow = seconds([](float x) { return 1 / std::sqrt(x); });
  engine::LogInfo(fmt::format("Slow time: {} Fast time: {}", slow, seconds(InvSqrt)));
}

// Weights each corner by its opposite side and its angle. For (0, 0, 0), (2, 0, 0) and (0, 2, 0)
// the weights are 0, 0.5 and 0.5, giving (1, 1, 0). The points must not lie on one line, as scale
// would be 0.
Vector3 Triangle::Excenter(Vector3 p1, Vector3 p2, Vector3 p3) {
  const Vector3 a = p2 - p1, b = p3 - p2, c = p1 - p3;
  const float scale = 2 * Cross(a, b).SquaredLength();
  return p1 * (-b.SquaredLength() * Dot(a, c) / scale) + p2 * (-c.SquaredLength() * Dot(a, b) / scale) +
         p3 * (-a.SquaredLength() * Dot(b, c) / scale);
}

float Triangle::CircumcircleRaduis(Vector3 p1, Vector3 p2, Vector3 p3) {
  // The product of the sides over four times the area; the cross product's length is already twice
  // the area.
  return Distance(p2, p1) * Distance(p3, p2) * Distance(p3, p1) / (2 * Cross(p2 - p1, p3 - p1).Length());
}

}  // namespace tamber
