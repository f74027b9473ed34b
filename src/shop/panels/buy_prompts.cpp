/*
 * Puts up small shop panels that ask or sell, and closes them again. NeedBuyTipUI only collects a
 * yes or no and hands it to its callback. ChooseBuyTipUI and BuyWorldCupTicketUI find their row
 * with RowOrComplain and take the currency and amount from CurrencyPrice. The first then pays from
 * the player's own coins or diamonds, while the second uses the price for its question and leaves
 * the payment to dealPay. The static Show methods fetch the panel through GameHelper and must fill
 * it before a click can use its data.
 */
#include "shop/panels/buy_prompts.h"

#include <fmt/core.h>

#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "events/worldcup/world_cup_ui.h"
#include "gameflow/data_controller.h"
#include "gameflow/flow_steps.h"
#include "gameflow/menu/main_ui.h"
#include "gameflow/tamber_ui_inf.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/role_ui.h"
#include "shop/pay_config.h"
#include "shop/payment/pay_price_helper.h"
#include "shop/payment/payment_manager.h"
#include "ui/game_helper.h"
#include "ui/image_util.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(NeedBuyTipUI)
ENGINE_COMPONENT(ChooseBuyTipUI)
ENGINE_COMPONENT(CUUserPanel)
ENGINE_COMPONENT(BuyWorldCupTicketUI)

namespace {

// While the promotion level is below this, closing the ticket offer leads back to the world cup
// panel; from 3 on it hides that panel.
constexpr int kChampionStage = 3;

// Callers must test the result: an id that is not in the table is logged and comes back as null.
const PayConfigItem* RowOrComplain(int payConfigId) {
  const PayConfigItem* row = PayConfigManager::getPayConfig(payConfigId);
  if (!row) LogError("找不到计费点");
  return row;
}

/// Coins go before diamonds. The count is 0 for a row with neither.
ItemAmount CurrencyPrice(const PayConfigItem& row) {
  // A row with 200 coins and 5 diamonds costs 200 coins, because the diamond price is read only
  // when the coin price is 0 or less.
  if (row.priceInCoin > 0) return {ItemID::Coin, row.priceInCoin};
  // A negative diamond price, such as -1, is raised to 0, so callers need to test for 0 alone.
  return {ItemID::Diamond, std::max(row.priceInDiamond, 0)};
}

}  // namespace

void NeedBuyTipUI::Describe(Fields<NeedBuyTipUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textTip", &NeedBuyTipUI::textTip);
  fields.Add("m_PayPrice", &NeedBuyTipUI::m_PayPrice);
  fields.Add("imgCloseBtn", &NeedBuyTipUI::imgCloseBtn);
  fields.Add("m_DescText", &NeedBuyTipUI::m_DescText).Optional();
  fields.Add("m_TipString", &NeedBuyTipUI::m_TipString);
  fields.Message("OnClickBuyBtn", &NeedBuyTipUI::OnClickBuyBtn);
  fields.Message("OnClose", &NeedBuyTipUI::OnClose);
}

// The common first half of Show and ShowSpecial, which add the text and the price to the panel it
// returns.
NeedBuyTipUI& NeedBuyTipUI::Open(CallBack_Void_B callBack) {
  NeedBuyTipUI& panel =
      *GameHelper::ShowPanelCustom<NeedBuyTipUI>(UIPanelNames::NEEDBUYTIPUI, GameHelper::Above(1000));
  panel.m_CallBack = std::move(callBack);
  // A panel object that was answered with yes before would still hold true, and closing it now
  // would report a purchase.
  panel.Is_Buy = false;
  return panel;
}

// Builds the question by replacing two marks in m_TipString. With an item named A and a price text
// B, the default becomes "尚未购买A,是否花费B立即购买？". A template set in the scene data must keep the marks
// "{0:%s}" and "{1:%s}" letter for letter, or they stay in the text. The item id must be a known
// one, since its name is read without a test.
void NeedBuyTipUI::Show(int itemId, int payId, CallBack_Void_B callBack, bool isShowSecondPrice) {
  NeedBuyTipUI& panel = Open(std::move(callBack));
  const std::string price =
      DataController::instance->GetAnnotateText(PayConfigManager::getPayConfig(payId), true);
  const std::string named =
      Replace(panel.m_TipString, "{0:%s}", ItemManager::instance->GetItem(itemId)->name);
  panel.textTip->text = Replace(named, "{1:%s}", price);
  panel.m_PayPrice->SetPrice(payId, isShowSecondPrice);
}

