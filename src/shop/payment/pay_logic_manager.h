#pragma once

#include "foundation/callbacks.h"
#include "shop/pay_config.h"

namespace tamber {

/// Unlock, upgrade, go to the top level at once, buy an item.
enum class DealPayReason { 解锁, 升级, 一键满级, 购买物品 };

/// Pays a price row for an item that has no IPayData: with fragments, else coins or diamonds, else money.
/// Without a row the price is that of the item's charge. The callback hears false when a payment fails.
class PayLogicManager {
 public:
  static void dealUnlock(const PayConfigItem* payItem, int itemId, int minLevel, int pos,
                         CallBack_Void_B callback, bool needCheckSecondSure);
  static void dealUpgrade(const PayConfigItem* payItem, int itemId, int toLevel, int pos,
                          CallBack_Void_B callback, bool needCheckSecondSure);
  static void dealQuickUpgrade(const PayConfigItem* payItem, int itemId, int maxLevel, int pos,
                               CallBack_Void_B callback, bool needCheckSecondSure);
  static void dealBuy(const PayConfigItem* payItem, int itemId, int buyCount, int pos,
                      CallBack_Void_B callback, bool needCheckSecondSure);
  static void dealGift(std::string_view giftTag, int uniqueId, int pos, CallBack_Void_B callback,
                       bool needCheckSecondSure);
  /// With `force` the row's money price counts as paid.
  static void dealPay(PayConfigItem payItem, int itemId, int toLevel, int buyCount, DealPayReason reason,
                      CallBack_Void_B callback, bool force, bool needCheckSecondSure);
};

}  // namespace tamber
