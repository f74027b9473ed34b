#pragma once

#include <map>
#include <memory>

#include "engine/scene/component.h"
#include "progression/inventory/item.h"

namespace tamber {

/// The inventory: one Item for each row of the table "items". Every change is saved and announced at once.
/// Owning something means that its count is above 0.
class ItemManager : public engine::Component {
 public:
  using Items = std::vector<std::shared_ptr<Item>>;

  static void Describe(engine::Fields<ItemManager>& fields);
  static inline engine::Ref<ItemManager> instance;

  static int CountOf(int itemId) { return instance->GetItem(itemId)->Count(); }
  static int LevelOf(int itemId) { return instance->GetItem(itemId)->Level(); }
  static bool Owns(int itemId) { return CountOf(itemId) > 0; }
  /// How many of the `count` items from `firstId` on are owned.
  static int OwnedAmong(int firstId, int count);

  /// Never null: an id outside the table gives a new item that belongs to no inventory.
  std::shared_ptr<Item> GetItem(int itemId) const;
  /// In table order.
  const Items& getItems() const { return items; }
  /// Null when no item has the tag.
  const Items* getItemsByTag(std::string_view tag) const;
  /// A detached copy, for reward lists.
  std::shared_ptr<Item> CloneItem(int itemId, int level, int count) const;
  std::shared_ptr<Item> CloneItem(int itemId, int count) const { return CloneItem(itemId, 0, count); }
  /// "2_1500_1,3_4_1,": the id, count and level of everything owned.
  std::string GetItemDataString() const;

  /// A negative number subtracts without any check.
  void AddItem(int itemId, int num) { DealAddItem(itemId, num, true); }
  void DealAddItem(int itemId, int num, bool sendLog);
  /// Adds the difference, so it announces a change even when that is 0.
  void SetItemCount(int itemId, int count);
  /// Each spends nothing and gives false when too few are owned.
  bool UseItem(int itemId, int num) { return Spend(itemId, num, true); }
  bool UseItemWithoutLog(int itemId, int num) { return Spend(itemId, num, false); }
  bool UseItems(const Items& costs);

  void UpgradeItem(int itemId, int level);
  void UpgradeItemTo(int itemId, int levelTo);

  static bool IsFristLoadItemConfig();
  static void AddItemConfigLoadTimes();

 private:
  void WhenCreated() override;
  void LoadItems();
  void MigrateOldItems();
  bool Spend(int itemId, int num, bool sendLog);
  Item* FindOrWarn(int itemId) const;

  Items items;
  std::map<int, std::shared_ptr<Item>> ItemDic;
  std::map<std::string, Items, std::less<>> itemsByTag;
};

}  // namespace tamber
