/*
 * Builds, multiplies and applies 4x4 transforms, leaving products and inverses to glm; the bit
 * casts work because both types hold sixteen floats, column by column.
 */
#include "engine/math/matrix.h"

#include <bit>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace engine {

Matrix4 Matrix4::Compose(Vector3 position, const Quaternion& rotation, Vector3 scale) {
  // Each axis is scaled before it is turned, so the finished matrix scales first, then rotates,
  // then moves.
  const Vector3 x = rotation * Vector3{scale.x, 0, 0};
  const Vector3 y = rotation * Vector3{0, scale.y, 0};
  const Vector3 z = rotation * Vector3{0, 0, scale.z};
  return {{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z, 1}};
}

Matrix4 Matrix4::operator*(const Matrix4& b) const {
  return std::bit_cast<Matrix4>(std::bit_cast<glm::mat4>(*this) * std::bit_cast<glm::mat4>(b));
}

Matrix4 Matrix4::Inverse() const {
  return std::bit_cast<Matrix4>(glm::inverse(std::bit_cast<glm::mat4>(*this)));
}

Vector3 Matrix4::TransformPoint(Vector3 point) const {
  // The translation sits in values 12 to 14; TransformVector leaves it out, so directions turn and
  // scale but never shift.
  return TransformVector(point) + Vector3{values[12], values[13], values[14]};
}

Vector3 Matrix4::TransformVector(Vector3 v) const {
  return {values[0] * v.x + values[4] * v.y + values[8] * v.z,
          values[1] * v.x + values[5] * v.y + values[9] * v.z,
          values[2] * v.x + values[6] * v.y + values[10] * v.z};
}

}  // namespace engine
