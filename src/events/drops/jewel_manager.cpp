/*
 * Keeps the player's jewels and pearls for the collection event and decides what is drawn, how
 * many a day allows and what a reward box costs. WhenCreated loads the rate and reward tables.
 * Initialize has to supply the host before any call that goes through Host, such as AddJewelInGame
 * or ResetLoginDay. GetJewelData fetches the running event, and its reply can lead to OpenActivity
 * or CloseActivity, through which ActivityID changes. That id is part of the stored keys, so it
 * settles which jewel counts the other methods see.
 */
#include "events/drops/jewel_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/io/text.h"
#include "engine/io/web.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "engine/ui/picture.h"
#include "events/drops/coded_count.h"
#include "events/drops/jewel_interface.h"
#include "events/rules.h"
#include "foundation/file_util.h"
#include "foundation/table_forms.h"
#include "gameflow/stored_value.h"
#include "platform/server_hosts.h"
#include "progression/inventory/item_manager.h"

namespace tamber {

/// Read at start, so that damage to the built-in table shows before anything loads it.
const DeclaredTable<std::vector<JewelItemFromList>> kJewelCfgTable("JewelCfg");
const DeclaredTable<std::vector<JewelReward>> kJewelRewardCfgTable("JewelRewardCfg");

ENGINE_COMPONENT(JewelManager)

namespace {

constexpr std::string_view kRatesTable = "JewelCfg", kRewardsTable = "JewelRewardCfg";

// The stored values mean the reverse of what the keys say: true once it has happened. WhenCreated
// negates them.
constexpr PlainValue<bool> kHasBeenReset{"isFirstOpenEveryday"}, kHasGotJewel{"isFirstGetJewel"};
constexpr PlainValue<bool> kTodayTaskComplete{"isCompleteTodayTask"};
constexpr PlainValue<int> kLoginStreak{"NewLoginDayCount"}, kTasksCompleted{"EverydayTaskCompleteCount"};
constexpr std::string_view kResetDayKey = "EveryDayOfYear", kLastDayKey = "LastDayOfYear";
// The stored streak is cut to the first. The second only limits what EveryDayTaskCompleteCount
// reports, while the stored count goes on.
constexpr int kLongestStreak = 5, kMostTasks = 30;

/// How the cost log knows pearls.
constexpr int kPearlLogId = 700, kPearlCostType = 5;

/// Rewards are looked up by a key. Pets, roles and props count from these.
constexpr int kPetKeys = 30, kRoleKeys = 40, kPropKeys = 50;

struct RewardLook {
  int key;
  std::string_view name, sprite;
  /// The reward box can show it.
  bool inBox;
};

constexpr RewardLook kLooks[] = {
    {2, "金币", "item_coin", true},       {3, "钻石", "item_diamond", true},
    {9, "苹果", "item_apple", true},      {10, "蜂蜜", "item_honey", true},
    {12, "珍珠", "item_pearl", false},    {18, "201406192003", "item_coupon_15", true},
    {19, "西瓜", "item_melon", true},     {20, "桃子", "item_peach", true},
    {51, "安全帽", "item_helmet", true},  {52, "吸铁石", "item_magnet", true},
    {53, "开场飞行", "item_flyer", true}, {54, "双倍金币", "item_double_coin", true},
};

struct Look {
  std::string name, sprite;
  bool inBox = false;
};

/// Pets and roles look as their items do. Pets have keys 31 to 38; roles are named for keys 40 to 47 and
/// pictured for 41 to 48.
Look LookOf(int key) {
  constexpr int kKeyed = 8;
  const auto fixed = std::ranges::find(kLooks, key, &RewardLook::key);
  if (fixed != std::end(kLooks)) return {std::string(fixed->name), std::string(fixed->sprite), fixed->inBox};
  const bool pet = key > kPetKeys && key <= kPetKeys + kKeyed;
  const bool named = pet || (key >= kRoleKeys && key < kRoleKeys + kKeyed);
  const bool pictured = pet || (key > kRoleKeys && key <= kRoleKeys + kKeyed);
  if (!named && !pictured) return {};
  // A pet's key is its item id already. A role's key counts from Role1, so key 43 is the item
  // Role1 + 3.
  const int itemId = pet ? key : ItemID::Role1 + key - kRoleKeys;
  for (const std::shared_ptr<Item>& item : ItemManager::instance->getItems()) {
    if (item->itemId != itemId) continue;
    return {named ? item->name : "", pictured ? item->spriteName : "", key == 43 || key == 44};
  }
  return {};
}

// Turns a reward text into a key for LookOf. The first part is the kind and, for props, roles and
// pets, the second is an id: "1_3_2" gives 53, "4_3" gives 43 and "8_4" gives 34. Any other kind
// is its own key, so "2_100" gives 2.
int KeyOf(std::string_view reward) {
  const std::vector<std::string> parts = engine::Split(reward, '_');
  // A missing or unreadable id counts as 0, and the clamp keeps the sums below small and positive.
  const int id = parts.size() > 1 ? std::clamp(engine::ParseInt(parts[1]).value_or(0), 0, 1000) : 0;
  if (parts[0] == "1") return kPropKeys + id;
  if (parts[0] == "4") return kRoleKeys + id;
  if (parts[0] == "8") return kPetKeys + id;
  return engine::ParseInt(parts[0]).value_or(0);
}

CodedCount OwnedEntry(JewelType type, std::string_view activityId) {
  // Pearls have no activity in their key and so carry over from one event to the next. Jewels are
  // counted for each activity, falling back to 1 for the red one and 3 for the others.
  if (type == JewelType::PEARL) return {fmt::format("Jewel{}", int(type))};
  return {fmt::format("Jewel{}{}", int(type), activityId), type == JewelType::REDJEWEL ? 1 : 3};
}

CodedCount TodayEntry(JewelType type) { return {fmt::format("TodayCount{}", int(type))}; }

bool HasRoom(const JewelItem& item, JewelType counted) {
  // A limit of 0 means no limit. With a limit of 2, a count of 1 still has room and a count of 2
  // has none.
  return item.mLimit == 0 || TodayEntry(counted)() < item.mLimit;
}

}  // namespace

void JewelItemFromList::Describe(engine::Fields<JewelItemFromList>& fields) {
  fields.Add("id", &JewelItemFromList::id).Key();
  fields.Add("mRate", &JewelItemFromList::mRate);
  fields.Add("mLimit", &JewelItemFromList::mLimit);
}

void JewelReward::Describe(engine::Fields<JewelReward>& fields) {
  fields.Add("rate", &JewelReward::rate);
  fields.Add("rewardInfo", &JewelReward::rewardInfo).Form(TripleListForm);
}

void JewelManager::WhenCreated() {
  instance = this;
  // CoinSpacing::current now points at this manager, whose own ranges are filled in by the lines
  // that follow.
  CoinSpacing::current = this;
  MinCoinCount = 5, MaxCoinCount = 10;
  minPineapple = 300, maxPineapple = 320;
  minBanana = 450, maxBanana = 500;
  minLollipop = 700, maxLollipop = 720;
  isFirstOpen = !kHasBeenReset();
  isFirstGetJewel = !kHasGotJewel();
  LoadCfg();
  LoadCfgR();
  loginDay = kLoginStreak();
  EverydayTaskCount = kTasksCompleted();
}

void JewelManager::LoadCfg() {
  std::vector<JewelItemFromList> rows;
  FileUtil::loadConfig(kRatesTable, rows, {this, &JewelManager::OnCfgUpgradeResult});
  // An empty result leaves the rows loaded earlier in use.
  if (!rows.empty()) jewelItems.clear();
  for (const JewelItemFromList& row : rows) {
    const auto type = JewelType(row.id);
    // The last value is today's count at the time of loading. Limit checks read the stored entry
    // instead, so they do not depend on it being fresh.
    jewelItems.push_back({type, row.mRate, row.mLimit, GetTodaySelectCount(type)});
  }
  resetGetJewelCount();
}

void JewelManager::LoadCfgR() {
  FileUtil::loadConfig(kRewardsTable, jRewardItemsFromLocal, {this, &JewelManager::OnCfgUpgradeResultR});
}

void JewelManager::OnCfgUpgradeResult(const std::string& name) {
  // The callback reports a table by name, and a report about any other table is ignored.
  if (name == kRatesTable) LoadCfg();
}

void JewelManager::OnCfgUpgradeResultR(const std::string& name) {
  if (name == kRewardsTable) LoadCfgR();
}

// The rows share the range 0 to 100 in order. Drawing among the shares that are still available gives the
// odds of drawing again after each miss, and always ends.
JewelType JewelManager::GetRandomItem() const {
  if (!CheckJewelAvailable()) return JewelType::NONE;
  std::vector<std::pair<float, JewelType>> bounds;
  float used = 0, available = 0;
  for (const JewelItem& item : jewelItems) {
    // Shares are cut off at a sum of 100. Rates of 50, 30 and 40 become 50, 30 and 20, and a row
    // after that gets nothing.
    const float share = std::min(item.mRate, 100 - used);
    // Written as a negated test so that a rate that is not a number is skipped as well.
    if (!(share > 0)) continue;
    used += share;
    // A full row still uses up its part of the 100 but gets no bound. If the second of the shares
    // 50, 30 and 20 is full, the bounds are 50 and 70, and a roll of 60 gives the third type.
    if (HasRoom(item, item.mType)) bounds.emplace_back(available += share, item.mType);
  }
  // A row can have room and yet no share, so the check at the top does not rule this out.
  if (bounds.empty()) return JewelType::NONE;
  const float roll = engine::Random().Float(0, available);
  // The last bound is left out of the search and serves as its result if no other fits, so
  // rounding cannot lead past the end.
  return std::find_if(bounds.begin(), bounds.end() - 1,
                      [roll](const auto& bound) { return bound.first >= roll; })
      ->second;
}

std::string JewelManager::GetJewelStringData() const {
  std::string text = mData ? mData->id : kNoActivity;
  for (int kind = 0; kind < typeCount; ++kind) {
    // Without an event record the counts come from the entries kept under kNoActivity.
    text += fmt::format("_{}", GetJewelValue(JewelType(kind), mData ? ActivityID : kNoActivity));
  }
  return text;
}

void JewelManager::Initialize(std::shared_ptr<JewelInterface> host) {
  jewelImpl = std::move(host);
  engine::LogInfo("jewelmanager--------ResetLoginDay");
}

// Throws if Initialize has not supplied a host, rather than following a null pointer.
JewelInterface& JewelManager::Host() const {
  if (!jewelImpl) throw std::logic_error("the collection event has no host");
  return *jewelImpl;
}

engine::Routine JewelManager::GetJewelData() {
  engine::LogInfo("-----------------------ParseDate---------------------");
  const auto request = engine::WebRequest::Get(
      ServerHosts::user + "/game/getCollectionData?app_id=1151&channel_id=9999999&versionCode=10&opName=MM",
      engine::kReplyCap);
  co_await engine::Finished(request);
  if (request->Error().empty()) {
    ParseDate(request->Text());
  } else {
    // A failed request counts as no event, so jewel counts are then read and written under
    // kNoActivity.
    CloseActivity();
  }
}

void JewelManager::ParseDate(std::string_view reply) {
  const engine::Json answer = engine::Json::Parse(reply);
  const std::string status = answer["status"].Text();
  // Any status other than "1" or "0" leaves the event as it was.
  if (status == "1") OpenActivity(answer["data"]);
  if (status == "0") {
    engine::LogInfo("-----------------status=0----------------");
    CloseActivity();
  }
}

void JewelManager::CloseActivity() {
  isOpenActivity = false;
  ActivityID = kNoActivity;
}

void JewelManager::OpenActivity(const engine::Json& data) {
  static constexpr std::pair<std::string_view, std::string JewelDate::*> kKeys[] = {
      {"images", &JewelDate::FragImageUrl},
      {"game_icon", &JewelDate::gameIconUrl},
      {"icon", &JewelDate::iconUrl},
      {"id", &JewelDate::id},
      {"isable", &JewelDate::isAbel},
      {"text", &JewelDate::text},
      {"reward_image", &JewelDate::rewardImageUrl},
      {"reward", &JewelDate::rewards},
      {"fragment_name", &JewelDate::fragmentNames}};
  isOpenActivity = true;
  // Replaces the whole earlier record, including an icon texture that onImgLoaded put there.
  JewelDate& record = mData.emplace();
  for (const auto& [key, member] : kKeys) {
    // Reading stops at the first absent key, so the order of kKeys matters: fields before it are
    // filled, and the steps after the loop do not run.
    if (!data.Has(key)) return;
    record.*member = data[key].Text();
  }
  ParseRewards(record.rewards);
  imageUrls = engine::Split(record.FragImageUrl, ',');
  fragmentRealNames = engine::Split(record.fragmentNames, ',');
  ActivityID = record.id;
  engine::LogInfo("----------------");
}

void JewelManager::ParseRewards(std::string_view text) {
  const std::vector<std::string> parts = engine::Split(text, ';');
  jRewardItems.clear();
  // What stands before the first semicolon is skipped. The next parts fill taskRewardInfo until it
  // is full, and the rest are rows for the random draw.
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::vector<std::string> pieces = engine::Split(parts[i], '|');
    // In a part such as "1_3_1|25" the reward comes first and its rate second. Task rewards ignore
    // the rate; a draw row without one, or with 0, is dropped.
    if (i <= taskRewardInfo.size()) {
      taskRewardInfo[i - 1] = pieces[0];
    } else if (const float rate = pieces.size() > 1 ? engine::ParseFloat(pieces[1]).value_or(0) : 0;
               rate != 0) {
      jRewardItems.push_back({rate, pieces[0]});
    }
  }
}

