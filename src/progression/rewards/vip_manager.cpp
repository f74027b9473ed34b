/*
 * Derives VIP status from the inventory, describes each VIP level by a table row and pays the
 * daily reward. No level is stored here: buying a row adds the VIP item at level 1, and m_VipLevel
 * reads it back from there. A daily claim goes from the manager to the row of the current level,
 * which adds the items, and then marks the day in the save. Rows can pay only after Init has
 * parsed their text.
 */
#include "progression/rewards/vip_manager.h"

#include <fmt/core.h>

#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "foundation/player_utils.h"
#include "foundation/table_forms.h"
#include "progression/inventory/item_manager.h"
#include "progression/row_table_loading.h"

namespace tamber {

/// Read at start, so that damage to the built-in table shows before anything loads it.
const DeclaredTable<std::vector<VipData>> kVipConfigTable("VipConfig");

ENGINE_COMPONENT(VipManager)

namespace {

// The date without its time of day gives one key for the whole day and a new one after midnight,
// so the claim mark never needs a reset.
std::string TodaysKey() {
  return fmt::format("{}{}", VipManager::VIP_MESSAGE_PREFIX, engine::DateTime::Now().Date().ticks);
}

}  // namespace

void VipData::Describe(engine::Fields<VipData>& fields) {
  fields.Add("itemID", &VipData::itemID).Optional();
  fields.Add("level", &VipData::level).Key();
  fields.Add("name", &VipData::name).Optional();
  fields.Add("unlockPayID", &VipData::unlockPayID);
  fields.Add("dailyReward", &VipData::dailyReward).Optional().Form(PairListForm);
  fields.Add("showAttribute", &VipData::showAttribute).Optional();
}

// GetDailyRewardData and GetShowAttribute index these lists, so the order of the text is the order
// of the positions. "a#b" gives privileges 0 and 1.
void VipData::Init() {
  privileges = engine::Split(showAttribute, '#');
  rewards = ParseItemAmounts(dailyReward);
}

std::shared_ptr<Item> VipData::Iitem() const { return ItemManager::instance->GetItem(itemID); }

// The item comes first and its level second. Both are needed, since IsVip asks for an owned item
// with a level above 0.
void VipData::dealSuccess(DealReason reason, int) const {
  if (reason != DealReason::Unlock) return;
  ItemManager::instance->AddItem(itemID, 1);
  ItemManager::instance->UpgradeItemTo(itemID, 1);
}

bool VipData::isGet() const { return VipManager::instance->IsVip(); }

// The pointer leads into `rewards`, so it must not be kept across another Init.
const DailyRewardData* VipData::GetDailyRewardData(int index) const {
  if (index >= 0 && index < std::ssize(rewards)) return &rewards[index];
  Log::d("wrong");
  return nullptr;
}

void VipData::GetDailyReward() const {
  for (const DailyRewardData& reward : rewards) ItemManager::instance->AddItem(reward.itemID, reward.count);
}

bool VipManager::CreateVipXml() {
  VipData row;
  row.name = row.showAttribute = "111";
  row.dailyReward = "1_,3_4,5_6";
  return WriteSampleTable<VipData>(VIPXMLFILENAME, {row});
}

void VipManager::WhenCreated() {
  if (!instance) instance = this;
}

void VipManager::Initialize() { levels.Load(); }

int VipManager::m_VipLevel() const {
  return ItemManager::Owns(ItemID::VIP) ? ItemManager::LevelOf(ItemID::VIP) : 0;
}

const VipData* VipManager::GetVipDataByLevel(int level) const { return levels.FindOrComplain(level); }

std::string VipManager::GetVipNameByLevel(int level) const {
  const VipData* row = GetVipDataByLevel(level);
  return row ? row->name : "";
}

bool VipManager::IsTodayCanGetDailyReward() const { return PlayerUtils::GetInt(TodaysKey()) == 0; }

// Without a row for the level, nothing is paid and the day stays unmarked. Otherwise the mark
// makes IsTodayCanGetDailyReward false until the date changes.
void VipManager::GetDailyReward() {
  const VipData* row = GetVipDataByLevel(m_VipLevel());
  if (!row) return;
  row->GetDailyReward();
  PlayerUtils::Save(TodaysKey(), 1);
}

}  // namespace tamber
