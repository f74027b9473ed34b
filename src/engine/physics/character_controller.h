#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// An upright capsule that walks: it slides along solids, climbs slopes and steps, passes through triggers
/// and knows no gravity. It is a solid itself. Its object may also be placed directly.
class CharacterController : public CapsuleCollider {
 public:
  static void Describe(Fields<CharacterController>& fields);

  /// Goes as far along the world-space `motion` as it can. Before returning it sends WhenControllerHit for
  /// each collider that it ran into; by then the object has moved, and a handler may do anything. A
  /// controller that is not live stays where it is.
  void Move(Vector3 motion);

  // What the last move met.
  bool IsGrounded() const { return touched.below; }
  bool TouchedSides() const { return touched.sides; }
  bool TouchedAbove() const { return touched.above; }
  /// How far the last move really went, over the frame's length.
  Vector3 Velocity() const { return velocity; }

  /// The gap that it keeps from solids.
  float skinWidth = 0.08f;
  float stepOffset = 0.3f;
  /// Degrees; steeper ground is a wall.
  float slopeLimit = 45;

 private:
  struct Touched {
    bool below = false, sides = false, above = false;
  };

  void Form(PlacedShape& shape, Vector3 scale) const override;

  Touched touched;
  Vector3 velocity;
};

}  // namespace engine