bool JewelManager::AddJewelInGame(JewelType type, int value) {
  // The animation is asked for first, so it plays even when nothing is added.
  Host().PlayJewelAni(type);
  if (type == JewelType::NONE) return false;
  const int today = GetTodaySelectCount(type);
  const JewelItem* row = GetItemWithType(type);
  // It is all or nothing: with a limit of 5 and 4 taken today, a value of 2 is refused whole. A
  // type without a row has no limit.
  if (row && row->mLimit != 0 && row->mLimit - today < value) return false;
  isShowJewelResultUI = true;
  AddJewel(type, value);
  SetTodaySelectCount(type, today + value);
  // Types beyond this array are stored above but not tallied here.
  if (size_t(type) < getJewelCount.size()) getJewelCount[size_t(type)] += value;
  return true;
}

void JewelManager::AddJewel(JewelType type, int value) {
  // Changes only the owned count. Today's count, which the limits use, is raised by
  // AddJewelInGame.
  SetJewelValue(type, GetJewelValue(type, ActivityID) + value, ActivityID);
}

int JewelManager::GetJewelValue(JewelType type, std::string_view activityId) {
  return OwnedEntry(type, activityId)();
}

void JewelManager::SetJewelValue(JewelType type, int value, std::string_view activityId) {
  OwnedEntry(type, activityId).Set(value);
}

