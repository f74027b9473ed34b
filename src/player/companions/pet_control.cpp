/*
 * Plays the clips of a pet on foot, which runs by default and idles at times. Step lets upTime
 * grow and chooses by it, while canPlayRun tells whether Run is asked for again in each frame.
 */
#include "player/companions/pet_control.h"

#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "gameflow/master.h"
#include "player/model/animation_extensions.h"

namespace tamber {

namespace clips = AnimationExtensions;

ENGINE_COMPONENT(PetControl)

void PetControl::WhenCreated() { ani = Object().Find<engine::ClipPlayer>(); }

void PetControl::Jump() {
  if (clips::FindState(ani, "Jump")) clips::PlayByName(ani, "Jump");
}

engine::Routine PetControl::PlayJump() {
  const engine::ClipState* jump = clips::PlayByName(ani, "Jump");
  co_await engine::Seconds(jump ? jump->Length() : 0);
}

void PetControl::Step() {
  constexpr float kRunSeconds = 5;
  if (Master::gameState == GameState::Die) Object().SetActive(false);
  upTime += engine::DeltaTime();
  if (canPlayRun) clips::PlayByName(ani, "Run");
  if (upTime <= kRunSeconds) return;

  const engine::ClipState* idle = clips::FindState(ani, "Idle");
  if (upTime > kRunSeconds + (idle ? idle->Length() : 0)) {
    upTime = 0;
    canPlayRun = true;
    clips::CrossFadeByName(ani, "Run");
  } else if (engine::Random().Int(0, 100) >= 51) {
    canPlayRun = false;
    clips::PlayByName(ani, "Idle");
  } else if (canPlayRun) {
    // A draw below 51 while running puts the break off by another five seconds; once Idle has
    // begun, such a draw changes nothing.
    upTime = 0;
  }
}

}  // namespace tamber
