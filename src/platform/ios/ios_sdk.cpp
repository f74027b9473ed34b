/*
 * Carries out the platform operations that need more than a plain native call, and takes the
 * native side's answers. An operation stores its callback in a static slot and then calls a native
 * entry; the answer comes back later as a named message to the IOSSDK component. Two tables in
 * Completions pair most message names with their slots, and Describe registers one template
 * instance for each row. Advert results take their own path through showDomobVideoCallback, which
 * parses the text and can answer two slots.
 */
#include "platform/ios/ios_sdk.h"

#include <fmt/core.h>

#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "foundation/log.h"
#include "platform/ios/ios_sdk_manager.h"

namespace tamber {

ENGINE_COMPONENT(IOSSDK)

using engine::CallNativeEntry;
using engine::Env;

namespace ios {

// A plain Call would give an empty string off the iPhone; this gives a fixed channel id there
// instead.
std::string PlatformOperations::GetChannelID() {
  return Env().IsIPhone() ? CallNativeEntry("_GameCenterGetChannelID").Text() : "8000000";
}

// Written out because the callback comes before the score, while Request takes it last.
void PlatformOperations::AddRechargeLogT(OnServerCallback callback, Text score) {
  Keep(onAddRechargeLogCallback, std::move(callback));
  CallNativeEntry("_GameCenterAddRechargeLogT", score);
}

void PlatformOperations::GetPacksListT(OnServerCallback callback) {
  Keep(onGetPackListCallback, std::move(callback));
  // The test keeps the log line to the iPhone; the native call below needs none, as it does
  // nothing elsewhere.
  if (Env().IsIPhone()) Log::e("IOS _GameCenterGetPacksListT");
  CallNativeEntry("_GameCenterGetPacksListT");
}

// Request holds an OnServerCallback, so this callback with four arguments needs its own function.
// The answer arrives in showDomobVideoCallback, not through the tables.
void PlatformOperations::ShowAdAndVideo(int postion, OnAdvertResult callback) {
  Keep(onShowPolymerizationAdCallback, std::move(callback));
  CallNativeEntry("_GameCenterShowPolymerizationAd", postion);
}

void PlatformOperations::ShowDomobVideo(int position, OnServerCallback callback) {
  // The editor has no native side to send an answer, so the callback runs before this function
  // returns.
  if (Env().IsEditor()) callback("1");
  if (!Env().IsIPhone()) return;
  // Set to true before the video starts; showDomobVideoCallback sets it back to false before it
  // runs the stored callback.
  IOSSDKManager::SetAudioState(true);
  onShowDomobVideoCallback = std::move(callback);
  CallNativeEntry("_GameCenterShowDomobVideo", position);
}

void PlatformOperations::ShareWeChat(Text score, OnSendWeChatResult success, OnSendWeChatResult fail) {
  Log::d("ShareWeChat__IOSSDK");
  // Success and failure are kept separately: a share that passes only a success callback leaves an
  // earlier failure callback in place.
  Share<Text>{"_GameCenterShareWeChat", &onSendWeChatSuccess, &onSendWeChatFail}(score, success, fail);
}

void PlatformOperations::AddScore(Text data, Text type, OnServerCallback callback) {
  // Off the iPhone the slot stays as it was, since no answer will come there.
  if (Env().IsIPhone()) onAddScoreCallback = std::move(callback);
  CallNativeEntry("_GameCenterAddScore", data, type);
}

}  // namespace ios

/// The messages that the native side sends, and the slot that each answers.
struct IOSSDK::Completions {
  // Complete unpacks these fields by position, so their order here must match the names in its
  // binding.
  struct WithText {
    std::string_view message;
    OnServerCallback* slot;
    bool logged = false;
  };
  struct OfShare {
    std::string_view message;
    OnSendWeChatResult* slot;
    // An empty trace means that nothing is logged for the message.
    std::string_view trace = {};
  };

