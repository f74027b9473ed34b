/*
 * Lays flat, four-cornered stretches of road on the ground plane and tells whether a point lies in
 * one. The MakeQuad overloads differ in how they find the sideways vector of each end; Between
 * turns those vectors into corners, and IsPointInQuad passes the corners on to an area test.
 */
#include "roads/ground/ground_util.h"

#include "engine/render/aids.h"
#include "engine/scene/scene_object.h"

namespace tamber::GroundUtil {

using namespace engine;

namespace {

constexpr double kAreaTolerance = 0.5;

/// Level and of unit length; zero for a step that is too short or straight up.
Vector3 LeftOf(Vector3 from, Vector3 to) { return Cross((to - from).WithY(0), Vector3::kUp).Normalized(); }

Quad Between(Vector3 a, Vector3 aLeft, Vector3 b, Vector3 bLeft) {
  a.y = b.y = 0;
  return {a + aLeft, a - aLeft, b + bLeft, b - bLeft};
}

}  // namespace

Quad MakeQuad(const SceneObject& a, const SceneObject& b, float w1, float w2) {
  return Between(a.Position(), -a.Right() * w1, b.Position(), -b.Right() * w2);
}

Quad MakeQuad(Vector3 a, const SceneObject& b, float w1, float w2) {
  const Vector3 side = LeftOf(a, b.Position());
  // `side` depends on the direction of travel, the node's axis on how the node is turned. Flipping
  // `side` to point against `b.Right()` keeps both left corners on one side; otherwise the outline
  // would cross itself.
  return Between(a, (Dot(side, b.Right()) > 0 ? -side : side) * w1, b.Position(), -b.Right() * w2);
}

Quad MakeQuad(Vector3 a, Vector3 b, Vector3 c, float w1, float w2) {
  return Between(a, LeftOf(a, b) * w1, b, LeftOf(b, c) * w2);
}

Quad MakeQuad(const SceneObject& a, Vector3 b, float w) {
  return Between(a.Position(), -a.Right() * w, b, LeftOf(a.Position(), b) * w);
}

bool IsPointInQuad(Vector3 p, const Quad& quad) {
  return IsPointInRect(p.WithY(0), quad.startLeft, quad.startRight, quad.endLeft, quad.endRight);
}

bool IsPointInRect(Vector3 p, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  // The four triangles from `p` to the sides add up to the area of the shape when `p` is inside,
  // and to more when it is outside. Beside a side 10 long, a point at distance d adds 10 * d, so
  // the tolerance admits points up to 0.05 outside; the longer the side, the thinner that margin.
  const double fan =
      TriangleArea(a, p, c) + TriangleArea(a, p, b) + TriangleArea(b, p, d) + TriangleArea(c, p, d);
  return std::abs(fan - TriangleArea(a, b, c) - TriangleArea(b, c, d)) < kAreaTolerance;
}

double TriangleArea(Vector3 a, Vector3 b, Vector3 c) {
  // In float, the error on a long segment far down the road would exceed the tolerance.
  const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, uz = double(b.z) - a.z;
  const double vx = double(c.x) - a.x, vy = double(c.y) - a.y, vz = double(c.z) - a.z;
  const double x = uy * vz - uz * vy, y = uz * vx - ux * vz, z = ux * vy - uy * vx;
  return std::sqrt(x * x + y * y + z * z) / 2;
}

void DrawQuad(const Quad& quad, float height, const Color& color) {
  // Goes round the outline, so the end corners are swapped against their order in Quad; in that
  // order two of the lines would be diagonals.
  const Vector3 corners[] = {quad.startLeft, quad.startRight, quad.endRight, quad.endLeft};
  const Vector3 lift{0, height, 0};
  for (int i = 0; i < 4; ++i) DrawAidLine(corners[i] + lift, corners[(i + 1) % 4] + lift, color);
}

}  // namespace tamber::GroundUtil
