#pragma once

#include <memory>

#include "bake/models/primitive.h"
#include "bake/models/skeleton.h"

namespace tamber::bake {

/// How a stretch of surface is coloured. Colours are linear.
struct Finish {
  vec4 colour{1};
  vec4 fade{1};  ///< The colour where `ramp` reaches 1.
  vec4 ramp{0};  ///< A plane in model space.
  bool glow = false;

  vec4 At(vec3 point) const {
    return glm::mix(colour, fade, glm::clamp(glm::dot(ramp, vec4(point, 1)), 0.0f, 1.0f));
  }
  bool Translucent() const { return colour.a < 1 || fade.a < 1; }
  bool operator==(const Finish&) const = default;
};

/// A primitive placed in a model.
class Solid {
 public:
  /// `taper` scales x and z at the top of the primitive.
  Solid(std::shared_ptr<const Primitive> primitive, vec2 taper);

  void Place(const mat4& transform);
  float Distance(vec3 point) const;
  Surface Tessellate(float tolerance) const;
  const Extent& Bounds() const { return bounds; }
  const Extent& OwnBounds() const { return ownBounds; }

  int finish = kOwnFinish;
  std::vector<int> bones;  ///< One bone, or a chain along which the solid bends.
  float blend = 0;         ///< The width of the fillet where it meets the solids before it.
  float roughness = 0;     ///< How far its vertices stray.

 private:
  vec2 Narrowing(float y) const;

  std::shared_ptr<const Primitive> primitive;
  vec2 taper;
  mat4 toModel{1};
  mat4 toOwn{1};
  float leastScale = 1;
  float greatestScale = 1;
  Extent ownBounds;
  Extent bounds;
};

/// One closed skin: a single solid, or several melted together, less its cuts.
struct Body {
  std::vector<Solid> solids;
  std::vector<Solid> cuts;
  std::vector<Solid> paints;
  int node = 0;
  float detail = 1;
  bool faceted = false;

  /// Whether its triangles come from its distance field.
  bool Fused() const { return solids.size() > 1 || !cuts.empty(); }
  Extent Bounds() const;
  float Distance(vec3 point) const;
  float UncutDistance(vec3 point) const;
};

/// A flat figure cast along its -z onto the surface nearest to it.
struct Decal {
  Outline outline;
  mat4 toModel{1};
  int finish = 0;
  int node = 0;
  float detail = 1;
  std::optional<float> reach;  ///< How far it follows the surface in depth.
  int bone = 0;
  size_t bodiesBefore = 0;
  const engine::Document* source = nullptr;
};

/// A model with its variables, parts, mirrors and repeats worked out.
struct Design {
  Skeleton skeleton;
  std::vector<Finish> finishes;
  std::vector<Body> bodies;
  std::vector<Decal> decals;
  int triangleBudget = 0;
  float occlusion = 1;
  const engine::Document* source = nullptr;
};

}  // namespace tamber::bake
