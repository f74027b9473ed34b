/*
 * Works out distances to, and triangles for, the solids of a model and the bodies melted and cut
 * from them. A Solid measures its primitive when built; Place then sets the transform, scales and
 * model-space box that the other functions read, so it must run before them. Distance takes a
 * point into the solid's own space, while Tessellate brings vertices out of it. A Body joins its
 * solids in list order and then takes away its cuts.
 */
#include "bake/models/design.h"

#include <algorithm>

namespace tamber::bake {
namespace {

// Differs from the plain minimum only where a and b are less than width apart, by at most width /
// 4: a = b = 1 with width 0.4 gives 0.9.
float SmoothMin(float a, float b, float width) {
  if (width <= 0) return std::min(a, b);
  const float overlap = std::max(width - std::abs(a - b), 0.0f) / width;
  return std::min(a, b) - overlap * overlap * width / 4;
}

/// In -1..1, the same for the same place.
vec3 Jitter(vec3 point) {
  uint32_t bits = 0;
  for (int i = 0; i < 3; ++i) bits = Mix(bits, static_cast<uint32_t>(std::lround(point[i] * 64)));
  return vec3(Fraction(Mix(bits, 1)), Fraction(Mix(bits, 2)), Fraction(Mix(bits, 3))) * 2.0f - 1.0f;
}

Extent Measure(const Surface& surface) {
  Extent extent;
  for (const Triangle& triangle : surface) {
    for (const Corner& corner : triangle) extent.Include(corner.position);
  }
  return extent;
}

/// The share of its size to within which a solid is measured.
constexpr float kMeasuringPrecision = 0.004f;

}  // namespace

Solid::Solid(std::shared_ptr<const Primitive> shape, vec2 taper) : primitive(std::move(shape)), taper(taper) {
  ownBounds = Measure(primitive->Tessellate(1));
  if (ownBounds.low.x > ownBounds.high.x) return;
  ownBounds = Measure(primitive->Tessellate(ownBounds.Longest() * kMeasuringPrecision));
}

void Solid::Place(const mat4& transform) {
  toModel = transform;
  toOwn = glm::inverse(transform);
  const vec3 scale(glm::length(transform[0]), glm::length(transform[1]), glm::length(transform[2]));
  leastScale = std::min({scale.x, scale.y, scale.z});
  greatestScale = std::max({scale.x, scale.y, scale.z});
  const float tolerance = ownBounds.Longest() * greatestScale * kMeasuringPrecision;
  bounds = Measure(Tessellate(tolerance)).Grown(2 * tolerance);
}

vec2 Solid::Narrowing(float y) const {
  const float height = std::clamp((y - ownBounds.low.y) / (ownBounds.high.y - ownBounds.low.y), 0.0f, 1.0f);
  return glm::max(glm::mix(vec2(1), taper, height), 1e-3f);
}

float Solid::Distance(vec3 point) const {
  const vec3 own = Apply(toOwn, point);
  if (taper == vec2(1)) return primitive->Distance(own) * leastScale;
  const vec2 narrowing = glm::max(Narrowing(own.y), 0.05f);
  const float distance = primitive->Distance(own / vec3(narrowing.x, 1, narrowing.y));
  const float beyondEnds = std::max(own.y - ownBounds.high.y, ownBounds.low.y - own.y);
  // The slab between the two ends keeps the distance useful above a narrow top: with a narrowing
  // of 0.05, a point 1 above it would otherwise measure 0.05.
  return std::max(distance * std::min({narrowing.x, narrowing.y, 1.0f}), beyondEnds) * leastScale;
}

Surface Solid::Tessellate(float tolerance) const {
  const mat3 normalToModel = glm::transpose(mat3(toOwn));
  const bool mirrored = glm::determinant(mat3(toModel)) < 0;
  Surface surface = primitive->Tessellate(tolerance / greatestScale);
  for (Triangle& triangle : surface) {
    // A mirroring transform turns triangles inside out, so two corners change places to keep
    // Facing outward.
    if (mirrored) std::swap(triangle[1], triangle[2]);
    for (auto& [position, normal, cornerFinish, zone] : triangle) {
      if (taper != vec2(1)) {
        const vec2 narrowing = Narrowing(position.y);
        const vec2 slope = (taper - 1.0f) / (ownBounds.high.y - ownBounds.low.y);
        const vec2 level = vec2(normal.x, normal.z) / narrowing;
        // Needs the position from before the narrowing in the next line.
        normal = {level.x, normal.y - glm::dot(level, slope * vec2(position.x, position.z)), level.y};
        position *= vec3(narrowing.x, 1, narrowing.y);
      }
      position = Apply(toModel, position);
      if (roughness > 0) position += Jitter(position) * roughness;
      normal = Unit(normalToModel * normal);
      if (cornerFinish == kOwnFinish) cornerFinish = finish;
    }
  }
  return surface;
}

Extent Body::Bounds() const {
  Extent extent;
  for (const Solid& solid : solids) extent.Include(solid.Bounds().Grown(solid.blend / 2));
  return extent;
}

float Body::UncutDistance(vec3 point) const {
  float distance = solids[0].Distance(point);
  for (size_t i = 1; i < solids.size(); ++i) {
    const Solid& solid = solids[i];
    // SmoothMin changes nothing once two distances are a blend width apart, so a solid whose box
    // is this far off need not be measured.
    if (solid.Bounds().Distance(point) > std::max(distance, 0.0f) + 2 * solid.blend) continue;
    distance = SmoothMin(distance, solid.Distance(point), solid.blend);
  }
  return distance;
}

float Body::Distance(vec3 point) const {
  float distance = UncutDistance(point);
  // Removing a cut is a maximum with its negated distance: without a blend, -1 in the body and
  // -0.2 in the cut give 0.2, outside.
  for (const Solid& cut : cuts) distance = -SmoothMin(-distance, cut.Distance(point), cut.blend);
  return distance;
}

}  // namespace tamber::bake
