#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "foundation/game_event.h"
#include "progression/inventory/item_id.h"

namespace tamber {

/// One kind of thing that the player can own: a row of the item table, with a count and a level.
class Item {
 public:
  static constexpr std::string_view KEY_COUNT = "itemNum";
  static constexpr std::string_view KEY_LEVEL = "itemLevel";
  static void Describe(engine::Fields<Item>& fields);

  Item() = default;
  explicit Item(int itemId) : itemId(itemId) {}

  /// Reads the stored count and level.
  void Init();
  /// The same from the saves of older versions.
  void InitOld();
  void Save() const;

  /// 0, with an error logged, for an item that was never given a count.
  int Count() const;
  int Level() const { return level; }
  bool IsOwned() const { return Count() > 0; }
  /// These neither save nor announce: the inventory's items change through ItemManager.
  void SetCount(int value) { count = value; }
  void SetLevel(int value) { level = value; }

  int itemId = 0;
  std::string name = "物品名称";
  std::string spriteName = "xr_zuanshi";
  int price = 0;
  std::string description = "描述信息";
  std::string commond = "custom function";
  /// Items with the same tag form a group.
  std::string tag;
  int quality = 0;

 private:
  std::optional<int> count;
  int level = 1;
};

/// Sends an older version's item to the id that it has now.
struct FixItem {
  static void Describe(engine::Fields<FixItem>& fields);

  int oldId = 0;
  int newId = 0;
};

/// Two numbers, written "2_3000" in tables: as a rule an item and how many of it.
struct ItemAmount {
  int itemID = 0;
  int count = 0;
};

/// Reads "2_3000,3_5". A malformed entry is logged and left out.
std::vector<ItemAmount> ParseItemAmounts(std::string_view text);

/// A number as older versions stored it: coded once, in a plain preference. A missing one gives the fallback.
int ReadOldCodedNumber(std::string_view key, int fallback = 0);

struct ItemCountChangeEvent : GameEvent {
  static constexpr std::string_view ITEM_COUNT_CHAGE_EVENT_TAG = "ItemCountChangeEvent";
  ItemCountChangeEvent() : GameEvent(ITEM_COUNT_CHAGE_EVENT_TAG) {}

  int itemId = ItemID::None;
  bool isConsume = false;
  /// The signed change.
  int nums = -1;
  bool needSendLog = true;
};

struct ItemUpgradeEvent : GameEvent {
  static constexpr std::string_view ITEM_UPGRADE_EVENT_TAG = "ItemUpgradeEvent";
  ItemUpgradeEvent() : GameEvent(ITEM_UPGRADE_EVENT_TAG) {}

  int itemId = ItemID::None;
};

}  // namespace tamber
