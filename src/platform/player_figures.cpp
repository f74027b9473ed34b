/*
 * Gathers the player's current figures from the rank, item and payment managers into one value.
 */
#include "platform/player_figures.h"

#include "online/ranks/rank_manager.h"
#include "progression/inventory/item_manager.h"
#include "shop/payment/payment_manager.h"

namespace tamber {

PlayerFigures PlayerFigures::Now() {
  // Without a rank manager both bests are 0. The item and payment managers are not checked, so
  // they must exist before this call.
  const auto ranks = RankManager::instance;
  return {.distance = ranks ? ranks->highestDistance : 0,
          .score = ranks ? ranks->highestScore : 0,
          .inventory = ItemManager::instance->GetItemDataString(),
          .dayCharge = PaymentManager::instance->getChargePriceCountForToday(),
          .totalPrice = PaymentManager::instance->getChargeCount(),
          .level = ItemManager::CountOf(ItemID::GameLevel)};
}

}  // namespace tamber
