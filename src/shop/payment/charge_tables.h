#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/math/vector.h"

namespace tamber {

/// A row of "chargeItems": one billing point of the payment service.
struct chargeConfig {
  static void Describe(engine::Fields<chargeConfig>& fields);
  /// The description without its verb: "购买100钻石" gives "100钻石".
  std::string Goods() const;

  int chargeId = 0;
  /// In yuan.
  float money = 0;
  /// The amount that the currency confirmation names.
  int count = 1;
  std::string desc = "desc";
  /// Purchase rules, which the platform bridge reads.
  std::string validateMessage;
  int isGift = 0;
};

/// What a row of "item_charge" sells. Every row is also listed under ALL.
enum class ChargeType { NONE, ITEM, UPGRADE, ONEKEY_UPGRADE, MULTIPLE, ALL };
ENGINE_ENUM(ChargeType, NONE, ITEM, UPGRADE, ONEKEY_UPGRADE, MULTIPLE, ALL)

/// One offer of a row.
struct ChargeItemContent {
  int itemId = 0;
  /// A count, or the target level of an upgrade.
  int nums = 0;
  int chargeId = 0;
};

/// A row of "item_charge": goods, and the charges that pay for them.
struct ChargeItem {
  bool Is(ChargeType kind) const { return type == static_cast<int>(kind); }

  int id = 0;
  int itemId = 0;
  int type = 0;
  std::string tag = "tag";
  /// By rising count or level.
  std::vector<ChargeItemContent> content;
  std::string desciption = "desc";
};

/// The same row as it is stored.
struct ChargeItemTmp {
  static void Describe(engine::Fields<ChargeItemTmp>& fields);
  ChargeItem Parse() const;
  /// Why `content` is not a list of offers of whole numbers from 0, or nothing.
  std::optional<std::string> Problem() const;
  /// The same for the offers alone, which the table's reader checks.
  static std::optional<std::string> ContentProblem(std::string_view content);

  int id = 0;
  int itemId = 0;
  int type = 0;
  std::string tag = "tag";
  /// "1_20_15,1_70_17": item, count or level, and charge id.
  std::string content;
};

/// Both tables as one record.
struct ChargeData {
  std::vector<ChargeItem> chargeItems;
  std::vector<chargeConfig> configs;
};

}  // namespace tamber
