/*
 * Lets code that knows only GameHelperInterface reach the lottery, the shop, the videos and the
 * payment records; the class has no fields, so one instance answers like another.
 */
#pragma once

#include "ui/purchase/game_helper_interface.h"

namespace tamber {

/// The game's answers to the purchase flow.
class GameHelpImp : public GameHelperInterface {
 public:
  void ShowLotteryUI() override;
  void SetShowSpecialUserBuyItem(int itemId, DealReason reason) override;
  bool UseValidateUI() override;
  bool IsCanPlayVideo(int pos) override;
  void AndroidPlayVideo(int pos, CallBack_Void_B callback) override;
  void ShowShopUI() override;
  void SaveUpgradeItemId(DealReason reason, int itemId, int toLevel) override;
  void IsShowIOSPaymentLoading(bool isShow) override;
};

}  // namespace tamber
