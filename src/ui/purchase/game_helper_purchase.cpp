/*
 * Carries a purchase from a request to its reward. The public dealPay overloads find the price
 * entry, and those that start from a config id also report the intent; all end in dealPayLogic,
 * which stores the purchase in static fields and tries the ways to pay. A payment through
 * PaymentPort is answered in OnPayResult, which runs dealPayLogic again with `force` set, and
 * CompletePurchase hands out the goods. The static fields hold one purchase at a time, and
 * s_isInPay turns away others while an answer is awaited.
 */
#include "foundation/game_data_manager.h"
#include "progression/inventory/item_manager.h"
#include "shop/pay_config.h"
#include "ui/game_helper.h"
#include "ui/purchase/game_helper_interface.h"
#include "ui/purchase/payment_port.h"

namespace tamber {

namespace {

constexpr std::string_view kUnknownReason = "GameHelper:sendPayLog-----支付失败-----LogSender发送失败";
/// A diamond top-up leaves this many over.
constexpr int kSpareDiamonds = 30;

GameHelperInterface& Game() { return GameHelperManager::Services(); }

bool PaysThroughIos() {
  return engine::Env().IsIPhone() ||
         GameDataManager::getValstr(G_DataType::Channel_ScriptDefineSymbol) == "ios";
}

}  // namespace

void GameHelper::dealPay(const IPayData& payData, DealReason reason, PayPosCustom pos, CallBack_Void callback,
                         int reqCode) {
  // Captures by reference, so it may only be called before this method returns.
  const auto pay = [&](int payID, int toLevel) {
    dealPay(payID, payData, toLevel, reason, pos, callback, reqCode);
  };
  const int level = payData.Iitem()->Level();
  switch (reason) {
    case DealReason::Unlock:
      return pay(payData.getPayConfigIDUnlock(), payData.getMinLevel());
    case DealReason::Upgrade:
      // The price goes by the present level and the goal is the next: at level 3 the entry for
      // level 3 is paid to reach level 4.
      return pay(payData.getPayConfigIDUpgradeByLevel(level), level + 1);
    case DealReason::QuickUpgrade:
      return pay(payData.getPayConfigIDQuickUpgrade(), payData.getMaxLevel());
    case DealReason::Other:
      break;
  }
  engine::LogError(kUnknownReason);
  pay(-1, -1);
}

void GameHelper::dealPay(int payID, const IPayData& payData, int toLevel, DealReason reason, PayPosCustom pos,
                         CallBack_Void callback, int reqCode) {
  sendPayLog(payData, toLevel, reason, pos);
  dealPay(PayConfigManager::getPayConfig(payID), reqCode, &payData, toLevel, reason, std::move(callback),
          false);
}

// With no payData, CompletePurchase only runs the callback, and PayWithMoney takes `tolevel` as
// the id of the item to buy.
void GameHelper::dealPay(int payID, int tolevel, int payLog1, int payLog2, PayReason reason,
                         PayPosCustom payPos, CallBack_Void callback) {
  onPayIntent({reason, tolevel, payLog1, payLog2, payPos});
  dealPay(PayConfigManager::getPayConfig(payID), nullptr, tolevel, DealReason::Other, std::move(callback),
          false);
}

void GameHelper::dealPay(const PayConfigItem* payItem, const IPayData* payData, int toLevel,
                         DealReason reason, CallBack_Void callback, bool force) {
  dealPayLogic(payItem, -1, payData, toLevel, reason, std::move(callback), force);
}

void GameHelper::dealPay(const PayConfigItem* payItem, int retCode, const IPayData* payData, int toLevel,
                         DealReason reason, CallBack_Void callback, bool force) {
  dealPayLogic(payItem, retCode, payData, toLevel, reason, std::move(callback), force);
}

void GameHelper::sendPayLog(const IPayData& payData, int toLevel, DealReason reason, PayPosCustom pos) {
  if (reason == DealReason::Other) {
    onPayIntent({});
    return engine::LogError(kUnknownReason);
  }
  const std::shared_ptr<Item> item = payData.Iitem();
  // A quick upgrade reports the level it starts from, the others the level they lead to: from
  // level 3, an upgrade reports 4 and a quick upgrade 3.
  onPayIntent({reason == DealReason::Unlock ? PayReason::Buy : PayReason::Upgrade_Role, item->itemId,
               reason == DealReason::QuickUpgrade ? item->Level() : toLevel, -1, pos});
}

void GameHelper::dealPayLogic(const PayConfigItem* payItem, int reqCode, const IPayData* payData, int toLevel,
                              DealReason reason, CallBack_Void callback, bool force) {
  if (s_isInPay || !payItem) return;
  Game().IsShowIOSPaymentLoading(PaysThroughIos());
  // Both pointers are kept, not copies, so the objects must outlive the payment.
  s_payItem = payItem;
  s_payData = payData;
  s_toLevel = toLevel;
  s_reason = reason;
  s_callback = std::move(callback);

  ItemManager& inventory = *ItemManager::instance;
  const bool takesFragments = payItem->buyInFragmentId > 0;
  // Fragments are tried first, then coins or diamonds, then money. When UseItem fails, the next
  // way is tried.
  if (takesFragments && inventory.UseItem(payItem->buyInFragmentId, payItem->priceInFragment))
    return CompletePurchase();
  // A coin price hides a diamond price: an entry with both is charged in coins.
  const int currency = payItem->priceInCoin > 0 ? ItemID::Coin : ItemID::Diamond;
  const int price = payItem->priceInCoin > 0 ? payItem->priceInCoin : payItem->priceInDiamond;
  if (price > 0 && inventory.UseItem(currency, price)) return CompletePurchase();
  // `force` means the money has been paid, so the goods are handed over and no second payment
  // starts.
  if (payItem->priceInMoney > 0) return force ? CompletePurchase() : PayWithMoney(reqCode);
  // Reached only without a money price: the player is offered the currency that is short.
  if (price > 0) return SellCurrency(reqCode, currency, price);
  // An entry with no price at all is free. What remains is an entry priced in fragments alone,
  // with too few of them in stock.
  if (!takesFragments || payItem->priceInFragment <= 0) return CompletePurchase();
  Game().IsShowIOSPaymentLoading(false);
  Tip("碎片不足!");
}

void GameHelper::SellCurrency(int reqCode, int currency, int price) {
  Game().IsShowIOSPaymentLoading(false);
  if (s_payData) Game().SetShowSpecialUserBuyItem(s_payData->Iitem()->itemId, s_reason);
  const int spare = currency == ItemID::Diamond ? kSpareDiamonds : 0;
  // For a price of 100 diamonds with 20 in stock this asks for 100 + 30 - 20 = 110; paying then
  // leaves 30. Coins are topped up to the exact price.
  const int amount = engine::ToInt(double(price) + spare - ItemManager::CountOf(currency));
  AwaitPayment([&] { return PaymentPort::current->StartBuyItem(reqCode, currency, amount, &OnPayResult); });
}

void GameHelper::PayWithMoney(int reqCode) {
  // A plain buy names its item in place of a level.
  const int itemId = s_payData && s_reason != DealReason::Other ? s_payData->Iitem()->itemId : s_toLevel;
  const bool quick = s_reason == DealReason::QuickUpgrade, stepwise = s_reason == DealReason::Upgrade;
  if (quick || stepwise) Game().SaveUpgradeItemId(s_reason, itemId, quick ? 0 : s_toLevel);
  AwaitPayment([&] {
    PaymentPort& port = *PaymentPort::current;
    if (quick) return port.StartOneUpgrade(reqCode, itemId, &OnPayResult);
    if (stepwise) return port.StartUpgrade(reqCode, s_toLevel, itemId, &OnPayResult);
    return port.StartBuyItem(reqCode, itemId, 1, &OnPayResult);
  });
}

void GameHelper::AwaitPayment(const std::function<bool()>& start) {
  // Set before the start, because the answer may arrive while `start` is still running and
  // OnPayResult ignores answers when the flag is down.
  s_isInPay = true;
  bool started = false;
  engine::Guarded("payment", [&] { started = start(); });
  // No answer follows a refusal, and without one every later purchase would be ignored.
  if (!started && s_isInPay) OnPayResult(false, -1, -1);
}

void GameHelper::OnPayResult(bool result, int, int) {
  // Lowers the flag first, or dealPayLogic would turn the retry away; it also drops a second
  // answer to the same payment.
  if (!std::exchange(s_isInPay, false)) return;
  // After a currency top-up this pass takes the price from the new balance.
  if (result) return dealPayLogic(s_payItem, -1, s_payData, s_toLevel, s_reason, s_callback, true);
  Game().IsShowIOSPaymentLoading(false);
  if (PaymentPort::current->isHaveInternet()) Game().ShowLotteryUI();
}

void GameHelper::CompletePurchase() {
  // Either call may start the next purchase.
  const CallBack_Void callback = std::exchange(s_callback, {});
  Game().IsShowIOSPaymentLoading(false);
  if (s_payData) s_payData->dealSuccess(s_reason, s_toLevel);
  callback();
}

}  // namespace tamber
