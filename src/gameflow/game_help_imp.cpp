/*
 * Passes the purchase flow's requests on to the lottery, the pay listener, the data controller,
 * the free videos and the shop, keeping nothing between calls. Results come straight back from the
 * service that was asked.
 */
#include "gameflow/game_help_imp.h"

#include "engine/math/random.h"
#include "events/daily/lottery_ui.h"
#include "gameflow/data_controller.h"
#include "platform/tovarin_sdk.h"
#include "progression/pay_data.h"
#include "shop/adverts/video_services.h"
#include "shop/panels/shop_ui.h"
#include "shop/payment/pay_listeners.h"

namespace tamber {

using namespace engine;

void GameHelpImp::ShowLotteryUI() {
  constexpr int kChancePercent = 30;
  const DataController& hub = *DataController::instance;
  // The draw is made on each call, even with the shop open, so roughly three calls in ten get as
  // far as the other conditions.
  if (Random().Int(0, 100) >= kChancePercent || !TovarinSDK::IsShowLottery() || ShopUI::isActivie) return;
  if (!hub.Is_NoCharge && !hub.IsIos() && hub.showEgg) LotteryUI::Show();
}

void GameHelpImp::SetShowSpecialUserBuyItem(int itemId, DealReason reason) {
  OnStartPayListenerImp::SetShowSpecialUserBuyItem(itemId, reason);
}

bool GameHelpImp::UseValidateUI() { return DataController::instance->UseValidateUI(); }

bool GameHelpImp::IsCanPlayVideo(int pos) { return AndroidFreeVideoManager::IsCanPlayVideo(pos); }

void GameHelpImp::AndroidPlayVideo(int pos, CallBack_Void_B callback) {
  AndroidFreeVideoManager::PlayVideo(pos, std::move(callback));
}

void GameHelpImp::ShowShopUI() { ShopUI::Show({}, true); }

void GameHelpImp::SaveUpgradeItemId(DealReason reason, int itemId, int toLevel) {
  // Without a data controller the record is dropped silently.
  if (DataController::instance) DataController::instance->SaveUpgradeItemId(reason, itemId, toLevel);
}

void GameHelpImp::IsShowIOSPaymentLoading(bool isShow) {
  // As above, a call that comes without a data controller does nothing.
  if (DataController::instance) DataController::instance->IsShowIOSPaymentLoading(isShow);
}

}  // namespace tamber
