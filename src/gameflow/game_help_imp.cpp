#include "gameflow/game_help_imp.h"

#include "gameflow/data_controller.h"
#include "progression/pay_data.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"

namespace tamber {

using namespace engine;

void GameHelpImp::ShowLotteryUI() {}

void GameHelpImp::SetShowSpecialUserBuyItem(int itemId, DealReason reason) {}

bool GameHelpImp::UseValidateUI() { return DataController::instance->UseValidateUI(); }

bool GameHelpImp::IsCanPlayVideo(int) { return false; }

void GameHelpImp::AndroidPlayVideo(int pos, CallBack_Void_B callback) {}

void GameHelpImp::ShowShopUI() {}

void GameHelpImp::SaveUpgradeItemId(DealReason reason, int itemId, int toLevel) {
  if (DataController::instance) DataController::instance->SaveUpgradeItemId(reason, itemId, toLevel);
}

void GameHelpImp::IsShowIOSPaymentLoading(bool isShow) {
  if (DataController::instance) DataController::instance->IsShowIOSPaymentLoading(isShow);
}

}  // namespace tamber
