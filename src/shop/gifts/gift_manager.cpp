/*
 * Defines the gift table and what a bundle gives. GiftManager loads the rows, and callers find one
 * by the gift's item id. GiftAttr::Contents turns a row's text into item amounts, GrantContents
 * puts them in the inventory, and dealSuccess does so for a purchase and announces the result.
 */
#include "shop/gifts/gift_manager.h"

#include <fmt/core.h>

#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "foundation/table_forms.h"
#include "progression/inventory/item_manager.h"
#include "progression/row_table_loading.h"
#include "ui/game_helper.h"

namespace tamber {

/// Read at start, so that damage to the built-in table shows before anything loads it.
const DeclaredTable<std::vector<GiftAttr>> kGiftConfigTable("GiftConfig");

ENGINE_COMPONENT(GiftManager)

namespace {

/// Its tip comes late and stays longer.
constexpr int kWorldCupGift = 324;

}  // namespace

void GiftAttr::Describe(engine::Fields<GiftAttr>& fields) {
  // A later row with the same id takes the place of the earlier one.
  fields.Add("itemID", &GiftAttr::itemID).KeyWhereLaterRowWins();
  fields.Add("unlockPayID", &GiftAttr::unlockPayID);
  fields.Add("packageTag", &GiftAttr::packageTag);
  fields.Add("isGiftItemOnce", &GiftAttr::isGiftItemOnce).Optional();
  fields.Add("GiftContent", &GiftAttr::GiftContent).Form(ShortPairListForm);
  fields.Add("GiftFirstBuy", &GiftAttr::GiftFirstBuy).Optional().Form(ShortPairListForm);
  fields.Add("isBuyOnce", &GiftAttr::isBuyOnce).Optional();
}

std::shared_ptr<Item> GiftAttr::Iitem() const { return ItemManager::instance->GetItem(itemID); }

std::vector<ItemAmount> GiftAttr::Contents(bool isFirstBuy) const {
  // The first-purchase list applies only where it is filled in; otherwise the ordinary one does.
  const std::string& listed = isFirstBuy && !GiftFirstBuy.empty() ? GiftFirstBuy : GiftContent;
  if (listed.empty()) return {};
  // Bare ids become pairs with a count of 1: "3,5" turns into "3_1,5" and then "3_1,5_1". An empty
  // list has to return earlier, or it would become "_1".
  return ParseItemAmounts(isGiftItemOnce == 1 ? engine::Replace(listed, ",", "_1,") + "_1" : listed);
}

std::string GiftAttr::GrantContents(bool isFirstBuy) const {
  ItemManager& inventory = *ItemManager::instance;
  std::string tip = "恭喜获得：";
  for (const auto& [id, count] : Contents(isFirstBuy)) {
    if (isGiftItemOnce == 1) {
      // Set, not added, so an item that was owned before still ends at one.
      inventory.SetItemCount(id, 1);
    } else {
      inventory.AddItem(id, count);
    }
    tip += fmt::format("\n{}x{}", inventory.GetItem(id)->name, count);
  }
  return tip;
}

void GiftAttr::dealSuccess(DealReason reason, int) const {
  if (reason != DealReason::Unlock) return;
  const std::string tip = GrantContents();
  // The gift's own item records the purchase and is not part of the tip.
  ItemManager::instance->AddItem(itemID, 1);
  // Without a UIManager the World Cup gift falls back on the ordinary tip.
  if (itemID != kWorldCupGift || !UIManager::instance) return GameHelper::Tip(tip);
  UIManager::instance->ShowAlertTip(tip, 1, 1, {0, -200, 0}, {0, 0, 0}, {0, 400, 0});
}

bool GiftManager::CreateGiftXml() {
  GiftAttr row;
  row.itemID = ItemIDCustom::AppleGift;
  row.unlockPayID = 56;
  row.packageTag = "Gift_Apple";
  row.GiftContent = "9_60";
  return WriteSampleTable<GiftAttr>(GIFTCONFIGNAME, {row});
}

void GiftManager::LoadConfig() { gifts.Load(); }

const GiftAttr* GiftManager::GetGiftAttrBuyItemID(int id) const {
  if (!gifts.Find(id)) engine::LogError(fmt::format("Gift:{}does not exit,please check your giftID", id));
  return gifts.Find(id);
}

}  // namespace tamber
