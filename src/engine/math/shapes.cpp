/*
 * Tests, grows and transforms axis-aligned boxes; a point is treated as a box of zero size, and
 * boxes that merely touch count as intersecting.
 */
#include "engine/math/shapes.h"

namespace engine {

bool Bounds::Contains(Vector3 point) const { return Intersects({point, Vector3::kZero}); }

bool Bounds::Intersects(const Bounds& other) const {
  // Boxes meet when, on each axis, their centres are no further apart than their half sizes
  // together.
  const Vector3 gap = other.center - center;
  const Vector3 reach = Extents() + other.Extents();
  return std::abs(gap.x) <= reach.x && std::abs(gap.y) <= reach.y && std::abs(gap.z) <= reach.z;
}

void Bounds::Include(Vector3 point) { Include({point, Vector3::kZero}); }

void Bounds::Include(const Bounds& other) {
  *this = Between(engine::Min(Min(), other.Min()), engine::Max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
  Bounds result{matrix.TransformPoint(center), Vector3::kZero};
  // Absolute values add up the farthest reach on each axis: a unit cube turned 45 degrees about y
  // becomes about 1.41 wide in x and z.
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column)
      result.size[row] += std::abs(matrix(row, column)) * size[column];
  }
  return result;
}

}  // namespace engine
