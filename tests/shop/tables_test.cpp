/*
 * Checks the shipped shop tables against each other, so that goods, prices, charges and images fit
 * together. The fixture boots the game before each test; the tests then walk through the goods
 * known to the managers and the rows read directly from the tables, and look up the matching
 * charge in the payment manager. Mismatches are mostly reported with the row or item concerned,
 * since a single run covers many rows.
 */
#include "engine/core/fields.h"
#include "foundation/file_util.h"
#include "progression/pets/pet_manager.h"
#include "progression/rewards/vip_manager.h"
#include "progression/roles/role_manager.h"
#include "progression/roles/shoes_manager.h"
#include "shop/gifts/gift_manager.h"
#include "shop/gifts/month_gift_mgr.h"
#include "shop/panels/shop_ui.h"
#include "shop/pay_config.h"
#include "shop/payment/pay_price_helper.h"
#include "shop/shop_test.h"
#include "ui/image_util.h"

namespace tamber {
namespace {

template <class Row>
std::vector<Row> Table(const char* name) {
  std::vector<Row> rows;
  FileUtil::loadConfig(name, rows);
  // An empty table would let the loops over it pass without checking anything.
  EXPECT_FALSE(rows.empty()) << name;
  return rows;
}

class ShopTables : public ShopTest {
 protected:
  void SetUp() override { Boot(); }

  static void ExpectItem(int itemId) {
    const auto item = ItemManager::instance->GetItem(itemId);
    EXPECT_THAT(ItemManager::instance->getItems(), testing::Contains(item)) << "item " << itemId;
    EXPECT_TRUE(ImageUtil::HasImage(item->spriteName)) << item->spriteName;
  }

  /// The row exists, and a money price in it is what the charge for these goods takes.
  static void ExpectPrice(int rowId, ChargeType type, int itemId, int nums) {
    SCOPED_TRACE(fmt::format("price row {} of item {}", rowId, itemId));
    const PayConfigItem* row = PayConfigManager::getPayConfig(rowId);
    ASSERT_NE(row, nullptr);
    // Rows that cost only currency or fragments need to exist but have no charge to compare with.
    if (row->priceInMoney <= 0) return;
    ASSERT_TRUE(Payments().HasChargeInfo(type, itemId, nums));
    EXPECT_FLOAT_EQ(Payments().getChargeConfig(type, itemId, nums)->money, row->priceInMoney);
  }

