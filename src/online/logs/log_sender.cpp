/*
 * Turns game events and direct calls into records, each written through a Java log class. A record
 * follows one path: InitLog starts it, CallMethod sets its fields one by one, and SendLog sends it
 * under the same type. The record in the making is shared state, so two records must not be
 * interleaved. Consume and charge records also draw on curPayLog, the last saved pay intent, so
 * the intent has to be saved before the spend or the payment result arrives. Intents are heard
 * from WhenCreated on; Initialize connects the Java class, the server's switches and the other
 * events.
 */
#include "online/logs/log_sender.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "foundation/dynamic_data.h"
#include "foundation/game_data_manager.h"
#include "foundation/log.h"
#include "online/run_figures.h"
#include "online/server_answer.h"
#include "platform/sdk_manager.h"
#include "platform/tovarin_manager.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item_manager.h"
#include "shop/payment/payment_manager.h"
#include "ui/game_helper.h"

namespace tamber {

using namespace engine;
using enum _LogType;

namespace {

constexpr std::string_view kLogClass = "com.tovr.gamecenter.sdk.offline.api.LogAPI";

int Noted(G_DataType slot) { return GameDataManager::getVali(slot); }

// An id of 0 or less is not looked up and gets level -1, so id 0 gives "0_-1".
std::string IdAndLevel(int itemId) {
  return fmt::format("{}_{}", itemId, itemId > 0 ? ItemManager::LevelOf(itemId) : -1);
}

std::string IdAndCount(const Item& item) { return fmt::format("{}_{}", item.itemId, item.Count()); }

/// The server expects a comma after the last entry too.
std::string ItemsText(std::span<const Item* const> items) {
  // Item 12 with count 3 and item 15 with count 1 give "12_3,15_1,". No items give an empty text.
  std::string text;
  for (const Item* item : items) text += IdAndCount(*item) + ",";
  return text;
}

// A free function, so that WhenDestroyed can take off the very handler that WhenCreated added.
void RecordIntent(const PayIntent& intent) {
  LogSender::SaveIntentPayInfo(intent.reason, intent.itemId, intent.itemLevel, intent.param2, intent.position,
                               "");
}

}  // namespace

ENGINE_COMPONENT(LogSender)

void LogSender::Describe(Fields<LogSender>& fields) {
  // This name must stay the same as the callback name that SendLog hands to the SDK.
  fields.Message("OnSendLogResult", &LogSender::OnSendLogResult);
}

void LogSender::WhenCreated() {
  instance = this;
  // Subscribed here and not in Initialize, so that intents are kept even before the SDK bridge has
  // started.
  GameHelper::onPayIntent += &RecordIntent;
}

void LogSender::Initialize() {
  tovarinManager = TovarinManager::Instance();
  Log::d("useNewSDK : " + BoolText(TovarinSDK::useNewSDK()));
  TovarinSDK::initLogFlag({this, &LogSender::onGotInitLog});
  // A PaymentManager that appears after this moment is not subscribed to, and its payments would
  // leave no charge record.
  if (PaymentManager::instance) PaymentManager::instance->onPayResult += {this, &LogSender::OnPayResult};
  GameEventDispatcher::addListener(ItemCountChangeEvent::ITEM_COUNT_CHAGE_EVENT_TAG,
                                   {this, &LogSender::OnItemCountListener});

  mJavaClass = TovarinSDK::GetSDKJavaClass();
  // The log class is looked up only on Android, with the new SDK and a Java class at hand.
  // Otherwise mLogJavaCls stays as it was constructed.
  if (TovarinSDK::useNewSDK() && Env().IsAndroid() && mJavaClass) {
    mLogJavaCls = NativeClass::Find(kLogClass);
    Log::d("mLogJavaCls:" + BoolText(bool(mLogJavaCls)));
  }
}

void LogSender::WhenDestroyed() {
  GameHelper::onPayIntent -= &RecordIntent;
  if (PaymentManager::instance) PaymentManager::instance->onPayResult -= {this, &LogSender::OnPayResult};
  GameEventDispatcher::removeListener(ItemCountChangeEvent::ITEM_COUNT_CHAGE_EVENT_TAG,
                                      {this, &LogSender::OnItemCountListener});
}

void LogSender::InitLog(_LogType type) {
  // A fresh object keeps the previous record's fields out of this one's trace.
  logData = Json::Object();
  mLogJavaCls.Call("initLogT", int(type));
}

template <class Value>
void LogSender::CallMethod(std::string_view method, const Value& param) {
  // Noted before the call, so the trace also shows a value that the SDK then refuses.
  logData.Set(method, Json(param).Text());
  // A failing setter costs the record one field: the error is logged and the caller goes on to the
  // next field and to SendLog.
  try {
    mLogJavaCls.CallOrThrow(method, param);
  } catch (const std::exception& error) {
    const std::string_view kind = std::is_floating_point_v<Value> ? "float"
                                  : std::is_integral_v<Value>     ? "int"
                                                                  : "string";
    LogError(fmt::format("调用日志方法({}) :: {} 发生了错误。{}", kind, method, error.what()));
  }
}

void LogSender::SendLog(_LogType type) {
  Log::w("sendLog : " + logData.Write());
  mLogJavaCls.Call("sendLogT", int(type), "OnSendLogResult");
}

bool LogSender::IsHaveInternet() const {
  // With no manager or no SDK to ask, the answer is yes, so the callers go on with their records.
  return !tovarinManager || !tovarinManager->tovarinSDK || TovarinSDK::IsHaveInternet();
}

int LogSender::CurLevel() {
  constexpr int kOutsideRun = -9999;
  return GameDataManager::CurrentGaming() ? Noted(G_DataType::Game_Level) : kOutsideRun;
}

int LogSender::MaxLevel() {
  if (!ItemManager::instance || !GameDataManager::HasEnterLevelMode()) return 0;
  // A count of 7 gives 8. Without an item manager, or before level mode has been entered, the
  // result is 0.
  return ItemManager::CountOf(ItemID::GameLevel) + 1;
}

// The flag picks the shape of the text and does not ask whether a run is on: consume and charge
// records pass false even during one. With false, reason 4, item 12, level 3 and mode 1 give
// "4_12_3_0_0_1". With true, the text is an id and level pair for role, pet, weapon and rider,
// then the mode, nine numbers in all.
std::string LogSender::ParseHeroId(bool isGaming) {
  const int mode = Noted(G_DataType::Game_Mode);
  if (!isGaming)
    return fmt::format("{}_{}_{}_0_0_{}", int(curPayLog.type), curPayLog.itemId, curPayLog.level, mode);

  const int roleId = GameDataManager::getCurrentRoleId();
  if (roleId <= 0) Log::w(fmt::format("roleId < 0 ? {}", roleId));
  int riderId = GameDataManager::getCurrentRiderId();
  // The snowboard takes the rider's place in the text when there is no rider, so the number of
  // parts stays the same.
  if (riderId <= 0 && GameDataManager::getCurrentSnowboardId() > 0)
    riderId = GameDataManager::getCurrentSnowboardId();
  return fmt::format("{}_{}_{}_{}_{}", IdAndLevel(roleId), IdAndLevel(GameDataManager::getCurrentPetId()),
                     IdAndLevel(Noted(G_DataType::Weapon_Id)), IdAndLevel(riderId), mode);
}

void LogSender::SaveIntentPayInfo(PayReason reason, int itemId, int itemLevel, int param2, PayPos path,
                                  std::string extra) {
  // The values follow the field order of PayLogInfo: param2 lands in pos, while the screen goes
  // last, into path. A new field in the middle of that struct would shift them.
  curPayLog = {reason, itemId, itemLevel, param2, std::move(extra), ToInt(RealTime()), path};
}

void LogSender::SaveIntentPayInfo(PayReason reason, int itemId, int itemLevel, int param2, PayPosCustom path,
                                  std::string extra) {
  // The number is kept as it is, so a stored path may be one that PayPos does not name. The number
  // alone does not tell which numbering it came from.
  SaveIntentPayInfo(reason, itemId, itemLevel, param2, static_cast<PayPos>(path), std::move(extra));
}

void LogSender::sendPlayLog(bool isSuccess) {
  // The argument has to be an int. A bool would pick this static overload again and recurse
  // without end.
  if (instance) instance->sendPlayLog(isSuccess ? 1 : 0);
}

void LogSender::SendStartGameLog() {
  constexpr int kRunStarted = -100;
  sendPlayLog(kRunStarted);
}

void LogSender::sendPlayLog(int code) {
  if (!IsHaveInternet()) return;
  Json costs = Json::Array();
  // Each consumed item becomes one "id_count" text in a JSON array, unlike the comma list of
  // ItemsText.
  for (const auto& [id, item] : GameDataManager::getCostItems()) costs.Append(IdAndCount(*item));
  Log::d(fmt::format("游戏星级：{}", Noted(G_DataType::Game_Star)));

  InitLog(死亡日志);
  CallMethod("setDeathHeroId", ParseHeroId(true));
  CallMethod("setDeathScore", Noted(G_DataType::Score_Game));
  CallMethod("setDeathGameStar", Noted(G_DataType::Game_Star));
  CallMethod("setDeathCoinCollection", Noted(G_DataType::Coin_Collection));
  CallMethod("setDeathDistance", RunDistanceForReports());
  CallMethod("setDeathRoadName", Noted(G_DataType::Game_Level));
  CallMethod("setDeathRevieveCount", Noted(G_DataType::Resurrect_Count));
  CallMethod("setDeathItemCosts", costs.Write());
  CallMethod("setDeathDiamondNum", ItemManager::CountOf(ItemID::Diamond));
  // The code is 1 for a success, 0 for a failure and -100 for the start of a run, which shares
  // this record type.
  CallMethod("setDeathResult", code);
  CallMethod("setDeathItems", ItemManager::instance->GetItemDataString());
  CallMethod("setDeathGameTime", ToInt(DynamicData::RunTime));
  CallMethod("setDeathPath", Noted(G_DataType::游戏难度));
  SendLog(死亡日志);
}

// The setter names do not tell what they carry: CardNum gets the id of the currency spent,
// DiamondNum the amount in whichever currency, and Distance the current level.
void LogSender::sendConsumeLog(int cost, int costItemId, int itemId) {
  if (!IsHaveInternet()) return;
  InitLog(消费日志);
  CallMethod("setConsumeHeroId", ParseHeroId(false));
  CallMethod("setConsumeCardNum", costItemId);
  CallMethod("setConsumeItemId", itemId > 0 ? itemId : curPayLog.itemId);
  CallMethod("setConsumeDistance", CurLevel());
  CallMethod("setConsumeDiamondNum", cost);
  CallMethod("setConsumePath", int(curPayLog.path));
  CallMethod("setConsumeMaxLevel", MaxLevel());
  SendLog(消费日志);
}

void LogSender::sendPaymentLog(int chargeId) {
  if (!IsHaveInternet()) return;
  const chargeConfig* row =
      PaymentManager::instance ? PaymentManager::instance->getChargeItem(chargeId) : nullptr;
  // An unknown charge id, or no payment manager, ends here, before the adapter is told and before
  // a record is started.
  if (!row) return Log::d(fmt::format("sendPaymentLog Exception ====there is no charge {}", chargeId));

  constexpr int kBoughtWithMoney = 1;
  // A copy, so the record below does not depend on the table's row staying unchanged through the
  // adapter's call.
  const chargeConfig charge = *row;
  SDKManager::Adapter().pay(ToInt(charge.money), charge.count, charge.desc, kBoughtWithMoney);
  InitLog(计费日志);
  CallMethod("setChargeId", chargeId);
  CallMethod("setChargeHeroId", ParseHeroId(false));
  CallMethod("setChargeMoney", charge.money);
  CallMethod("setChargeLevel", CurLevel());
  CallMethod("setChargePath", int(curPayLog.path));
  CallMethod("setChargeMaxLevel", MaxLevel());
  SendLog(计费日志);
}

void LogSender::SendCollectInfo(std::span<const Item* const> items, int type) {
  if (!IsHaveInternet()) return;
  InitLog(产出日志);
  CallMethod("setOutPutType", type);
  CallMethod("setOutPutItems", ItemsText(items));
  CallMethod("setOutPutGamemode", Noted(G_DataType::Game_Mode));
  SendLog(产出日志);
}

void LogSender::SendCollectInfo(const Item& item, int type) {
  // The one-element array lives until the call returns, which is as long as the span over it is
  // used.
  const Item* const items[] = {&item};
  SendCollectInfo(items, type);
}

void LogSender::SendTmpLog(int type, int level, int /*getPetId*/, std::span<const Item* const> items) {
  if (!IsHaveInternet()) return;
  InitLog(临时日志);
  CallMethod("setSnapHeroId", ParseHeroId(true));
  CallMethod("setSnapItems", ItemsText(items));
  CallMethod("setSnapType", type);
  CallMethod("setSnapLevel", level);
  // The pet comes from the current game data, and as text. The caller's pet argument is ignored.
  CallMethod("setSnapPetId", std::to_string(GameDataManager::getCurrentPetId()));
  SendLog(临时日志);
}

void LogSender::SendDebugLog(bool page, int uniqueId, const std::string& param) {
  if (!IsHaveInternet()) return;
  constexpr int kPageClick = 103, kButtonClick = 104;
  InitLog(点击日志);
  CallMethod("setClickHeroId", ParseHeroId(true));
  CallMethod("setClickId", uniqueId);
  CallMethod("setClickPage", page ? kPageClick : kButtonClick);
  CallMethod("setClickParam", param);
  SendLog(点击日志);
}

void LogSender::SendPageLog(bool isPage, const std::string& from, const std::string& to,
                            const std::string& mark) {
  if (!instance) return;
  Log::d(fmt::format("发送界面跳转日志 ： {}__{}__{}", from, to, mark));
  instance->InitLog(页面跳转日志);
  // A page jump is 1 and a button press is 2.
  instance->CallMethod("setPageType", isPage ? 1 : 2);
  instance->CallMethod("setPageFrom", from);
  instance->CallMethod("setPageTo", to);
  instance->CallMethod("setPageRemark", mark);
  instance->SendLog(页面跳转日志);
}

void LogSender::OnPageChangeEvent(const std::string& from, const std::string& to, const std::string& mark) {
  SendPageLog(true, from, to, mark);
}

std::string LogSender::getExtraData() {
  constexpr float kSameMoment = 0.1f;
  // Several calls within a tenth of a second count as one use of the intent and stay quiet. The
  // first call never warns, because lastPayInfo is still empty and equals nothing.
  if (RealTime() - lastTime > kSameMoment && lastPayInfo == curPayLog) {
    LogError(
        "Current log-info equal with last , Are you sure have call SaveIntentPayInfo for this SendLog , "
        "please check your code ! ");
  }
  lastTime = RealTime();
  lastPayInfo = PayLogInfo::copy(curPayLog);
  // Type 4, item 12, level 3, pos 50, mode 1 and game level 7 give "4_12_3_50_1_7". An extra of
  // "x" adds "_x"; without an extra there is no trailing underscore.
  return fmt::format("{}_{}_{}_{}_{}_{}{}{}", int(curPayLog.type), curPayLog.itemId, curPayLog.level,
                     curPayLog.pos, Noted(G_DataType::Game_Mode), Noted(G_DataType::Game_Level),
                     curPayLog.extra.empty() ? "" : "_", curPayLog.extra);
}

bool LogSender::CanSendLog(_LogType type) const {
  // Types count from 1 and the list from 0, so type 8 needs at least eight entries and reads index
  // 7. A type beyond the list counts as off.
  return std::ssize(logsFlag) >= int(type) && logsFlag[int(type) - 1] == 1;
}

void LogSender::onGotInitLog(const std::string& data) {
  const Json answer = Json::Parse(data);
  const Json& switches = answer["data"];
  // A refused or empty answer leaves the earlier switches in place.
  if (!IsAccepted(answer) || !switches.IsArray() || switches.Count() == 0) return;
  logsFlag.assign(switches.Items().size(), 0);
  // Reading stops at the first entry that is not an integer. If that is the third of five, the
  // first two are kept and the last three stay 0.
  for (int i = 0; i < switches.Count() && switches[i].TryInt(); ++i) logsFlag[i] = switches[i].Int();
}

void LogSender::OnItemCountListener(const std::any&, const GameEvent& evt) {
  const auto* change = evt.As<ItemCountChangeEvent>();
  if (!change || !change->isConsume || !change->needSendLog) return;
  if (change->itemId == ItemID::Diamond || change->itemId == ItemID::Coin) {
    // The change is negated, so -50 is recorded as a cost of 50. The item id of -1 makes the
    // record use the pay intent's item.
    sendConsumeLog(ToInt(-double(change->nums)), change->itemId, -1);
  }
}

void LogSender::OnPayResult(int /*requestCode*/, int resultCode, int chargeId,
                            bool /*alreadyAddToUserData*/) {
  if (resultCode == PaymentResultCode::PAYMENT_SUCCESS) sendPaymentLog(chargeId);
}

}  // namespace tamber
