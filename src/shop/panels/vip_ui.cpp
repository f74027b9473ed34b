/*
 * Shows a VIP level's rewards and privileges, sells VIP, and hands out the daily reward, in two
 * panels that share one way of choosing the level. Show stores the page name and calls Refresh,
 * which caches the level's record in cur_VipData. The click handlers work from that cached
 * pointer, so Refresh has to come first, and with a null record they neither pay nor claim. After
 * a purchase or a claim VipUI refreshes itself and stays open, while VipPurchaseUI closes and
 * passes the outcome to its callback.
 */
#include "shop/panels/vip_ui.h"

#include <fmt/core.h>

#include "engine/scene/registry.h"
#include "gameflow/popups/alert_pic_manager.h"
#include "online/logs/log_sender.h"
#include "progression/inventory/item_manager.h"
#include "progression/rewards/vip_manager.h"
#include "shop/payment/pay_price_helper.h"
#include "shop/payment/pay_records.h"
#include "ui/game_helper.h"
#include "ui/image_util.h"
#include "ui/music_manager.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(VipUI)
ENGINE_COMPONENT(VipPurchaseUI)

namespace {

/// Without VIP the panels show the first level.
const VipData* ShownLevel() {
  // Levels below 1 are raised to 1, so level 0 asks for the record of level 1 and level 3 stays 3.
  // Callers test the result for null before they read it.
  return VipManager::instance->GetVipDataByLevel(std::max(VipManager::instance->m_VipLevel(), 1));
}

}  // namespace

void VIPRewardItem::Describe(Fields<VIPRewardItem>& fields) {
  fields.Add("item", &VIPRewardItem::item);
  fields.Add("number", &VIPRewardItem::number);
  fields.Add("sprite", &VIPRewardItem::sprite);
}

void VIPPrivilage::Describe(Fields<VIPPrivilage>& fields) {
  fields.Add("item", &VIPPrivilage::item);
  fields.Add("message", &VIPPrivilage::message);
}

void VipUI::Describe(Fields<VipUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("m_VipRewardItems", &VipUI::m_VipRewardItems);
  fields.Add("m_VipPrivilages", &VipUI::m_VipPrivilages);
  fields.Add("m_VipPrice", &VipUI::m_VipPrice);
  fields.Add("objBuyVipBtn", &VipUI::objBuyVipBtn);
  fields.Add("objGetDailyRewardBtn", &VipUI::objGetDailyRewardBtn);
  fields.Add("objAlreadyGetBtn", &VipUI::objAlreadyGetBtn);
  fields.Message("OnClickBuyVipBtn", &VipUI::OnClickBuyVipBtn);
  fields.Message("GetTodayVIPReward", &VipUI::GetTodayVIPReward);
  fields.Message("OnClickAlreadyBtn", &VipUI::OnClickAlreadyBtn);
  fields.Message("OnClose", &VipUI::OnClose);
}

void VipUI::Show(std::string fromPage) {
  VipUI& panel = *GameHelper::ShowPanelCustom<VipUI>(UIPanelNames::VIPUI, GameHelper::Above(500));
  // The page name is used only in the log entry that the buy button sends.
  panel.m_FromPage = std::move(fromPage);
  panel.Refresh();
}

void VipUI::Refresh() {
  cur_VipData = ShownLevel();
  // With no record the cells and buttons stay as they were.
  if (!cur_VipData) return;
  const VipData& level = *cur_VipData;
  // The number of cells is fixed by m_VipRewardItems, not by the level. With 4 cells and 2
  // rewards, cells 0 and 1 are filled and cells 2 and 3 are hidden; rewards beyond the last cell
  // are not shown. The continue keeps rewards[i] within range.
  for (size_t i = 0; i < m_VipRewardItems.size(); ++i) {
    const VIPRewardItem& cell = m_VipRewardItems[i];
    cell.item->SetActive(i < level.rewards.size());
    if (i >= level.rewards.size()) continue;
    cell.number->text = fmt::format("X{}", level.rewards[i].count);
    ImageUtil::SetSprite(cell.sprite, ItemManager::instance->GetItem(level.rewards[i].itemID)->spriteName);
  }
  for (size_t i = 0; i < m_VipPrivilages.size(); ++i) {
    m_VipPrivilages[i].item->SetActive(i < level.privileges.size());
    if (i < level.privileges.size()) m_VipPrivilages[i].message->text = level.privileges[i];
  }

  Is_HasVip = VipManager::instance->IsVip();
  const bool unclaimed = VipManager::instance->IsTodayCanGetDailyReward();
  // Exactly one of the three buttons is active: buy without VIP, claim with VIP and an unclaimed
  // reward, and the already-claimed one otherwise.
  objBuyVipBtn->SetActive(!Is_HasVip);
  objGetDailyRewardBtn->SetActive(Is_HasVip && unclaimed);
  objAlreadyGetBtn->SetActive(Is_HasVip && !unclaimed);
  if (!Is_HasVip) m_VipPrice->SetPrice(level.unlockPayID, true);
}

