#pragma once

#include <functional>

#include "bake/models/geometry.h"

namespace tamber::bake {

/// Roughly the distance to a surface, negative inside it.
using Field = std::function<float(vec3)>;

/// The surface of a field, sampled every `cell` units. Its corners have no normals yet.
Surface Polygonise(const Field& field, const Extent& extent, float cell);

/// Cuts the triangles along the surface of `field`, to within `precision`, and applies `mark` to the corners
/// of those inside it. This is what makes a colour border a clean line at any triangle count.
void Divide(Surface& surface, const Field& field, float precision, const std::function<void(Corner&)>& mark);

/// A surface with its equal corners joined.
class WeldedSurface {
 public:
  explicit WeldedSurface(const Surface& surface);

  /// As few triangles as stay within `error` of the shape, its creases and its borders.
  Surface Simplified(float error) const;

 private:
  std::vector<Corner> corners;
  std::vector<unsigned> indices;
};

/// Gives the corners the field's normals: shared where the surface is smooth, apart along a crease.
void ShadeFromField(Surface& surface, const Field& field, float cell);

}  // namespace tamber::bake
