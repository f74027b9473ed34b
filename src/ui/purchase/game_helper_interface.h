#pragma once

#include "engine/scene/component.h"
#include "foundation/callbacks.h"
#include "progression/pay_data.h"

namespace tamber {

/// What the purchase flow and the dialog ask of the game flow. The defaults are the answers of a game without
/// one.
class GameHelperInterface {
 public:
  virtual ~GameHelperInterface() = default;

  /// During a store's review, money purchases need a confirmation of their own.
  virtual bool IsExaminationDate() { return false; }
  /// After a failed payment: it may offer the lucky wheel.
  virtual void ShowLotteryUI() {}
  /// What the currency top-up about to start is for.
  virtual void SetShowSpecialUserBuyItem(int /*_itemId*/, DealReason /*_reson*/) {}
  /// Whether buttons say "购买" rather than "领取".
  virtual bool UseValidateUI() { return true; }
  virtual bool IsCanPlayVideo(int /*_pos*/) { return false; }
  /// The callback hears whether the video was watched.
  virtual void AndroidPlayVideo(int /*_pos*/, CallBack_Void_B callback) { callback(false); }
  virtual void ShowShopUI() {}
  /// The upgrade about to be paid with money.
  virtual void SaveUpgradeItemId(DealReason /*_reason*/, int /*_itemId*/, int /*_toLevel*/) {}
  virtual void IsShowIOSPaymentLoading(bool /*_isShow*/) {}
};

/// Holds the game flow's GameHelperInterface.
class GameHelperManager : public engine::Component {
 public:
  static void Describe(engine::Fields<GameHelperManager>& fields);
  /// The registered one, else the defaults.
  static GameHelperInterface& Services();

  void SetUIInterface(std::shared_ptr<GameHelperInterface> inf) { tamberUIInf = std::move(inf); }

  static inline engine::Ref<GameHelperManager> instance;
  std::shared_ptr<GameHelperInterface> tamberUIInf;

 private:
  void WhenCreated() override { instance = this; }
};

}  // namespace tamber
