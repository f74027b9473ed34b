/*
 * Spins a trophy and, when the runner touches it, plays the pickup effects, adds its score and
 * removes it.
 */
#include "events/worldcup/word_cup.h"

#include "engine/scene/registry.h"
#include "gameflow/tamber_game_inf.h"
#include "obstacles/runner_queries.h"
#include "player/player_control.h"
#include "ui/music_manager.h"

namespace tamber {

ENGINE_COMPONENT(WordCup)

void WordCup::Describe(engine::Fields<WordCup>& fields) {
  fields.Add("score", &WordCup::score);
  fields.Add("isRoll", &WordCup::isRoll);
}

void WordCup::Step() {
  constexpr engine::Vector3 kTurnPerFrame{0, 0, 3};
  // A fixed turn per call, not scaled by elapsed time.
  if (isRoll) Object().TurnAboutSelf(kTurnPerFrame);
}

void WordCup::WhenTriggered(engine::Collider& other) {
  if (!IsRunner(other)) return;
  PlayerControl::self->createAwardSpard();
  MusicManager::PlayCoin();
  if (GameInf()) GameInf()->PlayScoreAni();
  PlayerControl::self->AddScore(score);
  // Comes last, because score is still read from this component above.
  Object().Destroy();
}

}  // namespace tamber
