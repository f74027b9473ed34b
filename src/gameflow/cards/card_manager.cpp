/*
 * Loads the card table into the shared items list and draws rewards from it, one by rate or
 * several with equal chances. Initilize must come before a draw; a config update reloads the list
 * through the callback given to loadConfig.
 */
#include "gameflow/cards/card_manager.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/math/random.h"
#include "foundation/file_util.h"

namespace tamber {

using namespace engine;

void CardItem::Describe(Fields<CardItem>& fields) {
  fields.Add("id", &CardItem::id).Key();
  fields.Add("itemId", &CardItem::itemId);
  fields.Add("count", &CardItem::count);
  fields.Add("rate", &CardItem::rate);
}

void CardManager::Initilize() {
  if (items.empty()) LoadCfg();
}

namespace {
const DeclaredTable<std::vector<CardItem>> kCards(CardManager::CFG_NAME);
}  // namespace

void CardManager::LoadCfg() {
  std::vector<CardItem> rows;
  FileUtil::loadConfig(CFG_NAME, rows, &OnCfgUpgradeResult);
  // A load that yields no rows keeps the ones already held.
  if (!rows.empty()) items = std::move(rows);
}

void CardManager::OnCfgUpgradeResult(const std::string& cfgName) {
  if (cfgName == CFG_NAME) LoadCfg();
}

bool CardManager::CreateDefaultCfg() {
  const std::vector<CardItem> rows(3);
  return FileUtil::writeConfigToFile(CFG_NAME, rows, false);
}

std::optional<CardItem> CardManager::GetRandomCard() {
  const float roll = Random().Float(0, 100);
  float sum = 0;
  // With rates 20, 30 and 50, a roll of 35 passes the sum 20 and stops at the sum 50, the second
  // row.
  for (const CardItem& row : items) {
    sum += row.rate;
    if (roll <= sum) return row;
  }
  return std::nullopt;
}

std::vector<CardItem> CardManager::GetRandomCard(int nums, const std::vector<int>& exceptIds) {
  std::vector<CardItem> pool = items, chosen;
  while (std::ssize(chosen) < nums && !pool.empty()) {
    const auto drawn = pool.begin() + Random().Int(0, int(pool.size()));
    if (std::ranges::count(exceptIds, drawn->id) == 0) chosen.push_back(*drawn);
    // Erased whether chosen or excluded, so no row is drawn twice and the loop ends.
    pool.erase(drawn);
  }
  return chosen;
}

}  // namespace tamber
