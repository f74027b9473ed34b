#pragma once

#include <functional>

#include "bake/models/geometry.h"

namespace tamber::bake {

/// An authored point of a curve: x, y, z and a radius. Its finish holds up to the next knot.
struct Knot {
  vec4 at;
  int finish = kOwnFinish;
};

struct CurvePoint {
  vec4 at;
  vec4 tangent;
  int finish;
};

/// A curve through knots. A knot written twice is a sharp corner of a smooth curve.
struct Curve {
  std::vector<Knot> knots;
  bool closed = false;
  bool smooth = false;
  bool bendy = false;  ///< Keeps a point in the middle of each long stretch, for skinning.

  /// Each stretch brings both its ends, so a knot appears twice: as reached and as left.
  std::vector<CurvePoint> Sample(float tolerance) const;
};

struct OutlinePoint {
  vec2 at;
  vec2 normal;  ///< Outwards.
  int finish = kOwnFinish;
};

/// A flat figure, traced to within a tolerance. A sharp corner appears once with each of its normals, and
/// the last point of a closed figure lies on the first.
using Outline = std::function<std::vector<OutlinePoint>(float tolerance)>;
using Polygon = std::vector<vec2>;

/// `rounding` is the radius of the corners of a curve that is not smooth.
Outline CurveOutline(Curve curve, float rounding);
Outline EllipseOutline(vec2 centre, vec2 radii);
/// The edge of a pen stroke with round ends.
Outline StrokeOutline(Curve curve);

/// Straight pieces that keep within `tolerance` of an arc.
int ArcSteps(float radius, float radians, float tolerance);

inline float Cross(vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; }
/// The distinct points, anticlockwise.
Polygon ToPolygon(const std::vector<OutlinePoint>& points);
/// Negative inside.
float SignedDistance(const Polygon& polygon, vec2 point);
std::vector<std::array<size_t, 3>> Triangulate(const Polygon& polygon);
std::vector<Polygon> ConvexPieces(const Polygon& polygon);

}  // namespace tamber::bake
