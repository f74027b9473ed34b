/*
 * Brings the Android SDK up and answers questions about the distributing channel and the server's
 * switches. initSDK connects, settles the channel, requests the package list and then starts the
 * log collector. The channel tests all compare one cached id, which the native class supplies, so
 * they depend on that connection. The gift, lottery and confirmation getters read ServerData and
 * give its defaults until the list has filled it.
 */
#include "platform/tovarin_sdk.h"

#include <algorithm>

#include "engine/core/environment.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "foundation/game_data_manager.h"
#include "foundation/log.h"
#include "foundation/ui_log_collect.h"
#include "online/logs/log_page.h"
#include "online/logs/step_logs.h"
#include "platform/sdk_manager.h"
#include "platform/server_data.h"
#include "platform/tovarin_manager.h"
#include "shop/payment/payment_sdk.h"

namespace tamber {

ENGINE_COMPONENT(TovarinSDK)

namespace {

constexpr int kStepStarting = -10, kStepConnecting = -11, kStepConnected = -12;

bool ChannelIsOneOf(std::initializer_list<std::string_view> ids) {
  return std::ranges::count(ids, TovarinSDK::getChannelID()) > 0;
}

bool IsCarrier(const char* name, std::initializer_list<std::string_view> ids) {
  // The inner parentheses build a std::string first; without them two character pointers would be
  // added, which does not compile.
  Log::d(name + (" : " + TovarinSDK::getChannelID()));
  return ChannelIsOneOf(ids);
}

// The four id lists share no entry, so at most one test matches and the order decides nothing but
// which checks get logged.
std::optional<GameChannel> CarrierChannel() {
  if (TovarinSDK::IsCMMM()) return GameChannel::CMMM;
  if (TovarinSDK::IsCM()) return GameChannel::CM;
  if (TovarinSDK::IsCU()) return GameChannel::CU;
  if (TovarinSDK::IsCX()) return GameChannel::CX;
  return std::nullopt;
}

}  // namespace

void TovarinSDK::Describe(engine::Fields<TovarinSDK>& fields) {
  fields.Add("appId", &TovarinSDK::appId);
  fields.Add("_useNewSDK", &TovarinSDK::_useNewSDK);
  fields.Add("chargeReplies", &TovarinSDK::chargeReplies);
  fields.Add("linkPanels", &TovarinSDK::linkPanels);
  fields.Add("linkHandlers", &TovarinSDK::linkHandlers);
  fields.Add("testParamKey", &TovarinSDK::testParamKey);
  fields.Add("testParamValue", &TovarinSDK::testParamValue);
  fields.Add("testUID", &TovarinSDK::testUID);
  fields.Add("initStr_editor", &TovarinSDK::initStr_editor);
  // The native side addresses this handler by the quoted name, so renaming the method must leave
  // the text alone.
  fields.Message("onGotPackageListData", &TovarinSDK::onGotPackageListData);
  DescribeAnswers(fields);
  DescribeMessages(fields);
}

void TovarinSDK::WhenCreated() {
  instance = this;
  ConnectToSdk();
}

void TovarinSDK::ConnectToSdk() const {
  // Both WhenCreated and initAPI come here, in either order. Once the class is held the second
  // call returns at once, so initAPIT is not sent twice. The method can be const because
  // mJavaClass is static.
  if (mJavaClass || !useGamecenter() || !engine::Env().IsAndroid()) return;
  mJavaClass = engine::NativeClass::Find(kClassName);
  StepLoggerManager::Instance()->SendStep(kStepConnecting);
  mJavaClass.Call("initAPIT", engine::NativeActivity{}, appId, "");
  StepLoggerManager::Instance()->SendStep(kStepConnected);
}

void TovarinSDK::initSDK() {
  // The root may start the SDK before this component's own creation step.
  instance = this;
  GameDataManager::setVal(G_DataType::GAME_APP_ID, appId);
  StepLoggerManager::Instance()->SendStep(kStepStarting);
  initAPI();
  getPackageListData();
  StartLogCollector();
}

void TovarinSDK::initAPI() {
  // Outside the editor the id is asked for afresh after connecting; in the editor a value that is
  // already there stays.
  if (!engine::Env().IsEditor()) chanelId.clear();
  ConnectToSdk();
  if (const auto channels = SDKManager::Instance()) channels->Initialize();
  // The carrier test asks the native class for the id, so it has to follow ConnectToSdk. With no
  // carrier match the current channel is left as it stands.
  if (const auto carrier = CarrierChannel()) GameDataManager::setCurrentChannel(*carrier);
  GameDataManager::setVal(G_DataType::Channel_ID, getChannelID());
  GameDataManager::setVal(G_DataType::Need_Confirm_Currency, 1);
  ValidateVIPStatus();
}

void TovarinSDK::StartLogCollector() {
  const auto object = engine::SceneObject::Create("LogCollection");
  object->KeepAcrossScenes();
  const auto collector = object->Add<UILogCollect>();
  // With the older SDK setting the collector still runs but is given no sender.
  if (LogPageManager::isNewSDK) collector->SetSender(&TovarinSDK::recordErrorLog);
}

bool TovarinSDK::useNewSDK() { return !instance || instance->_useNewSDK; }

// A missing root counts as switched on; only a root with useGameCenter set to false turns the SDK
// off.
bool TovarinSDK::useGamecenter() {
  const auto root = TovarinManager::Instance();
  return !root || root->useGameCenter;
}

bool TovarinSDK::IsHaveInternet() { return PaymentSDK::isHaveInternet(); }

void TovarinSDK::recordErrorLog(const std::string& msg) { CallMethod("recordErrorLog", msg); }

std::string TovarinSDK::getChannelID() {
  // An empty answer is not kept as a result, so a call made before the SDK is connected does no
  // lasting harm and the next one asks again.
  if (chanelId.empty()) chanelId = mJavaClass.Call("getChannelId").Text();
  return chanelId;
}

bool TovarinSDK::IsCMMM() { return IsCarrier("MM", {"0001582"}); }
bool TovarinSDK::IsCM() { return IsCarrier("CM", {"1000000"}); }
bool TovarinSDK::IsCU() { return IsCarrier("CU", {"2000000"}); }
bool TovarinSDK::IsCX() { return IsCarrier("CX", {"3000000", "0002160"}); }
bool TovarinSDK::isOperators() { return CarrierChannel().has_value(); }
bool TovarinSDK::IsOppoChannel() { return ChannelIsOneOf({"0002275", "0001142"}); }
bool TovarinSDK::IsHuaweiChannel() { return ChannelIsOneOf({"0000699"}); }
bool TovarinSDK::IsVIVOChannel() { return ChannelIsOneOf({"0002427"}); }
bool TovarinSDK::is4399() { return ChannelIsOneOf({"0001062"}); }
bool TovarinSDK::getIs360Channel() { return ChannelIsOneOf({"0000843"}); }
bool TovarinSDK::isBaiduChannel() { return ChannelIsOneOf({"0001214", "0002150", "0000700"}); }
bool TovarinSDK::isPPS() { return ChannelIsOneOf({"0002195", "0002196", "0002197", "0002341", "0002343"}); }
bool TovarinSDK::IsAliOS() { return ChannelIsOneOf({"0002490"}); }

bool TovarinSDK::IsForceValidateUIChannel() {
  return IsOppoChannel() || is4399() || IsHuaweiChannel() || IsVIVOChannel();
}

bool TovarinSDK::IsShowLottery() { return ServerData::GetBoolParam("ShowCjGifts", false); }

bool TovarinSDK::UseValidateUI(bool isGift) {
  // The server's switch is consulted last. With ShowBtUI at "0" a forced channel still confirms,
  // and so does a gift for a special user; other purchases do not.
  return IsForceValidateUIChannel() ||
         (isGift && PaymentSDK::instance && PaymentSDK::instance->IsSpecialUser()) ||
         ServerData::GetBoolParam("ShowBtUI", true);
}

int TovarinSDK::ShowBuyTipUI() {
  // With a rate of 30 a draw of 29 offers the gift and a draw of 30 does not. The initial rate of
  // 0 offers nothing.
  const bool offered = engine::Random().Int(0, 100) < ServerData::showResurrectGiftRate;
  return offered ? ServerData::showResurrectGiftType : -1;
}

// Hands out the shared table itself, so a later change to it shows through the reference.
const std::vector<float>& TovarinSDK::getLotteryProbebility() { return ServerData::lotteryProperties; }

}  // namespace tamber
