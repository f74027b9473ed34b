/*
 * Moves an item's count and level between memory and coded text in the saves, and reads item lists
 * from table text. Init() and Save() go through PlayerUtils with the same keys, while InitOld()
 * reads plain preferences under those keys.
 */
#include "progression/inventory/item.h"

#include <fmt/core.h>

#include "engine/core/fields.h"
#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "foundation/log.h"
#include "foundation/md5_code.h"
#include "foundation/player_utils.h"

namespace tamber {

namespace {

// KEY_COUNT and item 2 give "itemNum2". Saves are found by this text, so changing a prefix loses
// them.
std::string KeyOf(std::string_view prefix, int itemId) { return fmt::format("{}{}", prefix, itemId); }

// Stored saves code these numbers twice: once here and once in PlayerUtils.
std::string Coded(int number) { return MD5Code::Encode(std::to_string(number)); }

// Text that does not decode to a number gives the fallback.
int Decoded(std::string_view text, int fallback) {
  return engine::ParseInt(MD5Code::Decode(text)).value_or(fallback);
}

}  // namespace

void Item::Describe(engine::Fields<Item>& fields) {
  fields.Add("itemId", &Item::itemId).Key();
  fields.Add("name", &Item::name).Optional();
  fields.Add("spriteName", &Item::spriteName).Optional();
  fields.Add("price", &Item::price).Optional();
  fields.Add("description", &Item::description).Optional();
  fields.Add("commond", &Item::commond).Optional();
  fields.Add("tag", &Item::tag);
  fields.Add("quality", &Item::quality).Optional();
}

// From here on the count has a value, 0 if nothing usable was stored, so Count() no longer logs an
// error.
void Item::Init() {
  count = Decoded(PlayerUtils::GetString(KeyOf(KEY_COUNT, itemId)), 0);
  level = Decoded(PlayerUtils::GetString(KeyOf(KEY_LEVEL, itemId)), 1);
}

void Item::InitOld() {
  count = ReadOldCodedNumber(KeyOf(KEY_COUNT, itemId), 0);
  level = ReadOldCodedNumber(KeyOf(KEY_LEVEL, itemId), 1);
}

// Uses Count() and not the field, so an item without a count is logged and stored as 0.
void Item::Save() const {
  PlayerUtils::Save(KeyOf(KEY_COUNT, itemId), Coded(Count()));
  PlayerUtils::Save(KeyOf(KEY_LEVEL, itemId), Coded(level));
}

int Item::Count() const {
  if (!count) Log::e(fmt::format("item of : {}_and id is_{} cout str is null", name, itemId));
  return count.value_or(0);
}

void FixItem::Describe(engine::Fields<FixItem>& fields) {
  fields.Add("oldId", &FixItem::oldId).Key();
  fields.Add("newId", &FixItem::newId);
}

std::vector<ItemAmount> ParseItemAmounts(std::string_view text) {
  std::vector<ItemAmount> amounts;
  for (const std::string& entry : engine::Split(text, ',')) {
    const std::vector<std::string> parts = engine::Split(entry, '_');
    // Relies on Split giving at least one part, even for an empty entry. Parts after the second
    // are ignored: "2_3_4" gives item 2 and count 3.
    const std::optional<int> id = engine::ParseInt(parts[0]);
    const std::optional<int> count = parts.size() > 1 ? engine::ParseInt(parts[1]) : std::nullopt;
    if (id && count) {
      amounts.push_back({*id, *count});
    } else if (!entry.empty()) {
      // "7" ends here because it has no second part. An empty entry, as after a trailing comma, is
      // passed over silently.
      engine::LogError(fmt::format("\"{}\" is not two numbers joined by \"_\"", entry));
    }
  }
  return amounts;
}

int ReadOldCodedNumber(std::string_view key, int fallback) {
  return Decoded(engine::Prefs().Text(key), fallback);
}

}  // namespace tamber
