/*
 * Shows the panels where the player buys or claims a carrier's month card and reads its terms. The
 * buy panels share a base that registers the button's label with MonthGiftManager, and both pass a
 * press on to that manager, which holds the card's state. China Unicom's panels also show the
 * price and the content of the tier in use, so their Show methods fill these in after opening the
 * panel. Cards kept in the preferences under the carrier's symbol are carried over into
 * MonthGiftManager by ConvertOldCard.
 */
#include "shop/gifts/month_gift_panels.h"

#include <fmt/core.h>

#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "gameflow/flow_steps.h"
#include "shop/gifts/month_gift_mgr.h"
#include "ui/game_helper.h"

namespace tamber {

using namespace engine;

// Only the four concrete panels are registered; MonthGiftPanel passes its fields on to the buy
// panels through Extends.
ENGINE_COMPONENT(GiftCMPayMonthlyUI)
ENGINE_COMPONENT(GiftCUPayMonthlyUI)
ENGINE_COMPONENT(GiftCMPayMonthlyInfoUI)
ENGINE_COMPONENT(GiftCUPayMonthlyInfoUI)

namespace {

void ShowTierInUse(const std::vector<Ref<SceneObject>>& tiers) {
  // Limited to the last object in the same way as the card's texts: with three objects and tier 5,
  // object 2 is shown. With no objects this is -1 and the loop does not run.
  const int inUse = std::min(MonthGiftMgr::MonthGiftPriceUse(), int(tiers.size()) - 1);
  // Each object is set, not just the chosen one, so that the content of an earlier tier disappears
  // when the tier has changed.
  for (int tier = 0; tier < std::ssize(tiers); ++tier) tiers[tier]->SetActive(tier == inUse);
}

}  // namespace

void MonthGiftPanel::Describe(Fields<MonthGiftPanel>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textBuyBtn", &MonthGiftPanel::textBuyBtn);
  fields.Add("objBuyBtn", &MonthGiftPanel::objBuyBtn);
}

bool MonthGiftPanel::IsOnOffer(MonthGiftTypeEnum carrier) {
  // The carrier has to match as well, so the two buy panels can never be on offer at the same
  // time.
  return MonthGiftManager::GetHasMonthGift() && !MonthGiftManager::GetIsMonthGiftHasBuy() &&
         MonthGiftManager::MonthGiftType() == carrier;
}

bool MonthGiftPanel::WasBought(std::string_view symbol) {
  // For "CM" the key is "is_CM_Pay_Monthly_Enable_". The last underscore belongs to the key;
  // without it, stored cards would no longer be found.
  return Prefs().Int(fmt::format("is_{}_Pay_Monthly_Enable_", symbol)) == 1;
}

void MonthGiftPanel::ConvertOldCard(std::string_view symbol, MonthGiftTypeEnum carrier) {
  const auto end = DateTime::Parse(Prefs().Text(fmt::format("{}_Pay_Monthly_End_Day_", symbol)));
  // The end day must be tested before it is compared, as text that is no date gives none. A card
  // that was not bought, has no readable end day or has run out is not carried over.
  if (WasBought(symbol) && end && *end > DateTime::Now()) {
    // This sets 30 - 1 = 29, however many days the old card still has to run.
    MonthGiftManager::SetMonthGiftHasGetTimes(carrier, monthDayCount - 1);
  }
}

void MonthGiftPanel::WhenEnabled() {
  IptvPanel::WhenEnabled();
  // The label stays registered until the panel is destroyed; hiding the panel does not take it
  // back.
  MonthGiftManager::AddMonthGiftUIText(textBuyBtn);
}

void MonthGiftPanel::WhenDestroyed() {
  MonthGiftManager::RemoveMonthGiftUIText(textBuyBtn);
  // This runs for both carriers' panels, although only China Unicom's registers its button.
  MonthGiftManager::RemoveMonthGiftUIButton(objBuyBtn);
}

void GiftCMPayMonthlyUI::Describe(Fields<GiftCMPayMonthlyUI>& fields) {
  fields.Extends<MonthGiftPanel>();
  fields.Message("OnButtonReceive", &GiftCMPayMonthlyUI::OnButtonReceive);
  fields.Message("OnClickInfoButton", &GiftCMPayMonthlyUI::OnClickInfoButton);
  fields.Message("OnClose", &GiftCMPayMonthlyUI::OnClose);
}

void GiftCMPayMonthlyUI::Show() {
  GameHelper::ShowPanelCustom(UIPanelNames::GIFTCMPAYMONTHLYUI, GameHelper::Above(1000));
}

void GiftCMPayMonthlyUI::OnButtonReceive() {
  LogClick("移动包月礼包界面", "购买按钮");
  // Buying and claiming share this one call. The panel does not tell them apart and leaves the
  // choice to the manager.
  MonthGiftManager::OnBuyMonthGiftButtonClick();
}

void GiftCMPayMonthlyUI::OnClickInfoButton() { GiftCMPayMonthlyInfoUI::Show(); }

void GiftCMPayMonthlyUI::OnClose() { GameHelper::HidePanelCustom(UIPanelNames::GIFTCMPAYMONTHLYUI, true); }

void GiftCUPayMonthlyUI::Describe(Fields<GiftCUPayMonthlyUI>& fields) {
  fields.Extends<MonthGiftPanel>();
  fields.Add("textPriceDesc", &GiftCUPayMonthlyUI::textPriceDesc);
  fields.Add("objPriceDesc", &GiftCUPayMonthlyUI::objPriceDesc).Optional();
  fields.Add("m_ContentDesc", &GiftCUPayMonthlyUI::m_ContentDesc);
  fields.Message("OnButtonReceive", &GiftCUPayMonthlyUI::OnButtonReceive);
  fields.Message("OnClickInfoButton", &GiftCUPayMonthlyUI::OnClickInfoButton);
  fields.Message("OnClose", &GiftCUPayMonthlyUI::OnClose);
}

void GiftCUPayMonthlyUI::Show() {
  LogError("测试活动3");
  const auto panel = GameHelper::ShowPanelCustom<GiftCUPayMonthlyUI>(UIPanelNames::GIFTCUPAYMONTHLYUI,
                                                                     GameHelper::Above(1000));
  LogError("测试活动4");
  // Done on each showing, since the tier may have changed since the last one.
  panel->Refresh();
  LogError("测试活动5");
}

void GiftCUPayMonthlyUI::WhenEnabled() {
  // The override replaces the base's version, so without this call the button's label would not be
  // registered.
  MonthGiftPanel::WhenEnabled();
  MonthGiftManager::AddMonthGiftUIButton(objBuyBtn);
}

void GiftCUPayMonthlyUI::Refresh() {
  // Reads China Unicom's card directly, whatever the current carrier is. MonthGiftMgr must have
  // been created by then. A price of "15" gives "15 万/月", and the content shown below follows the
  // same tier.
  textPriceDesc->text = MonthGiftMgr::instance->m_CUDesc.Price() + " 万/月";
  ShowTierInUse(m_ContentDesc);
}

void GiftCUPayMonthlyUI::OnButtonReceive() {
  LogClick("联通包月礼包界面", "购买按钮");
  MonthGiftManager::OnBuyMonthGiftButtonClick();
}

void GiftCUPayMonthlyUI::OnClickInfoButton() { GiftCUPayMonthlyInfoUI::Show(); }

void GiftCUPayMonthlyUI::OnClose() { GameHelper::HidePanelCustom(UIPanelNames::GIFTCUPAYMONTHLYUI, true); }

void GiftCMPayMonthlyInfoUI::Describe(Fields<GiftCMPayMonthlyInfoUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Message("OnClose", &GiftCMPayMonthlyInfoUI::OnClose);
}

void GiftCMPayMonthlyInfoUI::Show() {
  GameHelper::ShowPanelCustom(UIPanelNames::GIFTCMPAYMONTHLYINFOUI, GameHelper::Above(200));
}

void GiftCMPayMonthlyInfoUI::OnClose() {
  GameHelper::HidePanelCustom(UIPanelNames::GIFTCMPAYMONTHLYINFOUI, true);
}

void GiftCUPayMonthlyInfoUI::Describe(Fields<GiftCUPayMonthlyInfoUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textPriceDesc", &GiftCUPayMonthlyInfoUI::textPriceDesc);
  fields.Add("m_InfoPriceDesc", &GiftCUPayMonthlyInfoUI::m_InfoPriceDesc);
  fields.Add("m_ContentDesc", &GiftCUPayMonthlyInfoUI::m_ContentDesc);
  fields.Message("OnClose", &GiftCUPayMonthlyInfoUI::OnClose);
}

void GiftCUPayMonthlyInfoUI::Show() {
  GiftCUPayMonthlyInfoUI& panel = *GameHelper::ShowPanelCustom<GiftCUPayMonthlyInfoUI>(
      UIPanelNames::GIFTCUPAYMONTHLYINFOUI, GameHelper::Above(200));
  // The filled text goes to the label and the pattern keeps its "{0}", so the next showing can
  // fill in another price. With "15" the default pattern gives "超值礼包   15 万/月".
  panel.textPriceDesc->text = Replace(panel.m_InfoPriceDesc, "{0}", MonthGiftMgr::instance->m_CUDesc.Price());
  ShowTierInUse(panel.m_ContentDesc);
}

void GiftCUPayMonthlyInfoUI::OnClose() {
  GameHelper::HidePanelCustom(UIPanelNames::GIFTCUPAYMONTHLYINFOUI, true);
}

}  // namespace tamber
