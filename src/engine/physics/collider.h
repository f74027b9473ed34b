#pragma once

#include <memory>

#include "engine/math/shapes.h"
#include "engine/scene/component.h"

namespace engine {

class Mesh;
class RigidBody;
struct PlacedShape;

/// A volume that rays, movers and overlap tests can find while it is live. It follows its object's pose.
///
/// WhenTriggered reaches both objects, once, when two colliders begin to overlap, one of them is a trigger
/// and one of them is a *mover*: a CharacterController, or a collider at or below a RigidBody (kinematic
/// will do). The way that a mover went since the last frame counts too, however it was moved, unless it is
/// longer than kTeleportDistance. Switching a collider off and on again makes its contacts new.
class Collider : public Component {
 public:
  static void Describe(Fields<Collider>& fields);
  static constexpr float kTeleportDistance = 50;

  bool IsTrigger() const { return isTrigger; }
  void SetTrigger(bool value) { isTrigger = value; }
  /// In the object's own space.
  Vector3 Center() const { return center; }
  void SetCenter(Vector3 value) { Reshape(center, value); }
  /// The world-aligned box around it.
  Bounds WorldBounds() const;

  /// For a trigger that feels for solids, and must not set off other triggers on its way.
  bool solidsOnly = false;

 protected:
  template <class Value>
  void Reshape(Value& field, const Value& value) {
    field = value;
    WhenMoved();
  }

  void WhenEnabled() override;
  void WhenDisabled() override;
  void WhenMoved() override;

 private:
  friend class CollisionWorld;

  /// Gives `shape`, which stands at the centre with the object's axes, its form at the object's scale.
  virtual void Form(PlacedShape& shape, Vector3 scale) const = 0;

  bool isTrigger = false;
  Vector3 center;
  /// Its place in the collision world; -1 while it is not live.
  int entry = -1;
};

class BoxCollider : public Collider {
 public:
  static void Describe(Fields<BoxCollider>& fields);

  Vector3 Size() const { return size; }
  void SetSize(Vector3 value) { Reshape(size, value); }

 private:
  void Form(PlacedShape& shape, Vector3 scale) const override;

  Vector3 size = Vector3::kOne;
};

/// It grows with the largest of the object's three scales.
class SphereCollider : public Collider {
 public:
  static void Describe(Fields<SphereCollider>& fields);

  float Radius() const { return radius; }
  void SetRadius(float value) { Reshape(radius, value); }

 private:
  void Form(PlacedShape& shape, Vector3 scale) const override;

  float radius = 0.5f;
};

/// `height` includes both caps and runs along the object's axis `direction`: 0 x, 1 y, 2 z.
class CapsuleCollider : public Collider {
 public:
  static void Describe(Fields<CapsuleCollider>& fields);

  float Radius() const { return radius; }
  void SetRadius(float value) { Reshape(radius, value); }
  float Height() const { return height; }
  void SetHeight(float value) { Reshape(height, value); }

 protected:
  void Form(PlacedShape& shape, Vector3 scale) const override;

 private:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;
};

/// The triangles of a mesh, solid from both sides and hollow inside. It is never a mover.
class MeshCollider : public Collider {
 public:
  static void Describe(Fields<MeshCollider>& fields);

  const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
  /// Call it again after changing the mesh in place.
  void SetMesh(std::shared_ptr<Mesh> value);

 private:
  void Form(PlacedShape& shape, Vector3 scale) const override;

  std::shared_ptr<Mesh> mesh;
  /// Built when first needed and kept while the collider is parked.
  mutable std::shared_ptr<class TriangleTree> triangles;
};

/// Where something ran into `collider`.
struct Contact {
  /// The other collider's object. Like any none, it throws once a handler has destroyed that.
  SceneObject& Object() const { return collider->Object(); }

  Ref<Collider> collider;
  Vector3 point;
  /// Away from `collider`.
  Vector3 normal;
};

}  // namespace engine
