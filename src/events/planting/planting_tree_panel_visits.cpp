/*
 * Lets the player leave for the neighbours' trees and makes the next visit wait. OnClickVisiting
 * stores the visit count and time, from which CheckCoolDown later works out what is left and
 * either calls AllowVisits or starts CountDown. Paying through OnClickVisitNow ends the wait
 * early, and canVisit is the gate they share.
 */
#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/io/text.h"
#include "events/planting/home_visits.h"
#include "events/planting/planting_tree_panel.h"
#include "gameflow/common_define.h"
#include "gameflow/flow_steps.h"
#include "progression/inventory/item_manager.h"
#include "shop/payment/payment_manager.h"
#include "ui/dialog_ui.h"
#include "ui/game_helper.h"
#include "ui/widgets/time_manager.h"

namespace tamber {

namespace {

constexpr std::string_view kNoCoolDown = "0";
constexpr int kSecondsAPriceStep = 300;
constexpr int kMinutesAndSeconds = 3;
/// By then the clouds have closed over the panel.
constexpr float kCoveredSeconds = 1;

}  // namespace

// With waits of 60, 300 and 600 seconds, the second visit takes index 1 and the fifth stays at
// index 2. Rejecting counts below 1 keeps the index from wrapping, and the list needs at least one
// entry. An older countdown stops first, or two would write the same label.
void PlantingTreePanel::CheckCoolDown() {
  countdown.Stop();
  const int visits = CommonDefine::VisitFriendTime();
  const std::string last = CommonDefine::LastVisitFriendTime();
  if (last == kNoCoolDown || !engine::ParseLong(last) || visits <= 0) return AllowVisits();
  const double elapsed =
      (engine::DateTime::Now() - TimeManager::ConvertDateTimeFromBinaryString(last)).TotalSeconds();
  const float coolDown = coolDownTime.at(std::min(size_t(visits), coolDownTime.size()) - 1);
  if (elapsed >= coolDown) return AllowVisits();
  canVisit = false;
  textCountDown->Object().SetActive(true);
  visitNowButton->SetActive(true);
  countdown = Run(CountDown(std::trunc(coolDown) - std::trunc(elapsed)));
}

void PlantingTreePanel::AllowVisits() {
  canVisit = true;
  textCountDown->text.clear();
  textCountDown->Object().SetActive(false);
  visitNowButton->SetActive(false);
}

engine::Routine PlantingTreePanel::CountDown(double seconds) {
  for (; seconds > 0.1; seconds -= engine::DeltaTime()) {
    textCountDown->text = TimeManager::ConvertToString(engine::ToInt(seconds), kMinutesAndSeconds);
    co_await engine::NextFrame();
  }
  AllowVisits();
}

void PlantingTreePanel::OnClickVisiting() {
  LogClick("植树界面", "拜访按钮");
  if (isOperating) return GameHelper::Tip("当前正在操作");
  if (!isTestVisit) {
    if (!canVisit) return GameHelper::Tip("现在不可以拜访好友哟");
    CommonDefine::VisitFriendTime.Add(1);
    CommonDefine::LastVisitFriendTime.Set(TimeManager::ConvertDateTimeToString(engine::DateTime::Now()));
  }
  PlantingLoadingPanel::Show(/*isBack=*/false);
  CallLater(kCoveredSeconds, [] { GameHelper::HidePanelCustom(UIPanelNames::PLANTINGTREEPANEL, false); });
}

// The price follows the text, which shows no hours.
void PlantingTreePanel::OnClickVisitNow() {
  if (canVisit) return;
  // With 12:30 left, 750 / 300 gives 2 full steps, plus 1 makes 3, so the price is 15 at 5
  // diamonds a step.
  const int cost =
      (TimeManager::ConvertToSceond(textCountDown->text) / kSecondsAPriceStep + 1) * StepDiamondNum;
  // The countdown runs on behind the dialog and the payment, so canVisit is tested again and no
  // diamonds go for a wait already over.
  const auto spend = WhileAlive([this, cost] {
    if (!canVisit && ItemManager::instance->UseItem(ItemID::Diamond, cost)) PayCD_CallBack();
  });
  const bool affordable = ItemManager::CountOf(ItemID::Diamond) >= cost;
  const auto answer = [=](bool confirmed) {
    if (!confirmed) return;
    if (affordable) return spend();
    PaymentManager::instance->StartBuyItem(-1, ItemID::Diamond, cost, [spend](bool paid, int, int) {
      if (paid) spend();
    });
  };
  DialogUI::ShowDialog(fmt::format("立即拜访将要花费{}钻石", cost), answer, false, DialogAttr::kOwnButtonText,
                       "确定");
}

void PlantingTreePanel::PayCD_CallBack() {
  // A countdown left running would write its text back into the label.
  countdown.Stop();
  AllowVisits();
  CommonDefine::LastVisitFriendTime.Set(kNoCoolDown);
}

}  // namespace tamber
