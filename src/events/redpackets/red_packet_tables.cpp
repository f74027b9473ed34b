/*
 * Declares the columns of the two red packet tables and draws reward ids from a weighted pool. The
 * pools stay plain text in the row, and GetItemId parses them anew at each draw.
 */
#include "events/redpackets/red_packet_tables.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/io/text.h"
#include "engine/math/random.h"
#include "events/rules.h"
#include "foundation/table_forms.h"

namespace tamber {

void RedPacketItem::Describe(engine::Fields<RedPacketItem>& fields) {
  fields.Add("isGuide", &RedPacketItem::isGuide);
  fields.Add("lv", &RedPacketItem::lv);
  fields.Add("costLeft", &RedPacketItem::costLeft).Form(PairForm);
  fields.Add("costRight", &RedPacketItem::costRight).Form(PairForm);
  fields.Add("randomLeft", &RedPacketItem::randomLeft).Form(PairListForm);
  fields.Add("randomRight", &RedPacketItem::randomRight).Form(PairListForm);
  fields.Add("getNumLeft", &RedPacketItem::getNumLeft);
  fields.Add("getNumRight", &RedPacketItem::getNumRight);
  fields.Add("doubleRandom", &RedPacketItem::doubleRandom);
  fields.Add("pushId", &RedPacketItem::pushId);
  fields.Add("notice", &RedPacketItem::notice).Optional();
}

// A running sum that equals the roll is a hit, which favours the first entry by one and the last by one less.
std::vector<int> RedPacketItem::GetItemId(std::string_view pool, int count) {
  struct Entry {
    int id, weight;
  };
  std::vector<Entry> entries;
  int64_t total = 0;
  for (const std::string& part : engine::Split(pool, ',')) {
    const std::vector<int> numbers = ParseNumbers(part, '_');
    // One bad pair voids the whole pool, so the caller gets no ids at all.
    if (numbers.size() < 2) {
      engine::LogError("配表错误，缺少下滑符号分割！");
      return {};
    }
    // A negative weight counts as 0, so the running total cannot shrink.
    total += entries.emplace_back(Entry{numbers[0], std::max(numbers[1], 0)}).weight;
  }
  // Each draw removes an entry, so this check keeps the list from running out midway.
  if (count > std::ssize(entries)) {
    engine::LogError("随机出错，个数不匹配！");
    return {};
  }
  std::vector<int> drawn;
  while (std::ssize(drawn) < count) {
    // With "1_10,2_20,3_30" the total is 60. A roll of 25 leaves 15 after the first entry and -5
    // after the second, so id 2 is drawn. The total then falls to 40, in step with the erased
    // entry, which keeps the walk inside the list.
    int roll = engine::Random().Int(0, engine::ToInt(double(total)));
    auto entry = entries.begin();
    while ((roll -= entry->weight) > 0) ++entry;
    drawn.push_back(entry->id);
    total -= entry->weight;
    entries.erase(entry);
  }
  return drawn;
}

void RedPacketRewardItem::Describe(engine::Fields<RedPacketRewardItem>& fields) {
  fields.Add("id", &RedPacketRewardItem::id).Key();
  fields.Add("reward", &RedPacketRewardItem::reward).Form(PairForm);
  fields.Add("notice", &RedPacketRewardItem::notice).Optional();
}

}  // namespace tamber
