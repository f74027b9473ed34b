/*
 * Builds simple solids in two matching forms: a signed distance for a point and a triangle surface
 * for a tolerance. The solids lay out rings of corners, and Stitch joins neighbouring rings into
 * triangles that pass through AddTriangle, which drops those without area and settles the winding
 * from the normals. The solids rely on that: poles, sharp corners and closing points are written
 * as coincident corners and vanish there. Lathe, Prism and Tube also keep a trace of their shape,
 * made on construction, for Distance to measure.
 */
#include "bake/models/primitive.h"

#include <algorithm>

namespace tamber::bake {
namespace {

/// The share of a figure's size to within which its distance field follows it.
constexpr float kFieldPrecision = 0.002f;

using Ring = std::vector<Corner>;

/// A circle about the y axis of `frame`. `normal` is (outwards, along the axis).
Ring MakeRing(vec3 centre, const mat3& frame, float radius, vec2 normal, int sides, int finish) {
  // Corners sit half a step off, so the middle of a face, not a corner, looks along the frame's z
  // axis. With 4 sides they lie at 45, 135, 225 and 315 degrees. Lathe::Distance counts on this
  // layout. A radius of 0 gives coincident corners that still carry normals.
  Ring ring;
  for (int i = 0; i < sides; ++i) {
    const float angle = 2 * kPi * (i + 0.5f) / sides;
    const vec3 out = frame[0] * std::sin(angle) + frame[2] * std::cos(angle);
    ring.push_back({centre + out * radius, Unit(out * normal.x + frame[1] * normal.y), finish});
  }
  return ring;
}

/// Joins each closed ring to the next, in the finish of the earlier. Rings may differ in length.
Surface Stitch(const std::vector<Ring>& rings) {
  Surface surface;
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    const Ring& a = rings[r];
    const Ring& b = rings[r + 1];
    // Walks round both rings at once, advancing the one whose next corner comes earlier as a share
    // of its turn; a tie goes to `a`. Rings of 3 and 6 corners give 9 triangles, one for each
    // step. The remainders close the loop once a ring is used up.
    for (size_t i = 0, j = 0; i < a.size() || j < b.size();) {
      Triangle triangle{a[i % a.size()], b[j % b.size()]};
      const bool alongA = j == b.size() || (i < a.size() && (i + 1) * b.size() <= (j + 1) * a.size());
      triangle[2] = alongA ? a[++i % a.size()] : b[++j % b.size()];
      // One finish for the whole triangle keeps a change of finish on the ring where it happens,
      // with no blend across the strip.
      for (Corner& corner : triangle) corner.finish = a[0].finish;
      AddTriangle(surface, triangle);
    }
  }
  return surface;
}

// A fixed count wins even when it is below `least`.
int Sides(int fixed, int least, float radius, float tolerance) {
  return fixed ? fixed : std::max(least, ArcSteps(radius, 2 * kPi, tolerance));
}

// Traces twice: a rough pass finds the size, and the second takes its tolerance from it. A figure
// 10 units long is followed to within 0.02.
Polygon FieldPolygon(const Outline& outline) {
  Extent extent;
  for (const OutlinePoint& point : outline(1)) extent.Include(vec3(point.at, 0));
  return ToPolygon(outline(extent.Longest() * kFieldPrecision));
}

class Ball : public Primitive {
 public:
  Ball(vec3 radii, int sides) : radii(radii), sides(sides) {}

  float Distance(vec3 point) const override {
    // Exact for a sphere, an estimate for other radii. With radius 2 and a point 3 from the
    // centre, level is 1.5 and the result 1.5 * 0.5 / 0.75 = 1.
    const float level = glm::length(point / radii);
    // At the centre the formula below comes to 0 / 0, so the depth to the nearest side stands in.
    if (level < 1e-4f) return -std::min({radii.x, radii.y, radii.z});
    return level * (level - 1) / glm::length(point / (radii * radii));
  }

