/*
 * Holds the table of fragment offers, hands over the reward of a finished deal and keeps a saved
 * count of exchanges for each offer. An offer acts as pay data: it names its price row through
 * unlockPayconfigId, and dealSuccess is the step that follows payment. Paying out and counting are
 * separate, so dealSuccess leaves the count alone and SaveExchangeTimes has to be called for it.
 * The counts work without the table, but finding an offer needs Initialize first.
 */
#include "progression/rewards/fragment_exchange_manager.h"

#include <fmt/core.h>

#include "engine/scene/registry.h"
#include "foundation/player_utils.h"
#include "progression/inventory/item_manager.h"
#include "progression/row_table_loading.h"
#include "ui/game_helper.h"

namespace tamber {

/// Read at start, so that damage to the built-in table shows before anything loads it.
const DeclaredTable<std::vector<FragmentExchangeData>> kFragmentExchangeConfigTable("FragmentExchangeConfig");

ENGINE_COMPONENT(FragmentExchangeManager)

namespace {

// Offer 3 is counted under "FRAGMENT_EXCHANGE_TIMES3". The id is part of the saved key, so
// renumbering an offer gives it another offer's count or a fresh one.
std::string TimesKey(int id) { return fmt::format("FRAGMENT_EXCHANGE_TIMES{}", id); }

}  // namespace

void FragmentExchangeData::Describe(engine::Fields<FragmentExchangeData>& fields) {
  fields.Add("id", &FragmentExchangeData::id).Key();
  fields.Add("itemID", &FragmentExchangeData::itemID);
  fields.Add("rewardIcon", &FragmentExchangeData::rewardIcon).Optional();
  fields.Add("rewardCount", &FragmentExchangeData::rewardCount);
  fields.Add("fragmentID", &FragmentExchangeData::fragmentID);
  fields.Add("fragmentIcon", &FragmentExchangeData::fragmentIcon).Optional();
  fields.Add("exchangePrice", &FragmentExchangeData::exchangePrice);
  fields.Add("isOnce", &FragmentExchangeData::isOnce);
  fields.Add("unlockPayconfigId", &FragmentExchangeData::unlockPayconfigId);
}

std::shared_ptr<Item> FragmentExchangeData::Iitem() const { return ItemManager::instance->GetItem(itemID); }

// Only Unlock pays out. Other passes silently, and the remaining reasons are logged because an
// offer has no levels to upgrade. The tip reads the item's name, so itemID must name an existing
// item.
void FragmentExchangeData::dealSuccess(DealReason reason, int) const {
  if (reason == DealReason::Unlock) {
    ItemManager::instance->AddItem(itemID, rewardCount);
    GameHelper::Tip(fmt::format("恭喜获得：{} x{}", Iitem()->name, rewardCount));
  } else if (reason != DealReason::Other) {
    Log::e("wrong  ");
  }
}

bool FragmentExchangeManager::CreateXml() {
  FragmentExchangeData row;
  row.itemID = ItemID::Diamond;
  row.fragmentID = ItemID::Coin;
  row.exchangePrice = 10;
  return WriteSampleTable<FragmentExchangeData>(FRAGEMENTCONFIGNAME, {row, row});
}

int FragmentExchangeManager::GetExchangeTimes(int id) { return PlayerUtils::GetInt(TimesKey(id)); }

void FragmentExchangeManager::SaveExchangeTimes(int id) {
  PlayerUtils::Save(TimesKey(id), GetExchangeTimes(id) + 1);
}

// The first manager created stays the shared instance; a later one does not replace it while it is
// set.
void FragmentExchangeManager::WhenCreated() {
  if (!instance) instance = this;
}

void FragmentExchangeManager::Initialize() { offers.Load(); }

}  // namespace tamber
