/*
 * Sends the game's requests to the Java side of the SDK or, in the editor, to EditorServer in its
 * place. A typical request stores the caller's callback in a member, checks the network or the
 * bridge, and then calls a Java method with the name of the message that is to bring the answer.
 * The answer comes separately, so a second request of the same kind replaces a callback that is
 * still waiting. Page requests hand over the player's figures before they open the page. Adverts
 * go through native classes of their own, which the Init methods open first.
 */
#include "engine/core/environment.h"
#include "engine/io/json.h"
#include "engine/io/text.h"
#include "foundation/dynamic_data.h"
#include "foundation/game_data_manager.h"
#include "foundation/log.h"
#include "platform/editor_server.h"
#include "platform/player_figures.h"
#include "platform/tovarin_manager.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item_manager.h"
#include "shop/gifts/month_gift_manager.h"

namespace tamber {

using engine::Env;
using engine::FloatText;
using engine::Json;
using engine::NativeActivity;
using engine::NativeClass;

namespace {

constexpr std::string_view kShareClass = "com.tovr.wxsdk.api.WXApi";
// Used for both the Mi and the Sansung adverts, each through a handle of its own.
constexpr std::string_view kAdClass = "com.tovr.ad.AdSDKApi";
constexpr std::string_view kQihooAdClass = "com.tovr.ad360.AdSDKApi";

// Lets a request stop early with one test. When offline it has already told the player, and `from`
// tells the note panel which request failed.
bool OnlineOrNote(NOTE_FROM from) {
  if (TovarinSDK::IsHaveInternet()) return true;
  TovarinManager::Ui().showNotePanel(from, NOTE_REASON::NO_NET, "");
  return false;
}

// Does the same as OnlineOrNote, but with a short tip in the caller's words instead of the note
// panel.
bool OnlineOrTip(const std::string& tip) {
  if (TovarinSDK::IsHaveInternet()) return true;
  TovarinManager::Ui().ShowAlertTip(tip);
  return false;
}

std::string DayChargeText() { return FloatText(PlayerFigures::Now().dayCharge); }

void OpenAdClass(NativeClass& adClass, std::string_view name) {
  // A handle that already holds a class is left alone, so repeated Init calls do not run initAd on
  // it again. Without the game centre nothing is opened.
  if (adClass || !TovarinSDK::useGamecenter()) return;
  adClass = NativeClass::Find(name);
  adClass.Call("initAd", NativeActivity{});
}

void ShowAdvert(const NativeClass& adClass, const char* method, const char* answer, CallBack_Void_B& slot,
                CallBack_Void_B callback) {
  // Copied rather than moved, because the editor branch below still calls `callback`.
  slot = callback;
  // The editor has no adverts, so the caller is told at once that this one succeeded.
  if (Env().IsEditor()) return callback(true);
  adClass.Call(method, answer);
}

}  // namespace

void TovarinSDK::getPackageListData() {
  if (Env().IsEditor()) return EditorServer::GetPacksList();
  // The second argument names the message for the answer, which TovarinSDK::onGotPackageListData
  // reads.
  CallMethod("getPacksListT", "onGotPackageListData");
}

// The player.

std::string TovarinSDK::getUid() {
  // In the editor this is whatever onGotUid stored last.
  if (Env().IsEditor()) return uid;
  if (!mJavaClass) return "******";
  // The answer is also kept in `uid`, so code that reads the member sees the latest id. Without a
  // bridge the placeholder is returned and the member is not changed.
  return uid = mJavaClass.Call("getUid").Text();
}

std::string TovarinSDK::getNickName() { return mJavaClass ? mJavaClass.Call("getNickNameT").Text() : "wan"; }

// The result says only whether the request could be sent. Whether the name was accepted comes
// later, through the "IsNameOK" message. The callback is stored even when this returns false for
// lack of a network.
bool TovarinSDK::UpdateNickName(const std::string& nickName, const std::string& phoneNum,
                                CallBack_Void_B callback) {
  mUpdateNicknameCallback = std::move(callback);
  if (!OnlineOrTip("网络无连接!")) return false;
  if (Env().IsEditor()) {
    EditorServer::UpdateUser(nickName, phoneNum);
    return true;
  }
  mJavaClass.Call("updateUserT", nickName, phoneNum, "IsNameOK");
  return bool(mJavaClass);
}

void TovarinSDK::ValidateVIPStatus() {
  // Asks only about a month gift that the local data already shows as bought; without one, or
  // offline, there is nothing to confirm.
  if (!MonthGiftManager::GetIsMonthGiftHasBuy() || !IsHaveInternet()) return;
  Log::e("本地获取当前是VIP状态，前往服务器验证");
  CallMethod("getMonthpaycodeT", "OnGotValidateVIPStatusData");
}

// Ranks.

void TovarinSDK::getGameRank(CallBack_Void_S callback) {
  getRankDataCallBack = std::move(callback);
  // Offline, the player sees the note panel and the callback is not run.
  if (!OnlineOrNote(NOTE_FROM::GET_RANK_DATA)) return;
  if (Env().IsEditor()) return EditorServer::GetAddRank();
  // On Android without a bridge no answer could come, so the caller gets an empty one at once
  // instead of waiting.
  if (Env().IsAndroid() && !mJavaClass) return getRankDataCallBack("");
  mJavaClass.Call("getAddRankT", "0", "onGotRankInfo");
}

void TovarinSDK::getBeatRat(int score) {
  // Other platforms, the editor among them, get a fixed answer through the handler within this
  // same call.
  if (!Env().IsAndroid()) return HandOnBeatRat("43%_124123");
  if (IsHaveInternet()) mJavaClass.Call("getRateT", std::to_string(score), "onGotBeatRat");
}

void TovarinSDK::addRankData(int score) {
  if (!IsHaveInternet()) return;
  // Outside a run there is no start time to give, so "0" is sent for it.
  const bool inRun = GameDataManager::getVali(G_DataType::Game_Status) != 0;
  // The server expects the time of the upload under "distance".
  const Json rank = Json::Object(
      {{"score", score},
       {"startTime", inRun ? GameDataManager::getValstr(G_DataType::Game_Time_Start, true) : "0"},
       {"nickname", getNickName()},
       {"distance", engine::DateTime::Now().Format()}});
  Log::d("uploadScore:" + rank.Write());
  mJavaClass.Call("addRankDataT", rank.Write(), "");
}

// The maker's own championship.

void TovarinSDK::GetCompetitionData(CallBack_Void_S callback) {
  onGotCompetitionDataResult = std::move(callback);
  if (Env().IsEditor()) return EditorServer::GetCompetition();
  CallMethod("getJingJiConfigT", "OnGotCompetitionData");
}

void TovarinSDK::CommitCompetitionResult(bool isWin, int fightScore, int fightUserId,
                                         CallBack_Void_B callback) {
  onCommitCompetitionResult = std::move(callback);
  // The coins and the distance are not passed in but read at this moment, so call this before they
  // are reset for another run. A win is sent as 1 and a loss as 0.
  const Json result = Json::Object({{"result", isWin ? 1 : 0},
                                    {"fightScore", fightScore},
                                    {"fightUid", fightUserId},
                                    {"coin", GameDataManager::getVali(G_DataType::Coin_Collection)},
                                    {"distance", engine::ToInt(DynamicData::RunDistance)}});
  if (Env().IsEditor()) return EditorServer::AddCompetitionScore(result);
  mJavaClass.Call("addJingJiScoreT", result.Write(), "OnGotCompetitionResult");
}

void TovarinSDK::GetCompetitionListData(CallBack_Void_S callback, int limit) {
  OnGotCompetitionListDataResult = std::move(callback);
  if (Env().IsEditor()) return EditorServer::GetCompetitionRank(limit);
  // The name of the answer is plain text that the compiler cannot check. Keep its spelling exactly
  // as it is, here and in the other requests, or the answer will not find its handler.
  mJavaClass.Call("getJingJiRankT", std::to_string(limit), "OnGotCompeittionListData");
}

void TovarinSDK::CollectionCompetitionReward(CallBack_Void_S callback) {
  OnCollectionCompetitionRewardResult = std::move(callback);
  if (Env().IsEditor()) return EditorServer::GetCompetitionReward();
  CallMethod("getJingJiRewardT", "OnGotCollectionCompetitionRewardResult");
}

// Rewards and activities.

void TovarinSDK::getCDKeyData(const std::string& cdKey) {
  if (!OnlineOrTip("网络异常，请检查你的网络！")) return;
  // Counted after the network check, so a request that was never sent is not awaited, and before
  // the call, so an answer cannot arrive uncounted.
  ++awaitedCodeAnswers;
  if (Env().IsEditor()) return EditorServer::GetCDKey(cdKey);
  mJavaClass.Call("getCDKeyT", cdKey, "onGotCDKeyData");
}

void TovarinSDK::getPuzzlePieceData(CallBack_Void_B callback) {
  OnGotPuzzlePieceDataResult = std::move(callback);
  if (Env().IsEditor()) return EditorServer::GetPuzzlePieces();
  // Reports failure at once, because without a bridge there is nobody to answer.
  if (Env().IsAndroid() && !mJavaClass) return OnGotPuzzlePieceDataResult(false);
  CallMethod("getPuzzlePiecesT", "onGotPuzzlePieceData");
}

void TovarinSDK::GetCardData(int itemId, CallBack_Void_B callback, bool request) {
  onGotCardDataResult = std::move(callback);
  if (Env().IsEditor()) {
    // Only the editor sets this slot here, before its server is asked.
    GameDataManager::setVal(G_DataType::Server_CallBack, 1);
    return EditorServer::IsSendShiWu(itemId, request);
  }
  // Platforms other than Android and the editor stop here, with the callback stored but not run.
  if (!Env().IsAndroid()) return;
  if (!mJavaClass) return onGotCardDataResult(false);
  Log::d("isSendShiWuT");
  // The flag is turned round for the Java side: a `request` of true is sent as 0, and false as 1.
  mJavaClass.Call("isSendShiWuT", std::to_string(itemId), PlayerFigures::Now().inventory, DayChargeText(),
                  request ? 0 : 1, "OnGotCardData");
}

void TovarinSDK::GetCanGiveReward(int type, CallBack_Void_B callback) {
  _canGiveRewardResult = std::move(callback);
  if (Env().IsEditor()) return EditorServer::AddRewards(type);
  mJavaClass.Call("addRewardsT", std::to_string(type), "OnGetCanGiveRewardResult");
}

void TovarinSDK::GetActivityConfig(CallBack_Void_S callback) {
  onGotActivityConfitCallback = std::move(callback);
  if (Env().IsEditor()) return EditorServer::GetActivityConfig();
  // Without a bridge the request is dropped silently and the callback stays unused. The day's
  // charge goes out twice, once inside the JSON and once as its own argument.
  if (mJavaClass)
    mJavaClass.Call("activityConfig", getParamJson("normal"), DayChargeText(), "OnGotActivityConfig");
}

void TovarinSDK::GetLuckyWheelResult(CallBack_Void_S callback) {
  onGotLuckyDataResult = std::move(callback);
  if (Env().IsEditor()) return EditorServer::GetLuckyWheelResult();
  if (mJavaClass)
    mJavaClass.Call("luckyWheelResult", getParamJson("normal"), DayChargeText(), "OnGetLuckyWheelResult");
}

void TovarinSDK::CallCommonMethod(const std::string& methodKey, const Json& params,
                                  CallBack_Void_S callback) {
  // All common methods share one answer message, so the callbacks are kept by key. Two calls with
  // different keys can wait side by side; a second call with the same key replaces the first one's
  // callback.
  callbacks[methodKey] = std::move(callback);
  if (Env().IsEditor()) Log::d("调用SDK方法 :" + methodKey + "(" + params.Text() + ")");
  mJavaClass.Call("commonMethodT", methodKey, params.Text(), "CallCommonMethodCallback");
}

void TovarinSDK::initLogFlag(CallBack_Void_S callback) {
  initLogFlagCallback = std::move(callback);
  // The editor answers immediately with its configured text; elsewhere the callback is only stored
  // here.
  if (Env().IsEditor() && instance) initLogFlagCallback(instance->initStr_editor);
}

// Pages.

std::string TovarinSDK::getParamJson(const std::string& linkType) {
  // One snapshot serves all the fields, so they agree with each other. The distance and score are
  // written as text but the level goes in as it is; keep these kinds, since the receiver reads
  // them from the JSON.
  const PlayerFigures player = PlayerFigures::Now();
  const Json json = Json::Object({{"distance", std::to_string(player.distance)},
                                  {"score", std::to_string(player.score)},
                                  {"dropCount", player.inventory},
                                  {"dayCharge", FloatText(player.dayCharge)},
                                  {"totalPrice", FloatText(player.totalPrice)},
                                  {"level", player.level},
                                  {"linkType", linkType}});
  Log::d("openOldRank:" + json.Write());
  return json.Write();
}

// Hands over the figures one setter at a time for pages that take no JSON. The amounts of money go
// through ToInt here, whereas getParamJson writes them as decimal text.
void TovarinSDK::SetParamJson() {
  if (!mJavaClass) return;
  const PlayerFigures player = PlayerFigures::Now();
  CallMethod("setPlayerScore", player.score);
  CallMethod("setPlayerDayCharge", engine::ToInt(player.dayCharge));
  CallMethod("setPlayerTotalPrice", engine::ToInt(player.totalPrice));
  CallMethod("setPlayerLevel", player.level);
  CallMethod("setPlayerDropCount", player.inventory);
}

void TovarinSDK::openGameCenter(const std::string& key) {
  // The network is tested first, so an offline player gets the note even when there is no bridge.
  // The JSON is built only if the call is really made.
  if (OnlineOrNote(NOTE_FROM::OPEN_GAME_CENTER) && mJavaClass)
    mJavaClass.Call("openCenter", key, getParamJson("normal"));
}

void TovarinSDK::openOldRank(const std::string& data, const std::string& linkType) {
  if (!OnlineOrNote(NOTE_FROM::OPEN_RANK)) return;
  // The figures must be set before the page opens, as the page call itself does not carry them.
  SetParamJson();
  ShowWebPage(data, linkType);
}

void TovarinSDK::ShowWebPage(const std::string& data, const std::string& id) {
  // The data goes ahead of the page for the same reason: showWebPage is given only the id.
  CallMethod("setPlayerData", data);
  CallMethod("showWebPage", id);
}

void TovarinSDK::showInitAd() {
  SetParamJson();
  CallMethod("getAdPage");
}

bool TovarinSDK::showActivityPage(bool autoAlertTip) {
  SetParamJson();
  const bool shown = mJavaClass.Call("getActivityPage").Bool();
  // With autoAlertTip off, the caller has to explain a false result itself. The tip separates the
  // two causes: online, the activity is not open yet; offline, the network is to be checked.
  if (!shown && autoAlertTip) {
    TovarinManager::Ui().ShowAlertTip(IsHaveInternet() ? "活动暂未开启，敬请期待"
                                                       : "数据异常，请检查你的网络");
  }
  return shown;
}

void TovarinSDK::showMailDialogT(const std::string& /*linkType*/) {
  SetParamJson();
  CallMethod("getMailPage");
}

int TovarinSDK::getUnReadMailNum() { return mJavaClass.Call("getNeverReadMailNum").Int(); }

void TovarinSDK::GetNeverReadMailNum() {
  // The event is one shared object that is used again each time, so the count must be written
  // before it is sent to the listeners.
  mMailCountEvent.curCount = getUnReadMailNum();
  GameEventDispatcher::dispatcherEvent({}, mMailCountEvent);
}

void TovarinSDK::ShowLotteryPage() {
  mJavaClass.Call("showLotteryPage", ItemManager::CountOf(ItemID::Coin),
                  ItemManager::CountOf(ItemID::Diamond));
}

void TovarinSDK::ShowSDKRank(int type) {
  // The log only tells a developer that the page shows on a phone; the call below is made all the
  // same.
  if (Env().IsEditor()) Log::d("该排行榜需要在手机上可见！");
  CallMethod("getRankPage", type);
}

void TovarinSDK::ShowSignPage() {
  if (Env().IsEditor()) Log::d("需要在手机上可见！");
  CallMethod("getSignPage");
}

void TovarinSDK::myGoods() { mJavaClass.Call("myGoodsT", PlayerFigures::Now().inventory, ""); }

// Sharing.

void TovarinSDK::shareWeiXin(int score, CallBack_Void_B callback) {
  mOnShareResult = std::move(callback);
  // The class is looked up for each share and not kept in a member, so sharing needs no Init call
  // beforehand.
  NativeClass::Find(kShareClass).Call("shareWeiXin", NativeActivity{}, score, "ShareoWXCallback");
}

bool TovarinSDK::IsCanShareWX() {
  return NativeClass::Find(kShareClass).Call("checkWXShare", NativeActivity{}).Bool();
}

// Adverts.

void TovarinSDK::InitMImPush() { OpenAdClass(mMiAdClass, kAdClass); }
void TovarinSDK::Init360Push() { OpenAdClass(mQihooAdClass, kQihooAdClass); }
// Opens the same class as InitMImPush but fills a separate handle, so either can be opened without
// the other.
void TovarinSDK::InitSansungPush() { OpenAdClass(mSansungAdClass, kAdClass); }

void TovarinSDK::showMIVideo(CallBack_Void_B callback) {
  ShowAdvert(mMiAdClass, "showVideoAd", "OnVideoCallback", mVideoCallback, std::move(callback));
}

void TovarinSDK::showMIInterstitial(CallBack_Void_B callback) {
  ShowAdvert(mMiAdClass, "showAd", "OnInterstitialCallback", mInterstitialCallback, std::move(callback));
}

// The result comes through "OnSplashCallback" and has its own slot, so a splash, a video and an
// interstitial can wait for their answers at the same time.
void TovarinSDK::showMISplash(CallBack_Void_B callback) {
  if (mMiAdClass) Log::e("showMISplash");
  ShowAdvert(mMiAdClass, "showSplashAd", "OnSplashCallback", mSplashCallback, std::move(callback));
}

void TovarinSDK::show360Video(CallBack_Void_B callback) {
  // Logs whether there is a callback while it still holds one; the move further down may leave it
  // empty.
  Log::e("show360Video:" + engine::BoolText(bool(callback)));
  if (mQihooAdClass) Log::e("show360Video call");
  ShowAdvert(mQihooAdClass, "showVideoAd", "On360VideoCallback", m360VideoCallback, std::move(callback));
}

void TovarinSDK::showSansungVideo(CallBack_Void_B callback) {
  Log::e("showSansungVideo:" + engine::BoolText(bool(callback)));
  if (mSansungAdClass) Log::e("showSansungVideo call");
  ShowAdvert(mSansungAdClass, "showVideoAd", "OnSansungVideoCallback", mSansungVideoCallback,
             std::move(callback));
}

}  // namespace tamber
