/*
 * Sends a kicked thing flying: Kick swaps the original for a copy carrying this component,
 * WhenStarted draws the flight and pays the score, and Step moves the copy until its second is
 * over.
 */
#include "obstacles/creatures/kick_flyaway.h"

#include "engine/animation/clip_player.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "gameflow/tamber_game_inf.h"
#include "obstacles/clip_helpers.h"
#include "obstacles/runner_queries.h"
#include "player/player_control.h"

namespace tamber {

using engine::ClipPlayer;
using engine::DeltaTime;
using engine::Instantiate;
using engine::Quaternion;
using engine::Random;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

KnockedFlight KnockedFlight::Begin() {
  constexpr int kScore = 100;
  KnockedFlight flight;
  // Draws from -10 to 9 give a roll between -2 and 1.8 degrees a second; the rise below is 5 to 9
  // degrees.
  flight.rot = Random().Int(-10, 10) / 5.f;
  flight.kickDir = Random().Int(5, 10);
  if (GameInf()) GameInf()->PlayScoreAni();
  PlayerControl::self->AddScore(kScore);
  return flight;
}

// The speed is 1000 at the start and 2000 after one second. The runner's axes are read at every
// step, so the flight bends with the runner's turns.
void KnockedFlight::Advance(SceneObject& object) {
  constexpr float kStartSpeed = 1000;
  flytime += DeltaTime();
  const Vector3 direction = Quaternion::AngleAxis(-kickDir, Runner().Right()) * Runner().Forward();
  object.MoveInWorld(direction * kStartSpeed * (flytime + 1) * DeltaTime());
  object.TurnAboutSelf({0, 0, rot * DeltaTime()});
}

ENGINE_COMPONENT(KickFlyaway)

Ref<SceneObject> KickFlyaway::Kick(SceneObject& kicked, Ref<SceneObject> flying) {
  kicked.SetActive(false);
  PlayerControl::self->KickObject();
  const Ref<SceneObject> copy = Instantiate(flying, kicked.Position(), kicked.Rotation());
  // Added here, so the prefab itself needs no such component.
  copy->Add<KickFlyaway>();
  return copy;
}

void KickFlyaway::WhenStarted() {
  Object().Destroy(1);
  ani = Object().FindInChildren<ClipPlayer>();
  flight = KnockedFlight::Begin();
}

void KickFlyaway::Step() {
  PlayIfPresent(ani, "KickAway");
  flight.Advance(Object());
}

}  // namespace tamber
