/*
 * Gives roaming obstacles their common ground: a start pose to return to, a test for the runner's
 * nearness, and movement along their own axis. ItemControl adds an `active` flag that ends the
 * approach after passing the runner. WithPooledModel borrows the visible model from SpawnManager
 * when first needed, using a name and pose recorded beforehand by DoAutoCreateInfoInEdit.
 */
#include "obstacles/creatures/roamer.h"

#include "engine/animation/clip_player.h"
#include "engine/scene/registry.h"
#include "gameflow/master.h"
#include "obstacles/runner_queries.h"
#include "roads/chain/map_manager.h"

namespace tamber {

using engine::ClipPlayer;
using engine::DeltaTime;
using engine::Fields;
using engine::Keep;
using engine::Ref;
using engine::SceneObject;
using engine::Search;

void Roamer::Describe(Fields<Roamer>& fields) {
  fields.Add("distance", &Roamer::distance);
  fields.Add("speed", &Roamer::speed);
}

// Kept relative to the parent, so Reset still fits after the parent has moved.
void Roamer::WhenCreated() {
  initLocation = Object().LocalPosition();
  initRot = Object().LocalRotation();
}

void Roamer::Reset() {
  Object().SetLocalPosition(initLocation);
  Object().SetLocalRotation(initRot);
}

bool Roamer::IsRunnerNear() const { return IsRunnerWithin(Object().Position(), distance); }

void Roamer::Advance(float direction) { Object().MoveAlongSelf({0, 0, direction * speed * DeltaTime()}); }

void Roamer::AdvanceWhenNear(float direction) {
  if (Master::IsRunning() && IsRunnerNear()) Advance(direction);
}

// Without a map manager nothing is left out.
bool Roamer::IsLeftOut() const {
  return MapManager::instance && MapManager::instance->PauseBuildLogic(Object().Position());
}

void Roamer::YieldToInvincible() { SetPassable(Object(), IsRunnerInvincible()); }

ENGINE_COMPONENT(ItemControl)

void ItemControl::Reset() {
  Roamer::Reset();
  active = true;
}

void ItemControl::Step() {
  if (!IsLeftOut()) ApproachAndMove();
}

// The product is positive once the item is beyond the runner in its direction of travel: heading
// down z and 5 past the runner, (-5) * (-1) = 5. Only items with a range above 300 are then
// retired, until Reset.
void ItemControl::ApproachAndMove(float direction) {
  constexpr float kUsualDistance = 300;
  if (!Master::IsRunning() || !active || !IsRunnerNear()) return;
  Advance(direction);
  const bool hasPassed = Dot(Object().Position() - Runner().Position(), Object().Forward() * direction) > 0;
  if (hasPassed && distance > kUsualDistance) active = false;
}

// True only in the call that brings the model, so callers can hang their setup on it. If the pool
// has none to give, the next call tries again.
template <class Base>
bool WithPooledModel<Base>::FetchModel(bool shown) {
  const Ref<SpawnManager> pool = SpawnManager::instance;
  if (child || !pool || !Master::IsRunning()) return false;
  const Ref<SceneObject> model =
      pool->GetSpawnObjectByPrefab(pool->GetBuildPrefab(modelNameInSpawnManager), true);
  if (!model) return false;
  child = Lease(model);
  // The model may still be switched off, so inactive parts are searched too.
  ani = model->FindInChildren<ClipPlayer>(Search::IncludeInactive);
  model->SetParent(this->Object(), Keep::LocalPose);
  model->SetLocalPosition(modelPos);
  model->SetLocalEuler(modelRot);
  model->SetLocalScale(modelScale);
  model->SetActive(shown);
  return true;
}

// Takes the first child that has a clip player, records what FetchModel needs to put it back, and
// removes it. The loop ends there, since the list of children has changed.
template <class Base>
void WithPooledModel<Base>::DoAutoCreateInfoInEdit() {
  for (const Ref<SceneObject>& model : this->Object().Children()) {
    if (!model->FindInChildren<ClipPlayer>()) continue;
    modelNameInSpawnManager = model->name;
    modelPos = model->LocalPosition();
    modelRot = model->LocalEuler();
    modelScale = model->LocalScale();
    return model->DestroyNow();
  }
}

// The template bodies are in this source file, so another Base needs its own line here to link.
template class WithPooledModel<Roamer>;
template class WithPooledModel<ItemControl>;

}  // namespace tamber
