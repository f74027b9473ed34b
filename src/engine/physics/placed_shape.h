#pragma once

// The physics module's own geometry, on Bullet in double precision. Only its .cpp files include this.

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <memory>
#include <optional>

#include "engine/math/matrix.h"

namespace engine {

class Mesh;

inline btVector3 ToBullet(const WorldPoint& point) { return {point.x, point.y, point.z}; }
inline WorldPoint ToPoint(const btVector3& vector) { return {vector.x(), vector.y(), vector.z()}; }
inline Vector3 ToVector(const btVector3& vector) { return ToPoint(vector).Rounded(); }

/// The triangles of a mesh, in its own space, sorted for searching.
class TriangleTree {
 public:
  explicit TriangleTree(const Mesh& mesh);

  /// Null when the mesh has no triangles.
  const btBvhTriangleMeshShape* Shape() const { return shape ? &*shape : nullptr; }

 private:
  btTriangleMesh triangles;
  std::optional<btBvhTriangleMeshShape> shape;
};

/// A collider's form where it stands in the world. Every convex form is a box with a rounded coat: a sphere's
/// core is a point, and a capsule's a line.
struct PlacedShape {
  static PlacedShape Sphere(const btVector3& center, double radius);

  const btVector3& Center() const { return pose.getOrigin(); }
  void Shift(const btVector3& offset) { pose.getOrigin() += offset; }
  btDbvtVolume Volume() const;
  /// Around every place on the way.
  btDbvtVolume SweptVolume(const btVector3& motion, double margin) const;

  btTransform pose = btTransform::getIdentity();
  btVector3 coreExtents{0, 0, 0};
  double radius = 0;
  /// Instead of the convex form.
  std::shared_ptr<const TriangleTree> mesh;
  btVector3 meshScale{1, 1, 1};
};

/// Where a convex shape is nearest to another shape.
struct Approach {
  /// The part of a sweep's motion that leads there.
  double fraction = 0;
  /// Negative when they overlap.
  double gap = 0;
  /// On the other shape, and away from it.
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 1, 0};
};

/// Nothing when they are further than `reach` apart.
std::optional<Approach> Nearest(const PlacedShape& convex, const PlacedShape& other, double reach);

/// Where `convex` first comes within `skin` of `other` on its way along `motion`. One that starts that close
/// is stopped at once if it goes nearer, and is free to leave or to slide past.
std::optional<Approach> Sweep(const PlacedShape& convex, const btVector3& motion, const PlacedShape& other,
                              double skin);

}  // namespace engine
