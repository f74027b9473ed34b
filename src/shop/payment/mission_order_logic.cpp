/*
 * Turns a message of completed orders into grants. MissionOrders parses the message, looks up each
 * order id in a static table and calls the function stored there with the order's count. The small
 * factories above the table build these functions: currency is added as one sum, packs are granted
 * one at a time, upgrades go to items recorded under a key, and cards go to MonthGiftManager. The
 * managers are reached when an order runs, not when the table is built, so they must exist before
 * a message arrives.
 */
#include "shop/payment/mission_order_logic.h"

#include "engine/io/json.h"
#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "gameflow/data_controller.h"
#include "progression/inventory/item_manager.h"
#include "progression/pets/pet_manager.h"
#include "progression/rewards/vip_manager.h"
#include "progression/roles/role_manager.h"
#include "progression/roles/shoes_manager.h"
#include "shop/gifts/gift_manager.h"
#include "shop/gifts/month_gift_manager.h"

namespace tamber {

ENGINE_COMPONENT(MissionOrderLogic)

namespace {

/// Takes the order's count.
using Goods = std::function<void(int)>;

/// A count beyond this is no purchase, and granting it one by one would freeze the game.
constexpr int kMostPacks = 1000;

Goods Currency(int itemId, int amount) {
  // Multiplies as double so that a large count cannot overflow int before the conversion: 600
  // diamonds times 4,000,000 is 2.4 billion, more than an int holds.
  return [=](int count) { ItemManager::instance->AddItem(itemId, engine::ToInt(double(amount) * count)); };
}

void GrantPack(int giftId) {
  // A gift id without a record grants nothing.
  if (const GiftAttr* gift = GiftManager::instance->GetGiftAttrBuyItemID(giftId)) {
    gift->dealSuccess(DealReason::Unlock, -1);
  }
}

Goods Packs(int giftId) {
  return [=](int count) {
    // A count of 3 grants three packs, 0 grants none, and 5000 stops after 1000.
    for (int i = 0; i < std::min(count, kMostPacks); ++i) GrantPack(giftId);
  };
}

Goods OnePack(int giftId) {
  // The count is ignored, so "37": 3 gives one pack.
  return [=](int) { GrantPack(giftId); };
}

void Own(int firstId, int count) {
  // Sets the count instead of adding to it, so an order that is repeated still leaves one of the
  // item. The ids run from firstId to firstId + count - 1.
  for (int id = firstId; id < firstId + count; ++id) ItemManager::instance->SetItemCount(id, 1);
}

Goods Owned(int itemId) {
  return [=](int) { Own(itemId, 1); };
}

const IPayData* RowOf(ItemType type, int itemId) {
  // The role lookup returns a reference, while pets and shoes come as pointers that callers must
  // test for null.
  if (type == ItemType::Role) return &RoleManager::instance->GetRoleAttrsByItemID(itemId);
  if (type == ItemType::Pet) return PetManager::instance->GetPetAttribute(itemId);
  return ShoesManager::instance->GetShoesAttr(itemId);
}

/// Of the items recorded under the key when their upgrade was bought. Level 0 is the top one.
Goods Upgrades(const char* key, ItemType type, int level = 0) {
  // Level 0 raises each recorded item to the top level of its own row, under the reason
  // QuickUpgrade; level 3 raises it to 3, under Upgrade. Without a recorded list nothing happens,
  // and an item without a row is skipped.
  return [=](int count) {
    const DealReason reason = level == 0 ? DealReason::QuickUpgrade : DealReason::Upgrade;
    const auto items = DataController::instance->GetUpgradeItemId(key, count, type, reason, level);
    for (const int itemId : items.value_or(std::vector<int>())) {
      if (const IPayData* row = RowOf(type, itemId))
        row->dealSuccess(reason, level == 0 ? row->getMaxLevel() : level);
    }
  };
}

void GrantVip(int) {
  if (const VipData* vip = VipManager::instance->GetVipDataByLevel(1))
    vip->dealSuccess(DealReason::Unlock, -1);
}

std::pair<const int, Goods> Card(int chargeId, MonthGiftTypeEnum carrier, int tier) {
  // One charge id serves as the table's key and as the argument of the delivery, so the two cannot
  // drift apart.
  return {chargeId, [=](int) { MonthGiftManager::Deliver(carrier, chargeId, tier); }};
}

/// By order id, which is the charge id.
const std::map<int, Goods>& Orders() {
  using namespace ItemIDCustom;
  static const std::map<int, Goods> orders{
      {15, Currency(Diamond, 20)},
      {16, Packs(ZhuanshuGift)},
      {17, Currency(Diamond, 70)},
      {18, Currency(Diamond, 140)},
      {19, Currency(Diamond, 600)},
      {21, Upgrades("QUICKUPGRADE_ROLE", ItemType::Role)},
      {22, Packs(PropGift)},
      {23, Upgrades("UPGRADE_ROLE_3", ItemType::Role, 3)},
      {24, Upgrades("UPGRADE_ROLE_4", ItemType::Role, 4)},
      {25, Upgrades("UPGRADE_ROLE_5", ItemType::Role, 5)},
      {26, Currency(Coin, 5000)},
      {27, Owned(101)},
      {28, Owned(104)},
      {29, [](int) { Own(Role1, RoleManager::instance->RoleCount()); }},
      {30, Packs(HoneyGift)},
      {31, Packs(AppleGift)},
      {32, Currency(Coin, 50'000)},
      {33, GrantVip},
      {37, OnePack(LimitGift)},
      {39, OnePack(FeedPetGift)},
      {40, OnePack(LuxuryFeedGift)},
      {41, OnePack(FightGift)},
      {44, Upgrades("QUICKUPGRADE_PET", ItemType::Pet)},
      {45, Owned(108)},
      {46, Owned(109)},
      {51, [](int) { Own(ShoesStart, ShoesManager::instance->m_ShoesConut()); }},
      {52, Upgrades("QUICKUPGRADE_SHOES", ItemType::Shoes)},
      {53, OnePack(SuperFavorableGift)},
      Card(99, MonthGiftTypeEnum::联通, 0),
      Card(101, MonthGiftTypeEnum::移动, 0),
      Card(102, MonthGiftTypeEnum::联通, 1),
      Card(103, MonthGiftTypeEnum::联通, 2),
  };
  return orders;
}

}  // namespace

void MissionOrderLogic::Describe(engine::Fields<MissionOrderLogic>& fields) {
  fields.Message("MissionOrders", &MissionOrderLogic::MissionOrders);
}

void MissionOrderLogic::MissionOrders(const std::string& data) {
  const engine::Json message = engine::Json::Parse(data);
  if (!message.IsObject()) return;
  for (const engine::Json& member : message.Items()) {
    // Goes through text, so that the count may be written as 2 or as "1".
    const std::optional<int> count = engine::ParseInt(member.Text());
    // A key that is no number becomes 0, which the table does not contain, so it is skipped like
    // an unknown order.
    const auto order = Orders().find(engine::ParseInt(member.Key()).value_or(0));
    // An unreadable or negative count drops this order alone; the remaining members are still
    // granted.
    if (count && *count >= 0 && order != Orders().end()) order->second(*count);
  }
}

}  // namespace tamber
