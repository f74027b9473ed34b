/*
 * Shows the pause panel with the run's score, coins and distance, and leads from there back into
 * the run or out to the menu. Show() opens the panel and refreshes its figures, and the button
 * messages bound in Describe() choose the way out. A versus match asks for confirmation before it
 * is given up, while other runs leave at once.
 */
#include "gameflow/hud/pause_ui.h"

#include <fmt/format.h>

#include "engine/scene/registry.h"
#include "gameflow/flow_steps.h"
#include "gameflow/hud/game_ui.h"
#include "gameflow/tamber_game_inf.h"
#include "gameflow/tamber_ui_inf.h"
#include "platform/sdk_manager.h"
#include "ui/game_helper.h"
#include "ui/music_manager.h"
#include "ui/ui_panel_names.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(PauseUI)

void PauseUI::Describe(Fields<PauseUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textScore", &PauseUI::textScore);
  fields.Add("textGetCoin", &PauseUI::textGetCoin);
  fields.Add("textDistance", &PauseUI::textDistance);
  fields.Add("objPKTipsPanel", &PauseUI::objPKTipsPanel);
  fields.Message("OnClickResume", &PauseUI::OnClickResume);
  fields.Message("OnClickBackMenu", &PauseUI::OnClickBackMenu);
  fields.Message("OnClickPKTipsSureBtn", &PauseUI::OnClickPKTipsSureBtn);
  fields.Message("OnClickPKTipsCancelBtn", &PauseUI::OnClickPKTipsCancelBtn);
  // Closing counts as resuming, since hiding the panel alone would not call ResumeGame().
  fields.Message("OnClose", &PauseUI::OnClickResume);
}

void PauseUI::Show() {
  GameHelper::ShowPanelCustom<PauseUI>(UIPanelNames::PAUSEUI, GameHelper::Above(500))->Refresh();
}

void PauseUI::WhenEnabled() {
  // On a TV the remote must reach the way back to the menu, not only resume with the back key.
  IptvPanel::WhenEnabled();
  SDKManager::Adapter().OnGamePause();
}

void PauseUI::Refresh() {
  TamberUIInf& run = *RunInf();
  // Rounded down, so 1234.9 reads 1234.
  textScore->text = std::to_string(FloorToInt(run.GetGameScore()));
  textGetCoin->text = std::to_string(run.GetPlayCoin());
  textDistance->text = fmt::format("{}米", FloorToInt(run.GetGameDistance()));
  // The confirming button hides the whole panel without closing this question, so it is closed
  // here for the next pause.
  objPKTipsPanel->SetActive(false);
}

void PauseUI::OnClickResume() {
  OnHide();
  GameInf()->ResumeGame();
}

void PauseUI::OnClickBackMenu() {
  if (GameUI::is_Guide()) GameInf()->GuideUIHide();
  if (InVersus()) {
    MusicManager::PlayButtonClick();
    // Nothing has been left yet: the panel stays up until one of the two answer buttons is
    // pressed.
    return objPKTipsPanel->SetActive(true);
  }
  OnHide();
  LeaveRunForMenu();
}

void PauseUI::OnClickPKTipsSureBtn() {
  // Giving up a versus match also gives up its sign-up, which is cleared before the run is left.
  ClearVersusSignUp();
  OnHide();
  LeaveRunForMenu();
}

void PauseUI::OnClickPKTipsCancelBtn() {
  MusicManager::PlayButtonClick();
  objPKTipsPanel->SetActive(false);
}

// Plays the click itself. The paths that keep the panel open do not come through here and play
// their own.
void PauseUI::OnHide() {
  MusicManager::PlayButtonClick();
  GameHelper::HidePanelCustom(UIPanelNames::PAUSEUI, false);
}

}  // namespace tamber
