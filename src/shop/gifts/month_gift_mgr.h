#pragma once

#include "engine/scene/component.h"
#include "shop/gifts/month_gift_manager.h"

namespace tamber {

class GiftAttr;

/// A carrier's card. Each list has an entry for each price tier.
struct MonthGiftDescribe {
  static void Describe(engine::Fields<MonthGiftDescribe>& fields);

  // Of the tier in use; empty or 0 without such a tier.
  int ItemId() const;
  std::string InfoButton() const;
  std::string Price() const;
  std::string Name() const;
  /// Puts the name for "{0}" and the price for "{1}".
  std::string Fill(std::string_view format) const;

  std::vector<int> m_ItemId;
  std::vector<std::string> m_MonthGiftInfoButton, m_MonthGiftPrice, m_MonthGiftName;
};

/// The game's side of the month card: it knows the cards, grants their rewards and asks the player when one
/// is offered in place of another purchase.
class MonthGiftMgr : public engine::Component {
 public:
  static void Describe(engine::Fields<MonthGiftMgr>& fields);
  static inline engine::Ref<MonthGiftMgr> instance;

  /// China Mobile's card has one tier only.
  static int MonthGiftPriceUse();
  static bool IsShowMonthGiftBtn() { return MonthGiftManager::GetHasMonthGift(); }
  static bool IsNeedShowMonthGiftUI(int chargeId);
  static void GetReward(const GiftAttr& card, bool isFirstBuy);
  static void OnClickInfoButton();

  /// Whenever the server's data has arrived.
  void Initialize();
  const MonthGiftDescribe& cur_GiftDesc() const;

  /// China Mobile's and China Unicom's.
  MonthGiftDescribe m_CMDesc, m_CUDesc;

 private:
  void WhenCreated() override { instance = this; }
  void OnReward(bool success, bool isBuy);
  void OfferCard(const MonthGiftCallbackParam& param);
  void ConfirmRequestedCharge(const MonthGiftCallOriChargeParam& param);
};

}  // namespace tamber
