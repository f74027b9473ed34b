/*
 * Holds the price table in a map by id, fills it from a config file and fills it again when that
 * file is updated. Initialize settles the file name and then loads; the load hands over
 * OnConfigUpdateResult, which loads again. Entries are overwritten or unlisted but never erased,
 * which is what keeps pointers from getPayConfig valid.
 */
#include "shop/pay_config.h"

#include "engine/core/fields.h"
#include "foundation/file_util.h"
#include "foundation/game_data_manager.h"

namespace tamber {

/// Read at start, so that damage to the built-in table shows before anything loads it.
const DeclaredTable<std::vector<PayConfigItem>> kPayconfigTable("pay_config");

namespace {

struct Entry {
  PayConfigItem row;
  /// False once a reload has dropped it.
  bool listed = false;
};

// Built on first use. A std::map does not move its entries when others are added, so a row's
// address holds as the table grows.
std::map<int, Entry>& Configs() {
  static std::map<int, Entry> configs;
  return configs;
}

void Load() {
  std::vector<PayConfigItem> rows;
  FileUtil::loadConfig(PayConfigManager::Pay_Config_File_Name, rows, &PayConfigManager::OnConfigUpdateResult);
  // A load that yields no rows leaves the previous table in force.
  if (rows.empty()) return engine::LogError("加载价格配置文件出错");
  // Everything is unlisted first, and each row read lists its id again. If ids 1, 2 and 3 are
  // reloaded as 1 and 3, entry 2 keeps its old values in memory but getPayConfig(2) gives null.
  // When an id occurs twice, the later row wins.
  for (auto& [id, entry] : Configs()) entry.listed = false;
  for (const PayConfigItem& row : rows) Configs()[row.id] = {row, true};
}

}  // namespace

void PayConfigItem::Describe(engine::Fields<PayConfigItem>& fields) {
  fields.Add("id", &PayConfigItem::id).Key();
  fields.Add("desc", &PayConfigItem::desc).Optional();
  fields.Add("priceInCoin", &PayConfigItem::priceInCoin).AtLeast("0").Optional();
  fields.Add("priceInDiamond", &PayConfigItem::priceInDiamond).AtLeast("0").Optional();
  fields.Add("priceInMoney", &PayConfigItem::priceInMoney).AtLeast("0").Optional();
  fields.Add("buyInFragmentId", &PayConfigItem::buyInFragmentId).Optional();
  fields.Add("priceInFragment", &PayConfigItem::priceInFragment).AtLeast("0").Optional();
  fields.Add("priceInLess", &PayConfigItem::priceInLess).AtLeast("0").Optional();
}

void PayConfigManager::Initialize() {
  const std::string ofChannel =
      Pay_Config_File_Name + "-v" + GameDataManager::getValstr(G_DataType::Channel_ScriptDefineSymbol);
  // The chosen name replaces the static one, so later reloads read the same file.
  if (FileUtil::HasCfg(ofChannel)) Pay_Config_File_Name = ofChannel;
  Load();
}

void PayConfigManager::OnConfigUpdateResult(const std::string&) {
  engine::LogError("计费配置文件更新");
  Load();
}

const PayConfigItem* PayConfigManager::getPayConfig(int configId) {
  const auto found = Configs().find(configId);
  return found != Configs().end() && found->second.listed ? &found->second.row : nullptr;
}

bool PayConfigManager::CreateDefaultPayConfig() {
  // Values go by the order of the members, so row 5 has fragment id 1040 and a price of 10
  // fragments.
  const std::vector<PayConfigItem> rows = {
      {1, "免费"},
      {2, "1000金币", 1000, 0, 0, 0, 0, 10'000},
      {3, "20钻石", 0, 20, 0, 0, 0, 70},
      {4, "6 万", 0, 0, 6},
      {5, "1040碎片", 0, 0, 0, 1040, 10},
      {6, "50钻石 或者 8 万", 0, 50, 8, 0, 0, 70},
      {7, "50000 或者 8 万", 50'000, 0, 8, 0, 0, 60'000},
      {8, "50钻石 或者 碎片", 0, 50, 0, 1040, 10, 70},
  };
  return FileUtil::writeConfigToFile(Pay_Config_File_Name, rows, false);
}

}  // namespace tamber
