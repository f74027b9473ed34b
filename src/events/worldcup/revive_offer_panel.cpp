#include "events/worldcup/revive_offer_panel.h"

#include <fmt/core.h>

#include "engine/core/fields.h"
#include "gameflow/data_controller.h"
#include "gameflow/flow_steps.h"
#include "progression/panels/role_ui.h"
#include "shop/payment/pay_price_helper.h"
#include "ui/game_helper.h"

namespace tamber {

namespace {

constexpr float kLastSecond = 1;

void RestartMatch() {
  // A revive from the bracket destroys the role panel, which every match starts through.
  if (!RoleUI::instance) RoleUI::Show();
  RoleUI::instance->m_currentModel = GAME_TYPE::WorldCup;
  RoleUI::instance->OnClickStartGame();
}

}  // namespace

void PutAwayIfOpen(const char* panel, bool destroy) {
  if (GameHelper::GetPanelCustom(panel)) GameHelper::HidePanelCustom(panel, destroy);
}

void ReviveOfferPanel::Describe(engine::Fields<ReviveOfferPanel>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("durationTime", &ReviveOfferPanel::durationTime);
  fields.Add("countDownText", &ReviveOfferPanel::countDownText);
  fields.Add("revivePrice", &ReviveOfferPanel::revivePrice);
}

void ReviveOfferPanel::StartCountDown() {
  revivePrice->SetPrice(kRevivePayId, false);
  isPause = false;
  StopAllRoutines();
  Run(CountDown());
}

void ReviveOfferPanel::StopCountDown() {
  isPause = true;
  StopAllRoutines();
}

void ReviveOfferPanel::StoreTimeLeft() const { DataController::TimeCountDown.Set(std::trunc(durationTime)); }

engine::Routine ReviveOfferPanel::CountDown() {
  while (durationTime > kLastSecond) {
    while (isPause) co_await engine::NextFrame();
    durationTime = std::max(kLastSecond, durationTime - engine::DeltaTime());
    SetCountDownText();
    WhenCounted();
    co_await engine::NextFrame();
  }
  WhenTimeIsUp();
}

void ReviveOfferPanel::SetCountDownText() {
  countDownText->text = fmt::format("00:{}", engine::ToInt(durationTime));
}

void ReviveOfferPanel::BuyRevive(CallBack_Void closePanels) {
  GameHelper::dealPay(kRevivePayId, 1, -1, -1, PayReason::Buy, PayPosCustom::购买入场券劵提示框界面,
                      [offer = engine::Ref<ReviveOfferPanel>(this), closePanels] {
                        GameHelper::Tip("恭喜进入复活赛");
                        DataController::IsFailureTeam.Set(0);
                        // A payment answered after the player left the offer, perhaps for a run, gives
                        // the place back; the match waits for the bracket's start button. A run begun
                        // from the role panel can leave the bracket open beneath it.
                        if (!offer || !offer->Object().IsActiveInTree() || RunIsOnTheRoad()) return;
                        RestartMatch();
                        closePanels();
                      });
}

}  // namespace tamber
