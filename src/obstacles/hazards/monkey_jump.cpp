/*
 * Carries the runner from a springboard to a monkey's hand and on into a new jump. The springboard
 * centres the runner, locks shifting and starts the jump; MonkeyJump then goes from Hide to Show
 * to Swap, and Swing runs the catch, the wait and the release. The two share flags on the player,
 * and Catch changes the time scale and camera height, which LetGo must put back.
 */
#include "obstacles/hazards/monkey_jump.h"

#include "engine/animation/clip_player.h"
#include "engine/scene/registry.h"
#include "gameflow/master.h"
#include "obstacles/clip_helpers.h"
#include "obstacles/runner_queries.h"
#include "player/camera/camera_follow.h"
#include "player/model/animation_extensions.h"
#include "player/model/model_control.h"
#include "player/player_control.h"
#include "ui/music_manager.h"

namespace tamber {

using AnimationExtensions::PlayByName;
using engine::ClipPlayer;
using engine::Fields;
using engine::Routine;
using engine::SceneObject;
using engine::Search;
using engine::Seconds;
using engine::SetTimeScale;
using engine::Vector3;

ENGINE_COMPONENT(StartMonkeyJump)

void StartMonkeyJump::Describe(Fields<StartMonkeyJump>& fields) {
  fields.Add("gravity", &StartMonkeyJump::gravity);
  fields.Add("upSpeed", &StartMonkeyJump::upSpeed);
}

void StartMonkeyJump::WhenEnabled() {
  if (PlayerControl::self) PlayerControl::self->isStartMonkeyJump = false;
  // Cleared here too, so a piece that is switched on again works at once, without waiting for
  // Guard.
  isUsed = false;
}

void StartMonkeyJump::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  if (isUsed) return;
  Run(Guard());
  // The runner is centred and set on the board before the jump starts, so the flight begins at the
  // same point whichever lane it came from.
  player.LockShiftPath(0);
  player.curOffX = 0;
  player.Object().SetPosition(Object().ExactPosition());
  player.StartHighJump(upSpeed, gravity);
  // Set after StartHighJump, so that these values stand whatever that call does to the flags.
  player.isHighJump = false;
  player.isStartMonkeyJump = true;
  MusicManager::PlayMushroomMusic();
}

Routine StartMonkeyJump::Guard() {
  isUsed = true;
  co_await Seconds(1);
  isUsed = false;
}

ENGINE_COMPONENT(MonkeyJump)

void MonkeyJump::Describe(Fields<MonkeyJump>& fields) {
  fields.Add("monkey", &MonkeyJump::monkey);
  fields.Add("monkeyHand", &MonkeyJump::monkeyHand);
  fields.Add("monkeyModel", &MonkeyJump::monkeyModel);
  fields.Add("fruit", &MonkeyJump::fruit);
  fields.Add("forwardSpeed", &MonkeyJump::forwardSpeed);
  fields.Add("gravity", &MonkeyJump::gravity);
  fields.Add("upSpeed", &MonkeyJump::upSpeed);
  fields.Add("action", &MonkeyJump::action);
}

// Step may keep the monkey inactive, so the search must include inactive objects.
void MonkeyJump::WhenCreated() { ani = monkey->FindInChildren<ClipPlayer>(Search::IncludeInactive); }

void MonkeyJump::WhenStarted() { RestAt(ani, "Ready"); }

void MonkeyJump::Step() {
  constexpr float kShowDistance = 500, kArmLength = 50, kCatchLead = 1;
  if (state == MonkeyState::Hide) {
    monkey->SetActive(IsRunnerWithin(monkey->Position(), GrowingReach(kShowDistance)));
    // Once shown, the monkey is no longer tested against this distance, and stays in Show until
    // the catch or the next enabling.
    if (!monkey->IsActiveSelf()) return;
    PlayByName(ani, "Ready");
    state = MonkeyState::Show;
  } else if (state == MonkeyState::Show) {
    const Vector3 hand = monkeyHand->Position();
    // Being within reach is not enough: a hand 10 ahead still waits, and one 0.5 ahead, or already
    // passed, catches.
    if (!IsRunnerWithin(hand, kArmLength) || DistanceAhead(hand) > kCatchLead) return;
    // Changed before the routine starts, so that the next Step can't begin a second swing.
    state = MonkeyState::Swap;
    Run(Swing());
  }
}

Routine MonkeyJump::Swing() {
  Catch();
  co_await Seconds(ClipLength(ani, "Swap"));
  // The runner must be off the hand, with normal time restored, before the new jump begins.
  // UnlockShift then ends the lock that the springboard set.
  LetGo();
  PlayerControl::self->StartMonkeyJump(forwardSpeed, upSpeed, gravity);
  PlayerControl::self->UnlockShift();
}

void MonkeyJump::Catch() {
  constexpr float kSlowMotion = 0.45f, kCameraHeight = 20;
  constexpr Vector3 kHangingPoint{0, -34.5f, 3};
  PlayerControl& player = *PlayerControl::self;
  isHolding = true;
  player.isHighJump = player.isMonkeyJumpTempFlag = true;
  player.isStartMonkeyJump = false;
  PlayByName(ani, "Swap");
  SetTimeScale(kSlowMotion);
  CameraTarget::height = kCameraHeight;

  // Read before the runner is hung on the hand, since its heading follows the monkey from then on.
  eulerAnger = Runner().Euler();
  Runner().SetParent(monkeyHand);
  Runner().SetLocalEuler({0, 180, 0});
  Runner().SetLocalPosition(kHangingPoint);
  if (player.modeCtrl) player.modeCtrl->PlayMonkeyHand();
  Master::gameMode = GameMode::NormalRun;
}

// Also when the run is left in mid-swing, or the runner would be parked with the piece.
void MonkeyJump::LetGo() {
  // After a finished swing WhenDisabled calls this again, and the flag makes that second call do
  // nothing.
  if (!isHolding) return;
  isHolding = false;
  isReady = false;
  CameraTarget::height = CameraTarget::kUsualHeight;
  SetTimeScale(1);
  // Camera and time are global, so they are restored above even when the player is gone.
  if (!PlayerControl::self) return;
  Runner().SetParent({});
  // Scale and heading are set after leaving the hand, which could have altered both.
  Runner().SetLocalScale(Vector3::kOne);
  Runner().SetEuler(eulerAnger);
  PlayerControl::self->isMonkeyJumpTempFlag = false;
}

}  // namespace tamber
