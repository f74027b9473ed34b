#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"

namespace tamber {

class Item;

/// Why a purchase is made. `QuickUpgrade` goes to the top level in one step; `Other` has no IPayData.
enum class DealReason { Unlock, Upgrade, QuickUpgrade, Other };
ENGINE_ENUM(DealReason, Unlock, Upgrade, QuickUpgrade, Other)

/// What the purchase flow needs to know of anything that is unlocked or upgraded. The implementers are table
/// rows, which keep their address for the life of the program. The ids are rows of the price table.
class IPayData {
 public:
  virtual ~IPayData() = default;

  /// Its count tells ownership, and its level is the thing's level.
  virtual std::shared_ptr<Item> Iitem() const = 0;
  /// Grants the purchase once the price is paid.
  virtual void dealSuccess(DealReason reason, int toLevel) const = 0;
  virtual int getPayConfigIDUnlock() const = 0;
  /// For the step up from `level`. Both throw for a thing that has no upgrades.
  virtual int getPayConfigIDUpgradeByLevel(int level) const;
  virtual int getPayConfigIDQuickUpgrade() const;
  virtual int getMaxLevel() const { return 1; }
  /// The level given on unlocking.
  virtual int getMinLevel() const { return 1; }
  virtual bool isGet() const;
};

/// What the rows of roles, shoes and pets share.
class UpgradableAttr : public IPayData {
 public:
  std::shared_ptr<Item> Iitem() const override;
  void dealSuccess(DealReason reason, int toLevel) const override;
  int getPayConfigIDUnlock() const override { return unlockPayconfigId; }
  int getPayConfigIDQuickUpgrade() const override { return onekeyUpgradePayId; }
  int getMaxLevel() const override { return maxLevel; }
  int getMinLevel() const override { return minLevel; }

  int itemId = 0;
  std::string name;
  int minLevel = 1;
  int maxLevel = 5;
  std::string describe;
  /// The position of its bonus in "AdditionConfig".
  int additionId = 0;
  int unlockPayconfigId = 0;
  int onekeyUpgradePayId = 0;

 protected:
  virtual void Unlock(int toLevel) const = 0;
  void AnnounceUnlock() const;
  /// From a list such as "11,12,13"; the last entry serves every higher level. -1 when it is no number.
  static int PriceRowAt(std::string_view priceRows, int level);
};

}  // namespace tamber
