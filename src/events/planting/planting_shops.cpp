/*
 * Sells the water and fertiliser gifts for diamonds and shows how much of both the player holds.
 * The prompt is refreshed for one item that has run short and remembers the gift that supplies it,
 * while the shop page offers both gifts together. In either window the price in diamonds comes
 * from the price table: a player who holds enough goes through PayFor, and one who does not is
 * sent to the payment manager for that many diamonds. The counter rewrites its two numbers
 * whenever an item count changes.
 */
#include "events/planting/planting_shops.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "events/item_watcher.h"
#include "events/rules.h"
#include "progression/inventory/item_manager.h"
#include "shop/gifts/gift_manager.h"
#include "shop/pay_config.h"
#include "shop/payment/pay_price_helper.h"
#include "shop/payment/payment_manager.h"
#include "ui/game_helper.h"

namespace tamber {

ENGINE_COMPONENT(PlantingBuyUI)
ENGINE_COMPONENT(WateringShopUI)
ENGINE_COMPONENT(PlayerFertilizerAndWaterUI)

namespace {

constexpr int kWaterPriceRow = 120, kFertilizerPriceRow = 121;
constexpr int kFromShop = 100;

int DiamondPrice(int priceRow) {
  const PayConfigItem* row = PayConfigManager::getPayConfig(priceRow);
  // A missing row throws instead of giving 0, because a price of 0 would pass every check of the
  // player's diamonds.
  if (!row) throw std::out_of_range(fmt::format("the price table has no row {}", priceRow));
  return row->priceInDiamond;
}

void PayFor(const GiftAttr& gift, CallBack_Void bought) {
  GameHelper::dealPay(gift, DealReason::Unlock, PayPosCustom::宠物食品界面, std::move(bought), kFromShop);
}

void HidePrompt() { GameHelper::HidePanelCustom(UIPanelNames::PLANTINGBUYUI, false); }

}  // namespace

void PlantingBuyUI::Describe(engine::Fields<PlantingBuyUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("txtDescription", &PlantingBuyUI::txtDescription);
  fields.Add("imgGift", &PlantingBuyUI::imgGift);
  fields.Message("OnClickBuy", &PlantingBuyUI::OnClickBuy);
  fields.Message("OnClickGoCollection", &PlantingBuyUI::OnClickGoCollection);
  fields.Message("OnClose", &PlantingBuyUI::OnClose);
}

void PlantingBuyUI::Show(int itemId) {
  GameHelper::ShowPanelCustom<PlantingBuyUI>(UIPanelNames::PLANTINGBUYUI, GameHelper::Above(100))
      ->Refresh(itemId);
}

void PlantingBuyUI::Refresh(int itemId) {
  const bool water = itemId == ItemIDCustom::Water;
  if (!water && itemId != ItemIDCustom::Fertilize) return engine::LogError("类型错误");
  m_payGift = GiftManager::instance->GetGiftAttrBuyItemID(water ? ItemIDCustom::WaterGift
                                                                : ItemIDCustom::FertilizeGift);
  // Without a gift the text and picture stay as they were, and a later press of the buy button
  // finds the null and only logs.
  if (!m_payGift) return;
  const int price = DiamondPrice(m_payGift->unlockPayID);
  txtDescription->text = water ? fmt::format("水壶不足，是否花费{}钻石购买水壶礼包！", price)
                               : fmt::format("化肥不足，是否花费{}钻石购买化肥礼包！", price);
  imgGift->SetSprite(ItemManager::instance->GetItem(itemId)->spriteName);
}

void PlantingBuyUI::OnClickBuy() {
  if (!m_payGift) return engine::LogError("没有礼包");
  const int price = DiamondPrice(m_payGift->unlockPayID);
  // The balance may equal the price: at a price of 30, a player with 30 diamonds pays directly and
  // one with 29 goes on to the purchase below.
  if (ItemManager::CountOf(ItemID::Diamond) >= price) return PayFor(*m_payGift, HidePrompt);
  // The payment only brings in diamonds, so its callback still has to spend them and then hand
  // over the gift. UseItem comes before dealSuccess, so a failed deduction gives nothing and
  // leaves the prompt open. Gift and price are captured by value, since another Refresh may
  // replace m_payGift before the payment ends.
  PaymentManager::instance->StartBuyItem(
      -1, ItemID::Diamond, price, [gift = m_payGift, price](bool paid, int, int) {
        if (!paid || !ItemManager::instance->UseItem(ItemID::Diamond, price)) return;
        GameHelper::Tip("购买成功！");
        gift->dealSuccess(DealReason::Unlock, -1);
        HidePrompt();
      });
}

void PlantingBuyUI::OnClickGoCollection() {
  GameHelper::HidePanelCustom(UIPanelNames::PLANTINGBUYUI, true);
  GameHelper::HidePanelCustom(UIPanelNames::PLANTINGTREEPANEL, false);
  GoCollecting();
}

void PlantingBuyUI::OnClose() { HidePrompt(); }

void WateringShopUI::Describe(engine::Fields<WateringShopUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("m_WaterGiftPrice", &WateringShopUI::m_WaterGiftPrice);
  fields.Add("m_FertilizerGiftPrice", &WateringShopUI::m_FertilizerGiftPrice);
  fields.Message("OnClickBuyWaterGift", &WateringShopUI::OnClickBuyWaterGift);
  fields.Message("OnClickBuyFertilizeGift", &WateringShopUI::OnClickBuyFertilizeGift);
  fields.Message("OnClose", &WateringShopUI::OnClose);
}

void WateringShopUI::Show() {
  WateringShopUI& shop = *GameHelper::ShowPanelCustom<WateringShopUI>(UIPanelNames::WATERINGSHOPUI, 1800);
  // The buy handlers dereference both gift pointers without a check, so the page has to be opened
  // through Show, which sets them before any press.
  shop.m_WaterGift = &GiftManager::Gift(ItemIDCustom::WaterGift);
  shop.m_FertilizerGift = &GiftManager::Gift(ItemIDCustom::FertilizeGift);
  shop.m_WaterGiftPrice->SetPrice(shop.m_WaterGift->unlockPayID, true);
  shop.m_FertilizerGiftPrice->SetPrice(shop.m_FertilizerGift->unlockPayID, true);
}

void WateringShopUI::OnClickBuyWaterGift() { Buy(*m_WaterGift, kWaterPriceRow); }

void WateringShopUI::OnClickBuyFertilizeGift() { Buy(*m_FertilizerGift, kFertilizerPriceRow); }

// The balance is checked against priceRow, but the label was filled from the gift's unlockPayID,
// so both rows must hold the same price for the player to be charged as shown.
void WateringShopUI::Buy(const GiftAttr& gift, int priceRow) {
  const int price = DiamondPrice(priceRow);
  if (ItemManager::CountOf(ItemID::Diamond) >= price) return PayFor(gift, {this, &WateringShopUI::OnClose});
  PaymentManager::instance->StartBuyItem(-1, ItemID::Diamond, price, {});
}

void WateringShopUI::OnClose() { GameHelper::HidePanelCustom(UIPanelNames::WATERINGSHOPUI, false); }

void PlayerFertilizerAndWaterUI::Describe(engine::Fields<PlayerFertilizerAndWaterUI>& fields) {
  fields.Add("txtFertilizerNum", &PlayerFertilizerAndWaterUI::txtFertilizerNum);
  fields.Add("txtWaterNum", &PlayerFertilizerAndWaterUI::txtWaterNum);
  fields.Message("OnClickAdd", &PlayerFertilizerAndWaterUI::OnClickAdd);
}

void PlayerFertilizerAndWaterUI::WhenCreated() {
  // The lambda may hold a bare this because WatchItems wraps it to run only while this component
  // is alive.
  WatchItems(*this, [this] { Refresh(); });
}

void PlayerFertilizerAndWaterUI::Refresh() {
  txtFertilizerNum->text = std::to_string(ItemManager::CountOf(ItemIDCustom::Fertilize));
  txtWaterNum->text = std::to_string(ItemManager::CountOf(ItemIDCustom::Water));
}

}  // namespace tamber
