/*
 * Answers ray and sphere queries by handing CollisionWorld a sphere and a filter. A ray is a
 * sphere of radius 0 swept with a thin skin.
 */
#include "engine/physics/queries.h"

#include "engine/physics/collision_world.h"

namespace engine {
namespace {

/// A ray is this thick, so that it cannot slip between two triangles.
constexpr double kRayRadius = 1e-4;
/// Stands in for an endless ray.
constexpr float kLongestRay = 1e6f;

bool Accepts(const QueryFilter& filter, const Collider& collider) {
  const SceneObject& object = collider.Object();
  // Checks the layer bit, then whether triggers are wanted, then whether the object belongs to the
  // one left out.
  return (filter.layers & MaskOf(object.layer)) &&
         (filter.triggers == Triggers::Hit || !collider.IsTrigger()) &&
         !(filter.except && object.IsInside(*filter.except));
}

}  // namespace

std::optional<RayHit> CastRay(const Ray& ray, float maxDistance, const QueryFilter& filter) {
  // The negated comparison also turns away a distance that is not a number.
  if (!IsFinite(ray.origin) || !IsFinite(ray.direction) || ray.direction == Vector3::kZero ||
      !(maxDistance > 0)) {
    return std::nullopt;
  }
  const double length = std::min(maxDistance, kLongestRay);
  const btVector3 direction = ToBullet(ray.direction).normalized();
  const PlacedShape tip = PlacedShape::Sphere(ToBullet(ray.origin), 0);
  const auto accept = [&](const CollisionWorld::Entry& entry) {
    // A ray that starts in or on a convex collider ignores it. Meshes are hollow, so they stay in
    // and can be hit from within.
    return Accepts(filter, *entry.collider) && (entry.shape.mesh || !Nearest(tip, entry.shape, 0));
  };
  const auto hit = CollisionWorld::Get().FirstHit(tip, direction * length, kRayRadius, accept);
  if (!hit) return std::nullopt;

  // The sweep stops a hair short of the surface.
  const double distance = hit->fraction * length + std::min(hit->gap / -hit->normal.dot(direction), 0.01);
  // `distance` includes the gap left by the skin, measured along the ray: 0.0001 head-on, 0.0002
  // at 60 degrees from the normal. Near grazing the division could add several units, hence the
  // cap of 0.01.
  return RayHit{{hit->collider, ToVector(tip.Center() + direction * distance), ToVector(hit->normal)},
                static_cast<float>(distance)};
}

std::vector<Ref<Collider>> CollidersInSphere(Vector3 center, float radius, const QueryFilter& filter) {
  const auto accept = [&](const CollisionWorld::Entry& entry) { return Accepts(filter, *entry.collider); };
  std::vector<Ref<Collider>> colliders;
  for (const auto& hit :
       CollisionWorld::Get().Touching(PlacedShape::Sphere(ToBullet(center), radius), 0, accept)) {
    colliders.emplace_back(hit.collider);
  }
  return colliders;
}

}  // namespace engine
