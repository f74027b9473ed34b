/*
 * Finds a text by key for the device's channel and falls back to the default channel's text; two
 * further functions write a sample table and a C# file of key constants. The first GetString reads
 * the table into two maps, and later lookups use these alone.
 */
#include "online/downloads/localize_manager.h"

#include <fmt/core.h>

#include <set>

#include "engine/io/files.h"
#include "foundation/file_util.h"
#include "foundation/game_data_manager.h"

namespace tamber {
namespace {

constexpr std::string_view kTableName = "localize";

const DeclaredTable<std::vector<Localize>> kTable(kTableName);

std::vector<Localize> LoadTable() {
  std::vector<Localize> rows;
  FileUtil::loadConfig(kTableName, rows);
  return rows;
}

/// The first text of a key wins.
struct Texts {
  Texts() {
    const std::string channel = GameDataManager::getValstr(G_DataType::Channel_ID);
    for (const Localize& row : LoadTable()) {
      if (row.channel != channel && row.channel != LocalizeManager::DefaultChannel) continue;
      // On the default channel itself the rows go into mLocalizeMap and the second map stays
      // empty.
      auto& texts = row.channel == channel ? mLocalizeMap : mDefaultLocalizeMap;
      for (const LocalizeItem& item : row.items) texts.emplace(item.key, item.value);
    }
  }

  // std::less<> lets `find` take a string_view without building a std::string.
  std::map<std::string, std::string, std::less<>> mLocalizeMap, mDefaultLocalizeMap;
};

}  // namespace

void LocalizeItem::Describe(engine::Fields<LocalizeItem>& fields) {
  fields.Add("key", &LocalizeItem::key).Optional().Key();
  fields.Add("value", &LocalizeItem::value).Optional();
}

void Localize::Describe(engine::Fields<Localize>& fields) {
  fields.Add("channel", &Localize::channel).Optional();
  fields.Add("items", &Localize::items);
}

std::string LocalizeManager::GetString(std::string_view key, std::string_view defaultVal) {
  // Built once per run, so a later change of channel or table does not show.
  static const Texts texts;
  for (const auto* map : {&texts.mLocalizeMap, &texts.mDefaultLocalizeMap}) {
    if (const auto found = map->find(key); found != map->end() && !found->second.empty())
      return found->second;
  }
  return std::string(defaultVal);
}

bool LocalizeManager::CreateDefault() {
  const std::vector<LocalizeItem> blanks(2);
  const std::vector<Localize> rows{{"0002160", blanks}, {"999999", blanks}};
  return FileUtil::writeConfigToFile(kTableName, rows, false);
}

bool LocalizeManager::CreateResCls(const std::string& clsPath) {
  std::string constants;
  std::set<std::string> seen;
  for (const Localize& row : LoadTable()) {
    for (const LocalizeItem& item : row.items) {
      // A key used by several channels gets one constant: "title" gives `public const string title
      // = "title";`. Keys are written as they are, so they must be valid C# identifiers.
      if (seen.insert(item.key).second)
        constants += fmt::format("    public const string {0} = \"{0}\";\n", item.key);
    }
  }
  return engine::WriteFile(clsPath + "/Res.cs", "public class Res\n{\n" + constants + "}\n");
}

}  // namespace tamber
