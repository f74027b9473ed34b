/*
 * Counts a run's boxes and turns them into rewards. LevelInit starts the run and OpenBox settles
 * it: the box count picks rows in several tables, each drop goes at once into the player's items
 * or a stored entry, and Note queues an icon and a line of text for it. CallGame then hands both
 * lists to the screen. The one detour is the last toy card, for which DropGoods asks the server
 * and the screen waits for ServerCallback. All state is static, so only one run can be under way
 * at a time.
 */
#include "events/drops/item_drop_mgr.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <utility>

#include "engine/math/random.h"
#include "events/drops/coded_count.h"
#include "events/rules.h"
#include "gameflow/popups/records.h"
#include "progression/inventory/item_manager.h"

namespace tamber {

namespace {

/// By AnimType.
constexpr std::string_view animNameList[] = {"布罗大卡",    "电锯卡",      "陀螺卡",   "枪卡", "西瓜",
                                             "桃子",        "磁铁",        "安全帽",   "金币", "5 万购物券",
                                             "15 万购物券", "30 万购物券", "活动道具", "苹果", "蜂蜜"};

// A row serves the counts up to its bound, of boxes unless it says otherwise. Chances are percents.

struct MoneyRow {
  // The draw runs from lowest up to, but not including, beyond. With 6 boxes the second row
  // applies and gives 100 to 299 coins.
  int bound, lowest, beyond;
};
constexpr MoneyRow moneyDropTable[] = {
    {4, 50, 100}, {8, 100, 300}, {12, 300, 500}, {15, 500, 1000}, {9999, 1000, 2000}};

/// Goods are a toy card, or else more coins.
struct GoodsRow {
  int bound, chance, cardShare;
};
constexpr GoodsRow goodsDropTable[] = {{4, 10, 50},  {8, 30, 60},  {12, 60, 70},
                                       {16, 80, 70}, {20, 90, 70}, {9999, 100, 70}};

struct Prop {
  int kind, itemId;
};
constexpr Prop kProps[] = {{AnimType::xi_gua, ItemIDCustom::Melon},
                           {AnimType::tao_zi, ItemIDCustom::Peach},
                           {AnimType::xi_tie_shi, ItemID::Magnet},
                           {AnimType::an_quan_mao, ItemID::Shield}};

struct PropRow {
  int bound, chance;
  // One weight for each entry of kProps, in the same order. DropItem takes them off a percent roll
  // one by one, so each row adds up to 100.
  int weights[std::size(kProps)];
};
constexpr PropRow itemDropTable[] = {{4, 0, {25, 25, 25, 25}},    {8, 70, {35, 35, 20, 10}},
                                     {12, 80, {40, 40, 10, 10}},  {16, 90, {30, 20, 20, 30}},
                                     {20, 100, {10, 10, 40, 40}}, {9999, 100, {10, 10, 40, 40}}};

struct ChanceRow {
  int bound, chance;
};
constexpr ChanceRow foodTotalDropTable[] = {{5, 10}, {10, 30}, {15, 40}, {20, 50}, {9999, 60}};
/// By the activity's items owned.
constexpr ChanceRow newActivityGoodsDropTable[] = {{5, 80},  {10, 60}, {20, 50}, {30, 40},
                                                   {50, 20}, {60, 10}, {70, 5},  {80, 1}};

/// By the apples dropped so far.
struct FoodRow {
  // Both are shares of a single percent roll, and what they leave over gives nothing. After 150
  // apples the row holds 60 and 30, so a roll of 75 gives honey and a roll of 95 nothing.
  int bound, apple, honey;
};
constexpr FoodRow foodDropTable[] = {{5, 100, 0},   {10, 90, 10},  {30, 80, 20},  {100, 70, 30},
                                     {200, 60, 30}, {400, 50, 30}, {9999, 40, 30}};

/// By the cards owned.
constexpr int cardDropTable[] = {100, 90, 80, 80, 80, 70, 70, 70, 60, 60, 60, 50, 50, 50, 30, 30};
constexpr int kAllCards = ItemDropMgr::card_type_max * ItemDropMgr::card_index_max;
constexpr int kMostExtras = 2;

/// The last row is open-ended.
template <class Row, size_t count>
const Row& RowFor(const Row (&table)[count], int value) {
  // The search stops short of the last row, so a failed search ends on that row. Even a value
  // above its bound gets a valid reference.
  return *std::find_if(table, table + count - 1, [value](const Row& row) { return row.bound >= value; });
}

CodedCount CardEntry(int type, int index) {
  // Type 2, piece 3 is stored under "card_key_2_3". Changing this form would lose the cards that
  // players already have.
  return {fmt::format("{}_{}_{}", ItemDropMgr::card_key, type, index)};
}
CodedCount ActivityEntry(int type) { return {fmt::format("{}_{}", ItemDropMgr::activity_key, type)}; }
CodedCount AppleTotalEntry() { return {ItemDropMgr::food_apple_total_key}; }

std::optional<int> CouponOf(int faceValue) {
  switch (faceValue) {
    case 5:
      return ItemIDCustom::Coupon_5;
    case 10:
      return ItemIDCustom::Coupon_15;
    case 30:
      return ItemIDCustom::Coupon_30;
    default:
      // GetTicket reads this as 0 coupons and SetTicket does nothing.
      return std::nullopt;
  }
}

// The upper bound is exclusive, so the result is a valid index. The count must be above 0; both
// callers rule out an empty list first.
int PickIndex(size_t count) { return engine::Random().Int(0, static_cast<int>(count)); }

}  // namespace

void ItemDropMgr::LevelInit() {
  // The lists are emptied only here, so a second OpenBox without a new run would show the earlier
  // drops again.
  animIconList.clear();
  animTipList.clear();
  ownBox = 0;
  // Without a list of activities the id set earlier stays in force.
  if (!actList.empty()) InitActivity(actList[PickIndex(actList.size())]);
}

bool ItemDropMgr::IsDropBox() { return RollPercent() < boxDropTable; }

// With 7 boxes and a share of 0.5 this adds 3, the whole part of 3.5.
void ItemDropMgr::SetVipOwnBox(float add) { ownBox += engine::FloorToInt(float(ownBox) * add); }

void ItemDropMgr::OpenBox(engine::Ref<IOpenBox> screen) {
  openBoxCallback = screen;
  DropMoney();
  // A player without any card gets one for certain, and besides the coins nothing else.
  const int cards = GetCardCount();
  if (cards == 0) {
    DropCard();
    return CallGame();
  }
  // Activity item, food and prop count as extras, and two are the most. The activity and food are
  // always tried; the prop only if they left a place.
  int extras = activityId > 0 && checkActivityDrop();
  extras += DropFood();
  if (extras < kMostExtras) extras += DropItem();
  // Goods are rolled only when fewer than two extras dropped. If DropGoods returns false the
  // screen stays waiting, and ServerCallback makes this call instead.
  if (extras == kMostExtras || DropGoods(cards)) CallGame();
}

void ItemDropMgr::ServerCallback(bool grantLastCard) {
  // The platform keeps this reader for whatever answer comes next, yet one question grants one card.
  if (!std::exchange(isAskingForCard, false)) return;
  // A refusal grants no card but still shows everything else that dropped.
  if (grantLastCard) DropCard();
  CallGame();
}

bool ItemDropMgr::DropGoods(int cardsOwned) {
  // With 10 boxes the row is 60 and 70: a first roll under 60 gives goods, and a second under 70
  // makes them a card rather than coins. With 10 cards owned, a third roll must then be under 60.
  // A failed card roll gives nothing in its place.
  const GoodsRow& row = RowFor(goodsDropTable, ownBox);
  if (RollPercent() >= row.chance) return true;
  if (RollPercent() >= row.cardShare) {
    DropMoney();
  } else if (cardsOwned == kAllCards - 1) {
    // Set before the question goes out, so that an answer arriving during the call itself is
    // accepted.
    isAskingForCard = true;
    openBoxCallback->SendCardToServer();
    return false;
  } else if (cardsOwned < kAllCards && RollPercent() < cardDropTable[cardsOwned]) {
    DropCard();
  }
  return true;
}

void ItemDropMgr::DropMoney() {
  const MoneyRow& row = RowFor(moneyDropTable, ownBox);
  Grant(AnimType::qian, ItemID::Coin, engine::Random().Int(row.lowest, row.beyond));
}

void ItemDropMgr::DropCard() {
  // Drawing among the missing pieces alone means a card is never a duplicate, and each missing
  // piece has the same chance.
  std::vector<std::pair<int, int>> missing;
  for (int type = 0; type < card_type_max; ++type) {
    for (int index = 0; index < card_index_max; ++index) {
      if (GetCard(type, index) <= 0) missing.emplace_back(type, index);
    }
  }
  if (missing.empty()) return;
  const auto [type, index] = missing[PickIndex(missing.size())];
  SetCard(type, index, 1);
  // The type doubles as the kind, so types 0 to 3 must match the first four names in animNameList.
  // The total includes the new card, as it is stored first.
  Note(type, 1, GetCardCount());
}

bool ItemDropMgr::DropFood() {
  if (RollPercent() >= RowFor(foodTotalDropTable, ownBox).chance) return false;
  const FoodRow& row = RowFor(foodDropTable, GetFoodAppleTotal());
  const int roll = RollPercent();
  if (roll < row.apple) {
    SetFoodAppleTotal(GetFoodAppleTotal() + 1);
    Grant(AnimType::food_apple, ItemIDCustom::Apple, 1);
  } else if (roll < row.apple + row.honey) {
    Grant(AnimType::food_honey, ItemIDCustom::Honey, 1);
  }
  return roll < row.apple + row.honey;
}

bool ItemDropMgr::DropItem() {
  const PropRow& row = RowFor(itemDropTable, ownBox);
  if (RollPercent() >= row.chance) return false;
  int roll = RollPercent();
  for (size_t i = 0; i < std::size(kProps); ++i) {
    // The first weight that takes the roll below 0 wins. With 7 boxes the weights are 35, 35, 20
    // and 10, so a roll of 72 goes to 37, then 2, then -18, and the magnet drops.
    if ((roll -= row.weights[i]) >= 0) continue;
    Grant(kProps[i].kind, kProps[i].itemId, 1);
    return true;
  }
  return false;
}

bool ItemDropMgr::checkActivityDrop() {
  const int owned = GetActivity(curActId);
  const int roll = RollPercent();
  // Chances fall as the bounds rise, so the first row that covers the owned count decides. With 12
  // owned that is the row of 20, and a roll up to 50 drops an item. Above 80 no row fits and
  // nothing drops.
  const bool drops = std::ranges::any_of(newActivityGoodsDropTable, [&](const ChanceRow& row) {
    return row.bound >= owned && roll <= row.chance;
  });
  if (drops) DropActivity();
  return drops;
}

void ItemDropMgr::DropActivity() {
  const int count = GetActivity(activityId);
  if (count >= activityCountMax) return;
  SetActivity(activityId, count + 1);
  Note(AnimType::activity, 1, count + 1);
}

void ItemDropMgr::Grant(int kind, int itemId, int amount) {
  ItemManager::instance->AddItem(itemId, amount);
  // Counted after the item is added, so the total shown includes this drop.
  Note(kind, amount, ItemManager::CountOf(itemId));
}

void ItemDropMgr::Note(int kind, int amount, int total) {
  animIconList.push_back({kind, amount, total});
  animTipList.push_back(fmt::format("恭喜您获得{} x{}，当前总量为 x{}", animNameList[kind], amount, total));
}

void ItemDropMgr::CallGame() {
  // The screen is let go before it is called, so each OpenBox leads to at most one ShowAnim.
  if (const auto screen = std::exchange(openBoxCallback, {})) screen->ShowAnim(animIconList, animTipList);
}

int ItemDropMgr::GetMoney() { return ItemManager::CountOf(ItemID::Coin); }
int ItemDropMgr::GetMelon() { return ItemManager::CountOf(ItemIDCustom::Melon); }
int ItemDropMgr::GetPeach() { return ItemManager::CountOf(ItemIDCustom::Peach); }
int ItemDropMgr::GetHelmet() { return ItemManager::CountOf(ItemID::Shield); }
int ItemDropMgr::GetMagnet() { return ItemManager::CountOf(ItemID::Magnet); }
int ItemDropMgr::GetFoodApple() { return ItemManager::CountOf(ItemIDCustom::Apple); }
int ItemDropMgr::GetFoodHoney() { return ItemManager::CountOf(ItemIDCustom::Honey); }
void ItemDropMgr::SetFoodApple(int value) { ItemManager::instance->AddItem(ItemIDCustom::Apple, value); }
void ItemDropMgr::SetFoodHoney(int value) { ItemManager::instance->AddItem(ItemIDCustom::Honey, value); }

int ItemDropMgr::GetTicket(int type) { return CouponOf(type) ? ItemManager::CountOf(*CouponOf(type)) : 0; }

void ItemDropMgr::SetTicket(int type, int value) {
  if (CouponOf(type)) ItemManager::instance->AddItem(*CouponOf(type), value);
}

int ItemDropMgr::GetFoodAppleTotal() { return AppleTotalEntry()(); }
void ItemDropMgr::SetFoodAppleTotal(int value) { AppleTotalEntry().Set(value); }
int ItemDropMgr::GetCard(int type, int index) { return CardEntry(type, index)(); }
void ItemDropMgr::SetCard(int type, int index, int value) { CardEntry(type, index).Set(value); }
int ItemDropMgr::GetActivity(int type) { return ActivityEntry(type)(); }
void ItemDropMgr::SetActivity(int type, int value) { ActivityEntry(type).Set(value); }

int ItemDropMgr::GetCardCount() {
  int count = 0;
  for (int type = 0; type < card_type_max; ++type) count += GetCardCount(type);
  return count;
}

int ItemDropMgr::GetCardCount(int type) {
  int count = 0;
  for (int index = 0; index < card_index_max; ++index) count += GetCard(type, index) > 0;
  return count;
}

void ItemDropMgr::setActivityData(std::string_view dropIdStr) {
  if (!dropIdStr.empty() && dropIdStr != "0") actList = ParseNumbers(dropIdStr, ',');
}

std::string ItemDropMgr::GetStr(std::span<const int> values) {
  // Gives the comma form that setActivityData reads, so 101 and 102 become "101,102".
  return fmt::format("{}", fmt::join(values, ","));
}

}  // namespace tamber
