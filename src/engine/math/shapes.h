/*
 * Gives the engine its plain geometric shapes: a box kept as centre and full size, a 2D rectangle
 * kept as corner and size, and a ray. Their corners and extents are computed on request, so
 * changing a field needs no other update.
 */
#pragma once

#include "engine/math/matrix.h"

namespace engine {

/// An axis-aligned box.
struct Bounds {
  static void Describe(Fields<Bounds>& fields);
  // `min` must not exceed `max` on any axis, or the size turns negative.
  static Bounds Between(Vector3 min, Vector3 max) { return {(min + max) / 2, max - min}; }

  Vector3 Extents() const { return size / 2; }
  Vector3 Min() const { return center - Extents(); }
  Vector3 Max() const { return center + Extents(); }
  bool Contains(Vector3 point) const;
  bool Intersects(const Bounds& other) const;
  // Grows the present box, so starting from a default one keeps the origin inside the result.
  void Include(Vector3 point);
  void Include(const Bounds& other);
  /// The box around this one after a transform.
  Bounds Transformed(const Matrix4& matrix) const;

  Vector3 center;
  Vector3 size;
};

/// A rectangle from its smallest corner.
struct Rect {
  static void Describe(Fields<Rect>& fields);

  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  // The far edges are left out, so a point on the border of two adjoining rectangles belongs to
  // just one: x 0 with width 10 holds 0 but not 10.
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const Rect&) const = default;

  float x = 0, y = 0, width = 0, height = 0;
};

struct Ray {
  // `distance` counts in lengths of `direction`, so it is a true distance only when that is a unit
  // vector.
  Vector3 At(float distance) const { return origin + direction * distance; }

  Vector3 origin;
  Vector3 direction;
};

}  // namespace engine
