/*
 * Plays the flight, turn and fall clips of the craft. Step repeats the flight clip for as long as
 * canPlayFly allows it; a turn or a fall clears that flag first, so that its own clip is not
 * overridden.
 */
#include "obstacles/flyer_control.h"

#include "engine/animation/clip_player.h"
#include "engine/scene/registry.h"
#include "obstacles/clip_helpers.h"
#include "player/model/animation_extensions.h"

namespace tamber {

using AnimationExtensions::CrossFadeByName;
using AnimationExtensions::FindState;
using AnimationExtensions::PlayByName;
using engine::ClipPlayer;
using engine::ClipState;
using engine::Fields;
using engine::Routine;
using engine::Seconds;

ENGINE_COMPONENT(FlyerControl)

void FlyerControl::Describe(Fields<FlyerControl>& fields) {
  fields.Add("isFallOff", &FlyerControl::isFallOff);
  fields.Message("TurnLeft", &FlyerControl::TurnLeft);
  fields.Message("TurnRight", &FlyerControl::TurnRight);
}

void FlyerControl::WhenCreated() { ani = Object().FindInChildren<ClipPlayer>(); }

void FlyerControl::Step() {
  if (canPlayFly) PlayByName(ani, "Fly");
}

void FlyerControl::Turn(const std::string& clip) {
  if (!FindState(ani, clip)) return;
  // Only a turn to the same side starts again; one to the other side runs on to the end of its clip.
  StopRoutines(clip);
  Run(Bank(clip), clip);
}

// The name is taken by value because the routine outlives the caller's string across the wait.
Routine FlyerControl::Bank(std::string clip) {
  canPlayFly = false;
  CrossFadeByName(ani, clip);
  // Waits for the rest of the clip: 1.2 s long and now at 0.3 s leaves 0.9 s.
  co_await Seconds(ClipLength(ani, clip) - ani->State(clip).time);
  canPlayFly = true;
}

void FlyerControl::PlayFallOff() {
  // A turn still waiting would set canPlayFly again and let Step play over the fall.
  StopAllRoutines();
  canPlayFly = false;
  if (ClipState* fall = PlayByName(ani, "FallOff")) {
    fall->time = 0;
    fall->speed = 2;
  }
}

}  // namespace tamber
