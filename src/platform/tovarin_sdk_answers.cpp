/*
 * Receives the native side's answers, which arrive as text messages addressed by name.
 * DescribeAnswers ties each name to a handler, and the handler reads the text and passes a verdict
 * or a piece of JSON to the static callback that belongs to that kind of request. Handlers differ
 * in how they treat unreadable text: some report a refusal or an empty text, others stay silent,
 * and callers waiting for an answer depend on which.
 */
#include "engine/core/fields.h"
#include "engine/io/json.h"
#include "engine/io/text.h"
#include "foundation/game_data_manager.h"
#include "foundation/log.h"
#include "foundation/player_utils.h"
#include "online/ranks/rank_manager.h"
#include "platform/tovarin_manager.h"
#include "platform/tovarin_sdk.h"
#include "shop/gifts/month_gift_manager.h"

namespace tamber {

using engine::Json;

namespace {

constexpr int kMonthCardEnded = 2;

/// Null, with the failure logged, unless the text is a JSON object.
Json ObjectOrLog(const std::string& data, const std::string& failure) {
  Json reply = Json::Parse(data);
  if (reply.IsObject()) return reply;
  // An empty text also yields null, but without a log entry.
  if (!data.empty()) Log::e(failure + "no JSON object");
  return {};
}

void GiveServerVerdict(bool granted, const CallBack_Void_B& callback) {
  // The verdict is stored before the callback runs, so the callback can already read it there. A
  // refusal is stored as -1, not 0.
  GameDataManager::setVal(G_DataType::Server_CallBack, granted ? 1 : -1);
  callback(granted);
}

}  // namespace

// The template argument is the address of a static callback, so one body serves several requests
// while each instance still fits the common handler signature.
template <CallBack_Void_S* callback>
void TovarinSDK::Relay(const std::string& data) {
  (*callback)(data);
}

// Here "0" means success, unlike the status fields elsewhere. "0" with blanks around it gives
// true; "1" and an empty text give false.
template <CallBack_Void_B* callback>
void TovarinSDK::OnAdvertResult(const std::string& data) {
  (*callback)(engine::Trim(data) == "0");
}

void TovarinSDK::DescribeAnswers(engine::Fields<TovarinSDK>& fields) {
  using Handler = void (TovarinSDK::*)(const std::string&);
  // The quoted names are what the native side sends, so odd spellings such as
  // OnGotCompeittionListData must stay even if a method is renamed.
  const std::pair<std::string_view, Handler> answers[] = {
      {"OnGotValidateVIPStatusData", &TovarinSDK::OnGotValidateVIPStatusData},
      {"IsNameOK", &TovarinSDK::IsNameOK},
      {"onGotRankInfo", &TovarinSDK::Relay<&getRankDataCallBack>},
      {"onGotInitLog", &TovarinSDK::Relay<&initLogFlagCallback>},
      {"onGotBeatRat", &TovarinSDK::onGotBeatRat},
      {"OnGotCardData", &TovarinSDK::OnGotCardData},
      {"OnGotActivityConfig", &TovarinSDK::OnGotActivityConfig},
      {"OnGetLuckyWheelResult", &TovarinSDK::OnGetLuckyWheelResult},
      {"onGotPuzzlePieceData", &TovarinSDK::onGotPuzzlePieceData},
      {"onGotCDKeyData", &TovarinSDK::onGotCDKeyData},
      {"ShareoWXCallback", &TovarinSDK::ShareoWXCallback},
      {"OnGotCompetitionData", &TovarinSDK::OnGotCompetitionData},
      {"OnGotCompetitionResult", &TovarinSDK::OnGotCompetitionResult},
      {"OnGotCompeittionListData", &TovarinSDK::OnGotCompeittionListData},
      {"OnGotCollectionCompetitionRewardResult", &TovarinSDK::OnGotCollectionCompetitionRewardResult},
      {"OnGetCanGiveRewardResult", &TovarinSDK::OnGetCanGiveRewardResult},
      {"CallCommonMethodCallback", &TovarinSDK::CallCommonMethodCallback},
      {"OnVideoCallback", &TovarinSDK::OnAdvertResult<&mVideoCallback>},
      {"OnInterstitialCallback", &TovarinSDK::OnAdvertResult<&mInterstitialCallback>},
      {"OnSplashCallback", &TovarinSDK::OnAdvertResult<&mSplashCallback>},
      {"On360VideoCallback", &TovarinSDK::On360VideoCallback},
      {"OnSansungVideoCallback", &TovarinSDK::OnSansungVideoCallback}};
  for (const auto& [name, handler] : answers) fields.Message(name, handler);
}

void TovarinSDK::OnGotValidateVIPStatusData(const std::string& data) {
  Log::e("OnGotValidateVIPStatusData:" + data);
  const Json reply = Json::Parse(data);
  if (!reply.Has("status")) return;
  // Any reply with a status replaces the saved text for the current gift type, whatever the status
  // is. A reply without one leaves the earlier text in place.
  PlayerUtils::Save(engine::EnumName(MonthGiftManager::MonthGiftType()) + "_monty_vip_values__", data);
  if (reply["status"].Int() != kMonthCardEnded) return;
  MonthGiftManager::SetAlreadyBuyMontyGiftPriceType(-1);
  MonthGiftManager::SetVIPStatusFromServer(kMonthCardEnded);
}

void TovarinSDK::IsNameOK(const std::string& data) {
  Log::d("IsNameOK___" + data);
  const std::optional<int> status = Json::Parse(data)["status"].TryInt();
  if (status == 0) TovarinManager::Ui().ShowAlertTip("用户名带有敏感词，请重新输入！");
  // An empty optional equals neither 0 nor 1, so an unreadable answer reports false without the
  // tip. Status 0 gives the tip and false, 1 gives true, and another number, such as 2, makes no
  // call.
  if (!status || status == 0 || status == 1) mUpdateNicknameCallback(status == 1);
}

void TovarinSDK::HandOnBeatRat(const std::string& data) {
  if (data.empty()) return;
  Log::d("onGotBeatRat:" + data);
  // Without a rank manager the answer is dropped, not kept for later.
  if (RankManager::instance) RankManager::instance->onGotBeatOver(data);
}

void TovarinSDK::OnGotCardData(const std::string& data) {
  Log::d("OnGotCardData:" + data);
  const Json reply = ObjectOrLog(data, "onGotCardDataResult error : ");
  // An unreadable answer refuses the prize but leaves Server_CallBack untouched. A readable one
  // with status 1 and data 0 stores -1 as well.
  if (reply.IsNull()) return onGotCardDataResult(false);
  GiveServerVerdict(reply["status"].Int() == 1 && reply["data"].Int() == 1, onGotCardDataResult);
}

void TovarinSDK::onGotPuzzlePieceData(const std::string& data) {
  Log::d("onGotPuzzlePieceData:" + data);
  const Json reply = ObjectOrLog(data, "onGotPuzzlePieceData error : ");
  // Unlike the card answer, an unreadable text here neither stores a verdict nor runs the
  // callback.
  if (reply.IsNull()) return;
  // This one answer says "state" where the others say "status".
  GiveServerVerdict(reply["state"].Text() == "1" && reply["data"].Text() == "1", OnGotPuzzlePieceDataResult);
}

void TovarinSDK::OnGetCanGiveRewardResult(const std::string& data) {
  Log::d("OnGetCanGiveRewardResult : " + data);
  const Json reply = ObjectOrLog(data, "解析客户端是否可以发送实物奖励时发生错误 ： ");
  // A null reply comes through here too, so the callback runs for every answer. The verdict is not
  // stored in Server_CallBack.
  _canGiveRewardResult(reply["status"].Int() == 1 && reply["data"].Int() == 1);
}

void TovarinSDK::OnGotActivityConfig(const std::string& data) {
  Log::d("OnGotActivityConfig== " + data);
  const Json reply = Json::Parse(data);
  // Only a list under a positive status is passed on, written back to text. Everything else
  // becomes an empty text, so the callback runs either way.
  onGotActivityConfitCallback(reply["status"].Int() > 0 && reply["data"].IsArray() ? reply["data"].Write()
                                                                                   : "");
}

void TovarinSDK::OnGetLuckyWheelResult(const std::string& data) {
  Log::d("OnGetLuckyWheelResult:" + data);
  const Json reply = ObjectOrLog(data, "OnGetLuckyWheelResult error : ");
  // Only the presence of data counts here; the status is not looked at.
  onGotLuckyDataResult(reply.Has("data") ? reply["data"].Write() : "");
}

void TovarinSDK::onGotCDKeyData(const std::string& data) {
  Log::d("onGotCDKeyData:" + data);
  // The native side may deliver one answer twice, and the server took the code only once.
  if (awaitedCodeAnswers <= 0) return Log::w("onGotCDKeyData: no code awaits an answer");
  // Counted down before the reward is handled. With one code sent the count goes from 1 to 0, and
  // a repeat of its answer stops at the check above.
  --awaitedCodeAnswers;
  giveUserReward(data);
}

// Text that is no number gives an empty optional, which differs from 1 and so reports false.
void TovarinSDK::ShareoWXCallback(const std::string& data) { mOnShareResult(engine::ParseInt(data) == 1); }

void TovarinSDK::OnGotCompetitionData(const std::string& data) {
  Log::d("OnGotCompetitionData" + data);
  // The text goes on unparsed, so the receiver has to cope with a malformed or empty one.
  onGotCompetitionDataResult(data);
}

void TovarinSDK::OnGotCompetitionResult(const std::string& data) {
  Log::d("OnGotCompetitionResult:" + data);
  onCommitCompetitionResult(Json::Parse(data)["status"].Int() > 0);
}

void TovarinSDK::OnGotCompeittionListData(const std::string& data) {
  Log::d("OnGotCompeittionListData==" + data);
  OnGotCompetitionListDataResult(data);
}

void TovarinSDK::OnGotCollectionCompetitionRewardResult(const std::string& data) {
  Log::d("OnGotCollectionCompetitionRewardResult====" + data);
  const Json reply = Json::Parse(data);
  // A status without data means the claim failed, and the player is told. Without a status there
  // is no tip, but the callback still gets an empty text.
  if (reply.Has("status") && !reply.Has("data")) TovarinManager::Ui().ShowAlertTip("领取失败");
  OnCollectionCompetitionRewardResult(reply.Has("status") && reply.Has("data") ? reply["data"].Write() : "");
}

void TovarinSDK::CallCommonMethodCallback(const std::string& data) {
  const Json reply = Json::Parse(data);
  const auto found = callbacks.find(reply["name"].Text());
  // The name in the reply picks the callback, and one that matches no key is ignored. The receiver
  // gets the whole reply, not just its data.
  if (reply.Has("name") && found != callbacks.end()) found->second(data);
}

void TovarinSDK::On360VideoCallback(const std::string& data) {
  Log::e("On360VideoCallback:" + data);
  // Called directly and not registered as the handler, so that the raw text is logged before it
  // shrinks to true or false.
  OnAdvertResult<&m360VideoCallback>(data);
}

void TovarinSDK::OnSansungVideoCallback(const std::string& data) {
  Log::e("OnSansungVideoCallback:" + data);
  OnAdvertResult<&mSansungVideoCallback>(data);
}

}  // namespace tamber