  Surface Tessellate(float tolerance) const override {
    const int around = Sides(sides, 5, std::max(radii.x, radii.z), tolerance);
    const float meridian = std::max(radii.y, (radii.x + radii.z) / 2);
    // The bands cover half a circle, hence half the sides, rounded up. 8 sides give 4 bands.
    const int bands = std::max(3, (Sides(sides, 5, meridian, tolerance) + 1) / 2);
    std::vector<Ring> rings;
    for (int i = 0; i <= bands; ++i) {
      // The poles get a radius of exactly 0, since sin(kPi) does not come out as 0 and would leave
      // a pinhole.
      const float radius = i % bands ? std::sin(kPi * i / bands) : 0;
      const float y = std::cos(kPi * i / bands);
      // Rings thin out towards the poles to save triangles. Of 8 sides, the ring at 45 degrees
      // keeps 7 corners and each pole 5.
      const int count = std::min(around, std::max(5, static_cast<int>(around * radius + 1.5f)));
      rings.push_back(MakeRing({0, y, 0}, mat3(1), radius, {radius, y}, count, kOwnFinish));
      for (Corner& corner : rings.back()) {
        // Positions are multiplied by the radii but normals divided by them, which keeps the
        // normals square to the stretched surface.
        corner = {corner.position * radii, Unit(corner.normal / radii)};
      }
    }
    return Stitch(rings);
  }

 private:
  vec3 radii;
  int sides;
};

class Lathe : public Primitive {
 public:
  Lathe(Outline outline, int sides)
      : profile(std::move(outline)), section(FieldPolygon(profile)), sides(sides) {
    for (const vec2 point : section) widest = std::max(widest, point.x);
    // The axis is no surface, so the section reaches across it.
    for (size_t i = 0; i < section.size(); ++i) {
      // Copies, because the insertion below moves the points. Without the detour to -widest, a
      // point on the axis deep inside would measure 0 to the edge beside it. In a cylinder of
      // radius 1 and height 4 the centre now measures -1.
      const vec2 a = section[i], b = section[(i + 1) % section.size()];
      if (a.x != 0 || b.x != 0) continue;
      section.insert(section.begin() + i + 1, {vec2(-widest, a.y), vec2(-widest, b.y)});
      break;
    }
  }

  float Distance(vec3 point) const override {
    const float radius = glm::length(vec2(point.x, point.z));
    if (!sides || radius == 0) return SignedDistance(section, {radius, point.y});
    const float sector = 2 * kPi / sides;
    // The angle from the middle of the nearest face. Projecting on to that direction and dividing
    // by cos(sector / 2) turns the distance to a flat face into the corner radius that the profile
    // gives. With 4 sides, a face middle at 0.707 reads as 1.
    const float offFace = std::remainder(std::atan2(point.x, point.z), sector);
    return SignedDistance(section, {radius * std::cos(offFace) / std::cos(sector / 2), point.y});
  }

  Surface Tessellate(float tolerance) const override {
    const int around = Sides(sides, 5, widest, tolerance);
    std::vector<Ring> rings;
    // A sharp corner of the profile gives two rings in one place with different normals. The strip
    // between them has no area and is dropped, which leaves a hard edge.
    for (const OutlinePoint& p : profile(tolerance)) {
      rings.push_back(MakeRing({0, p.at.y, 0}, mat3(1), p.at.x, p.normal, around, p.finish));
    }
    return Stitch(rings);
  }

 private:
  Outline profile;
  Polygon section;
  int sides;
  float widest = 0;
};

class Prism : public Primitive {
 public:
  Prism(Outline figure, float depth, float rim)
      : outline(std::move(figure)),
        section(FieldPolygon(outline)),
        half(depth / 2),
        bevel(std::min(rim, half)) {}

  float Distance(vec3 point) const override {
    // Measures to a figure shrunk by the bevel on all sides, then takes the bevel off again, which
    // rounds the rims. With half 1, bevel 0.2 and a point at z = 1.5 over the middle of the
    // figure, this gives 0.7 - 0.2 = 0.5.
    const vec2 out = vec2(SignedDistance(section, point), std::abs(point.z) - half) + bevel;
    return std::min(std::max(out.x, out.y), 0.0f) + glm::length(glm::max(out, 0.0f)) - bevel;
  }

