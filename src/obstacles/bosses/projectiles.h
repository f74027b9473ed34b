#pragma once

#include "engine/scene/component.h"

namespace engine {
class ClipPlayer;
}  // namespace engine

namespace tamber {

// These move by the frame, which the simulation's fixed step makes a steady pace.

/// A boss's bomb: it drops forwards, lands, and rolls back at the runner until it leaves the screen.
class BossBombControl : public engine::Component {
 public:
  static void Describe(engine::Fields<BossBombControl>& fields);

  engine::Ref<engine::ClipPlayer> ani;
  /// It has landed.
  bool move = false;

 private:
  void WhenStarted() override;
  void WhenDisabled() override { Object().Destroy(); }
  void WhenCollided(const engine::Contact& contact) override;
  void Step() override;
  void Animate() const;
};

/// Drops a thrown weapon onto the road, where it stays.
class WeaponMove : public engine::Component {
  void WhenDisabled() override { Object().Destroy(); }
  void WhenCollided(const engine::Contact& contact) override;
  void Step() override;

  bool move = true;
};

/// On a child of the weapon: touched during the fight, it carries the weapon to the boss and hurts it.
class WeaponControl : public engine::Component {
 public:
  static void Describe(engine::Fields<WeaponControl>& fields);

  /// The effect of the hit.
  engine::Ref<engine::SceneObject> HitFire;

 private:
  void WhenTriggered(engine::Collider& other) override;
  void Step() override;
  engine::SceneObject& Weapon() const { return *Object().Parent(); }
  void Launch();
  void HitBoss();

  bool isActive = false;
  engine::Ref<engine::SceneObject> target;
  /// Still to go.
  float distance = 0;
};

/// Flies straight on, ever faster, for three seconds.
class FlyBullet : public engine::Component {
 public:
  static void Describe(engine::Fields<FlyBullet>& fields);

  float speed = 80;
  /// What each second of flight adds to a frame's way.
  float acc = 20;

 private:
  void Step() override;

  float time = 0;
};

}  // namespace tamber