void NeedBuyTipUI::ShowSpecial(const std::string& text, int payId, CallBack_Void_B callBack,
                               bool isShowSecondPrice) {
  NeedBuyTipUI& panel = Open(std::move(callBack));
  panel.textTip->text = text;
  if (payId > 0) {
    panel.m_PayPrice->SetPrice(payId, isShowSecondPrice);
  } else {
    panel.m_PayPrice->Object().SetActive(false);
  }
}

void NeedBuyTipUI::WhenEnabled() {
  IptvPanel::WhenEnabled();
  ImageUtil::SetSprite(imgCloseBtn, TovarinSDK::isOperators() ? "UI_moban_guanbi2" : "UI_moban_guanbi");
}

// Yes takes the same way out as the close button; only the flag differs, so the callback is called
// from one place.
void NeedBuyTipUI::OnClickBuyBtn() {
  LogClick("购买角色提示框界面", "购买按钮");
  Is_Buy = true;
  OnClose();
}

void NeedBuyTipUI::OnClose() {
  // Hears true after the buy button and false after a plain close. It runs before the panel is
  // hidden, so the prompt is still up while the callback works.
  Guarded("buy prompt", [&] { m_CallBack(Is_Buy); });
  GameHelper::HidePanelCustom(UIPanelNames::NEEDBUYTIPUI, true);
}

void ChooseBuyTipUIItem::Describe(Fields<ChooseBuyTipUIItem>& fields) {
  fields.Add("imgBuyItem", &ChooseBuyTipUIItem::imgBuyItem);
  fields.Add("textBuyCount", &ChooseBuyTipUIItem::textBuyCount);
  fields.Add("m_BuyPrice", &ChooseBuyTipUIItem::m_BuyPrice);
}

// Fills one of the two offers. The count is only shown here, as "x5" for 5; what is really added
// comes from m_BuyData in the panel.
void ChooseBuyTipUIItem::Show(int itemId, int count, int payConfigId) const {
  ImageUtil::SetSprite(imgBuyItem, ItemManager::instance->GetItem(itemId)->spriteName);
  textBuyCount->text = fmt::format("x{}", count);
  m_BuyPrice->SetPrice(payConfigId, true);
}

void ChooseBuyTipUI::Describe(Fields<ChooseBuyTipUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textDescribe", &ChooseBuyTipUI::textDescribe);
  fields.Add("m_CheapItem", &ChooseBuyTipUI::m_CheapItem);
  fields.Add("m_ExpensiveItem", &ChooseBuyTipUI::m_ExpensiveItem);
  fields.Message("OnClickCheapBtn", &ChooseBuyTipUI::OnClickCheapBtn);
  fields.Message("OnClickExpensiveBtn", &ChooseBuyTipUI::OnClickExpensiveBtn);
  fields.Message("OnClose", &ChooseBuyTipUI::OnClose);
}

void ChooseBuyTipUI::Show(ChooseBuyData data) {
  ChooseBuyTipUI& panel =
      *GameHelper::ShowPanelCustom<ChooseBuyTipUI>(UIPanelNames::CHOOSEBUYTIPUI, GameHelper::Above(1000));
  panel.textDescribe->text = data.describe;
  panel.m_CheapItem.Show(data.buyItemId, data.cheapCount, data.cheapPayconfigId);
  panel.m_ExpensiveItem.Show(data.buyItemId, data.expensiveCount, data.expensivePayconfigId);
  // Comes last because the lines above still read data, and its text is no longer reliable once it
  // has been moved from. The click handlers take their price rows and counts from this copy.
  panel.m_BuyData = std::move(data);
}

void ChooseBuyTipUI::OnClickCheapBtn() {
  LogClick("选择购买提示界面", "少量购买按钮");
  Buy(m_BuyData.cheapPayconfigId, m_BuyData.cheapCount);
}

void ChooseBuyTipUI::OnClickExpensiveBtn() {
  LogClick("选择购买提示界面", "大量购买按钮");
  Buy(m_BuyData.expensivePayconfigId, m_BuyData.expensiveCount);
}

// Pays out of the player's balance and adds the item at once. If the balance is too small, it
// offers to buy more of the currency instead.
void ChooseBuyTipUI::Buy(int payConfigId, int count) const {
  const PayConfigItem* row = RowOrComplain(payConfigId);
  if (!row) return;
  const auto [currency, price] = CurrencyPrice(*row);
  // A row without a price in either currency must not reach UseItem, as the item would then be
  // added for a price of 0.
  if (price == 0) return LogError("Wrong");
  if (!ItemManager::instance->UseItem(currency, price)) {
    GameHelper::onPayIntent({PayReason::Buy, currency, 1, row->priceInLess, PayPosCustom::选择购买提示界面});
    // Orders the missing currency, priceInLess of it, and not the item. Nothing is added to the
    // inventory on this path, so the player has to choose an amount again afterwards.
    PaymentManager::instance->StartBuyItem(PayCodes::kUsual, currency, row->priceInLess);
    return;
  }
  GameHelper::Tip("购买成功！");
  // Reached only after UseItem has taken the price. The panel is not closed here.
  ItemManager::instance->AddItem(m_BuyData.buyItemId, count);
}

