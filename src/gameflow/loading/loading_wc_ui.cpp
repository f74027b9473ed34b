/*
 * Shows the card that introduces a world-cup match and starts the match when the card's time is
 * up. Show() raises the panel and calls StartWorldCupGame(), which fills in the stage, award and
 * teams and then runs the countdown. One stage number selects the title, the award and the
 * pairing, so these three must stay in the same order.
 */
#include "gameflow/loading/loading_wc_ui.h"

#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "events/worldcup/world_cup_manager.h"
#include "events/worldcup/world_cup_ui.h"
#include "gameflow/data_controller.h"
#include "gameflow/flow_steps.h"
#include "progression/panels/role_ui.h"
#include "ui/game_helper.h"
#include "ui/music_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_panel_names.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(LoadingWCUI)

namespace {

// Indexed by the promotion level. Its length also bounds the stage check and sets how many awards
// m_award must hold.
constexpr const char* kStageNames[] = {"四分之一决赛", "半决赛", "总决赛"};
constexpr float kFanfareSeconds = 0.7f;

/// "us_them".
std::string PairingOf(int stage) {
  // Any stage other than 0 and 1 gets the final's pairing; the caller has already limited it to 0,
  // 1 or 2.
  if (stage == 0) return DataController::PlayerList();
  return stage == 1 ? DataController::SemiPlayerList() : DataController::FinalPlayerList();
}

}  // namespace

void LoadingWCUI::Describe(Fields<LoadingWCUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("durationTime", &LoadingWCUI::durationTime);
  fields.Add("m_award", &LoadingWCUI::m_award);
  fields.Add("hardLevel", &LoadingWCUI::hardLevel);
  fields.Add("m_Coin", &LoadingWCUI::m_Coin);
  fields.Add("m_Diamond", &LoadingWCUI::m_Diamond);
  fields.Add("txtPlayer1", &LoadingWCUI::txtPlayer1);
  fields.Add("txtPlayer2", &LoadingWCUI::txtPlayer2);
  fields.Add("imgPlayer2", &LoadingWCUI::imgPlayer2);
  fields.Add("objCoin", &LoadingWCUI::objCoin);
  fields.Add("objDiamond", &LoadingWCUI::objDiamond);
}

void LoadingWCUI::Show() {
  UIManager::instance->ShowPanel(UIPanelNames::LOADINGWCUI, 1500)->Find<LoadingWCUI>()->StartWorldCupGame();
}

// Needs at least two entries, as at() throws otherwise. An award of "30_0" shows 30 coins and
// hides the diamonds.
void LoadingWCUI::SetAward(const std::vector<std::string>& award) {
  objCoin->SetActive(award.at(0) != "0");
  m_Coin->text = award.at(0);
  objDiamond->SetActive(award.at(1) != "0");
  m_Diamond->text = award.at(1);
}

void LoadingWCUI::StartWorldCupGame() {
  DataController::IsOnWorldCupGame.Set(1);
  MusicManager::LastingDrumMusic();
  const int stage = DataController::WorldCupPromotionLevel();
  if (stage >= 0 && stage < std::ssize(kStageNames)) {
    // Without exactly one award per stage, the award part of the card is left as it is.
    if (m_award.size() == std::size(kStageNames)) SetAward(m_awardRound = Split(m_award[stage], '_'));
    hardLevel->text = kStageNames[stage];
    playerName = WorldCupUI::GetStringName(PairingOf(stage));
  }
  // Both names are needed, since the second also selects the crest; a shorter list leaves the
  // card's names alone.
  if (playerName.size() >= 2) {
    txtPlayer1->text = playerName[0];
    txtPlayer2->text = playerName[1];
    imgPlayer2->SetSprite(WorldCupManager::instance->CrestOf(playerName[1]));
  }
  // Ends a countdown from an earlier showing, which would otherwise start the match a second time.
  StopAllRoutines();
  Run(ShowLoadingWCUI());
}

Routine LoadingWCUI::ShowLoadingWCUI() {
  // The fanfare is part of the total, not added to it: 3.5 seconds means 2.8 of quiet card and 0.7
  // with the sound. A duration below 0.7 would make this wait negative.
  co_await Seconds(durationTime - kFanfareSeconds);
  MusicManager::PKLoadingMusic();
  co_await Seconds(kFanfareSeconds);
  UIManager::instance->HidePanel(UIPanelNames::LOADINGWCUI, true);
  GameHelper::HidePanelCustom(UIPanelNames::WORLDCUPUI, true);
  LogClick("世界杯界面", "参加球赛按钮");
  // Uses the role panel's own start handler, so the match begins the same way as after a press
  // there.
  RoleUI::instance->OnClickStartGame();
}

}  // namespace tamber
