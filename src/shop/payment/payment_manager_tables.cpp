/*
 * Loads the two price tables and finds the offer and charge that fit a wanted item, count or tag.
 * A lookup picks a row, then an offer in it, then the charge that the offer names by id. Until
 * Initialize has settled the file names and loaded both tables, lookups find nothing; OnCfgUpgrade
 * reloads the table that changed. Lookups can also write: one for an upgrade changes the shared
 * row, and findNearestChargeItem sets curInfo.
 */
#include <fmt/core.h>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "foundation/file_util.h"
#include "foundation/game_data_manager.h"
#include "shop/payment/payment_manager.h"

namespace tamber {

/// Read at start, so that damage to the built-in table shows before anything loads it.
const DeclaredTable<std::vector<chargeConfig>> kChargeItemsTable("chargeItems");
const DeclaredTable<std::vector<ChargeItemTmp>> kItemchargeTable("item_charge");

namespace {

template <class Row>
std::vector<Row> LoadRows(const std::string& name, CallBack_Void_S onUpdate) {
  std::vector<Row> rows;
  FileUtil::loadConfig(name, rows, std::move(onUpdate));
  if (rows.empty()) engine::LogError("加载 " + name + "__出错，请修正");
  return rows;
}

bool IsUpgrade(ChargeType type) { return type == ChargeType::UPGRADE || type == ChargeType::ONEKEY_UPGRADE; }

// Depends on the order of the offers, as it returns the first that is large enough, not the
// smallest. With offers of 10, 50 and 100, a count of 30 gives 50 and 101 gives null. For ITEM the
// row names the item, so the offers' own ids are not compared.
const ChargeItemContent* FirstLargeEnough(const ChargeItem& row, ChargeType type, int itemId, int nums) {
  const auto found = std::ranges::find_if(row.content, [&](const ChargeItemContent& offer) {
    return (type == ChargeType::ITEM || offer.itemId == itemId) && offer.nums >= nums;
  });
  return found == row.content.end() ? nullptr : &*found;
}

float MoneyOf(const chargeConfig* charge) { return charge ? charge->money : -1; }

}  // namespace

void PaymentManager::Initialize() {
  const std::string symbol = GameDataManager::getValstr(G_DataType::Channel_ScriptDefineSymbol);
  engine::LogError("ScriptDefineSymbol => " + symbol);
  for (std::string* name : {&chargesFileName, &chargesForItemFileName}) {
    // Each table switches to its channel's file separately, and only if that file exists. The
    // names must be final before loading, as OnCfgUpgrade compares against them.
    if (!FileUtil::HasCfg(*name + "-v" + symbol)) continue;
    *name += "-v" + symbol;
    engine::LogInfo(*name);
  }
  ChargesForItemsConfigLoadResult();
  ChagesConfigLoadResult();
}

void PaymentManager::ChargesForItemsConfigLoadResult() {
  const auto rows = LoadRows<ChargeItemTmp>(chargesForItemFileName, {this, &PaymentManager::OnCfgUpgrade});
  // An empty result keeps the old rows. Past this point they are cleared, and pointers from
  // earlier lookups no longer hold.
  if (rows.empty()) return;
  chargeIdToInfoMap.clear();
  chargeTypeToChageIdMap.clear();
  tagsToChargeIdMap.clear();
  for (const ChargeItemTmp& row : rows) {
    if (const std::optional<std::string> problem = row.Problem()) {
      engine::ReportFault(
          fmt::format("{}: the row with id {} is left out: {}", chargesForItemFileName, row.id, *problem));
      continue;
    }
    // A repeated id keeps its first row and is not listed twice. Ids are listed only once their
    // row is in the map, which the lookups' `at` calls rely on.
    if (!chargeIdToInfoMap.emplace(row.id, row.Parse()).second) continue;
    tagsToChargeIdMap.emplace(row.tag, row.id);
    chargeTypeToChageIdMap[ChargeType(row.type)].push_back(row.id);
    chargeTypeToChageIdMap[ChargeType::ALL].push_back(row.id);
  }
}

void PaymentManager::ChagesConfigLoadResult() {
  const auto rows = LoadRows<chargeConfig>(chargesFileName, {this, &PaymentManager::OnCfgUpgrade});
  if (rows.empty()) return;
  configs.clear();
  for (const chargeConfig& row : rows) configs.emplace(row.chargeId, row);
}

void PaymentManager::OnCfgUpgrade(const std::string& cfgName) {
  if (cfgName == chargesFileName) ChagesConfigLoadResult();
  if (cfgName == chargesForItemFileName) ChargesForItemsConfigLoadResult();
}

bool PaymentManager::CreateDefaultChargeItemsCfg() {
  const std::vector<chargeConfig> none;
  return FileUtil::writeConfigToFile("chargeItems", none, false);
}

bool PaymentManager::CreateDefaultItemChargeCfg() {
  const std::vector<ChargeItemTmp> none;
  return FileUtil::writeConfigToFile("item_charge", none, false);
}

const chargeConfig* PaymentManager::getChargeItem(int chargeId) const {
  const auto found = configs.find(chargeId);
  return found == configs.end() ? nullptr : &found->second;
}

ChargeItem* PaymentManager::PickRow(ChargeType type, int itemId) {
  const auto listed = chargeTypeToChageIdMap.find(type);
  if (listed == chargeTypeToChageIdMap.end()) return nullptr;
  ChargeItem* row = &chargeIdToInfoMap.at(listed->second.front());
  // One row serves the upgrades of every item, so the wanted item is written onto it until the
  // next upgrade lookup.
  if (IsUpgrade(type)) row->itemId = itemId;
  if (IsUpgrade(type) || type == ChargeType::MULTIPLE) return row;
  // Without a match the loop ends on the last row listed: with rows for items 3, 5 and 8, asking
  // for 9 returns the row of 8.
  for (const int id : listed->second) {
    row = &chargeIdToInfoMap.at(id);
    if (row->itemId == itemId) break;
  }
  return row;
}

const ChargeItem* PaymentManager::findNearestChargeItem(int itemId, int nums, ChargeType type) {
  const ChargeItem* row = PickRow(type, itemId);
  if (!row) return row;
  if (type == ChargeType::MULTIPLE) {
    if (!row->content.empty()) curInfo = row->content.front();
  } else if (const ChargeItemContent* offer = FirstLargeEnough(*row, type, itemId, nums)) {
    curInfo = *offer;
  } else {
    if (type == ChargeType::ITEM && !row->content.empty()) curInfo = row->content.back();
    engine::LogInfo("没有找到匹配的计费点，将选择最合适的一个值(最大值)");
  }
  return row;
}

// Unlike findNearestChargeItem, this gives null for too large a count and leaves curInfo alone.
const chargeConfig* PaymentManager::getChargeConfig(ChargeType type, int itemId, int nums) {
  const ChargeItem* row = type == ChargeType::ITEM || IsUpgrade(type) ? PickRow(type, itemId) : nullptr;
  const ChargeItemContent* offer = row ? FirstLargeEnough(*row, type, itemId, nums) : nullptr;
  return offer ? getChargeItem(offer->chargeId) : nullptr;
}

const ChargeItem* PaymentManager::FindChargeItemByTag(std::string_view tag) const {
  const auto found = tagsToChargeIdMap.find(tag);
  return found == tagsToChargeIdMap.end() ? nullptr : &chargeIdToInfoMap.at(found->second);
}

const chargeConfig* PaymentManager::FindChargeConfig(ChargeType type, int, int, std::string_view tag) const {
  const ChargeItem* row = type == ChargeType::MULTIPLE ? FindChargeItemByTag(tag) : nullptr;
  return row && !row->content.empty() ? getChargeItem(row->content.front().chargeId) : nullptr;
}

bool PaymentManager::HasChargeInfo(ChargeType type, int itemId, int count) {
  const ChargeItem* row = findNearestChargeItem(itemId, count, type);
  if (!row || !(type == ChargeType::ITEM || IsUpgrade(type))) return false;
  // The nearest row may belong to another item, so the id is compared again. Upgrades compare the
  // offer's id, because PickRow has just set the row's to the wanted one.
  return std::ranges::any_of(row->content, [&](const ChargeItemContent& offer) {
    return (type == ChargeType::ITEM ? row->itemId : offer.itemId) == itemId && offer.nums == count;
  });
}

float PaymentManager::FindItemBuyMoney(int itemId, int count) {
  return MoneyOf(instance->getChargeConfig(ChargeType::ITEM, itemId, count));
}

float PaymentManager::FindItemUpgradeMoney(int itemId, int level) {
  // The level is used as the count, so an offer with nums 5 also answers level 4 unless an earlier
  // one fits.
  return MoneyOf(instance->getChargeConfig(ChargeType::UPGRADE, itemId, level));
}

float PaymentManager::FindItemQuickUpgradeMoney(int itemId) {
  return MoneyOf(instance->getChargeConfig(ChargeType::ONEKEY_UPGRADE, itemId, 1));
}

float PaymentManager::FindGiftMoney(std::string_view giftTag) {
  return MoneyOf(instance->FindChargeConfig(ChargeType::MULTIPLE, 0, 0, giftTag));
}

}  // namespace tamber
