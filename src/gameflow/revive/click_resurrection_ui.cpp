/*
 * Runs a short tapping contest that can bring the runner back after a death. Show resets the panel
 * through Refresh, fillBtn counts taps and fills the heart, and Step ends the contest in onSuccess
 * or onFailed. On the way the taps can lead to a paid offer, whose answer arrives through
 * PayCallBack. That answer carries the number of the death it belongs to, because it may come
 * after the panel has closed.
 */
#include "gameflow/revive/click_resurrection_ui.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/io/preferences.h"
#include "engine/scene/registry.h"
#include "gameflow/data_controller.h"
#include "gameflow/flow_steps.h"
#include "gameflow/revive/death.h"
#include "gameflow/tamber_game_inf.h"
#include "online/logs/log_sender.h"
#include "online/pay_reason.h"
#include "progression/inventory/item_id.h"
#include "progression/inventory/item_manager.h"
#include "progression/pay_data.h"
#include "progression/roles/role_manager.h"
#include "shop/gifts/gift_manager.h"
#include "shop/payment/payment_manager.h"
#include "ui/game_helper.h"
#include "ui/purchase/pay_pos_custom.h"
#include "ui/ui_panel_names.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(ClickResurrectionUI)

namespace {

constexpr float kWarningSeconds = 3;

// Pads to two digits, so 5 gives 00:05. The minutes are fixed, so it suits times below 60 seconds.
std::string ClockText(int seconds) { return fmt::format("00:{:02}", seconds); }

}  // namespace

void ClickResurrectionUI::Describe(Fields<ClickResurrectionUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("limitTime", &ClickResurrectionUI::limitTime);
  fields.Add("timerlabel", &ClickResurrectionUI::timerlabel);
  fields.Add("RoleTypeLabel", &ClickResurrectionUI::RoleTypeLabel);
  fields.Add("fillamountPercent", &ClickResurrectionUI::fillamountPercent);
  fields.Add("fillcontent", &ClickResurrectionUI::fillcontent);
  fields.Add("warningMask", &ClickResurrectionUI::warningMask);
  fields.Add("fillContent_Front", &ClickResurrectionUI::fillContent_Front);
  fields.Add("heart_TW_Scale", &ClickResurrectionUI::heart_TW_Scale);
  fields.Add("m_DribbletGiftLab", &ClickResurrectionUI::m_DribbletGiftLab);
  fields.Add("m_DribbletGiftBuyLab", &ClickResurrectionUI::m_DribbletGiftBuyLab);
  fields.Message("fillBtn", &ClickResurrectionUI::fillBtn);
  // The key has a capital O while the method is onClose, which counts as a failed attempt.
  fields.Message("OnClose", &ClickResurrectionUI::onClose);
}

void ClickResurrectionUI::Show() {
  GameHelper::ShowPanelCustom<ClickResurrectionUI>(UIPanelNames::CLICKRESURRECTIONUI, 0)->Refresh();
}

// Puts taps, clock, heart and offer back to their start for a new attempt, and counts that attempt
// in the DataController.
void ClickResurrectionUI::Refresh() {
  DataController& hub = *DataController::instance;
  ShowOffer(false);
  m_ShowDeadGiftBoxClickCount = hub.ShowDeadGiftBoxClickTimes();
  ++hub.newReeurrectionTimes;
  hub.isNewResurrectionFailed = false;
  heart_TW_Scale->SetSeconds(1);
  timerlabel->text = ClockText(ToInt(limitTime));
  warningMask->Object().SetActive(false);
  fillContent_Front->fill = 0;
  ClickCount = 0;
  timer = 0;
  // Replaces the default of 30, so the number of taps needed comes from the DataController at each
  // showing.
  limitClickTimes = float(hub.ClickLimitCounts());
  isStartTiming = true;
  RoleTypeLabel->text = ItemManager::instance->GetItem(RoleManager::instance->cur_RoleId())->name;
}

void ClickResurrectionUI::ShowOffer(bool show) {
  m_DribbletGiftLab->SetActive(show);
  m_DribbletGiftBuyLab->SetActive(show);
}