void VipUI::OnClickBuyVipBtn() {
  LogSender::SendPageLog(false, "VIP界面", "购买VIP按钮", m_FromPage);
  if (!cur_VipData) return;
  GameHelper::dealPay(*cur_VipData, DealReason::Unlock, PayPosCustom::VIP界面, {this, &VipUI::BuyVIPResult});
}

void VipUI::BuyVIPResult() {
  // Reads the level again, so that cur_VipData and the buttons follow the purchase before the tip
  // names the new level.
  Refresh();
  GameHelper::Tip("恭喜你升级至：" +
                  VipManager::instance->GetVipNameByLevel(VipManager::instance->m_VipLevel()));
}

void VipUI::GetTodayVIPReward() {
  // The claim state is asked again at the tap, not taken from the last Refresh, so a tap after the
  // claim gives the notice and no second reward.
  if (!VipManager::instance->IsTodayCanGetDailyReward()) return OnClickAlreadyBtn();
  if (!cur_VipData) return;
  VipManager::instance->GetDailyReward();
  UIMangerExtendsion::ShowAlertPicTip(cur_VipData->dailyReward);
  // Asks for the claim state once more, which decides between the claim button and the
  // already-claimed one.
  Refresh();
}

void VipUI::OnClickAlreadyBtn() { GameHelper::Tip("今日的特权奖励已经领取过了！"); }

void VipUI::OnCloseButton() {
  MusicManager::PlayButtonClick();
  GameHelper::HidePanelCustom(UIPanelNames::VIPUI, true);
}

void VipPurchaseUI::Describe(Fields<VipPurchaseUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("m_Price", &VipPurchaseUI::m_Price);
  fields.Message("OnClickBuy", &VipPurchaseUI::OnClickBuy);
  fields.Message("OnClose", &VipPurchaseUI::OnClose);
}

void VipPurchaseUI::Show(std::string fromPage, CallBack_Void_B callback) {
  VipPurchaseUI& panel = *GameHelper::ShowPanelCustom<VipPurchaseUI>(UIPanelNames::VIPPURCHASEUI, 0);
  // An empty callback does not replace one that the panel already holds.
  if (callback) panel.m_CallBack = std::move(callback);
  panel.m_FromPage = std::move(fromPage);
  panel.Refresh();
}

void VipPurchaseUI::Refresh() {
  cur_VipData = ShownLevel();
  if (cur_VipData) m_Price->SetPrice(cur_VipData->unlockPayID, true);
}

void VipPurchaseUI::OnClickBuy() {
  LogSender::SendPageLog(false, "VIP确认界面", "购买VIP按钮", m_FromPage);
  if (!cur_VipData) return;
  GameHelper::dealPay(*cur_VipData, DealReason::Unlock, PayPosCustom::VIP确认界面,
                      {this, &VipPurchaseUI::OnBought}, PayCodes::PAY_SHOP);
}

void VipPurchaseUI::OnBought() {
  // Must be set before OnClose, which passes the flag to the callback.
  Is_BuySuccess = true;
  OnClose();
}

void VipPurchaseUI::OnClose() {
  // The callback runs before the panel is hidden.
  Guarded("VIP prompt", [&] { m_CallBack(Is_BuySuccess); });
  GameHelper::HidePanelCustom(UIPanelNames::VIPPURCHASEUI, true);
}

}  // namespace tamber
