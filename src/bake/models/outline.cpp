/*
 * Turns curves, ellipses and strokes into outlines of points with normals, and outlines into
 * polygons that can be measured, triangulated or split into convex pieces. An outline is a
 * function that samples its own copy of the shape for whatever tolerance it is given. A position
 * may occur twice in a row with different normals, which marks a sharp corner. `ToPolygon` removes
 * such repeats and winds the result counter-clockwise, as the ear and convexity tests need.
 */
#include "bake/models/outline.h"

#include <algorithm>
#include <numeric>

namespace tamber::bake {
namespace {

constexpr int kMaxSteps = 48;

// At least one step, and a cap that keeps a tiny tolerance from producing endless points.
int Steps(float wanted) { return static_cast<int>(std::clamp(std::ceil(wanted), 1.0f, float{kMaxSteps})); }

template <class Vector>
float Angle(Vector a, Vector b) {
  // Rounding can push the dot product of unit vectors just past 1, where the arc cosine is not a
  // number.
  return std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
}

// To the right of travel, which is outward on a counter-clockwise outline: (1, 0) gives (0, -1).
vec2 RightOf(vec2 direction) { return Unit(vec2(direction.y, -direction.x)); }

vec2 Turned(vec2 v, float radians) { return v * std::cos(radians) + vec2(-v.y, v.x) * std::sin(radians); }

/// The direction from knot `from` to the next; zero past an open end.
vec4 Chord(const Curve& curve, int from) {
  // In a closed curve of four knots, -1 means the stretch from knot 3 to knot 0. Adding the count
  // keeps the remainder from going negative.
  const int count = static_cast<int>(curve.knots.size());
  if (!curve.closed && (from < 0 || from + 1 >= count)) return vec4(0);
  return Unit(curve.knots[(from + 1) % count].at - curve.knots[(from + count) % count].at);
}

// Draws a stretch as a cubic Bézier curve whose end directions halve the angle between
// neighbouring chords.
void SampleStretch(const Curve& curve, int from, float tolerance, std::vector<CurvePoint>& points) {
  const vec4 chord = Chord(curve, from);
  if (chord == vec4(0)) return;
  const vec4 before = curve.smooth ? Chord(curve, from - 1) : vec4(0);
  const vec4 after = curve.smooth ? Chord(curve, from + 1) : vec4(0);
  vec4 leaving = Unit(before + chord);
  vec4 arriving = Unit(chord + after);
  // A free end mirrors the other one, which makes its stretch an arc.
  if (before == vec4(0)) leaving = -glm::reflect(arriving, chord);
  // With both ends free, as in curves that are not smooth, the two reflections give the chord
  // itself and the stretch is straight.
  if (after == vec4(0)) arriving = -glm::reflect(leaving, chord);

  const vec4 a = curve.knots[from].at;
  const vec4 b = curve.knots[(from + 1) % curve.knots.size()].at;
  const float length = glm::distance(a, b);
  const float bend = Angle(leaving, chord) + Angle(arriving, chord);
  // This is the handle length with which a cubic follows a circular arc that turns by `bend`: a
  // third of the length when straight, about 0.39 of it for a quarter turn.
  const float handle = length / (3 * std::pow(std::cos(bend / 4), 2.0f));
  const vec4 p = a + leaving * handle;
  const vec4 q = b - arriving * handle;
  // An arc cut into n steps strays from its chords by about length * bend / (8 n²). For length 1,
  // bend 1 and tolerance 0.01 this wants 3.54 steps, so 4.
  const int steps =
      std::max(curve.bendy && length > a.w + b.w ? 2 : 1, Steps(std::sqrt(length * bend / (8 * tolerance))));
  // Both ends are included, so an inner knot appears twice, once with the tangent and finish of
  // each stretch. A straight stretch that is not bendy gives exactly two points, the pairs that
  // `Filleted` walks over.
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    const float s = 1 - t;
    points.push_back({a * (s * s * s) + p * (3 * s * s * t) + q * (3 * s * t * t) + b * (t * t * t),
                      Unit((p - a) * (s * s) + (q - p) * (2 * s * t) + (b - q) * (t * t)),
                      curve.knots[from].finish});
  }
}

/// Replaces the corner between the straight stretches a-b and c-d, where b lies on c, by an arc.
void AddFillet(const OutlinePoint& a, const OutlinePoint& b, const OutlinePoint& c, const OutlinePoint& d,
               float rounding, float tolerance, std::vector<OutlinePoint>& points) {
  const float turn = std::atan2(Cross(b.normal, c.normal), glm::dot(b.normal, c.normal));
  // An almost straight joint needs no arc, and its slope near zero would make the division below
  // unstable.
  if (std::abs(turn) < 0.01f) {
    points.insert(points.end(), {b, c});
    return;
  }
  const float slope = std::tan(std::abs(turn) / 2);
  // Using at most half of each stretch keeps the fillets at its two ends from overlapping. At a
  // right angle a rounding of 0.2 cuts back 0.2, but only 0.15 if a stretch is 0.3 long, and the
  // radius shrinks to match.
  const float back =
      std::min({rounding * slope, glm::distance(a.at, b.at) / 2, glm::distance(c.at, d.at) / 2});
  // The sign follows the turn, which places the centre on the inner side of either a left or a
  // right turn.
  const float radius = std::copysign(back / slope, turn);
  const vec2 centre = b.at + Unit(a.at - b.at) * back - b.normal * radius;
  const int steps = ArcSteps(std::abs(radius), std::abs(turn), tolerance);
  for (int i = 0; i <= steps; ++i) {
    const vec2 normal = Turned(b.normal, turn * i / steps);
    points.push_back({centre + normal * radius, normal, i * 2 < steps ? b.finish : c.finish});
  }
}

// A closed outline has a corner after each pair of points, wrapping around, and repeats its first
// point at the end. An open one keeps its two end points untouched.
std::vector<OutlinePoint> Filleted(const std::vector<OutlinePoint>& sharp, bool closed, float rounding,
                                   float tolerance) {
  std::vector<OutlinePoint> points;
  const size_t count = sharp.size();
  if (!closed) points.push_back(sharp.front());
  for (size_t i = 0; i + (closed ? 0 : 2) < count; i += 2) {
    AddFillet(sharp[i], sharp[i + 1], sharp[(i + 2) % count], sharp[(i + 3) % count], rounding, tolerance,
              points);
  }
  points.push_back(closed ? points.front() : sharp.back());
  return points;
}

// Positive for counter-clockwise points. The last point is joined to the first, and repeated
// points add nothing.
float Area(const std::vector<OutlinePoint>& points) {
  float twice = 0;
  for (size_t i = 0; i < points.size(); ++i) twice += Cross(points[i].at, points[(i + 1) % points.size()].at);
  return twice / 2;
}

bool IsEar(const Polygon& polygon, const std::vector<size_t>& left, const std::array<size_t, 3>& ear) {
  const vec2 a = polygon[ear[0]], b = polygon[ear[1]], c = polygon[ear[2]];
  if (Cross(b - a, c - b) <= 0) return false;
  return std::ranges::none_of(left, [&](size_t other) {
    const vec2 p = polygon[other];
    // Corners are excluded by position and not by index, so another vertex at the same place does
    // not block the ear. A point on the edge of the ear does.
    return p != a && p != b && p != c && Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 &&
           Cross(a - c, p - c) >= 0;
  });
}

bool IsConvex(const Polygon& polygon) {
  const size_t count = polygon.size();
  for (size_t i = 0; i < count; ++i) {
    const vec2 b = polygon[(i + 1) % count];
    // The small allowance accepts nearly straight corners. The polygon must run counter-clockwise.
    if (Cross(Unit(b - polygon[i]), Unit(polygon[(i + 2) % count] - b)) < -1e-4f) return false;
  }
  return true;
}

/// Takes `other` into `piece` if they share an edge and are convex together.
bool Absorb(Polygon& piece, const Polygon& other) {
  for (size_t i = 0; i < piece.size(); ++i) {
    for (size_t j = 0; j < other.size(); ++j) {
      // Two pieces of the same winding run along their shared edge in opposite directions.
      if (piece[i] != other[(j + 1) % other.size()] || piece[(i + 1) % piece.size()] != other[j]) continue;
      Polygon joined = piece;
      // Only one vertex is inserted, so `other` must be a triangle: the vertex is its corner off
      // the shared edge.
      joined.insert(joined.begin() + i + 1, other[(j + 2) % other.size()]);
      if (!IsConvex(joined)) return false;
      piece = joined;
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<CurvePoint> Curve::Sample(float tolerance) const {
  std::vector<CurvePoint> points;
  // The last knot of an open curve has no chord and adds no points.
  for (size_t i = 0; i < knots.size(); ++i) SampleStretch(*this, static_cast<int>(i), tolerance, points);
  return points;
}

int ArcSteps(float radius, float radians, float tolerance) {
  return Steps(radians * std::sqrt(radius / (8 * tolerance)));
}

Outline CurveOutline(Curve curve, float rounding) {
  return [curve, rounding](float tolerance) {
    std::vector<OutlinePoint> points;
    for (const CurvePoint& p : curve.Sample(tolerance))
      points.push_back({p.at, RightOf(p.tangent), p.finish});
    if (!curve.smooth && rounding > tolerance) points = Filleted(points, curve.closed, rounding, tolerance);
    // On a clockwise outline the right side is the inner one, so the normals are flipped. The
    // order of the points stays.
    if (Area(points) < 0) {
      for (OutlinePoint& point : points) point.normal = -point.normal;
    }
    return points;
  };
}

Outline EllipseOutline(vec2 centre, vec2 radii) {
  return [centre, radii](float tolerance) {
    // Steps are counted for half the ellipse and doubled, so the number is even and at least 4.
    const int steps = 2 * std::max(2, ArcSteps(std::max(radii.x, radii.y), kPi, tolerance));
    std::vector<OutlinePoint> points;
    for (int i = 0; i <= steps; ++i) {
      // The remainder makes the last point repeat the first one exactly.
      const vec2 direction = Turned({0, 1}, 2 * kPi * (i % steps) / steps);
      // Dividing by the radii gives the true normal: for radii (2, 1) the direction at 45 degrees
      // yields about (0.45, 0.89).
      points.push_back({centre + direction * radii, Unit(direction / radii)});
    }
    return points;
  };
}

Outline StrokeOutline(Curve curve) {
  return [curve](float tolerance) {
    std::vector<CurvePoint> spine;
    for (const CurvePoint& point : curve.Sample(tolerance)) {
      const vec4 flat(Unit(vec2(point.tangent)), 0, 0);
      if (spine.empty() || spine.back().at != point.at) {
        spine.push_back({point.at, flat, point.finish});
      } else {
        const vec4 before = spine.back().tangent;
        // This lengthens the tangent so that the stroke keeps its width around a corner: a right
        // angle gives (1, 1), which is 1.41 long. The floor of 0.5 limits the length to 2 on
        // sharper turns.
        spine.back().tangent = (before + flat) / std::max(1 + glm::dot(before, flat), 0.5f);
      }
    }
    std::vector<OutlinePoint> points;
    // Runs along the right side, rounds the end, then reverses the spine and returns on the other
    // side, so the outline is counter-clockwise. The tangents keep their direction when reversed,
    // hence the change of sign.
    for (const float side : {1.0f, -1.0f}) {
      for (const CurvePoint& p : spine) {
        const vec2 out = vec2(p.tangent.y, -p.tangent.x) * side;
        points.push_back({vec2(p.at) + out * p.at.w, Unit(out)});
      }
      const vec4 end = spine.back().at;
      const vec2 right = points.back().normal;
      const int steps = ArcSteps(end.w, kPi, tolerance);
      // The first and last points of the cap are left out because the two sides already supply
      // them.
      for (int i = 1; i < steps; ++i) {
        const vec2 normal = Turned(right, kPi * i / steps);
        points.push_back({vec2(end) + normal * end.w, normal});
      }
      std::ranges::reverse(spine);
    }
    points.push_back(points.front());
    return points;
  };
}

// Drops points that repeat their neighbour, including the closing one, since edges without length
// would upset the later tests.
Polygon ToPolygon(const std::vector<OutlinePoint>& points) {
  const auto same = [](vec2 a, vec2 b) { return glm::distance(a, b) < 1e-5f; };
  Polygon polygon;
  for (const OutlinePoint& point : points) {
    if (polygon.empty() || !same(polygon.back(), point.at)) polygon.push_back(point.at);
  }
  if (polygon.size() > 1 && same(polygon.front(), polygon.back())) polygon.pop_back();
  if (Area(points) < 0) std::ranges::reverse(polygon);
  return polygon;
}

// Negative inside. The polygon must not be empty. Squared distances are compared, so one square
// root at the end is enough.
float SignedDistance(const Polygon& polygon, vec2 point) {
  float nearest = kFar;
  bool inside = false;
  vec2 a = polygon.back();
  for (const vec2 b : polygon) {
    const vec2 edge = b - a;
    const vec2 offset = point - a;
    const float along = glm::dot(offset, edge) / std::max(glm::dot(edge, edge), 1e-12f);
    const vec2 gap = offset - edge * std::clamp(along, 0.0f, 1.0f);
    nearest = std::min(nearest, glm::dot(gap, gap));
    // Counts the edges crossed by a ray towards positive x. Comparing with > at both ends counts a
    // vertex at the ray's height once, not twice.
    if ((a.y > point.y) != (b.y > point.y) && (Cross(edge, offset) > 0) == (edge.y > 0)) inside = !inside;
    a = b;
  }
  return inside ? -std::sqrt(nearest) : std::sqrt(nearest);
}

// Returns indices into `polygon`. Each round removes one corner, so the loop ends even when no ear
// is found, and such a round adds no triangle.
std::vector<std::array<size_t, 3>> Triangulate(const Polygon& polygon) {
  std::vector<size_t> left(polygon.size());
  std::iota(left.begin(), left.end(), 0);
  std::vector<std::array<size_t, 3>> triangles;
  while (left.size() >= 3) {
    const size_t count = left.size();
    const auto earAt = [&](size_t i) {
      return std::array{left[(i + count - 1) % count], left[i], left[(i + 1) % count]};
    };
    // The shortest cut first avoids slivers. A figure that crosses itself may have no ear; any corner goes.
    size_t best = 0;
    float shortest = kFar;
    for (size_t i = 0; i < count; ++i) {
      const float cut = glm::distance(polygon[earAt(i)[0]], polygon[earAt(i)[2]]);
      if (cut >= shortest || !IsEar(polygon, left, earAt(i))) continue;
      best = i;
      shortest = cut;
    }
    if (shortest < kFar) triangles.push_back(earAt(best));
    left.erase(left.begin() + best);
  }
  return triangles;
}

std::vector<Polygon> ConvexPieces(const Polygon& polygon) {
  if (IsConvex(polygon)) return {polygon};
  std::vector<Polygon> pieces;
  const auto triangles = Triangulate(polygon);
  // Going backwards, each ear comes after the remainder it was cut from, so it tends to find a
  // neighbour to join. The search stops at the first piece that absorbs it.
  for (auto t = triangles.rbegin(); t != triangles.rend(); ++t) {
    const Polygon triangle{polygon[(*t)[0]], polygon[(*t)[1]], polygon[(*t)[2]]};
    if (std::ranges::none_of(pieces, [&](Polygon& piece) { return Absorb(piece, triangle); })) {
      pieces.push_back(triangle);
    }
  }
  return pieces;
}

}  // namespace tamber::bake
