#pragma once

#include "engine/scene/component.h"
#include "progression/pay_data.h"
#include "progression/row_table.h"

namespace tamber {

/// An offer of some reward for a number of fragments. Its price row is what takes them.
class FragmentExchangeData : public IPayData {
 public:
  static void Describe(engine::Fields<FragmentExchangeData>& fields);

  std::shared_ptr<Item> Iitem() const override;
  void dealSuccess(DealReason reason, int toLevel) const override;
  int getPayConfigIDUnlock() const override { return unlockPayconfigId; }
  int getPayConfigIDUpgradeByLevel(int) const override { return 0; }
  int getPayConfigIDQuickUpgrade() const override { return 0; }

  int id = 0;
  /// The reward.
  int itemID = 0;
  std::string rewardIcon;
  int rewardCount = 0;
  int fragmentID = 0;
  std::string fragmentIcon;
  int exchangePrice = 0;
  int isOnce = 0;
  int unlockPayconfigId = 0;
};

/// A request to buy the fragments that are missing for an offer.
struct FragmentBuyData {
  int buyItemId = 0;
  int FragmentPayconfigId = 0;
  int FragmentCount = 0;
};

class FragmentExchangeManager : public engine::Component {
 public:
  static constexpr std::string_view FRAGEMENTCONFIGNAME = "FragmentExchangeConfig";
  static inline engine::Ref<FragmentExchangeManager> instance;
  static bool CreateXml();

  static int GetExchangeTimes(int id);
  /// Counts one more.
  static void SaveExchangeTimes(int id);

  void Initialize();
  const FragmentExchangeData* GetFragmenrExchangeData(int id) const { return offers.Find(id); }
  int OfferCount() const { return offers.Count(); }

 private:
  void WhenCreated() override;

  RowTable<FragmentExchangeData> offers{FRAGEMENTCONFIGNAME, &FragmentExchangeData::id, "wrong!"};
};

}  // namespace tamber