int JewelManager::GetTodaySelectCount(JewelType type) { return TodayEntry(type)(); }

void JewelManager::SetTodaySelectCount(JewelType type, int value) { TodayEntry(type).Set(value); }

void JewelManager::ResetTodaySelectCount() {
  // The first opening needs its own flag: with no day stored, CheckIsResetDate falls back to today
  // and sees no change, so the first day would never be written.
  if (!isFirstOpen && !CheckIsResetDate()) return;
  isFirstOpen = false;
  kHasBeenReset.Set(true);
  engine::Prefs().SetText(kResetDayKey, std::to_string(Host().GetTodayDate()));
  for (int kind = 0; kind <= int(JewelType::PEARL); ++kind) SetTodaySelectCount(JewelType(kind), 0);
}

bool JewelManager::CheckIsResetDate() const {
  const std::string today = std::to_string(Host().GetTodayDate());
  const std::string stored = engine::Prefs().Text(kResetDayKey, today);
  engine::LogInfo(fmt::format("jewel day {}, last reset {}", today, stored));
  // Any difference counts as a new day, also when the date has gone back.
  return stored != today;
}

const JewelItem* JewelManager::GetItemWithType(JewelType type) const {
  const auto found = std::ranges::find(jewelItems, type, &JewelItem::mType);
  return found == jewelItems.end() ? nullptr : &*found;
}

