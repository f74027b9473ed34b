/*
 * Default store behaviour, built on the game's own panel and the shared Tovarin and payment SDKs.
 */
#include "platform/sdk_instance.h"

#include "online/logs/log_page.h"
#include "platform/tovarin_manager.h"
#include "platform/tovarin_sdk.h"
#include "shop/payment/payment_sdk.h"

namespace tamber {

void SDKInstance::Init() { mJavaClass = TovarinSDK::GetSDKJavaClass(); }

bool SDKInstance::ShowRank(const std::string& defaultPanelName) {
  TovarinManager::Ui().ShowPanel(defaultPanelName, 0);
  return false;
}

void SDKInstance::SubmitScore(int score) { TovarinSDK::addRankData(score); }

void SDKInstance::ExitGame() {
  // Pending log pages are flushed before the exit is requested; without a page manager the exit
  // goes ahead.
  if (const auto pages = LogPageManager::Instance()) pages->Flush();
  PaymentSDK::exitGame();
}

}  // namespace tamber
