/*
 * Drives the vehicles and plain movers that come to life near the runner. Movement is checked and
 * applied step by step, so they halt as soon as the run stops or their distance test fails. Those
 * with a pooled model fetch it while stepping and must cope with having none, and those that move
 * more than themselves put that back in Reset.
 */
#include "obstacles/creatures/vehicles.h"

#include "engine/animation/clip_player.h"
#include "engine/scene/registry.h"
#include "gameflow/master.h"
#include "obstacles/clip_helpers.h"
#include "obstacles/runner_queries.h"
#include "player/model/animation_extensions.h"

namespace tamber {

using AnimationExtensions::PlayByName;
using engine::ClipPlayer;
using engine::DeltaTime;
using engine::Fields;

ENGINE_COMPONENT(TuitujiControl)

void TuitujiControl::Describe(Fields<TuitujiControl>& fields) {
  fields.Extends<WithPooledModel>();
  fields.Add("animName", &TuitujiControl::animName);
  fields.Add("type", &TuitujiControl::type);
  fields.Add("gunmu", &TuitujiControl::gunmu);
}

void TuitujiControl::Reset() {
  RestAt(Clips(), animName);
  ItemControl::Reset();
}

void TuitujiControl::RecycleChild() {
  // The clip must come to rest before the base returns the model, because Clips() gives nothing
  // once the lease is empty.
  RestAt(Clips(), animName);
  WithPooledModel::RecycleChild();
}

void TuitujiControl::Step() {
  if (!IsLeftOut()) {
    const bool isNew = FetchModel(true);
    // FetchModel is true only in the step that obtains the model, so the clip is not put back to
    // its start on every frame.
    if (isNew) RestAt(Clips(), animName);
  }
  if (type == 1) {
    ApproachAndMove();
    PlayOrStop(Clips(), animName, Master::IsRunning());
  } else if (IsRunnerNear()) {
    // Nothing in this branch stops the clip when the runner moves away; Reset and RecycleChild put
    // it to rest.
    PlayIfPresent(Clips(), animName);
  }
}

ENGINE_COMPONENT(ZaocancheControl)

void ZaocancheControl::Step() {
  ApproachAndMove(-1);
  YieldToInvincible();
}

ENGINE_COMPONENT(PiKaCtrol)

void PiKaCtrol::Describe(Fields<PiKaCtrol>& fields) {
  fields.Extends<Roamer>();
  fields.Add("animName", &PiKaCtrol::animName);
  fields.Add("piKaCar", &PiKaCtrol::piKaCar);
}

ENGINE_COMPONENT(CarControl)

void CarControl::WhenCreated() {
  Roamer::WhenCreated();
  // Taken before any driving, in the coordinates of the parent's own parent, so that Reset can
  // restore it.
  if (Object().Parent()) holderLocation = Object().Parent()->LocalPosition();
}

void CarControl::Reset() {
  Roamer::Reset();
  // Step moves the parent and not the car, so Roamer's reset alone would leave the parent where it
  // had driven to.
  if (Object().Parent()) Object().Parent()->SetLocalPosition(holderLocation);
}

void CarControl::Step() {
  if (Master::IsRunning() && IsRunnerNear())
    Object().Parent()->MoveAlongSelf(Object().Forward() * -speed * DeltaTime());
}

ENGINE_COMPONENT(BusControl)

void BusControl::Describe(Fields<BusControl>& fields) {
  fields.Add("bus", &BusControl::bus);
  fields.Add("animName", &BusControl::animName);
  fields.Add("distance", &BusControl::distance);
}

void BusControl::WhenEnabled() {
  ani = bus->FindInChildren<ClipPlayer>();
  RestAt(ani, animName);
}

void BusControl::Step() {
  if (IsRunnerWithin(Object().Position(), distance)) PlayByName(ani, animName);
  // Set anew every frame, so the bus turns solid again once neither condition holds.
  SetPassable(Object(), IsRunnerInvincible() || Master::gameState == GameState::Die);
}

ENGINE_COMPONENT(MoveObstacle)

void MoveObstacle::Describe(Fields<MoveObstacle>& fields) { fields.Add("speed", &MoveObstacle::speed); }

void MoveObstacle::Step() {
  constexpr float kWakingDistance = 100;
  if (Master::IsRunning() && IsRunnerWithin(Object().Position(), kWakingDistance))
    Object().MoveAlongSelf({0, 0, speed * DeltaTime()});
}

ENGINE_COMPONENT(MoveObstacleCtrol)

void MoveObstacleCtrol::FixedStep() {
  if (!Master::IsRunning()) return;
  // Fetched before the distance test, so the model is there before the obstacle starts to move.
  FetchModel(true);
  if (IsRunnerNear()) Object().MoveAlongSelf({0, 0, speed * engine::kStepSeconds});
  if (IsRunnerInvincible()) SetPassable(Object(), false);
}

}  // namespace tamber