bool JewelManager::IsAvailableType(int row) const {
  // The row number doubles as the type, so this relies on the rows standing in the order of
  // JewelType. A number outside the table throws.
  return HasRoom(jewelItems.at(size_t(row)), JewelType(row));
}

bool JewelManager::CheckJewelAvailable() const {
  return std::ranges::any_of(jewelItems, [](const JewelItem& item) { return HasRoom(item, item.mType); });
}

int JewelManager::GetDamandPearlCount() const {
  int missing = 0;
  for (int kind = 0; kind < typeCount; ++kind) {
    // Cut off at 0 for each kind, so a surplus of one does not make up for another. With demands
    // of 5 and 5 and 7 and 3 owned, 2 are missing, and the price is 2 times exchangeRate.
    missing += std::max(demands[kind] - GetJewelValue(JewelType(kind), ActivityID), 0);
  }
  return missing * exchangeRate;
}

bool JewelManager::IsAvailableBox() const {
  // When no jewel is missing the price is 0, so a player without pearls can still open the box.
  return GetJewelValue(JewelType::PEARL, ActivityID) >= GetDamandPearlCount();
}

void JewelManager::DeductJewelAndPearl(int pearlsUsed) {
  const auto deduct = [this](JewelType type, int count) {
    // Where pearls stood in for missing jewels, fewer are owned than demanded, so the count stops
    // at 0 instead of going negative.
    SetJewelValue(type, std::max(GetJewelValue(type, ActivityID) - count, 0), ActivityID);
  };
  for (int kind = 0; kind < typeCount; ++kind) deduct(JewelType(kind), demands[kind]);
  // GetDamandPearlCount reads the jewel counts lowered just above, so the amount is passed in
  // rather than worked out here.
  deduct(JewelType::PEARL, pearlsUsed);
  if (pearlsUsed != 0) Host().SendCostLog(kPearlLogId, pearlsUsed, kPearlCostType, 0, kPearlLogId);
}

