/*
 * Moves what is thrown in a boss fight. A bomb falls under Plunge until a collision switches it to
 * rolling. A weapon is worked by two components: WeaponMove lets it fall and lie, while
 * WeaponControl, on a child, waits for the runner's touch, steers the parent to the boss and sends
 * it GetHurt. FlyBullet stands apart and just speeds up until its time is over.
 */
#include "obstacles/bosses/projectiles.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "gameflow/master.h"
#include "obstacles/bosses/boss_manager.h"
#include "obstacles/clip_helpers.h"
#include "obstacles/runner_queries.h"
#include "player/camera/camera_follow.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::Collider;
using engine::Contact;
using engine::DeltaTime;
using engine::Fields;
using engine::Instantiate;
using engine::Lerp;
using engine::Quaternion;
using engine::RigidBody;
using engine::SceneObject;
using engine::Vector3;

namespace {

constexpr float kDropStep = 2;

/// Above or below the chase camera's picture by more than `margin` of its height.
bool IsOffScreen(const SceneObject& object, float margin) {
  // Without a camera nothing counts as off screen, so nothing is removed on that ground. The
  // picture runs from 0 to 1 in height: a margin of 0.2 allows -0.2 to 1.2. Sideways is not
  // tested.
  if (!CameraFollow::self || !CameraFollow::self->cam) return false;
  const float y = CameraFollow::self->cam->WorldToViewport(object.ExactPosition()).y;
  return y < -margin || y > 1 + margin;
}

// Needs a RigidBody on the object. The force pulls it down while the fixed move carries it
// forwards.
void Plunge(SceneObject& object, float force) {
  object.Find<RigidBody>()->AddForce(object.Up() * -force);
  object.MoveAlongSelf({0, 0, kDropStep});
}

}  // namespace

ENGINE_COMPONENT(BossBombControl)

void BossBombControl::Describe(Fields<BossBombControl>& fields) { fields.Add("ani", &BossBombControl::ani); }

// Whatever its model plays by itself is stopped: the bomb shows only what it is told to.
void BossBombControl::WhenStarted() { StopClips(ani); }

// Animate and the screen test come before the running check, so clips also stop in a pause and a
// bomb out of view goes even then.
void BossBombControl::Step() {
  constexpr float kDownForce = 400;
  Animate();
  if (IsOffScreen(Object(), 0)) return Object().Destroy();
  if (!Master::IsRunning()) return;
  if (move) {
    Object().MoveAlongSelf(Vector3::kBack);
  } else {
    Plunge(Object(), kDownForce);
  }
}

void BossBombControl::Animate() const {
  if (Master::gameState == GameState::Pause || Master::gameState == GameState::Die) {
    StopClips(ani);
  } else if (ani && !ani->IsPlaying("Show")) {
    PlayIfPresent(ani, "Move");
  }
}

// Touching the player's weapon is not landing. A kinematic body no longer answers to forces, so
// from here on Step alone moves the bomb.
void BossBombControl::WhenCollided(const Contact& contact) {
  if (contact.Object().tag == "Player_Weapon") return;
  Object().Find<RigidBody>()->isKinematic = true;
  move = true;
}

ENGINE_COMPONENT(WeaponMove)

void WeaponMove::Step() {
  constexpr float kDownForce = 300;
  if (Master::gameState == GameState::Die) return Object().Destroy();
  if (move) Plunge(Object(), kDownForce);
}

void WeaponMove::WhenCollided(const Contact& contact) {
  // Bombs with this tag do not stop the fall; the first touch of anything else does, for good.
  if (contact.Object().tag != "Dead_bomb") move = false;
}

ENGINE_COMPONENT(WeaponControl)

void WeaponControl::Describe(Fields<WeaponControl>& fields) {
  fields.Add("HitFire", &WeaponControl::HitFire);
}

// The boss counts only after Launch, so a weapon that merely lies in the boss's way does no harm.
void WeaponControl::WhenTriggered(Collider& other) {
  if (IsRunner(other)) Launch();
  if (isActive && other.Object().tag == "BossFly") HitBoss();
}

// Outside the boss fight a touch just removes the weapon. Once launched, further touches are
// ignored, or they would measure the distance and play the sound again.
void WeaponControl::Launch() {
  if (Master::gameMode != GameMode::BossFly || !BossManager::self->boss) return Weapon().Destroy();
  if (isActive) return;
  isActive = true;
  target = BossManager::self->boss;
  distance = Distance(Weapon().Position(), target->Position());
  MusicManager::PlayOneShotUI("weaponFly");
}

void WeaponControl::HitBoss() {
  // Cleared first, so that another contact cannot hurt the boss twice.
  isActive = false;
  Weapon().Destroy();
  if (target) target->Send("GetHurt");
  if (HitFire) Instantiate(HitFire, Weapon().Position(), Quaternion::kIdentity);
}

// The weapon is put on the line between itself and the boss, at the shrunken distance from the
// boss, so it closes in even while the boss moves. With 300 to go and a step of 0.02 seconds, 270
// are left.
void WeaponControl::Step() {
  constexpr float kHomingRate = 5, kScreenMargin = 0.2f;
  if (isActive && target) {
    distance = Lerp(distance, 0.f, kHomingRate * DeltaTime());
    Weapon().SetPosition(target->Position() -
                         (target->Position() - Weapon().Position()).Normalized() * distance);
  }
  if (IsOffScreen(Object(), kScreenMargin)) Weapon().Destroy();
}

ENGINE_COMPONENT(FlyBullet)

void FlyBullet::Describe(Fields<FlyBullet>& fields) {
  fields.Add("speed", &FlyBullet::speed);
  fields.Add("acc", &FlyBullet::acc);
}

void FlyBullet::Step() {
  constexpr float kLifeSeconds = 3;
  time += DeltaTime();
  // Only the speed is scaled by time. With the default values, a step of 0.02 seconds at one
  // second of flight moves 1.6 + 20 = 21.6.
  Object().MoveAlongSelf({0, 0, speed * DeltaTime() + time * acc});
  if (time > kLifeSeconds) Object().Destroy();
}

}  // namespace tamber
