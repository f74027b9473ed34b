/*
 * Answers questions about the runner and the running game for things on the road, and moves
 * pickups towards the runner. The distance functions and PullToRunner need a runner to exist,
 * while IsRunnerWithin and GrowingReach check for one themselves.
 */
#include "obstacles/runner_queries.h"

#include "engine/physics/collider.h"
#include "gameflow/tamber_game_inf.h"
#include "progression/prop_manager.h"
#include "roads/chain/map_node.h"

namespace tamber {

using engine::Collider;
using engine::DeltaTime;
using engine::Lerp;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

// Also requires the player control, so that a caller who gets true can use Runner().
bool IsRunner(const Collider& collider) { return collider.Object().tag == "Player" && PlayerControl::self; }

float DistanceAhead(Vector3 point) { return Dot(Runner().Forward(), point - Runner().Position()); }

float SquaredDistanceToRunner(Vector3 point) { return (point - Runner().Position()).SquaredLength(); }

bool IsRunnerWithin(Vector3 point, float distance) {
  return PlayerControl::self && SquaredDistanceToRunner(point) < distance * distance;
}

bool IsInSphereTest(Vector3 point, float squaredDistance, bool isPositive) {
  // The limit is already squared: pass 400 for a reach of 20.
  if (isPositive) return DistanceAhead(point) > 0 && SquaredDistanceToRunner(point) < squaredDistance;
  return DistanceAhead(point) < 0 && SquaredDistanceToRunner(point) > squaredDistance;
}

bool IsRunnerInvincible() { return PlayerControl::self && PlayerControl::self->invincible; }

float GrowingReach(float distance) {
  constexpr float kGrowthPerSecond = 0.005f;
  // After 60 seconds a distance of 100 becomes 100 * (1 + 0.3) = 130.
  return PlayerControl::self ? distance * (1 + kGrowthPerSecond * PlayerControl::self->playTime) : distance;
}

void SetPassable(SceneObject& object, bool passable) {
  if (const Ref<Collider> collider = object.Find<Collider>()) collider->SetTrigger(passable);
}

void KnockOffPiece(SceneObject& object) {
  // Without a piece above it the object is only switched off, and no list remembers it.
  if (const Ref<MapNode> piece = object.FindInParents<MapNode>()) piece->obstacleList.push_back(object);
  object.SetActive(false);
}

bool IsMagnetOn() { return GameInf() && GameInf()->IsMagnet(); }

const PropUseState* PropsInUse() {
  return PropManager::instance ? &PropManager::instance->m_PropUseState : nullptr;
}

int CoinFactor() {
  // The two bonuses do not stack: with both on, the factor is still 2.
  return GameInf() && (GameInf()->IsDoubleCoin() || GameInf()->IsPlaytimeDoubleCoin()) ? 2 : 1;
}

void PullToRunner(SceneObject& pickup) {
  constexpr Vector3 kPullPoint{0, 5, 10};
  constexpr float kPullRate = 15;
  const Vector3 target = Runner().Position() + Runner().DirectionToWorld(kPullPoint);
  // Covers a share of the remaining gap each frame: at 60 frames a second and a multiplier of 1, a
  // quarter of it. The multiplier keeps pickups catching up as the runner gets faster.
  pickup.SetPosition(
      Lerp(pickup.Position(), target, DeltaTime() * kPullRate * PlayerControl::self->speedMulti()));
}

void PullByMagnet(SceneObject& pickup) {
  constexpr float kMagnetReach = 100;
  // The reach test is false without a runner, which guards the call to PullToRunner.
  if (IsRunnerWithin(pickup.Position(), kMagnetReach)) PullToRunner(pickup);
}

}  // namespace tamber