std::string JewelManager::GetRandomJewelRewardItem() const {
  const auto roll = float(RollPercent());
  float sum = 0;
  for (const JewelReward& row : isOpenActivity ? jRewardItems : jRewardItemsFromLocal) {
    // Adds the rates up until they reach the roll. With rates of 20 and 30, a roll of 35 passes 20
    // and stops at 50, the second row. If all the rates together stay below the roll, the result
    // is empty.
    if ((sum += row.rate) >= roll) return row.rewardInfo;
  }
  return {};
}

void JewelManager::ResetLoginDay() {
  ResetTodaySelectCount();
  const int today = Host().GetTodayDate();
  const int gap = std::abs(engine::Prefs().Int(kLastDayKey, today) - today);
  // A gap of more than one day starts the streak over. With no day stored the gap is 0 and the
  // streak stays.
  loginDay = gap > 1 ? 0 : kLoginStreak();
  // A streak of 3 becomes 4 on the day after if the task was completed, and stays 3 if it was not.
  // Clearing the mark keeps a repeated call from adding another day.
  if (loginDay == 0 || (gap == 1 && kTodayTaskComplete())) {
    ++loginDay;
    kTodayTaskComplete.Set(false);
  }
  loginDay = std::min(loginDay, kLongestStreak);
  kLoginStreak.Set(loginDay);
}

void JewelManager::AddCompleteCount() {
  kTasksCompleted.Add(1);
  EverydayTaskCount = kTasksCompleted();
}

int JewelManager::EveryDayTaskCompleteCount() const { return std::min(kTasksCompleted(), kMostTasks); }

bool JewelManager::IsCompleteTask() const {
  for (int kind = 0; kind < typeCount; ++kind) {
    if (GetTodaySelectCount(JewelType(kind)) != 1) return false;
  }
  return true;
}

std::string JewelManager::GetItemName(std::string_view reward) {
  // Besides returning the name, this leaves the key in spriteID, as the two lookups below do.
  return LookOf(spriteID = KeyOf(reward)).name;
}

std::string JewelManager::GetItemSpriteName(std::string_view reward) {
  return LookOf(spriteID = KeyOf(reward)).sprite;
}

std::string JewelManager::GetRewardItemSpriteName(std::string_view reward) {
  const Look look = LookOf(spriteID = KeyOf(reward));
  // A pearl has a picture but is not shown in the box, so it gives an empty name here although
  // GetItemSpriteName finds one.
  return look.inBox ? look.sprite : "";
}

std::string JewelManager::GetItemCount(std::string_view reward) {
  // Only the first reward of a comma list is looked at, and its last part is the count:
  // "2_100,3_5" gives "100". For roles and pets the answer is fixed at "1", so an id at the end,
  // as in "8_4", is not taken for a count.
  const std::vector<std::string> parts = engine::Split(engine::Split(reward, ',').front(), '_');
  return parts[0] == "4" || parts[0] == "8" ? "1" : parts.back();
}

std::string JewelManager::GetJewelSpriteName(JewelType type) {
  // Picture names count from 1, so type 0 is "sjhd_1".
  return type == JewelType::NONE ? "" : fmt::format("sjhd_{}", int(type) + 1);
}

JewelManager::Image JewelManager::GetJewelPic(JewelType type) const {
  // The cast makes a negative type a huge number, so one comparison covers both ends, and a type
  // without a picture gives null.
  return size_t(type) < jewelTex.size() ? jewelTex[size_t(type)] : nullptr;
}

void JewelManager::onImgLoaded(Image image) {
  // An image that arrives when there is no event record is dropped.
  if (mData) mData->gameIconTexture = std::move(image);
}

void JewelManager::JewelButtonImgLoaded(Image image) {
  // Kept even when the button does not exist yet, so the image is not lost.
  JewelButtonTex = std::move(image);
  if (mainUIJewelButtonTex) mainUIJewelButtonTex->SetTexture(JewelButtonTex);
}

}  // namespace tamber
