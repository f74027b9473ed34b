/*
 * Routes purchases to the platform's payment service or, on an iPhone, to the app store, and
 * answers questions about the SIM card, the network, the user and the day's spending. A service
 * payment comes back as a native message to the JavaInterface object, which parses the code and
 * hands it to `onPayResultHandle`. A store purchase comes back through OnIOSPaySuccess or
 * OnIOSPayFail, which report to PaymentManager directly. On a device the carrier and the user code
 * stay empty until `initPaymentSDK` has run, because ReadDevice fills them there.
 */
#include "shop/payment/payment_sdk.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/io/native.h"
#include "engine/io/text.h"
#include "engine/scene/frame.h"
#include "engine/scene/registry.h"
#include "foundation/player_utils.h"
#include "online/logs/step_logs.h"
#include "platform/server_data.h"
#include "platform/tovarin_manager.h"
#include "shop/payment/ios_payment_manager.h"
#include "shop/payment/payment_manager.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(JavaInterface)
ENGINE_COMPONENT(PaymentSDK)

namespace {

constexpr std::string_view kLimitKey = "isLimit";
constexpr std::string_view kNoIosListener =
    "设置IOS计费结果回调--PaymentManager.instance.RegisterIOSCallback";
/// Steps of the start-up report.
constexpr int kStepConnecting = 2, kStepConnected = 3;

}  // namespace

void PaymentService::Answer(int resultCode) {
  PostNativeMessage(JavaInterface::kObjectName, "handleResult", std::to_string(resultCode));
}

// Without a real service a payment fails, but by the same message as a real result, so the game
// needs no separate path for it.
void PaymentService::Pay(int, const std::string&) { Answer(PaymentResultCode::PAYMENT_FAILED); }

void JavaInterface::Describe(Fields<JavaInterface>& fields) {
  fields.Message("handleResult", &JavaInterface::handleResult);
}

void JavaInterface::handleResult(const std::string& result) {
  // Text that is not a number counts as PAYMENT_NORESULT, so the handler still gets a code.
  const int code = ParseInt(result).value_or(PaymentResultCode::PAYMENT_NORESULT);
  LogInfo(fmt::format("handleResult|||||||||||||||| : {}__{}__{}", result, code,
                      BoolText(bool(onPayResultHandle))));
  onPayResultHandle(code, -1, -1);
}

void PaymentSDK::Describe(Fields<PaymentSDK>& fields) {
  fields.Add("isCM", &PaymentSDK::isCM);
  fields.Add("_testIsHaveInternetOnPC", &PaymentSDK::_testIsHaveInternetOnPC);
  fields.Add("limitPrice", &PaymentSDK::limitPrice);
  fields.Add("mIsCTCardOnPC", &PaymentSDK::mIsCTCardOnPC);
  fields.Add("mIsCMUserOnPC", &PaymentSDK::mIsCMUserOnPC);
  fields.Add("mIsCUCardOnPC", &PaymentSDK::mIsCUCardOnPC);
  fields.Add("mIsSpecialUserPC", &PaymentSDK::mIsSpecialUserPC);
  fields.Add("mNeedShowSmallGiftPushPC", &PaymentSDK::mNeedShowSmallGiftPushPC);
  fields.Add("mIsMonthlyStatusPC", &PaymentSDK::mIsMonthlyStatusPC);
}

void PaymentSDK::initPaymentSDK(CallBack_Void_B callback) {
  Object().KeepAcrossScenes();
  ReadDevice();
  // The device has been read by now on every platform, but the callback runs only on Android with
  // the game centre in use.
  if (!useGameCenter() || !Env().IsAndroid()) return;
  StepLoggerManager::Instance()->SendStep(kStepConnecting);
  StepLoggerManager::Instance()->SendStep(kStepConnected);
  callback(true);
}

void PaymentSDK::ReadDevice() {
  // In the editor the symbol and the code stay empty, and the switches keep the values set there.
  if (Env().IsEditor()) return;
  phoneCardSymbl = PaymentService::current->CarrierSymbol();
  _bwcCode = PaymentService::current->SpecialUserCode();
  // Or-ed, so a switch that is already on stays on: with "CT" only mIsCTCardOnPC changes. On a
  // device these two members thus hold the real answer. "CU" has no line here because isCUCard
  // compares the symbol itself.
  mIsCMUserOnPC |= phoneCardSymbl == "CM";
  mIsCTCardOnPC |= phoneCardSymbl == "CT";
}

void PaymentSDK::startPayment(int chargeId) {
  PaymentManager::OnPayTriggerEvent(true, chargeId);
  const Ref<IOSPaymentManager> store = IOSPaymentManager::instance;
  // Without a store, or for a charge that it does not sell, an iPhone uses the payment service
  // like any other device.
  if (Env().IsIPhone() && store && store->Sells(chargeId)) {
    store->startPurchaseByStore(chargeId, {this, &PaymentSDK::OnIOSPayFail},
                                {this, &PaymentSDK::OnIOSPaySuccess});
  } else {
    PaymentService::current->Pay(chargeId, "");
  }
}