  static void ExpectPrices(const IPayData& goods, bool upgrades) {
    const int itemId = goods.Iitem()->itemId;
    ExpectItem(itemId);
    ExpectPrice(goods.getPayConfigIDUnlock(), ChargeType::ITEM, itemId, 1);
    if (!upgrades) return;
    ExpectPrice(goods.getPayConfigIDQuickUpgrade(), ChargeType::ONEKEY_UPGRADE, itemId, 1);
    // A price row belongs to the level being left, a charge to the level being reached. With a
    // maximum of 5, levels 1 to 4 are compared with the charges for 2 to 5.
    for (int level = 1; level < goods.getMaxLevel(); ++level) {
      ExpectPrice(goods.getPayConfigIDUpgradeByLevel(level), ChargeType::UPGRADE, itemId, level + 1);
    }
  }
};

TEST_F(ShopTables, EverythingForSaleIsChargedAtItsPrice) {
  for (const RoleAttr* role : RoleManager::instance->GetALLRoleIds()) ExpectPrices(*role, true);
  // Pets are addressed by consecutive ids from 31 and shoes below from 1500, so a gap in either
  // range would make these lookups miss.
  for (int i = 0; i < PetManager::instance->PetCount(); ++i)
    ExpectPrices(*PetManager::instance->GetPetAttribute(31 + i), true);
  for (int i = 0; i < ShoesManager::instance->m_ShoesConut(); ++i) {
    ExpectPrices(*ShoesManager::instance->GetShoesAttr(1500 + i), true);
  }
  ExpectPrices(*VipManager::instance->GetVipDataByLevel(1), false);
  for (const GiftAttr& gift : Table<GiftAttr>("GiftConfig")) {
    ExpectPrices(gift, false);
    EXPECT_FALSE(gift.Contents().empty());
    // A gift can hold other goods on its first purchase, so both versions are checked.
    for (const bool firstBuy : {false, true}) {
      for (const ItemAmount& part : gift.Contents(firstBuy)) ExpectItem(part.itemID);
    }
  }
  for (const PayConfigItem& row : Table<PayConfigItem>("pay_config")) {
    if (row.buyInFragmentId > 0) ExpectItem(row.buyInFragmentId);
  }
}

TEST_F(ShopTables, EveryOfferHasItsItemAndChargeAndOffersRise) {
  for (const ChargeItemTmp& stored : Table<ChargeItemTmp>("item_charge")) {
    std::map<int, int> largest;
    for (const ChargeItemContent& offer : stored.Parse().content) {
      SCOPED_TRACE(stored.id);
      ExpectItem(offer.itemId);
      // The exchange stores the new count and returns the previous one for that item, starting at
      // 0: offers of 20 and 70 are tested as 20 > 0 and 70 > 20. The order matters because a
      // purchase takes the first offer that is large enough, so a smaller one placed later could
      // not be reached.
      EXPECT_GT(offer.nums, std::exchange(largest[offer.itemId], offer.nums));
      const chargeConfig* charge = Payments().getChargeItem(offer.chargeId);
      ASSERT_NE(charge, nullptr);
      if (stored.type == int(ChargeType::ITEM)) {
        EXPECT_EQ(charge->count, offer.nums);
      }
    }
  }
}

TEST_F(ShopTables, TheShopsAndTheCardsShowThePriceThatIsCharged) {
  for (const char* table : {"ShopConfig", "ShopConfig-vios"}) {
    for (const DiamondShopAttr& row : Table<DiamondShopAttr>(table)) {
      SCOPED_TRACE(row.title);
      EXPECT_TRUE(ImageUtil::HasImage(row.imageName));
      // Video rows need their image but are not sold for money, so they have no charge to compare.
      if (row.IsVideo()) continue;
      ASSERT_TRUE(Payments().HasChargeInfo(ChargeType::ITEM, row.itemId, row.itemCount));
      const chargeConfig& charge = *Payments().getChargeConfig(ChargeType::ITEM, row.itemId, row.itemCount);
      EXPECT_EQ(charge.chargeId, row.chargeId);
      // Only the beginning is compared, which allows the shop's text to go on after the amount.
      EXPECT_THAT(row.price, testing::StartsWith(MoneyText(charge.money)));
    }
  }
  for (const MonthGiftDescribe& card : {MonthGiftMgr::instance->m_CMDesc, MonthGiftMgr::instance->m_CUDesc}) {
    for (size_t tier = 0; tier < card.m_ItemId.size(); ++tier) {
      // The card stores the bare number, so the unit is added before comparing it with the
      // formatted price.
      EXPECT_EQ(card.m_MonthGiftPrice.at(tier) + " 万",
                MoneyText(PaymentManager::FindItemBuyMoney(card.m_ItemId[tier], 1)));
    }
  }
}

TEST_F(ShopTables, WhatTheCodeNamesExists) {
  for (const int row : {0, 87, 101, 102, 103, 104, 107, 120, 121})
    EXPECT_TRUE(PayConfigManager::getPayConfig(row)) << row;
  for (const int gift : {301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 315, 317, 324, 325, 326}) {
    EXPECT_TRUE(GiftManager::instance->GetGiftAttrBuyItemID(gift)) << gift;
  }
  for (const int charge : {1, 2, 3, 4, 5, 6, 20, 21, 23, 24, 25, 44, 52})
    EXPECT_TRUE(Payments().getChargeItem(charge)) << charge;
  // An order that the platform delivers late must give what its charge sold.
  const std::tuple<int, int, int> orders[] = {
      {15, 1, 20},  {16, 303, 1}, {17, 1, 70},   {18, 1, 140},  {19, 1, 600}, {22, 309, 1},   {26, 2, 5000},
      {27, 101, 1}, {28, 104, 1}, {29, 310, 1},  {30, 302, 1},  {31, 301, 1}, {32, 2, 50000}, {33, 803, 1},
      {37, 305, 1}, {39, 306, 1}, {40, 307, 1},  {41, 304, 1},  {45, 108, 1}, {46, 109, 1},   {51, 308, 1},
      {53, 315, 1}, {99, 311, 1}, {101, 317, 1}, {102, 312, 1}, {103, 313, 1}};
  for (const auto& [chargeId, itemId, count] : orders) {
    ASSERT_TRUE(Payments().HasChargeInfo(ChargeType::ITEM, itemId, count)) << chargeId;
    // Finding an offer is not enough, because a smaller count would also be served by a larger
    // offer. The charge id has to be the same, so that buying 70 of item 1 leads to charge 17 and
    // to no other.
    EXPECT_EQ(Payments().getChargeConfig(ChargeType::ITEM, itemId, count)->chargeId, chargeId);
  }
}

}  // namespace
}  // namespace tamber