  // Only declared here; the definitions follow once the row types and their default values are
  // complete.
  static const WithText kWithText[];
  static const OfShare kOfShare[];
  static constexpr bool kLogged = true;
};

// To add an answer, add a row; Describe picks it up from the table's size. Both login messages
// share one slot, so the callback has to tell success from failure by the text. The Domob slot has
// no row because its answer needs parsing and a change of audio state.
constexpr IOSSDK::Completions::WithText IOSSDK::Completions::kWithText[] = {
    {"requestLoginFinished", &onInitGameCenterCallback, kLogged},
    {"requestLoginFailed", &onInitGameCenterCallback, kLogged},
    {"requestHeartBeatFinished", &onHeartBeatCallback},
    {"checkAppVersionFinished", &onCheckVersionCallback},
    {"requestGetUserMsgFinished", &onGetUserMsgCallback, kLogged},
    {"requestUpdateNicknameFinished", &onUpdateNicknameCallback, kLogged},
    {"requestLogInitFinished", &onGetLogInitCallback, kLogged},
    {"requestRechargeLogFinished", &onAddRechargeLogCallback, kLogged},
    {"requestGetOtherPayDataFinished", &onGetOtherPayDataCallback},
    {"requestGetPacksListFinished", &onGetPackListCallback, kLogged},
    {"requestGetPacksFinished", &onGetPacksCallback, kLogged},
    {"requestGetCDKeyFinished", &onGetCDKeyCallback, kLogged},
    {"requestGetActionDataFinished", &onGetActionDataCallback, kLogged},
    {"requestMyGoodsDataFinished", &onMyGoodsCallback, kLogged},
    {"requestIsSendShiWuFinished", &onIsSendShiWuCallback},
    {"requestPuzzlePiecesFinished", &onGetPuzzlePieceCallback, kLogged},
    {"requestCommonMethodFinished", &onCommonMethodCallback, kLogged},
    {"requestGetActDataFinished", &onGetActDataCallback},
    {"requestGetMailListFinished", &onGetMailListCallback},
    {"IOSAlertViewButtonClick", &onAlertViewCallback},
    {"getGamePromotionDataFinished", &onGetGamePromotionDataCallback},
    {"loginFacebookResult", &onLoginToFacebookCallback},
    {"submitScoreToFacebookResult", &onSubmitScoreToFacebookCallback},
    {"getFacebookScoreRankResult", &onGetFacebookScoreRankCallback},
    {"requestAddRankFinished", &onAddRankCallback, kLogged},
    {"requestGetRankFinished", &onRankDataCallback, kLogged},
    {"requestGetRateFinished", &onGetRateCallback, kLogged},
    {"requestSetRanksFinished", &onSetRanksCallback},
    {"requestGetRanksFinished", &onGetRanksCallback},
    {"requestSetAllRanksFinished", &onSetAllRanksCallback},
    {"requestGetAllRanksFinished", &onGetAllRanksCallback},
    {"requestGetZhengBaiSaiFinished", &onGetZhengBaiSaiCallback},
    {"requestAddScoreFinished", &onAddScoreCallback},
    {"requestGetPkUserCountFinished", &onGetPkUserCountCallback, kLogged},
    {"requestAddPkScoreFinished", &onAddPkScoreCallback, kLogged},
    {"requestBaominFinished", &onPkBaominCallback, kLogged},
    {"requestGetScoreListFinished", &onGetScoreListCallback, kLogged},
    {"requestAddScoreByMcFinished", &onAddScoreByMcCallback, kLogged},
    {"requestSetCommonPVPArchiveFinished", &onSetCommonPVPArchiveCallback},
    {"requestGetCommonPVPArchiveFinished", &onGetCommonPVPArchiveCallback},
    {"requestGetCommonPVPRankFinished", &onGetCommonPVPRankCallback},
    {"requestSetCommonPVPRankFinished", &onSetCommonPVPRankCallback},
    {"requestGetCommonPVPRivalFinished", &onGetCommonPVPRivalCallback},
    {"requestGetCommonPVPNearUsersFinished", &onGetCommonPVPNearUsersCallback},
    {"requestCommonInterface4CommonPVPFinished", &onCommonInterface4CommonPVPCallback},
    {"requestGetPvpUserListFinished", &onGetPvpUserListCallback, kLogged},
    {"requestGetPvpUserDataFinished", &onGetPvpUserDataCallback, kLogged},
    {"requestAddPvpScoreFinished", &onAddPvpScoreCallback, kLogged},
    {"requestGetPvpRankFinished", &onGetPvpRankCallback, kLogged},
    {"requestGamePveInitFinished", &onGamePveInitCallback, kLogged},
    {"requestAddGamePveFinished", &onAddGamePveCallback, kLogged},
    {"requestAddPveScoreFinished", &onAddPveScoreCallback, kLogged},
    {"requestGetPveRankFinished", &onGetPveRankCallback, kLogged},
    {"requestGameArchive3V3Finished", &onGameArchive3V3Callback},
    {"requestGetRandomByRange3V3Finished", &onGetRandomByRange3V3Callback},
    {"requestCommonSaveScore3V3Finished", &onCommonSaveScore3V3Callback},
    {"requestGame3v3GetTop10Finished", &onGame3v3GetTop10Callback},
    {"requestCommonGetRanking3V3Finished", &onCommonGetRanking3V3Callback},
    {"requestUploadArchiveFinished", &onUploadArchiveCallback},
    {"requestDownloadArchiveFinished", &onDownloadArchiveCallback},
    {"requestDownloadSuccessNotifyFinished", &onDownloadSuccessNotifyCallback},
    {"requestCheckUserCloudArchiveInfoFinished", &onCheckUserCloudArchiveInfoCallback},
    {"requestGameArchiveFinished", &onGameArchiveCallback, kLogged},
    {"requestGetGameCenterFriendsFinished", &onGetGameCenterFriendsCallback, kLogged},
};

// Success and failure are separate messages with separate slots, and neither callback receives any
// text.
constexpr IOSSDK::Completions::OfShare IOSSDK::Completions::kOfShare[] = {
    {"shareToFacebookSuccess", &onShareToFacebookSuccessCallback},
    {"shareToFacebookFail", &onShareToFacebookFailCallback},
    {"shareViewShareSuccess", &onShowShareViewSuccessCallback},
    {"shareViewShareFail", &onShowShareViewFailCallback},
    {"sendWeChatFriendSuccess", &onSendWeChatSuccess, "sendWeChatSuccess"},
    {"sendWeChatFriendFail", &onSendWeChatFail, "sendWeChatSFail"},
};

// The row is a template argument so that each message gets a member function of its own to
// register. Row 0, for example, handles requestLoginFinished and calls onInitGameCenterCallback.
template <size_t row>
void IOSSDK::Complete(const std::string& returnValue) {
  const auto& [message, slot, logged] = Completions::kWithText[row];
  if (logged) Log::d(fmt::format("{} returnValue----->{}", message, returnValue));
  (*slot)(returnValue);
}

// Works like Complete, but for messages whose text is not needed.
template <size_t row>
void IOSSDK::CompleteShare() {
  const auto& [message, slot, trace] = Completions::kOfShare[row];
  if (!trace.empty()) Log::d(trace);
  (*slot)();
}

// Registers the rows of both tables first, then the three messages that have handlers of their
// own.
void IOSSDK::Describe(engine::Fields<IOSSDK>& fields) {
  // The lambda is called at once with the indices of the table, and the fold registers one message
  // for each index. The rows must be compile-time constants, which a plain loop could not supply.
  [&]<size_t... rows>(std::index_sequence<rows...>) {
    (fields.Message(Completions::kWithText[rows].message, &IOSSDK::Complete<rows>), ...);
  }
  (std::make_index_sequence<std::size(Completions::kWithText)>());
  // The share table has six rows, so this registers CompleteShare<0> to CompleteShare<5>.
  [&]<size_t... rows>(std::index_sequence<rows...>) {
    (fields.Message(Completions::kOfShare[rows].message, &IOSSDK::CompleteShare<rows>), ...);
  }
  (std::make_index_sequence<std::size(Completions::kOfShare)>());
  fields.Message("showDomobVideoCallback", &IOSSDK::showDomobVideoCallback);
  fields.Message("requestFailed", &IOSSDK::requestFailed);
  fields.Message("PauseAudioState", &IOSSDK::PauseAudioState);
}

// One message answers both ShowDomobVideo and ShowAdAndVideo. Slots keep their callbacks, so a
// single answer can run both: the first gets the raw text, the second the parsed parts. With
// "1_1_30" the second gets true, kind 1, 成功 and 30.
void IOSSDK::showDomobVideoCallback(const std::string& returnValue) {
  constexpr int kVideo = 1;
  Log::e(fmt::format("showDomobVideoCallback:{} , {}", returnValue,
                     onShowPolymerizationAdCallback ? "callback" : ""));
  if (onShowDomobVideoCallback) {
    // The audio state is reset before the callback runs, so the callback can change it again.
    IOSSDKManager::SetAudioState(false);
    onShowDomobVideoCallback(returnValue);
  }
  if (!onShowPolymerizationAdCallback) return;

  // "kind_code_value", read as far as it goes.
  std::vector<std::string> parts = engine::Split(returnValue, '_');
  // Missing parts become empty strings and extra ones are dropped, so the three reads below stay
  // in range.
  parts.resize(3);
  const std::optional<int> kind = engine::ParseInt(parts[0]);
  // A part is read only if the one before it was a number. "1_2" gives kind 1, code 2 (跳过) and
  // value 0.
  const std::optional<int> code = kind ? engine::ParseInt(parts[1]) : std::nullopt;
  const float value = code ? engine::ParseFloat(parts[2]).value_or(0) : 0;
  // An unread kind compares unequal to kVideo, so the audio state is then left alone.
  if (kind == kVideo) IOSSDKManager::SetAudioState(false);
  Log::e(fmt::format("call callback:{} , {} , {}", kind.value_or(0), code.value_or(0), value));
  // An unread code becomes 0, which is 失败. A number outside the enum is passed on unchanged, so a
  // receiver's switch needs a default.
  const auto result = static_cast<AdResultCode>(code.value_or(0));
  onShowPolymerizationAdCallback(result == AdResultCode::成功, kind.value_or(0), result, value);
}

// The message does not say which request failed, so it is only logged and no slot is called.
void IOSSDK::requestFailed(const std::string& error) { Log::d("error----->" + error); }

// The opposite call, with false, is made in showDomobVideoCallback.
void IOSSDK::PauseAudioState() { IOSSDKManager::SetAudioState(true); }

}  // namespace tamber
