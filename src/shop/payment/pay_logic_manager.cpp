/*
 * Settles the price of an unlock, an upgrade or a purchase and then hands out the result. The deal
 * methods first check that a purchase may start and announce it, then pass a price row to dealPay,
 * or one made from the charge's money price. dealPay tries what the player owns; if that does not
 * cover the price it starts a charge, and once that is paid it runs a second time with force set.
 * dealGift has no row and pays by tag. PaymentManager and ItemManager must exist before any of
 * this is called.
 */
#include "shop/payment/pay_logic_manager.h"

#include "progression/inventory/item_manager.h"
#include "shop/payment/payment_manager.h"
#include "ui/game_helper.h"

namespace tamber {

namespace {

// kUnconfirmed makes PaymentManager skip its question before coins or diamonds are bought.
int RequestCode(bool needCheckSecondSure) {
  return needCheckSecondSure ? PayCodes::kUsual : PayCodes::kUnconfirmed;
}

/// False while another purchase is pending.
bool RecordIntent(PayReason reason, int itemId, int level, int pos) {
  // Tested before the announcement, so an attempt that is turned away leaves no intent behind.
  if (!PaymentManager::instance->CheckCanPay()) return false;
  GameHelper::onPayIntent({reason, itemId, level, -1, PayPosCustom(pos)});
  return true;
}

void PayRowOrCharge(const PayConfigItem* payItem, float money, int itemId, int toLevel, int buyCount,
                    DealPayReason reason, CallBack_Void_B callback, bool needCheckSecondSure) {
  // Goods with neither a row nor a charge have no price, which is not the same as being free.
  if (!payItem && money < 0) return callback(false);
  // The force argument is false because nothing has been paid at this point.
  PayLogicManager::dealPay(payItem ? *payItem : PayConfigItem{.priceInMoney = money}, itemId, toLevel,
                           buyCount, reason, std::move(callback), false, needCheckSecondSure);
}

void Grant(int itemId, int toLevel, DealPayReason reason) {
  ItemManager& inventory = *ItemManager::instance;
  // The goods of a plain purchase are not added here; dealPay just reports success to the caller.
  if (reason == DealPayReason::购买物品) return;
  // An item that is already owned is not added a second time.
  if (reason == DealPayReason::解锁 && !ItemManager::Owns(itemId)) inventory.AddItem(itemId, 1);
  // Raises a level but does not lower it: an item at level 4 stays there when toLevel is 3. It
  // runs after the item was added, so a fresh unlock is brought up to toLevel as well.
  if (ItemManager::LevelOf(itemId) < toLevel) inventory.UpgradeItemTo(itemId, toLevel);
}

}  // namespace

void PayLogicManager::dealUnlock(const PayConfigItem* payItem, int itemId, int minLevel, int pos,
                                 CallBack_Void_B callback, bool) {
  if (!RecordIntent(PayReason::Buy, itemId, minLevel, pos)) return;
  // The unlock aims at level 1; minLevel goes no further than the announced intent.
  PayRowOrCharge(payItem, PaymentManager::FindItemBuyMoney(itemId, 1), itemId, 1, 1, DealPayReason::解锁,
                 std::move(callback), true);
}

void PayLogicManager::dealUpgrade(const PayConfigItem* payItem, int itemId, int toLevel, int pos,
                                  CallBack_Void_B callback, bool needCheckSecondSure) {
  if (!RecordIntent(PayReason::Upgrade_Role, itemId, toLevel, pos)) return;
  PayRowOrCharge(payItem, PaymentManager::FindItemUpgradeMoney(itemId, toLevel), itemId, toLevel, 1,
                 DealPayReason::升级, std::move(callback), needCheckSecondSure);
}

void PayLogicManager::dealQuickUpgrade(const PayConfigItem* payItem, int itemId, int maxLevel, int pos,
                                       CallBack_Void_B callback, bool needCheckSecondSure) {
  if (!RecordIntent(PayReason::Upgrade_Role, itemId, maxLevel, pos)) return;
  // The charge is looked up by the item alone, while maxLevel tells Grant where to end.
  PayRowOrCharge(payItem, PaymentManager::FindItemQuickUpgradeMoney(itemId), itemId, maxLevel, 1,
                 DealPayReason::一键满级, std::move(callback), needCheckSecondSure);
}

void PayLogicManager::dealBuy(const PayConfigItem* payItem, int itemId, int buyCount, int pos,
                              CallBack_Void_B callback, bool needCheckSecondSure) {
  if (!RecordIntent(PayReason::Buy, itemId, 1, pos)) return;
  // The level -1 is a filler, since Grant returns before it looks at the level of a plain
  // purchase.
  PayRowOrCharge(payItem, PaymentManager::FindItemBuyMoney(itemId, buyCount), itemId, -1, buyCount,
                 DealPayReason::购买物品, std::move(callback), needCheckSecondSure);
}

void PayLogicManager::dealGift(std::string_view giftTag, int uniqueId, int pos, CallBack_Void_B callback,
                               bool needCheckSecondSure) {
  if (!RecordIntent(PayReason::Buy, uniqueId, 1, pos)) return;
  PaymentManager::instance->StartPayByTag(RequestCode(needCheckSecondSure), giftTag, 1,
                                          [callback](bool paid, int, int) { callback(paid); });
}

void PayLogicManager::dealPay(PayConfigItem payItem, int itemId, int toLevel, int buyCount,
                              DealPayReason reason, CallBack_Void_B callback, bool force,
                              bool needCheckSecondSure) {
  const auto payMoney = [&](int goods, int nums, ChargeType type) {
    // The inner function copies its values because the answer may come after dealPay has returned.
    // The outer one may use references, as it is called within this run alone.
    PaymentManager::instance->StartPay(
        RequestCode(needCheckSecondSure), goods, nums, type, [=](bool paid, int, int) {
          if (!paid) return callback(false);
          // The second pass tries the same row again. A money price now counts as paid, whereas a
          // price in coins or diamonds is still taken from the inventory, which the charge was
          // meant to fill up.
          dealPay(payItem, itemId, toLevel, buyCount, reason, callback, true, true);
        });
  };
  ItemManager& inventory = *ItemManager::instance;
  // Coins win when a row has both a coin and a diamond price.
  const int currency = payItem.priceInCoin > 0 ? ItemID::Coin : ItemID::Diamond;
  const int price = payItem.priceInCoin > 0 ? payItem.priceInCoin : payItem.priceInDiamond;
  const bool costsMoney = payItem.priceInMoney > 0;
  // Free means that money, currency and fragments are all without a price.
  const bool isFree = !costsMoney && price <= 0 && payItem.priceInFragment <= 0;

  // The order decides what is spent, and evaluation stops at the first success. With 50 fragments
  // or 100 diamonds as the price, a player whose fragments are accepted keeps the diamonds.
  if ((payItem.buyInFragmentId > 0 && inventory.UseItem(payItem.buyInFragmentId, payItem.priceInFragment)) ||
      (price > 0 && inventory.UseItem(currency, price)) || (costsMoney && force) || isFree) {
    Grant(itemId, toLevel, reason);
    callback(true);
  } else if (!costsMoney) {
    // The row has no money price of its own, so the charge buys currency, in the amount
    // priceInLess, and not the item.
    if (price > 0) payMoney(currency, payItem.priceInLess, ChargeType::ITEM);
  } else if (reason == DealPayReason::升级) {
    // For an upgrade the number passed to StartPay is the target level, not a quantity.
    payMoney(itemId, toLevel, ChargeType::UPGRADE);
  } else if (reason == DealPayReason::一键满级) {
    payMoney(itemId, 1, ChargeType::ONEKEY_UPGRADE);
  } else {
    payMoney(itemId, buyCount, ChargeType::ITEM);
  }
}

}  // namespace tamber