void PaymentSDK::StartLargePayment(int chargeId, const std::string& channel) {
  PaymentManager::OnPayTriggerEvent(true, chargeId);
  PaymentService::current->Pay(chargeId, channel);
}

bool PaymentSDK::HasLargeCharge() {
#ifdef _WIN32
  return Env().IsEditor();
#else
  return false;
#endif
}

void PaymentSDK::OnIOSPaySuccess(bool result, int chargeId, const std::string& productIdentifier) {
  // The product identifier takes the place of the failure message here.
  if (!result) return OnIOSPayFail(productIdentifier);
  LogError(fmt::format("OnIOSPaySuccess{}", chargeId));
  PaymentManager& manager = *PaymentManager::instance;
  // The manager hears the result before the listener is looked up, so a missing listener costs a
  // log line and not the result.
  manager.OnPayHandleResult(PaymentResultCode::PAYMENT_SUCCESS, chargeId, -1);
  if (!manager.mIOSCallback) return LogInfo(kNoIosListener);
  manager.mIOSCallback->OnIOSPaySuccess(chargeId, -1, productIdentifier);
}

void PaymentSDK::OnIOSPayFail(const std::string& message) {
  PaymentManager& manager = *PaymentManager::instance;
  manager.OnPayHandleResult(PaymentResultCode::PAYMENT_NORESULT, -1, -1);
  if (!manager.mIOSCallback) return LogInfo(kNoIosListener);
  manager.mIOSCallback->OnIOSPayFail(message);
}

bool PaymentSDK::isHaveInternet() {
  if (Env().offline) return false;
  // Until the component exists the editor counts as online. The offline flag is tested first and
  // overrides both the switch and the service.
  if (Env().IsEditor()) return !instance || instance->_testIsHaveInternetOnPC;
  return PaymentService::current->HasNetwork();
}

bool PaymentSDK::useGameCenter() {
  const auto root = TovarinManager::Instance();
  return !root || root->useGameCenter;
}

std::string PaymentSDK::BwcCode() const { return _bwcCode.empty() && Env().IsEditor() ? "0" : _bwcCode; }

bool PaymentSDK::IsSpecialUser() const {
  // The server can turn special treatment off for everybody. Otherwise a device code of " 1"
  // counts once trimmed, and "0" or an empty code does not.
  if (!ServerData::GetBoolParam("SpecialControl", true)) return false;
  return Env().IsEditor() ? mIsSpecialUserPC : Trim(BwcCode()) == "1";
}

bool PaymentSDK::NeedShowSmallGiftPush() const {
  // The server has to switch the push on, and a single recorded charge ends it, in the editor too.
  if (!ServerData::GetBoolParam("issamllpaypush", false) || PaymentManager::instance->getChargeCount() > 0)
    return false;
  return !Env().IsEditor() || mNeedShowSmallGiftPushPC;
}

bool PaymentSDK::MonthlyStatus() const { return Env().IsEditor() && mIsMonthlyStatusPC; }

bool PaymentSDK::isCUCard() {
  const bool unicom = Env().IsEditor() ? mIsCUCardOnPC : phoneCardSymbl == "CU";
  // The flag is cleared as it is read, so only the first call logs the carrier.
  if (std::exchange(noticeCardCU, false)) LogError(unicom ? "当前使用的是联通卡" : "当前使用的不是联通卡");
  return unicom;
}

int PaymentSDK::isLimit() { return PlayerUtils::GetInt(kLimitKey); }

void PaymentSDK::SetIsLimit(int value) { PlayerUtils::Save(kLimitKey, value); }

bool PaymentSDK::checkLimit() {
  // With a limit of 30, a total of 29 gives false; 30 stores the flag and gives true; 35 later
  // gives false, because the stored flag is no longer 0. SetIsLimit(0) arms the check again.
  if (PaymentManager::instance->getChargePriceCountForToday() < float(limitPrice) || isLimit() != 0)
    return false;
  SetIsLimit(1);
  return true;
}

void PaymentSDK::getFreeVersion() {
  // With a limit of 0 even a day without payments reaches it, so checkLimit is then decided by the
  // stored flag alone.
  limitPrice = 0;
  isFreeVersion = true;
}

void PaymentSDK::exitGame() { RequestQuit(); }

std::string PaymentSDK::getAbout() { return Env().IsAndroid() ? "" : "这里是关于信息文本"; }

std::string PaymentSDK::getHelp() { return Env().IsAndroid() ? "" : "这里是帮助信息文本"; }

}  // namespace tamber
