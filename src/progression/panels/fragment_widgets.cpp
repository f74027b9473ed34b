/*
 * Sells the player the fragments that an exchange lacks, and shows how many are owned. Show stores
 * the request and Refresh works out the total price, which OnClickBuy then tries to pay through
 * BuyWith. When that payment is refused, a purchase of the currency is started, and for diamonds
 * its callback tries BuyWith again. The counter listens to item events only while enabled, and
 * redraws its label when the count of its own item changes.
 */
#include "progression/panels/fragment_widgets.h"

#include <fmt/core.h>

#include "engine/scene/registry.h"
#include "foundation/log.h"
#include "gameflow/data_controller.h"
#include "online/logs/log_sender.h"
#include "online/pay_reason.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/item_events.h"
#include "shop/pay_config.h"
#include "shop/payment/payment_manager.h"
#include "ui/game_helper.h"

namespace tamber {

ENGINE_COMPONENT(FragmentBuyTipUI)
ENGINE_COMPONENT(FragmentNumExchange)
ENGINE_COMPONENT(FragnentInNineGrid)

namespace {

std::string Question(int price, int count) {
  const DataController& hub = *DataController::instance;
  // The New Year flag counts only while the winter party is open; outside it the fragment is the
  // ice cream.
  const char* fragment = !hub.isOpenWinterParty ? "冰淇淋" : hub.isOpenNewYearParty ? "新年金猪" : "圣诞雪人";
  return fmt::format("{0}不足，是否花费{1}个钻石购买{2}个{0}？", fragment, price, count);
}

}  // namespace

void FragmentBuyTipUI::Describe(engine::Fields<FragmentBuyTipUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textDescribe", &FragmentBuyTipUI::textDescribe);
  fields.Message("OnClickBuy", &FragmentBuyTipUI::OnClickBuy);
  fields.Message("OnClose", &FragmentBuyTipUI::OnClose);
}

void FragmentBuyTipUI::Show(const FragmentBuyData& buyData) {
  FragmentBuyTipUI& panel = *GameHelper::ShowPanelCustom<FragmentBuyTipUI>(UIPanelNames::FRAGMENTBUYTIPUI, 0);
  panel.m_BuyData = buyData;
  panel.Refresh();
}

void FragmentBuyTipUI::Refresh() {
  const PayConfigItem* row = PayConfigManager::getPayConfig(m_BuyData->FragmentPayconfigId);
  const int each = !row ? 0 : row->priceInCoin > 0 ? row->priceInCoin : row->priceInDiamond;
  // A missing row counts as price 0. The total then comes out as 0 too, and OnClickBuy stops on it
  // without charging.
  if (each <= 0) Log::e("没有购买类型");
  // Multiplied as double, so that a large count cannot overflow int in the product. At 20 each, 3
  // fragments cost 60.
  m_TotalPrice = engine::ToInt(double(each) * m_BuyData->FragmentCount);
  textDescribe->text = Question(m_TotalPrice, m_BuyData->FragmentCount);
}

void FragmentBuyTipUI::OnClickBuy() {
  const PayConfigItem* row =
      m_BuyData ? PayConfigManager::getPayConfig(m_BuyData->FragmentPayconfigId) : nullptr;
  if (!row) return Log::e("找不到计费点");
  if (m_TotalPrice <= 0) return;

  const bool inDiamonds = row->priceInDiamond > 0;
  const int currency = inDiamonds ? ItemID::Diamond : ItemID::Coin;
  if (BuyWith(currency)) return;
  LogSender::SaveIntentPayInfo(PayReason::Buy, currency, 1, m_TotalPrice, PayPosCustom::选择购买提示界面, "");
  // Only a diamond purchase reports back; after a purchase of coins nothing here resumes the sale
  // by itself.
  PaymentManager::instance->StartBuyItem(
      -1, currency, m_TotalPrice,
      inDiamonds ? CallBack_Void_BII(this, &FragmentBuyTipUI::PayExchangeCallBack) : nullptr);
}

void FragmentBuyTipUI::PayExchangeCallBack(bool result, int, int) {
  if (result) BuyWith(ItemID::Diamond);
}

bool FragmentBuyTipUI::BuyWith(int currency) {
  // Payment comes first: if UseItem refuses, no fragments are added and the panel stays open.
  if (!ItemManager::instance->UseItem(currency, m_TotalPrice)) return false;
  GameHelper::Tip("购买成功！");
  ItemManager::instance->AddItem(m_BuyData->buyItemId, m_BuyData->FragmentCount);
  OnClose();
  return true;
}

void FragmentBuyTipUI::OnClose() { GameHelper::HidePanelCustom(UIPanelNames::FRAGMENTBUYTIPUI, false); }

void FragmentNumExchange::Describe(engine::Fields<FragmentNumExchange>& fields) {
  fields.Add("m_FragmentItemID", &FragmentNumExchange::m_FragmentItemID);
  fields.Add("textFragmentNum", &FragmentNumExchange::textFragmentNum);
}

void FragmentNumExchange::WhenEnabled() {
  ListenToItems({this, &FragmentNumExchange::OnItemCountChangeEvent}, true);
  // Changes made while this was disabled were not heard, so the label is brought up to date here.
  InitItem();
}

void FragmentNumExchange::WhenDisabled() {
  ListenToItems({this, &FragmentNumExchange::OnItemCountChangeEvent}, false);
}

void FragmentNumExchange::RefreshPage() {
  textFragmentNum->text = std::to_string(ItemManager::CountOf(m_FragmentItemID));
}

void FragmentNumExchange::OnItemCountChangeEvent(const std::any&, const GameEvent& event) {
  if (RecountedItem(event) == m_FragmentItemID) RefreshPage();
}

void FragnentInNineGrid::Describe(engine::Fields<FragnentInNineGrid>& fields) {
  fields.Add("index", &FragnentInNineGrid::index);
}

}  // namespace tamber