void ClickResurrectionUI::fillBtn() {
  LogClick("点击死亡复活界面", "点击按钮");
  // The heart fills by a half, then three tenths, then a fifth, over the three thirds of the taps.
  const int third = ToInt(limitClickTimes / 3);
  // With 30 taps each third is 10: the first ten add 0.05 each, the next ten 0.03 and the last ten
  // 0.02, which makes 1.
  const float share = ClickCount < third ? 0.5f : ClickCount < 2 * third ? 0.3f : 0.2f;
  // The lower bound of 1 keeps the divisor above zero. When the taps do not divide by three the
  // heart may end short of full: 20 taps reach about 0.96. Success depends on ClickCount, not on
  // the fill.
  fillContent_Front->fill = Clamp01(fillContent_Front->fill + share / (std::max(limitClickTimes, 1.f) / 3));
  // Both tests use the count before this tap. With a setting of 8, the eighth tap shows the offer
  // and the ninth calls BuyOffer. Both still count towards the revive.
  if (ClickCount + 1 == m_ShowDeadGiftBoxClickCount) ShowOffer(true);
  if (ClickCount == m_ShowDeadGiftBoxClickCount) BuyOffer();
  ++ClickCount;
}

void ClickResurrectionUI::BuyOffer() {
  ShowOffer(false);
  LogClick("死亡点击界面", "购买特惠按钮");
  LogSender::SaveIntentPayInfo(PayReason::Buy, ItemID::Resurrect, -1, -1, PayPosCustom::死亡点击界面, "");
  // The death's number is taken when the payment starts. The callback is static and touches no
  // panel member, so it may run after the panel is gone.
  PaymentManager::instance->StartPayment(
      kOfferCharge, -1, [death = Death::Current()](bool success, int, int) { PayCallBack(success, death); });
}

void ClickResurrectionUI::Step() {
  if (!isStartTiming) return;
  timer += DeltaTime();
  ShowCountdown();
  // Tested before the time limit, so a last tap still wins in the frame in which time runs out.
  if (float(ClickCount) >= limitClickTimes) return onSuccess(Death::Current());
  if (timer >= limitTime) onFailed();
}

void ClickResurrectionUI::ShowCountdown() {
  const float remaining = std::max(limitTime - timer, 0.f);
  // Adding 1 before rounding down makes the clock name the second in progress: 4.98 left shows
  // 00:05 and 0.4 left shows 00:01.
  timerlabel->text = ClockText(FloorToInt(remaining + 1));
  fillcontent->SetValue(remaining / limitTime);
  fillamountPercent->text = fmt::format("{}%", ToInt(remaining / limitTime * 100));
  changeCurveTimeBetween -= DeltaTime();
  if (changeCurveTimeBetween <= 0) {
    // The heartbeat shortens with the time left, adjusted about once a second: 2 of 5 seconds left
    // gives 0.4. The floor of kStepSeconds keeps the duration from reaching zero.
    heart_TW_Scale->SetSeconds(std::max(remaining / limitTime, kStepSeconds));
    changeCurveTimeBetween = 1;
  }
  warningMask->Object().SetActive(remaining < kWarningSeconds);
  // The absolute sine keeps the opacity between 0 and 1, so the mask pulses about once a second
  // while it is visible.
  warningMask->color = Color::kWhite.WithAlpha(std::abs(std::sin(3 * remaining)));
}

void ClickResurrectionUI::PayCallBack(bool success, int death) {
  // A failed payment changes nothing, and the countdown stays in charge.
  if (success) onSuccess(death);
}

void ClickResurrectionUI::onSuccess(int death) {
  // The gift was paid for, however late the answer comes.
  Death::Revive(death);
  GiftManager::Gift(ItemIDCustom::LimitGift).dealSuccess(DealReason::Unlock, 1);
}

void ClickResurrectionUI::onFailed() {
  // Stops Step first, so the failure is handled once. The death is not settled here, so a late
  // payment can still revive while it stays undecided.
  isStartTiming = false;
  GameHelper::Tip("复活失败");
  DataController::instance->isNewResurrectionFailed = true;
  GameHelper::HidePanelCustom(UIPanelNames::CLICKRESURRECTIONUI, false);
  const bool championshipTimeIsUp = Prefs().Int("isShowFuckCount") == 1;
  GameInf()->ShowDieUI(championshipTimeIsUp);
}

}  // namespace tamber
