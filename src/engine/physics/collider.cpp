/*
 * Turns the described fields of each collider kind into a shape in the world. Going live, parking
 * and moving are passed on to CollisionWorld, which at its next refresh calls Place and, through
 * it, the matching Form. Form is handed a fresh shape, already posed, and fills in only what its
 * kind needs.
 */
#include "engine/physics/collider.h"

#include "engine/physics/collision_world.h"
#include "engine/render/mesh.h"
#include "engine/scene/registry.h"

namespace engine {

ENGINE_COMPONENT(BoxCollider)
ENGINE_COMPONENT(SphereCollider)
ENGINE_COMPONENT(CapsuleCollider)
ENGINE_COMPONENT(MeshCollider)

void Collider::Describe(Fields<Collider>& fields) {
  fields.Add("isTrigger", &Collider::isTrigger);
  fields.Add("solidsOnly", &Collider::solidsOnly);
  fields.Add("center", &Collider::center);
}

// Placed afresh at each call, so it also works while the collider is parked. Lengths() gives full
// edge lengths, not half extents.
Bounds Collider::WorldBounds() const {
  const btDbvtVolume volume = CollisionWorld::Place(*this).Volume();
  return {ToVector(volume.Center()), ToVector(volume.Lengths())};
}

void Collider::WhenEnabled() {
  WatchPose();
  CollisionWorld::Get().Add(*this);
}

void Collider::WhenDisabled() { CollisionWorld::Get().Remove(*this); }

void Collider::WhenMoved() { CollisionWorld::Get().NoteChange(*this); }

void BoxCollider::Describe(Fields<BoxCollider>& fields) {
  fields.Extends<Collider>();
  fields.Add("size", &BoxCollider::size);
}

void BoxCollider::Form(PlacedShape& shape, Vector3 scale) const {
  // Half extents must not be negative, even for a mirrored object: size 2 at scale -3 gives 3.
  shape.coreExtents = ToBullet(Scale(size, scale)).absolute() / 2;
}

void SphereCollider::Describe(Fields<SphereCollider>& fields) {
  fields.Extends<Collider>();
  fields.Add("radius", &SphereCollider::radius);
}

void SphereCollider::Form(PlacedShape& shape, Vector3 scale) const {
  shape.radius = std::abs(radius) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

void CapsuleCollider::Describe(Fields<CapsuleCollider>& fields) {
  fields.Extends<Collider>();
  fields.Add("radius", &CapsuleCollider::radius);
  fields.Add("height", &CapsuleCollider::height);
  fields.Add("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::Form(PlacedShape& shape, Vector3 scale) const {
  const int axis = Clamp(direction, 0, 2);
  shape.radius =
      std::abs(radius) * std::max(std::abs(scale[(axis + 1) % 3]), std::abs(scale[(axis + 2) % 3]));
  // Half the core line, without the cap: height 2 and radius 0.5 at scale 1 leave 0.5. A capsule
  // shorter than its two caps gets 0 and becomes a sphere.
  shape.coreExtents[axis] = std::max(0.0, std::abs(height * scale[axis]) / 2 - shape.radius);
}

void MeshCollider::Describe(Fields<MeshCollider>& fields) {
  fields.Extends<Collider>();
  fields.Add("mesh", &MeshCollider::mesh);
}

void MeshCollider::SetMesh(std::shared_ptr<Mesh> value) {
  // Dropped even if `value` is the same mesh, so that Form builds the tree again after a change in
  // place.
  triangles = nullptr;
  Reshape(mesh, value);
}

void MeshCollider::Form(PlacedShape& shape, Vector3 scale) const {
  // Without a mesh this is still an empty tree and not null, because a null `shape.mesh` would
  // mark the shape as convex.
  if (!triangles)
    triangles = mesh ? std::make_shared<TriangleTree>(*mesh) : std::make_shared<TriangleTree>(Mesh());
  shape.mesh = triangles;
  shape.meshScale = ToBullet(scale);
}

}  // namespace engine
