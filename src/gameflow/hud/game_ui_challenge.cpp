#include "gameflow/hud/game_ui.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"

namespace tamber {

using namespace engine;

void GameUI::InitChallegeGroup() { objChallengeGroup->SetActive(false); }
void GameUI::StepChallenge() {}

}  // namespace tamber
