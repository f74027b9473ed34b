/*
 * Drives the animals on the road. Each step they typically fetch a pooled model, test whether the
 * runner is near, then pick a clip and advance. FetchModel returns true just once per model, and
 * that is the moment for setting up clips. The kickable ones end in KickableAnimal::WhenTriggered,
 * which gives the model back and hands over to KickFlyaway.
 */
#include "obstacles/creatures/animals.h"

#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "foundation/common_tools.h"
#include "gameflow/master.h"
#include "gameflow/tamber_game_inf.h"
#include "obstacles/clip_helpers.h"
#include "obstacles/creatures/kick_flyaway.h"
#include "obstacles/runner_queries.h"
#include "player/model/animation_extensions.h"
#include "player/player_control.h"
#include "progression/item_type.h"
#include "ui/music_manager.h"

namespace tamber {

using AnimationExtensions::FindState;
using engine::Collider;
using engine::DeltaTime;
using engine::Fields;
using engine::Random;
using engine::Ref;
using engine::SceneObject;

namespace {

/// A creature without its model must not be in the way.
void BlockWhileShown(SceneObject& creature, Ref<SceneObject> model) {
  // A missing or hidden model switches the collider off; a creature without a collider is left
  // alone.
  if (const Ref<Collider> collider = creature.Find<Collider>())
    collider->SetEnabled(model && model->IsActiveSelf());
}

}  // namespace

void KickableAnimal::Describe(Fields<KickableAnimal>& fields) {
  fields.Extends<WithPooledModel>();
  fields.Add("kickPrefab", &KickableAnimal::kickPrefab);
}

// The pooled model is given back before Kick switches the animal off. Without GameInf the kick
// still happens but is not counted.
void KickableAnimal::WhenTriggered(Collider& other) {
  if (!IsRunner(other)) return;
  RecycleChild();
  KnockOffPiece(Object());
  KickFlyaway::Kick(Object(), kickPrefab);
  MusicManager::PlayMonkeySound();
  if (!GameInf()) return;
  GameInf()->AttackObstacle(ItemType::Monkey);
  GameInf()->KickAnimal();
}

ENGINE_COMPONENT(MonkeyModelHelper)

void MonkeyModelHelper::Describe(Fields<MonkeyModelHelper>& fields) {
  fields.Add("xiguaObj", &MonkeyModelHelper::xiguaObj);
}

ENGINE_COMPONENT(MonkeyWalkControl)

void MonkeyWalkControl::Describe(Fields<MonkeyWalkControl>& fields) {
  fields.Extends<KickableAnimal>();
  fields.Add("inScreen", &MonkeyWalkControl::inScreen);
}

// The gait is chosen only when the model arrives, so a later change of speed does not alter it. An
// idling monkey starts to run once the runner is near.
void MonkeyWalkControl::Step() {
  if (!Master::IsRunning() || IsLeftOut()) return;
  if (FetchModel(true)) ChooseGait();
  if (!IsRunnerNear()) return;
  if (Clips() && Clips()->IsPlaying("Idle")) PlayIfPresent(Clips(), "Run");
  Advance();
}

// At speed 10 it runs and the watermelon is hidden; at 9 it walks and shows it, or idles if the
// model has no "Walk". Needs the model, so call it only after FetchModel has returned true.
void MonkeyWalkControl::ChooseGait() {
  constexpr float kRunningSpeed = 10;
  const bool runs = speed >= kRunningSpeed;
  const bool walks = !runs && FindState(Clips(), "Walk");
  PlayIfPresent(Clips(), runs ? "Run" : walks ? "Walk" : "Idle");
  // A monkey that only idles keeps its watermelon as its model has it.
  const Ref<MonkeyModelHelper> helper = Model()->Find<MonkeyModelHelper>();
  if (helper && (runs || walks)) CommonTools::SetSafeActive(helper->xiguaObj, walks);
}

ENGINE_COMPONENT(SongshukickCtrol)

void SongshukickCtrol::Describe(Fields<SongshukickCtrol>& fields) {
  fields.Extends<KickableAnimal>();
  fields.Add("isRoll", &SongshukickCtrol::isRoll);
}

// Step leaves "Run" playing, so going back to the start also has to restore the idle clip.
void SongshukickCtrol::Reset() {
  Roamer::Reset();
  PlayIfPresent(Clips(), "Idle");
}

void SongshukickCtrol::WhenTriggered(Collider& other) {
  if (IsRunner(other) && GameInf()) GameInf()->PlayScoreAni();
  KickableAnimal::WhenTriggered(other);
}

void SongshukickCtrol::Step() {
  if (FetchModel(true)) PlayIfPresent(Clips(), "Idle");
  // Speed and distance are 0 unless set, so a squirrel without values of its own stays where it
  // is.
  if (!Master::IsRunning() || speed <= 0 || !IsRunnerNear()) return;
  PlayIfPresent(Clips(), "Run");
  Advance();
  // One degree a step, whatever the step's length.
  if (isRoll) Object().TurnAboutSelf({0, 0, 1});
}

ENGINE_COMPONENT(TigerControl)

void TigerControl::Step() {
  // The model arrives hidden and is shown by the last line, after the collider was set. The
  // collider therefore follows the model's visibility one step later.
  if (Master::IsRunning() && !IsLeftOut()) {
    FetchModel(false);
    BlockWhileShown(Object(), Model());
  }
  ApproachAndMove();
  if (Master::IsRunning()) CommonTools::SetSafeActive(Model(), IsRunnerNear());
}

ENGINE_COMPONENT(TigerControl1)

void TigerControl1::Step() {
  if (!Master::IsRunning() || PlayerControl::self->ropeFlap.IsGamePause()) return;
  if (FetchModel(true)) {
    // Starts the clip at a random point, 0.37 for a draw of 37, so that several tigers do not move
    // in unison. RestAt stops the player, hence the play that follows.
    RestAt(Clips(), "Idle", Random().Int(0, 100) / 100.f);
    PlayIfPresent(Clips(), "Idle");
  }
  BlockWhileShown(Object(), Model());
  AdvanceWhenNear();
}

ENGINE_COMPONENT(TwoMonkeyControl)

void TwoMonkeyControl::Step() {
  // They walk against their own forward axis. Passability is set anew at every step, so they block
  // again once the slide or the invincibility ends.
  AdvanceWhenNear(-1);
  SetPassable(Object(), IsRunnerInvincible() || (PlayerControl::self && PlayerControl::self->isSlide));
}

void TwoMonkeyControl::WhenTriggered(Collider& other) {
  if (IsRunner(other) && GameInf()) GameInf()->AddSlideObstacle();
}

ENGINE_COMPONENT(BirdControl)

void BirdControl::Describe(Fields<BirdControl>& fields) {
  fields.Extends<WithPooledModel>();
  // Sets the inherited distance that IsRunnerNear tests.
  fields.Add("activeDis", &BirdControl::distance);
}

// Different starting times put birds at different points of the wave.
void BirdControl::WhenStarted() { time = Random().Int(0, 10); }

// The model is fetched in advance but hidden, and stays shown once the runner has come near. A
// full wave takes 2π / 4, about 1.6 seconds.
void BirdControl::Step() {
  constexpr float kWaveRate = 4;
  FetchModel(false);
  if (!IsRunnerNear()) return;
  CommonTools::SetSafeActive(Model(), true);
  time += DeltaTime();
  Advance();
  Object().MoveAlongSelf({0, std::sin(kWaveRate * time), 0});
}

void BirdControl::DoAutoDestroy() {
  for (const Ref<SceneObject>& part : Object().Children()) part->DestroyNow();
}

}  // namespace tamber
