/*
 * Keeps the inventory in memory and writes each change through to the saves. The table's rows
 * become shared Item objects, reachable by order, by id and by tag, so a change made through one
 * view shows in the others. Count changes end in DealAddItem() and level changes in
 * UpgradeItemTo(), which save first and then send an event. Reads go through GetItem(), which
 * never fails, and changes through FindOrWarn(), which refuses unknown ids. The static helpers
 * need the instance that WhenCreated() sets.
 */
#include "progression/inventory/item_manager.h"

#include <fmt/core.h>

#include "engine/io/preferences.h"
#include "engine/scene/registry.h"
#include "foundation/file_util.h"
#include "foundation/game_data_manager.h"
#include "foundation/log.h"
#include "foundation/player_utils.h"

namespace tamber {

/// Read at start, so that damage to the built-in table shows before anything loads it.
const DeclaredTable<std::vector<Item>> kItemsTable("items");
const DeclaredTable<std::vector<Item>> kItemsoldTable("items_old");
const DeclaredTable<std::vector<FixItem>> kFixitemsTable("fix_items");

ENGINE_COMPONENT(ItemManager)

namespace {

constexpr std::string_view kLoadTimesKey = "item_config_load_times";

template <class Row>
std::vector<Row> LoadTable(std::string_view name) {
  std::vector<Row> rows;
  FileUtil::loadConfig(name, rows);
  return rows;
}

/// Saturates, so that a huge grant cannot turn a fortune into a debt.
int Sum(int a, int64_t b) { return engine::ToInt(double(a + b)); }

}  // namespace

// The other managers of the first scene read the inventory as they are created.
void ItemManager::Describe(engine::Fields<ItemManager>& fields) { fields.Order(-100); }

void ItemManager::WhenCreated() {
  Object().KeepAcrossScenes();
  if (instance) return;
  instance = this;
  // The first hook makes a detached item with level 0 and count 0; the second adds to an item it
  // is given, without saving or announcing.
  GameDataManager::SetInventory({[](int itemId) { return instance->CloneItem(itemId, 0); },
                                 [](Item& item, int nums) { item.SetCount(Sum(item.Count(), nums)); }});
  LoadItems();
  // Migration writes into the loaded items, so it must follow LoadItems(). The load count is
  // raised last: a migration that does not finish runs again at the next start.
  if (IsFristLoadItemConfig()) MigrateOldItems();
  AddItemConfigLoadTimes();
}

void ItemManager::LoadItems() {
  for (const Item& row : LoadTable<Item>("items")) {
    const auto item = std::make_shared<Item>(row);
    // The first row with an id wins. A repeated one is skipped before it reaches the lists, which
    // would otherwise hold an object that ItemDic does not know.
    if (!ItemDic.emplace(row.itemId, item).second) continue;
    item->Init();
    items.push_back(item);
    if (!item->tag.empty()) itemsByTag[item->tag].push_back(item);
  }
}

void ItemManager::MigrateOldItems() {
  std::map<int, int> fixDic;
  for (const FixItem& fix : LoadTable<FixItem>("fix_items")) fixDic[fix.oldId] = fix.newId;

  for (Item& old : LoadTable<Item>("items_old")) {
    old.InitOld();
    // The old roles kept their level under a key of their own, counted from 0: item 101 reads
    // "RoleLevel1".
    if (old.IsOwned() && !fixDic.empty() && old.itemId >= ItemID::Role1 && old.itemId <= ItemID::Role5) {
      old.SetLevel(engine::Prefs().Int(fmt::format("RoleLevel{}", old.itemId - ItemID::Role1), 1));
    }
    const bool moved = fixDic.contains(old.itemId);
    const int newId = moved ? fixDic[old.itemId] : old.itemId;
    if (!ItemDic.contains(newId)) continue;
    // An item that moved to a new id brings only its count. Levels carry over just for roles and
    // weapons that kept their id.
    if (!moved && (old.tag == "role" || old.tag == "weapon")) UpgradeItemTo(newId, old.Level());
    // Sets the count instead of adding to it, so running the migration again does not double
    // anything.
    SetItemCount(newId, old.Count());
  }
}

int ItemManager::OwnedAmong(int firstId, int count) {
  int owned = 0;
  for (int i = 0; i < count; ++i) owned += Owns(firstId + i);
  return owned;
}

// The new item for an unknown id has no count, so asking for its Count() logs an error and gives
// 0.
std::shared_ptr<Item> ItemManager::GetItem(int itemId) const {
  const auto found = ItemDic.find(itemId);
  return found == ItemDic.end() ? std::make_shared<Item>(itemId) : found->second;
}

const ItemManager::Items* ItemManager::getItemsByTag(std::string_view tag) const {
  const auto found = itemsByTag.find(tag);
  return found == itemsByTag.end() ? nullptr : &found->second;
}

std::shared_ptr<Item> ItemManager::CloneItem(int itemId, int level, int count) const {
  const auto clone = std::make_shared<Item>(*GetItem(itemId));
  clone->commond = Item().commond;
  clone->SetLevel(level);
  clone->SetCount(count);
  return clone;
}

std::string ItemManager::GetItemDataString() const {
  std::string text;
  for (const auto& item : items) {
    if (item->IsOwned()) text += fmt::format("{}_{}_{},", item->itemId, item->Count(), item->Level());
  }
  return text;
}

// Listeners that read the inventory during the event already find the new count, because it is set
// and saved before. The event carries the requested number, even if the sum was capped. An unknown
// id sends no event.
void ItemManager::DealAddItem(int itemId, int num, bool sendLog) {
  Item* item = FindOrWarn(itemId);
  if (!item) return;
  item->SetCount(Sum(item->Count(), num));
  item->Save();

  ItemCountChangeEvent event;
  event.itemId = itemId;
  event.nums = num;
  event.isConsume = num < 0;
  event.needSendLog = sendLog;
  GameEventDispatcher::dispatcherEvent({}, event);
}

void ItemManager::SetItemCount(int itemId, int count) {
  // With 5 owned and 2 wanted this adds -3. The count is widened before the minus sign, as the
  // lowest int has no positive counterpart.
  AddItem(itemId, Sum(count, -int64_t{GetItem(itemId)->Count()}));
}

bool ItemManager::Spend(int itemId, int num, bool sendLog) {
  if (GetItem(itemId)->Count() < num) return false;
  DealAddItem(itemId, Sum(0, -int64_t{num}), sendLog);
  return true;
}

// Checks everything before spending anything. Costs are summed by id, so two entries of 3 and 4
// for one item need 7: with 5 owned the second entry fails and nothing is taken.
bool ItemManager::UseItems(const Items& costs) {
  std::map<int, int64_t> needed;
  for (const auto& cost : costs) {
    if (GetItem(cost->itemId)->Count() < (needed[cost->itemId] += cost->Count())) return false;
  }
  for (const auto& cost : costs) UseItem(cost->itemId, cost->Count());
  return true;
}

// The level here is a step, not a target: level 2 raised by 3 becomes 5.
void ItemManager::UpgradeItem(int itemId, int level) {
  UpgradeItemTo(itemId, Sum(GetItem(itemId)->Level(), level));
}

void ItemManager::UpgradeItemTo(int itemId, int levelTo) {
  Item* item = FindOrWarn(itemId);
  if (!item) return;
  item->SetLevel(levelTo);
  item->Save();

  ItemUpgradeEvent event;
  event.itemId = itemId;
  GameEventDispatcher::dispatcherEvent({}, event);
}

// WhenCreated() raises the count from 0 to 1 at the end of the first load, so later callers in
// that session already get false.
bool ItemManager::IsFristLoadItemConfig() { return PlayerUtils::GetInt(kLoadTimesKey) <= 0; }

void ItemManager::AddItemConfigLoadTimes() {
  PlayerUtils::Save(kLoadTimesKey, Sum(PlayerUtils::GetInt(kLoadTimesKey), 1));
}

Item* ItemManager::FindOrWarn(int itemId) const {
  const auto found = ItemDic.find(itemId);
  if (found != ItemDic.end()) return found->second.get();
  Log::w(fmt::format("Don't have item with id :{}", itemId));
  return nullptr;
}

}  // namespace tamber
