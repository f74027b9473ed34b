#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// Makes the colliders at and below its object movers, which set off triggers. Unless kinematic it also
/// falls, answers forces and comes to rest against solids, without bouncing or turning, and both sides hear
/// WhenCollided when it begins to touch one. Its object may be moved directly as well.
class RigidBody : public Component {
 public:
  static void Describe(Fields<RigidBody>& fields);
  static constexpr Vector3 kGravity{0, -9.81f, 0};

  /// In world space. Forces add up, and act for the length of the next physics step.
  void AddForce(Vector3 value) { force += value; }

  float mass = 1;
  bool useGravity = true;
  bool isKinematic = false;
  Vector3 velocity;

 private:
  void WhenEnabled() override;
  void WhenDisabled() override;
  void FixedStep() override;

  Vector3 force;
  std::vector<Ref<Collider>> touching;
};

}  // namespace engine
