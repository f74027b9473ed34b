/*
 * Ends a match with either a reward or a timed revive offer. A win pays the stage's coins and
 * diamonds and then has the bracket promote the team. A loss marks the cup as failed and starts
 * the countdown; closing the offer stores the time left and returns to the bracket, which reads it
 * to carry on. A second panel shows the same kind of offer on its own and leads back to the main
 * menu.
 */
#include "events/worldcup/world_cup_result_ui.h"

#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "events/worldcup/world_cup_ui.h"
#include "gameflow/data_controller.h"
#include "gameflow/flow_steps.h"
#include "gameflow/menu/main_ui.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/role_ui.h"
#include "ui/game_helper.h"

namespace tamber {

ENGINE_COMPONENT(WorldCupResultUI)
ENGINE_COMPONENT(ResurrectionWorldCupUI)

namespace {

constexpr int kDepth = 1500;
constexpr float kOfferSeconds = 30;

// Shared by both panels, so their revive buttons are logged under the same page and button.
void LogRevivePress() { LogClick("购买抽奖劵提示框界面", "购买按钮"); }

// For "500_0" the coin line shows 500 and the coins are added, while the diamond line is hidden
// and nothing is added. Text that is no number counts as 0.
void Pay(int itemId, const std::string& amount, engine::SceneObject& line, engine::Label& text) {
  const int count = engine::ParseInt(amount).value_or(0);
  line.SetActive(count != 0);
  text.text = amount;
  if (count != 0) ItemManager::instance->AddItem(itemId, count);
}

}  // namespace

void WorldCupResultUI::Describe(engine::Fields<WorldCupResultUI>& fields) {
  fields.Extends<ReviveOfferPanel>();
  fields.Add("m_award", &WorldCupResultUI::m_award);
  fields.Add("m_Coin", &WorldCupResultUI::m_Coin);
  fields.Add("m_Diamond", &WorldCupResultUI::m_Diamond);
  fields.Add("objWinUI", &WorldCupResultUI::objWinUI);
  fields.Add("objLoseUI", &WorldCupResultUI::objLoseUI);
  fields.Add("objResurrect", &WorldCupResultUI::objResurrect);
  fields.Add("objBackMenu", &WorldCupResultUI::objBackMenu);
  fields.Add("objCoin", &WorldCupResultUI::objCoin);
  fields.Add("objDiamond", &WorldCupResultUI::objDiamond);
  fields.Add("stageHonours", &WorldCupResultUI::stageHonours);
  fields.Message("OnClickBackMenu", &WorldCupResultUI::OnClickBackMenu);
  fields.Message("OnClickResrrection", &WorldCupResultUI::OnClickResrrection);
  fields.Message("CloseResBtn", &WorldCupResultUI::CloseResBtn);
  fields.Message("OnClose", &WorldCupResultUI::OnClose);
}

void WorldCupResultUI::Show() { GameHelper::ShowPanelCustom(UIPanelNames::WORLDCUPRESULTUI, kDepth); }

void WorldCupResultUI::WinResultUI() {
  objWinUI->SetActive(true);
  objLoseUI->SetActive(false);
  // Read before WinTheGame() raises it: the honours and the award belong to the stage just won.
  const int stage = DataController::WorldCupPromotionLevel();
  for (int i = 0; i < std::ssize(stageHonours); ++i) stageHonours[i]->SetActive(i == stage);
  // Champion has the value 3, which is also the number of stages that pay. A list of another
  // length pays nothing.
  if (m_award.size() == WorldCupStage::Champion) SetAward(engine::Split(m_award.at(stage), '_'));
  // The bracket must exist here, as it draws the next round from its own labels.
  WorldCupUI::instance->WinTheGame();
}

void WorldCupResultUI::SetAward(const std::vector<std::string>& parts) {
  Pay(ItemID::Coin, parts.at(0), *objCoin, *m_Coin);
  Pay(ItemID::Diamond, parts.at(1), *objDiamond, *m_Diamond);
}

void WorldCupResultUI::LoseResultUI() {
  DataController::IsFailureTeam.Set(1);
  durationTime = kOfferSeconds;
  // Stored before the countdown starts, so the saved time begins at the full offer.
  StoreTimeLeft();
  objWinUI->SetActive(false);
  objLoseUI->SetActive(true);
  objResurrect->SetActive(true);
  StartCountDown();
}

void WorldCupResultUI::WhenTimeIsUp() {
  // The cup is restarted first, so that the bracket is redrawn from the new state before
  // CloseResBtn() brings it forward.
  WorldCupUI::ReStartWorldCup();
  if (WorldCupUI::instance) WorldCupUI::instance->RefreshPage();
  CloseResBtn();
}

void WorldCupResultUI::CloseResBtn() {
  StopCountDown();
  // WorldCupUI::Show() below refreshes the bracket, which reads the stored time to choose between
  // resuming the offer and giving up. The time must be saved before that.
  StoreTimeLeft();
  objResurrect->SetActive(false);
  RoleUI::Show();
  // The bracket stays open beneath the result, and comes back over the role panel.
  WorldCupUI::Show();
  GameHelper::HidePanelCustom(UIPanelNames::WORLDCUPRESULTUI, false);
}

void WorldCupResultUI::OnClickBackMenu() {
  RoleUI::Show();
  // The trophy has closed the bracket already.
  PutAwayIfOpen(UIPanelNames::WORLDCUPUI, false);
  GameHelper::HidePanelCustom(UIPanelNames::WORLDCUPRESULTUI, false);
  LogClick("世界杯结算界面", "胜利返回按钮");
}

// The half of the panel on display decides: closing a loss keeps the offer, closing a win goes
// back to the role panel.
void WorldCupResultUI::OnClose() { objLoseUI->IsActiveSelf() ? CloseResBtn() : OnClickBackMenu(); }

void WorldCupResultUI::OnClickResrrection() {
  StopCountDown();
  StoreTimeLeft();
  LogRevivePress();
  // The callback captures nothing, so it does not depend on this panel still existing when it
  // runs.
  BuyRevive([] {
    GameHelper::HidePanelCustom(UIPanelNames::WORLDCUPRESULTUI, true);
    PutAwayIfOpen(UIPanelNames::WORLDCUPUI, true);
  });
}

void ResurrectionWorldCupUI::Describe(engine::Fields<ResurrectionWorldCupUI>& fields) {
  fields.Extends<ReviveOfferPanel>();
  fields.Message("BuyResurrectionTicket", &ResurrectionWorldCupUI::BuyResurrectionTicket);
  fields.Message("OnCloseClick", &ResurrectionWorldCupUI::OnCloseClick);
  fields.Message("OnClose", &ResurrectionWorldCupUI::OnCloseClick);
}

void ResurrectionWorldCupUI::Show() {
  GameHelper::ShowPanelCustom<ResurrectionWorldCupUI>(UIPanelNames::RESURRECTIONWORLDCUPUI, kDepth)
      ->StartCountDown();
}

void ResurrectionWorldCupUI::BuyResurrectionTicket() {
  StopCountDown();
  LogRevivePress();
  BuyRevive([] { GameHelper::HidePanelCustom(UIPanelNames::RESURRECTIONWORLDCUPUI, true); });
}

// Also reached when the time runs out, so closing the panel and letting the offer lapse both give
// up the cup.
void ResurrectionWorldCupUI::OnCloseClick() {
  WorldCupUI::ReStartWorldCup();
  MainUI::Show(true);
  GameHelper::HidePanelCustom(UIPanelNames::RESURRECTIONWORLDCUPUI, true);
}

}  // namespace tamber
