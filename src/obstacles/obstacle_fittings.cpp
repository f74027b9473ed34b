/*
 * Gives obstacles small extras: a recycling distance, a collider that opens for an invincible or
 * dead runner, a box that sets off the obstacle on its parent, and a group that readies
 * hand-placed obstacles. WhenEnabled undoes what the last use changed, so switching an object off
 * and on arms it again.
 */
#include "obstacles/obstacle_fittings.h"

#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "gameflow/master.h"
#include "obstacles/obstacle_component.h"
#include "obstacles/runner_queries.h"
#include "player/player_control.h"

namespace tamber {

using engine::Collider;
using engine::Fields;
using engine::NextFrame;
using engine::Ref;
using engine::Routine;
using engine::SceneObject;

ENGINE_COMPONENT(ObstacleRecycle)

void ObstacleRecycle::Describe(Fields<ObstacleRecycle>& fields) {
  fields.Add("distance", &ObstacleRecycle::distance);
}

ENGINE_COMPONENT(ObstacleTrigger)

void ObstacleTrigger::WhenEnabled() {
  col = Object().Find<Collider>();
  if (col) col->SetTrigger(false);
  isTriggered = false;
}

void ObstacleTrigger::Step() {
  // Decided anew on each step, so the collider turns solid again once neither state holds.
  if (col && !isTriggered) col->SetTrigger(IsRunnerInvincible() || Master::gameState == GameState::Die);
}

void ObstacleTrigger::SetTrigger() {
  if (col) col->SetTrigger(true);
  isTriggered = true;
}

ENGINE_COMPONENT(ObstacleGroupTutorial)

void ObstacleGroupTutorial::WhenCreated() { placed = Object().FindAllInChildren<ObstacleComponent>(); }

Routine ObstacleGroupTutorial::Prepare() {
  co_await NextFrame();
  // Switched back on first, because the search below passes over inactive objects.
  for (const Ref<ObstacleComponent>& obstacle : placed) {
    if (obstacle) obstacle->Object().SetActive(true);
  }
  for (const Ref<ObstacleComponent>& obstacle : Object().FindAllInChildren<ObstacleComponent>())
    obstacle->Init();
}

ENGINE_COMPONENT(ActiveTrigger)

void ActiveTrigger::WhenEnabled() {
  if (const Ref<Collider> box = Object().Find<Collider>()) box->SetEnabled(true);
}

void ActiveTrigger::WhenRunnerEnters(PlayerControl&, SceneObject&) {
  // Off at the first entry, so one use sets the obstacle off once.
  Object().Find<Collider>()->SetEnabled(false);
  Object().Parent()->Find<ObstacleComponent>()->ActiveTriggerResult();
}

}  // namespace tamber
