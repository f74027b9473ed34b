#pragma once

#include "bake/models/design.h"
#include "bake/models/surface.h"

namespace tamber::bake {

struct Face {
  Triangle triangle;
  const Body* body;
};

/// How far each layer of decals floats above the last, as a share of the model's size.
constexpr float kDecalLift = 0.0018f;

/// A point of a face, as a mix of its corners.
struct Anchor {
  size_t face;
  vec3 shares;
};

/// A triangle of a decal.
struct Fragment {
  std::array<Anchor, 3> corners;
  const Decal* decal;
  int layer;  ///< 1 on the bare surface, more on top of other decals.
};

struct Sculpture {
  std::vector<Face> faces;
  std::vector<Fragment> fragments;
  float size = 0;

  size_t TriangleCount() const { return faces.size() + fragments.size(); }
};

/// The design's visible triangles. One tolerance holds for the whole model: the finest that keeps its budget.
Sculpture Sculpt(const Design& design);

/// Negative on the side of a chain's `index`th joint that follows that joint's bone; 1 or -1 where the bend
/// ends.
float BeforeJoint(const Skeleton& skeleton, const std::vector<int>& chain, size_t index, vec3 point);

}  // namespace tamber::bake