  Surface Tessellate(float tolerance) const override {
    const std::vector<OutlinePoint> points = outline(tolerance);
    // A bevel within the tolerance would not show, so it is left out, and two rings then make a
    // plain wall.
    const float rim = bevel > tolerance ? bevel : 0;
    const int steps = rim > 0 ? ArcSteps(rim, kPi / 2, tolerance) : 0;
    std::vector<Ring> rings;
    // The rings run from the back face out to the wall and then on to the front face. The two at
    // angle 0 bound the wall, so the last ring is the edge of the front face.
    for (int i = steps; i >= 0; --i) rings.push_back(Rim(points, rim, steps ? kPi / 2 * i / steps : 0, -1));
    for (int i = 0; i <= steps; ++i) rings.push_back(Rim(points, rim, steps ? kPi / 2 * i / steps : 0, 1));
    Surface surface = Stitch(rings);

    std::vector<OutlinePoint> inset;
    // The flat faces are cut from the last ring, so they meet the bevel without a gap. One
    // triangulation serves both faces, as AddTriangle turns the back one over.
    for (const Corner& corner : rings.back()) inset.push_back({corner.position});
    const Polygon face = ToPolygon(inset);
    for (const auto& indices : Triangulate(face)) {
      for (const float side : {-1.0f, 1.0f}) {
        const auto corner = [&](int i) { return Corner{{face[indices[i]], side * half}, {0, 0, side}}; };
        AddTriangle(surface, {corner(0), corner(1), corner(2)});
      }
    }
    return surface;
  }

 private:
  /// The ring `angle` of the way round the bevel towards one face.
  Ring Rim(const std::vector<OutlinePoint>& points, float rim, float angle, float side) const {
    // The cosine of kPi / 2 is not quite 0 as a float. Snapping it makes the last ring lie exactly
    // at `half`, where the flat face is.
    const float outwards = angle > 1.57f ? 0 : std::cos(angle);
    Ring ring;
    for (const OutlinePoint& point : points) {
      vec2 mitre = point.normal;
      for (const OutlinePoint& twin : points) {
        if (twin.at != point.at || twin.normal == point.normal) continue;
        // The two copies of a sharp corner must move to the same place, or the rim would split.
        // Normals (1, 0) and (0, 1) give (1, 1), which draws in both edges by the full rim. The
        // floor of 0.2 stops a spike's mitre from running far off.
        mitre = (point.normal + twin.normal) / std::max(1 + glm::dot(point.normal, twin.normal), 0.2f);
      }
      const float z = outwards == 0 ? half : half - rim * (1 - std::sin(angle));
      ring.push_back({{point.at - mitre * rim * (1 - outwards), side * z},
                      {point.normal * outwards, side * std::sin(angle)}});
    }
    return ring;
  }

  Outline outline;
  Polygon section;
  float half;
  float bevel;
};

class Tube : public Primitive {
 public:
  Tube(Curve route, bool roundEnds, int sides) : curve(std::move(route)), roundEnds(roundEnds), sides(sides) {
    for (const Knot& knot : curve.knots) widest = std::max(widest, knot.at.w);
    spine = curve.Sample(widest * 0.02f);
  }

  float Distance(vec3 point) const override {
    float nearest = kFar;
    for (size_t i = 0; i + 1 < spine.size(); ++i) {
      const vec4 a = spine[i].at;
      const vec4 span = spine[i + 1].at - a;
      const float length = glm::length(vec3(span));
      // A knot appears as reached and as left, so stretches of no length occur and would divide by
      // zero.
      if (length == 0) continue;
      const vec3 offset = point - vec3(a);
      const float along = glm::dot(offset, vec3(span)) / length;
      const float across = std::sqrt(std::max(glm::dot(offset, offset) - along * along, 0.0f));
      // `flare` is the sine of the cone's slope. The nearest ball on a widening stretch lies
      // further along: at 0.6 the shift is 0.6 / 0.8 = 0.75 of `across`. The clamp keeps the root
      // above 0.
      const float flare = std::clamp(span.w / length, -0.95f, 0.95f);
      const float t =
          std::clamp((along + across * flare / std::sqrt(1 - flare * flare)) / length, 0.0f, 1.0f);
      float distance = glm::length(offset - vec3(span) * t) - (a.w + span.w * t);
      if (!roundEnds && !curve.closed) distance = std::max(distance, BeyondEnds(point, a, spine[i + 1].at));
      nearest = std::min(nearest, distance);
    }
    return nearest;
  }

