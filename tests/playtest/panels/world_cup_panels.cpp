/*
 * Shows the World Cup panels at chosen points of a cup. Each bracket is reached by starting a new
 * cup and winning matches through the panel itself, so the saved progress and the picture agree.
 * The result and revive cases build on such a bracket and then open their own state over it.
 */
#include "events/worldcup/white_screen_ui.h"
#include "events/worldcup/world_cup_result_ui.h"
#include "events/worldcup/world_cup_ui.h"
#include "gameflow/data_controller.h"
#include "playtest/panels/panel_cases.h"

namespace tamber {
namespace {

/// The bracket of a new cup after that many wins.
void ShowBracket(int wins) {
  // A new cup comes first, so wins left by an earlier case do not add to these.
  WorldCupManager::StartNewCup();
  DataController::IsOnWorldCupGame.Set(1);
  WorldCupUI::Show();
  WorldCupUI::instance->RefreshPage();
  // A WorldCupStage is passed here as a number of wins, so a stage's value must equal the matches
  // won before it.
  for (int win = 0; win < wins; ++win) WorldCupUI::instance->WinTheGame();
}

// The bracket is brought to the stage before the result opens.
void ShowResult(int stage, bool won) {
  ShowBracket(stage);
  WorldCupResultUI::Show();
  if (won) {
    WorldCupResultUI::instance->WinResultUI();
  } else {
    WorldCupResultUI::instance->LoseResultUI();
  }
}

void ShowReviveOffer(Playtest&) {
  ShowBracket(WorldCupStage::SemiFinal);
  DataController::IsFailureTeam.Set(1);
  DataController::TimeCountDown.Set(25);
  // Shown a second time because the failure flag and the countdown were set after the bracket had
  // opened.
  WorldCupUI::Show();
}

const PanelCases kCases{
    {"WorldCupUI", [](Playtest&) { ShowBracket(WorldCupStage::QuarterFinal); }},
    {"WorldCupUI.final", [](Playtest&) { ShowBracket(WorldCupStage::Final); }},
    {"WorldCupUI.revive", ShowReviveOffer},
    {"WorldCupResultUI", [](Playtest&) { ShowResult(WorldCupStage::QuarterFinal, true); }},
    {"WorldCupResultUI.champion", [](Playtest&) { ShowResult(WorldCupStage::Final, true); }},
    {"WorldCupResultUI.lost", [](Playtest&) { ShowResult(WorldCupStage::SemiFinal, false); }},
    {"ResurrectionWorldCupUI", [](Playtest&) { ResurrectionWorldCupUI::Show(); }},
    {.name = "WhiteScreenUI", .open = [](Playtest&) { WhiteScreenUI::Show({}); }, .stays = true},
};

}  // namespace
}  // namespace tamber
