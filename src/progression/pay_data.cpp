/*
 * Answers the purchase flow's questions for upgradable things by looking up their item, and turns
 * a paid deal into either the row's own Unlock or a new level on that item.
 */
#include "progression/pay_data.h"

#include <stdexcept>

#include "engine/io/text.h"
#include "progression/inventory/item_manager.h"
#include "ui/game_helper.h"

namespace tamber {

// The qualified call bypasses overrides, so a class that supplies only a quick upgrade price still
// throws here.
int IPayData::getPayConfigIDUpgradeByLevel(int) const { return IPayData::getPayConfigIDQuickUpgrade(); }

int IPayData::getPayConfigIDQuickUpgrade() const {
  throw std::logic_error(Iitem()->name + " cannot be upgraded");
}

bool IPayData::isGet() const { return Iitem()->IsOwned(); }

std::shared_ptr<Item> UpgradableAttr::Iitem() const { return ItemManager::instance->GetItem(itemId); }

void UpgradableAttr::dealSuccess(DealReason reason, int toLevel) const {
  if (reason == DealReason::Unlock) {
    Unlock(toLevel);
  } else if (reason != DealReason::Other) {
    ItemManager::instance->UpgradeItemTo(itemId, toLevel);
  }
}

void UpgradableAttr::AnnounceUnlock() const { GameHelper::Tip("恭喜您解锁 " + Iitem()->name); }

// Level 0 of "11,12,13" gives 11, level 2 gives 13, and level 7 is clamped to index 2, giving 13
// too.
int UpgradableAttr::PriceRowAt(std::string_view priceRows, int level) {
  const std::vector<std::string> rows = engine::Split(priceRows, ',');
  return engine::ParseInt(rows[engine::Clamp<int>(level, 0, rows.size() - 1)]).value_or(-1);
}

}  // namespace tamber
