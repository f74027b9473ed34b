/*
 * Drives the clips of the mole and the passability of the clamp trap. The mole chooses its clip
 * every frame from the runner's distance, while the trap polls the runner's invincibility on a
 * timer.
 */
#include "obstacles/creatures/traps.h"

#include "engine/scene/registry.h"
#include "gameflow/master.h"
#include "obstacles/clip_helpers.h"
#include "obstacles/runner_queries.h"
#include "player/model/animation_extensions.h"

namespace tamber {

using AnimationExtensions::FindState;
using engine::Fields;

ENGINE_COMPONENT(DishuControl)

void DishuControl::Describe(Fields<DishuControl>& fields) {
  fields.Add("activeDis", &DishuControl::activeDis);
  fields.Add("ani", &DishuControl::ani);
  fields.Add("ani1", &DishuControl::ani1);
  fields.Add("ani2", &DishuControl::ani2);
}

void DishuControl::WhenEnabled() {
  ObstacleTrigger::WhenEnabled();
  PlayIfPresent(ani, ani1);
}

void DishuControl::Step() {
  ObstacleTrigger::Step();
  // The base step still runs in these two states; only the choice of clip is held.
  if (Master::gameState == GameState::Die || Master::gameState == GameState::Pause) return;
  // A mole without the clip ani2 keeps waiting in ani1 even when the runner is within reach.
  const bool popsUp = IsRunnerWithin(Object().Position(), GrowingReach(activeDis)) && FindState(ani, ani2);
  PlayIfPresent(ani, popsUp ? ani2 : ani1);
}

ENGINE_COMPONENT(JiaziControl)

void JiaziControl::Describe(Fields<JiaziControl>& fields) { fields.Add("ani", &JiaziControl::ani); }

void JiaziControl::WhenEnabled() {
  constexpr float kCheckSeconds = 0.5f;
  PlayIfPresent(ani, "Idle");
  // A change of invincibility can take up to half a second to show. WhenDisabled cancels the
  // timer; otherwise each switch-on would add another.
  CallRepeating(kCheckSeconds, kCheckSeconds, [this] { SetPassable(Object(), IsRunnerInvincible()); });
}

}  // namespace tamber