  Surface Tessellate(float tolerance) const override {
    const int around = Sides(sides, 4, widest, tolerance);
    const std::vector<CurvePoint> points = curve.Sample(tolerance);
    std::vector<Ring> rings;
    const vec3 first = Unit(vec3(points.front().tangent));
    // Any direction across the first tangent will do, but z is no use when the tangent nearly runs
    // along it.
    const vec3 across = Unit(glm::cross(first, std::abs(first.z) < 0.9f ? vec3(0, 0, 1) : vec3(0, 1, 0)));
    mat3 frame(across, first, glm::cross(across, first));
    for (const CurvePoint& point : points) {
      const vec3 axis = Unit(vec3(point.tangent));
      if (axis != vec3(0) && glm::distance(axis, frame[1]) > 1e-4f) {
        // Carries the frame on by the smallest turn between tangents, so the corners of
        // neighbouring rings stay in line and the tube does not twist.
        frame = glm::mat3_cast(quat(frame[1], axis)) * frame;
      }
      if (rings.empty() && !curve.closed) {
        AddEnd(rings, point, frame, -1, around, tolerance);
        // AddEnd works outwards from the curve, while the strip has to start at the tip.
        std::ranges::reverse(rings);
      }
      // Leans the normal back where the radius grows and forwards where it shrinks.
      const vec2 normal(glm::length(vec3(point.tangent)), -point.tangent.w);
      rings.push_back(MakeRing(point.at, frame, std::max(point.at.w, 0.0f), normal, around, point.finish));
    }
    if (curve.closed) {
      rings.push_back(rings.front());
    } else {
      AddEnd(rings, points.back(), frame, 1, around, tolerance);
    }
    return Stitch(rings);
  }

 private:
  /// How far the point is past a flat end that the stretch from `a` to `b` would bulge through.
  float BeyondEnds(vec3 point, vec4 a, vec4 b) const {
    const CurvePoint& first = spine.front();
    const CurvePoint& last = spine.back();
    float beyond = -kFar;
    // Stretches further away are spared, so a tube that curls back past the plane of its own end
    // is not cut there. For them the result stays -kFar and changes nothing.
    if (glm::distance(vec3(a), vec3(first.at)) < a.w) {
      beyond = glm::dot(vec3(first.at) - point, Unit(vec3(first.tangent)));
    }
    if (glm::distance(vec3(b), vec3(last.at)) < b.w) {
      beyond = std::max(beyond, glm::dot(point - vec3(last.at), Unit(vec3(last.tangent))));
    }
    return beyond;
  }

  void AddEnd(std::vector<Ring>& rings, const CurvePoint& end, const mat3& frame, float side, int around,
              float tolerance) const {
    const float radius = end.at.w;
    if (!roundEnds) {
      // The ring at the full radius repeats the tube's last one with a normal along the axis, for
      // a hard edge.
      for (const float r : {radius, 0.0f})
        rings.push_back(MakeRing(end.at, frame, r, {0, side}, around, end.finish));
      return;
    }
    const int steps = ArcSteps(radius, kPi / 2, tolerance);
    // Starts at 1 because the caller lays the ring at the curve's end itself. The last step has a
    // radius of exactly 0 and closes the dome.
    for (int i = 1; i <= steps; ++i) {
      const vec2 normal(i == steps ? 0 : std::cos(kPi / 2 * i / steps), side * std::sin(kPi / 2 * i / steps));
      const vec3 centre = vec3(end.at) + frame[1] * (radius * normal.y);
      rings.push_back(MakeRing(centre, frame, radius * normal.x, normal, around, end.finish));
    }
  }

  Curve curve;
  std::vector<CurvePoint> spine;
  bool roundEnds;
  int sides;
  float widest = 0;
};

}  // namespace

void AddTriangle(Surface& surface, Triangle triangle) {
  const vec3 facing = Facing(triangle);
  float longest = 0;
  for (int i = 0; i < 3; ++i) {
    longest = std::max(longest, glm::distance(triangle[i].position, triangle[(i + 1) % 3].position));
  }
  // The limit grows with the longest edge, so slivers go as well as triangles with coincident
  // corners.
  if (glm::length(facing) <= longest * 1e-5f) return;
  // Callers may list corners in either order, but the normals must point outwards.
  if (glm::dot(facing, triangle[0].normal + triangle[1].normal + triangle[2].normal) < 0) {
    std::swap(triangle[1], triangle[2]);
  }
  surface.push_back(triangle);
}

std::unique_ptr<Primitive> MakeBall(vec3 radii, int sides) { return std::make_unique<Ball>(radii, sides); }

std::unique_ptr<Primitive> MakeLathe(Outline profile, int sides) {
  return std::make_unique<Lathe>(std::move(profile), sides);
}

std::unique_ptr<Primitive> MakePrism(Outline outline, float depth, float bevel) {
  return std::make_unique<Prism>(std::move(outline), depth, bevel);
}

std::unique_ptr<Primitive> MakeTube(Curve curve, bool roundEnds, int sides) {
  return std::make_unique<Tube>(std::move(curve), roundEnds, sides);
}

}  // namespace tamber::bake
