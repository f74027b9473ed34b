/*
 * Switches the runner into and out of swimming and looks after the effects copied under him. The
 * swim and jump effects are created hidden and shown when wanted, and all but the exit effect are
 * discarded when swimming ends.
 */
#include "engine/render/particles.h"
#include "player/attachments.h"
#include "player/model/model_control.h"
#include "player/player_control.h"
#include "player/run_context.h"

namespace tamber {

using engine::Particles;

void PlayerControl::StartSwimRoadMode() {
  isSwimming = isSwimStart = isGrounded = true;
  isJump = isSlide = false;
  // ChangeSwimName also tells which of the two swim effects to copy. They are made in every mode,
  // while the start clip and its effect belong to the normal run.
  CreateSwimEffect(Model().ChangeSwimName());
  if (!InMode(GameMode::NormalRun)) return;
  Model().playSwimStart();
  CreateSwimStartEffect();
}

void PlayerControl::ExitSwimRoadMode() {
  // Left set, isSwimStart would hold the lane clips back for the rest of the run.
  isSwimming = isSwimStart = isJump = isSlide = false;
  isSwimExit = isGrounded = true;
  Model().playSwimExit();
  DestroySwimEffect();

  // Made on the first exit and kept, so later exits only replay its particles. If the copy fails,
  // the next exit tries again.
  if (!swimExitEffect) {
    swimExitEffect = CopyUnder(tr, swimExitEffectPrefab, "swimExitEffectPrefab");
    if (!swimExitEffect) return;
    if (swimJumpEffectPrefab) {
      // Takes the place of the jump effect's prefab, so both appear at the same spot on the
      // runner.
      swimExitEffect->SetLocalPosition(swimJumpEffectPrefab->LocalPosition());
      swimExitEffect->SetLocalRotation(swimJumpEffectPrefab->LocalRotation());
    }
    swimExitEffect->SetActive(true);
    swimExitParticles = swimExitEffect->FindAllInChildren<Particles>();
  }
  PlayParticles(swimExitParticles);
}

void PlayerControl::CreateSwimEffect(int swimKind) {
  // Removes the former copies first, so that entering twice does not leave two sets.
  DestroySwimEffect();
  swimEffect = swimKind != 0 ? CopyUnder(tr, swimEffect2Prefab, "swimEffect2Prefab")
                             : CopyUnder(tr, swimEffectPrefab, "swimEffectPrefab");
  swimJumpEffect = CopyUnder(tr, swimJumpEffectPrefab, "swimJumpEffectPrefab");
  Show(swimEffect, false);
  Show(swimJumpEffect, false);
}

void PlayerControl::CreateSwimStartEffect() {
  swimStartEffect = CopyUnder(tr, swimStartEffectPrefab, "swimStartEffectPrefab");
  Show(swimStartEffect, true);
}

void PlayerControl::DestroySwimEffect() {
  Discard(swimEffect);
  Discard(swimJumpEffect);
  Discard(swimStartEffect);
  // The list belongs to the discarded effect. PlaySwimJumpEffect fills it again only when it is
  // empty.
  swimJumpParticles.clear();
}

void PlayerControl::SetSwimEffectActive(bool active) {
  if (isSwimming) Show(swimEffect, active);
}

void PlayerControl::PlaySwimJumpEffect() {
  if (!isSwimming || !swimJumpEffect) return;
  swimJumpEffect->SetActive(true);
  if (swimJumpParticles.empty()) swimJumpParticles = swimJumpEffect->FindAllInChildren<Particles>();
  PlayParticles(swimJumpParticles);
}

void PlayerControl::PlayParticles(const std::vector<engine::Ref<Particles>>& systems) {
  for (const engine::Ref<Particles>& system : systems) {
    // The lists already include the systems of child objects, so each restarts itself alone.
    if (system) system->Restart(Particles::Reach::Self);
  }
}

}  // namespace tamber
