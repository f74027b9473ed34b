#pragma once

#include <memory>

#include "bake/models/outline.h"

namespace tamber::bake {

/// A simple solid in its own space, known both as triangles and as a distance field: the first is cheap to
/// draw, the second can be blended, cut and asked what lies inside.
class Primitive {
 public:
  virtual ~Primitive() = default;

  /// Negative inside. Exact only near the surface.
  virtual float Distance(vec3 point) const = 0;
  virtual Surface Tessellate(float tolerance) const = 0;
};

// `sides` fixes the number of faces around a round shape; 0 leaves it to the tolerance.
std::unique_ptr<Primitive> MakeBall(vec3 radii, int sides);
/// A profile of (radius, y) turned about y.
std::unique_ptr<Primitive> MakeLathe(Outline profile, int sides);
/// A figure in x and y, `depth` thick about z = 0, its rims rounded by `bevel`.
std::unique_ptr<Primitive> MakePrism(Outline outline, float depth, float bevel);
std::unique_ptr<Primitive> MakeTube(Curve curve, bool roundEnds, int sides);

/// Adds the triangle wound to agree with its normals, unless it has no area.
void AddTriangle(Surface& surface, Triangle triangle);

}  // namespace tamber::bake
