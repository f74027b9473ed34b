#pragma once

#include <string>

#include "engine/math/vector.h"

namespace tamber {

/// A row of the price table. Fragments pay first, then coins or diamonds, then money.
class PayConfigItem {
 public:
  static void Describe(engine::Fields<PayConfigItem>& fields);

  int id = 0;
  std::string desc = "desc";
  int priceInCoin = 0;
  int priceInDiamond = 0;
  /// In yuan.
  float priceInMoney = 0;
  int buyInFragmentId = 0;
  int priceInFragment = 0;
  /// How much of the currency is offered to a player who has too little.
  int priceInLess = 0;
};

/// The price table. A reload changes rows where they lie, so a pointer to one stays good for ever.
class PayConfigManager {
 public:
  /// Takes the channel's own table where there is one.
  static void Initialize();
  static void OnConfigUpdateResult(const std::string& name);
  /// Null for an id that is not in the table.
  static const PayConfigItem* getPayConfig(int configId);
  /// Writes a sample table, for an author to start from.
  static bool CreateDefaultPayConfig();

  static inline std::string Pay_Config_File_Name = "pay_config";
};

}  // namespace tamber
