#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tamber {

/// A row of the card table.
struct CardItem {
  static void Describe(engine::Fields<CardItem>& fields);

  int id = 0;
  int itemId = 0;
  int count = 0;
  /// Percent.
  float rate = 0;
};

/// The rewards of the card flip. The rates add up to at least 100, and there are no fewer rows than cards.
class CardManager {
 public:
  static constexpr std::string_view CFG_NAME = "cardCfg";

  static void Initilize();
  static void LoadCfg();
  static void OnCfgUpgradeResult(const std::string& cfgName);
  /// Writes three empty rows for an author to fill in.
  static bool CreateDefaultCfg();

  /// By weight.
  static std::optional<CardItem> GetRandomCard();
  /// Distinct rows, each as likely as another; fewer when the table runs out.
  static std::vector<CardItem> GetRandomCard(int nums, const std::vector<int>& exceptIds);

  static inline std::vector<CardItem> items;
};

}  // namespace tamber
