#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace tamber {

struct PaymentResultCode {
  static constexpr int PAYMENT_SUCCESS = 1;
  static constexpr int PAYMENT_FAILED = 2;
  static constexpr int PAYMENT_NORESULT = -1;
  /// The player declined the currency confirmation.
  static constexpr int PAYMENT_CANCEL = -9;
  static constexpr int PAYMENT_OPERATORE_CANCEL = 4;
};

/// Request codes, which come back with the result.
struct PayCodes {
  static constexpr int kUsual = -1;
  /// Skips the currency confirmation.
  static constexpr int kUnconfirmed = -999;

  static constexpr int PAY_RESURRECT = 30, PAY_RESURRECT_DIAMOND = 34, PAY_BUY_PROP = 40, PAY_GIFT_BOX = 50,
                       PAY_SHOP = 100, PAY_LOTTERY = 130, PAY_SKILL = 150;
  static constexpr int PAY_PET_MODULES = 170, PAY_BUY_EGG_NORMAL = 170, PAY_BUY_FOOD1 = 171,
                       PAY_BUY_FOOD2 = 172, PAY_BUY_PET_NET = 173, PAY_EVOLUE_PET = 174,
                       PAY_EVOLUE_PET_SUPER = 175, PAY_BUY_EGG_Super = 176, PAY_PET_MODULES_END = 220;
  static constexpr int PAY_GAME_LEVEL_MODULES = 230, PAY_GAME_LEVEL_PHYSIC_COIN = 230,
                       PAY_GAME_LEVEL_PHYSIC_DIAMOND = 231, PAY_GAME_LEVEL_MODULES_END = 250;
};

/// One charge's figures in the pay file of older versions.
struct PayItem {
  static void Describe(engine::Fields<PayItem>& fields);

  int chargeId = 0;
  float priceCount = 0;
  int successCount = 0;
  int failedCount = 0;
};

/// The pay file of older versions, which is read once.
struct PayInfo {
  static void Describe(engine::Fields<PayInfo>& fields);

  std::string curDateStr;
  /// Paid in total.
  float priceCount = 0;
  std::vector<PayItem> curDayItems;
};

struct LastPaymentRecord {
  int requestCode = 0;
  int chargeId = 0;
  bool flag = false;
};

}  // namespace tamber