void ChooseBuyTipUI::OnBuyResult(bool result, int, int) {
  GameHelper::Tip(result ? "购买成功！" : "购买失败！");
  if (result) OnClose();
}

void ChooseBuyTipUI::OnClose() { GameHelper::HidePanelCustom(UIPanelNames::CHOOSEBUYTIPUI, false); }

void CUUserPanel::Describe(Fields<CUUserPanel>& fields) {
  fields.Extends<IptvPanel>();
  fields.Message("OnClose", &CUUserPanel::OnClose);
}

void CUUserPanel::Show() { GameHelper::ShowPanelCustom(UIPanelNames::CUUSERPANEL, GameHelper::Above(500)); }

void CUUserPanel::OnClose() { GameHelper::HidePanelCustom(UIPanelNames::CUUSERPANEL, true); }

void BuyWorldCupTicketUI::Describe(Fields<BuyWorldCupTicketUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textDescribe", &BuyWorldCupTicketUI::textDescribe);
  fields.Add("m_PayConfigID", &BuyWorldCupTicketUI::m_PayConfigID);
  fields.Message("OnClickBuyBtn", &BuyWorldCupTicketUI::OnClickBuyBtn);
  fields.Message("OnClose", &BuyWorldCupTicketUI::OnClose);
}

void BuyWorldCupTicketUI::Show() {
  GameHelper::ShowPanelCustom<BuyWorldCupTicketUI>(UIPanelNames::BUYWORLDCUPTICKETUI, GameHelper::Above(1000))
      ->Refresh();
}

void BuyWorldCupTicketUI::Refresh() {
  const PayConfigItem* row = RowOrComplain(m_PayConfigID);
  if (!row) return;
  const auto [currency, price] = CurrencyPrice(*row);
  // The question is put together in two steps. A row of 100 coins gives "是否花费100金币购买1复活赛门票", and
  // one with only a diamond price gets the ending for diamonds.
  textDescribe->text = "是否花费";
  if (price == 0) return LogError("wrong");
  textDescribe->text +=
      std::to_string(price) + (currency == ItemID::Coin ? "金币购买1复活赛门票" : "钻石购买1复活赛门票");
}

void BuyWorldCupTicketUI::OnClickBuyBtn() {
  LogClick("购买抽奖劵提示框界面", "购买按钮");
  // The answer may arrive after the panel has gone, so the callback holds a Ref that it can test
  // and not a bare pointer to the panel.
  GameHelper::dealPay(m_PayConfigID, 1, -1, -1, PayReason::Buy, PayPosCustom::购买入场券劵提示框界面,
                      [offer = Ref<BuyWorldCupTicketUI>(this)] {
                        GameHelper::Tip("恭喜进入复活赛");
                        // Set before the test below, so that the ticket counts even when the rest
                        // of the callback is skipped.
                        DataController::IsFailureTeam.Set(0);
                        // A ticket answered after the player left this offer, perhaps for a run, gives
                        // the place back; the match waits for the bracket's start button.
                        if (!offer || !offer->Object().IsActiveInTree() || RunIsOnTheRoad()) return;
                        // The role panel need not exist at this moment, hence the test.
                        if (RoleUI::instance) RoleUI::instance->OnClickStartGame();
                        GameHelper::HidePanelCustom(UIPanelNames::BUYWORLDCUPTICKETUI, true);
                        GameHelper::HidePanelCustom(UIPanelNames::WORLDCUPUI, true);
                      });
}

void BuyWorldCupTicketUI::OnClose() {
  MainUI::Show(true);
  // Levels 0, 1 and 2 bring the player back to the world cup panel; 3 or more leaves the main menu
  // alone on view.
  if (DataController::WorldCupPromotionLevel() < kChampionStage) {
    WorldCupUI::Show();
  } else {
    GameHelper::HidePanelCustom(UIPanelNames::WORLDCUPUI, true);
  }
  GameHelper::HidePanelCustom(UIPanelNames::BUYWORLDCUPTICKETUI, true);
}

}  // namespace tamber
