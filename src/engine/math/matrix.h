#pragma once

#include "engine/math/quaternion.h"

namespace engine {

/// A 4x4 transform, stored column by column; `a * b` applies b first.
struct Matrix4 {
  static Matrix4 Compose(Vector3 position, const Quaternion& rotation, Vector3 scale = Vector3::kOne);

  float& operator()(int row, int column) { return values[column * 4 + row]; }
  float operator()(int row, int column) const { return values[column * 4 + row]; }
  Matrix4 operator*(const Matrix4& b) const;
  Matrix4 Inverse() const;
  /// Ignores the projective row.
  Vector3 TransformPoint(Vector3 point) const;
  Vector3 TransformVector(Vector3 vector) const;

  float values[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

/// A place in the world, exact however far the run has gone.
struct WorldPoint {
  WorldPoint() = default;
  WorldPoint(Vector3 point) : x(point.x), y(point.y), z(point.z) {}
  WorldPoint(double x, double y, double z) : x(x), y(y), z(z) {}

  Vector3 Rounded() const { return {float(x), float(y), float(z)}; }
  WorldPoint operator+(Vector3 offset) const { return {x + offset.x, y + offset.y, z + offset.z}; }
  Vector3 operator-(const WorldPoint& b) const { return {float(x - b.x), float(y - b.y), float(z - b.z)}; }

  double x = 0, y = 0, z = 0;
};

}  // namespace engine
