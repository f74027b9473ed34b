#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/native.h"
#include "engine/scene/component.h"
#include "engine/ui/sprite.h"
#include "foundation/callbacks.h"
#include "platform/sdk_records.h"

namespace engine {
class Json;
class Picture;
}  // namespace engine

namespace tamber {

/// The bridge to the maker's Android platform SDK. There is one SDK, so its operations are static and safe to
/// call at any time: without the SDK they do nothing. The component holds the build's settings and takes the
/// native side's messages. In the editor some requests go straight to the maker's server instead.
///
/// Each kind of request has one pending callback. A newer request replaces it, and an answer does not clear
/// it.
class TovarinSDK : public engine::Component {
 public:
  static constexpr std::string_view kClassName = "com.tovr.gamecenter.sdk.offline.api.SdkAPI";

  static void Describe(engine::Fields<TovarinSDK>& fields);

  // Start-up.
  void initSDK();
  void initAPI();
  static void getPackageListData();
  static const engine::NativeClass& GetSDKJavaClass() { return mJavaClass; }
  static bool useNewSDK();
  static bool useGamecenter();
  static bool IsHaveInternet();
  static void recordErrorLog(const std::string& msg);

  // The channel that distributes this copy. CMMM and CM are China Mobile, CU Unicom and CX Telecom.
  static std::string getChannelID();
  static bool IsCMMM();
  static bool IsCM();
  static bool IsCU();
  static bool IsCX();
  static bool isOperators();
  static bool IsOppoChannel();
  static bool IsHuaweiChannel();
  static bool IsVIVOChannel();
  static bool is4399();
  /// These stores demand a confirmation before every purchase.
  static bool IsForceValidateUIChannel();
  static bool getIs360Channel();
  static bool isBaiduChannel();
  static bool isPPS();
  static bool IsAliOS();

  // What the server's parameters decide.
  static bool IsShowLottery();
  static bool UseValidateUI(bool isGift = false);
  static int GetSignedDay() { return -1; }
  /// Draws whether a gift is offered at a revive: its kind, or -1.
  static int ShowBuyTipUI();
  static const std::vector<float>& getLotteryProbebility();

  // The player.
  static std::string getUid();
  static std::string getNickName();
  /// False when no request was made.
  static bool UpdateNickName(const std::string& nickName, const std::string& phoneNum,
                             CallBack_Void_B callback);
  /// Asks whether the month card is still paid for.
  static void ValidateVIPStatus();

  // Ranks.
  static void getGameRank(CallBack_Void_S callback);
  /// The answer goes to the rank manager.
  static void getBeatRat(int score);
  static void addRankData(int score);

  // The maker's own championship.
  static void GetCompetitionData(CallBack_Void_S callback);
  static void CommitCompetitionResult(bool isWin, int fightScore, int fightUserId, CallBack_Void_B callback);
  static void GetCompetitionListData(CallBack_Void_S callback, int limit);
  static void CollectionCompetitionReward(CallBack_Void_S callback);

  // Rewards and activities.
  /// Redeems a code. Only one answer to each request is granted.
  static void getCDKeyData(const std::string& cdKey);
  /// Whether the last toy card may be given.
  static void getPuzzlePieceData(CallBack_Void_B callback);
  /// Whether a physical prize is sent for the item.
  static void GetCardData(int itemId, CallBack_Void_B callback, bool request);
  static void GetCanGiveReward(int type, CallBack_Void_B callback);
  static void CancelGetCanGiveReward() { _canGiveRewardResult = {}; }
  static void GetActivityConfig(CallBack_Void_S callback);
  static void GetLuckyWheelResult(CallBack_Void_S callback);
  /// Null parameters are sent as an empty text.
  static void CallCommonMethod(const std::string& methodKey, const engine::Json& params,
                               CallBack_Void_S callback);
  /// The SDK sends the log switches by itself.
  static void initLogFlag(CallBack_Void_S callback);

  // Pages that the native side draws.
  static void openGameCenter(const std::string& key);
  static void openOldRank(const std::string& data, const std::string& linkType);
  static void ShowWebPage(const std::string& data, const std::string& id);
  static void showInitAd();
  static bool showActivityPage(bool autoAlertTip);
  static void showMailDialogT(const std::string& linkType);
  static int getUnReadMailNum();
  /// Announces the count as an OnMailCountChangeEvent.
  static void GetNeverReadMailNum();
  static void ShowLotteryPage();
  static void ShowSDKRank(int type);
  static void ShowSignPage();
  /// Customer service.
  static void openKefu() { CallMethod("showKefu"); }
  static void closeCurrentDialog() { CallMethod("closeCurrentDialog"); }
  static void myGoods();
  static void OpenOnlineChatRoom(int vipLevel) { CallMethod("onlineChatRoom", vipLevel); }
  static void ShowInitAdBuyPosition(int position) { CallMethod("showInitAdByPositionT", position); }
  static void CallMethod(std::string_view method) { mJavaClass.Call(method); }
  static void CallMethod(std::string_view method, engine::NativeValue value) {
    mJavaClass.Call(method, value);
  }
  /// The player's statistics, which the pages show.
  static std::string getParamJson(const std::string& linkType);
  static void SetParamJson();

  // Sharing.
  static void shareWeiXin(int score, CallBack_Void_B callback = {});
  static bool IsCanShareWX();

  // Adverts. A device without the advert class gives no answer at all.
  static void InitMImPush();
  static void showMIVideo(CallBack_Void_B callback);
  static void showMIInterstitial(CallBack_Void_B callback);
  static void showMISplash(CallBack_Void_B callback);
  static void Init360Push();
  static void show360Video(CallBack_Void_B callback);
  static void InitSansungPush();
  static void showSansungVideo(CallBack_Void_B callback);

  // Rewards, charge rules and discounts. The texts are lists of "kind_id_value".
  static void ParseReward(const std::string& data);
  static bool CheckChargeValidate(const std::string& validateStr);
  static bool CanDoCharge(int chargeId);
  static void CallDiscount(const std::string& data, CallBack_Void_B callback);
  static void OnPayResult(bool result, int param1, int param2);
  static void FeedBackPayResult(bool result);

  static void OnChannelLoginResult(bool isLoginSuccess) { OnChannelLoginListener(isLoginSuccess); }
  static void RegisterActLogo(engine::Ref<engine::Picture> image, bool autoFit, CallBack_Void_B callback);
  /// DES with the key as its own initial vector, in Base64. Empty unless the key has eight bytes.
  static std::string Encrypt(std::string_view pToEncrypt, std::string_view sKey);

  // Events: subscribe with +=, leave with -=.
  static inline CallBack_Void OnGotPackageListData;
  static inline CallBack_Void_B OnChannelLoginListener;

  static inline engine::Ref<TovarinSDK> instance;
  /// A package list has been accepted.
  static inline bool isSDKInitialized = false;

  int appId = 0;
  bool _useNewSDK = true;
  /// The native methods that may be named as the reply to IsCanDoCharge.
  std::vector<std::string> chargeReplies;
  /// The panels that a deep link may open, and the messages that it may send them, which take LinkArguments.
  std::vector<std::string> linkPanels;
  std::vector<std::string> linkHandlers;

  // Used only in the editor.
  std::string testParamKey;
  std::string testParamValue;
  std::string testUID = "10001";
  std::string initStr_editor = R"({"status":1,"data":[1,1,1,1,1,1,1]})";

 private:
  void WhenCreated() override;
  void ConnectToSdk() const;
  static void StartLogCollector();

  // The package list (tovarin_sdk_package_list.cpp).
  void onGotPackageListData(const std::string& data);
  void ParseParam(engine::Json param) const;

  // Answers (tovarin_sdk_answers.cpp).
  static void DescribeAnswers(engine::Fields<TovarinSDK>& fields);
  /// Hands the text on unread.
  template <CallBack_Void_S* callback>
  void Relay(const std::string& data);
  template <CallBack_Void_B* callback>
  void OnAdvertResult(const std::string& data);
  void OnGotValidateVIPStatusData(const std::string& data);
  void IsNameOK(const std::string& data);
  void onGotBeatRat(const std::string& data) { HandOnBeatRat(data); }
  static void HandOnBeatRat(const std::string& data);
  void OnGotCardData(const std::string& data);
  void OnGotActivityConfig(const std::string& data);
  void OnGetLuckyWheelResult(const std::string& data);
  void onGotPuzzlePieceData(const std::string& data);
  void onGotCDKeyData(const std::string& data);
  void ShareoWXCallback(const std::string& data);
  void OnGotCompetitionData(const std::string& data);
  void OnGotCompetitionResult(const std::string& data);
  void OnGotCompeittionListData(const std::string& data);
  void OnGotCollectionCompetitionRewardResult(const std::string& data);
  void OnGetCanGiveRewardResult(const std::string& data);
  void CallCommonMethodCallback(const std::string& data);
  void On360VideoCallback(const std::string& data);
  void OnSansungVideoCallback(const std::string& data);

  // Messages that nobody asked for (tovarin_sdk_messages.cpp, tovarin_sdk_rewards.cpp).
  static void DescribeMessages(engine::Fields<TovarinSDK>& fields);
  void onGotUid(const std::string& data);
  void giveUserReward(const std::string& data);
  void reduceUserItems(const std::string& value);
  void IsCanDoCharge(const std::string& data);
  void discount(const std::string& data);
  void discountForLottery(const std::string& data);
  static void DealDiscount(const std::string& data, CallBack_Void_BII onPayResult);
  void JumpIntoGameType(const std::string& data);
  void activityIconPath(const std::string& imgPath);
  static void ShowActLogo();
  void LeShiLoginStatus(const std::string& status);
  void OnLoginSuccess() { OnChannelLoginResult(true); }

  static inline engine::NativeClass mJavaClass, mMiAdClass, mQihooAdClass, mSansungAdClass;
  static inline std::string chanelId;
  static inline std::string uid = "获取失败";
  static inline OnMailCountChangeEvent mMailCountEvent{-1};
  /// Codes sent and not yet answered. An answer beyond them repeats one that was granted already.
  static inline int awaitedCodeAnswers = 0;

  static inline std::map<std::string, CallBack_Void_S> callbacks;
  static inline CallBack_Void_S initLogFlagCallback, getRankDataCallBack, onGotActivityConfitCallback,
      onGotLuckyDataResult, onGotCompetitionDataResult, OnGotCompetitionListDataResult,
      OnCollectionCompetitionRewardResult;
  static inline CallBack_Void_B mUpdateNicknameCallback, onGotCardDataResult, OnGotPuzzlePieceDataResult,
      mOnShareResult, onCommitCompetitionResult, _canGiveRewardResult;
  static inline CallBack_Void_B mVideoCallback, mInterstitialCallback, mSplashCallback, m360VideoCallback,
      mSansungVideoCallback;

  // The pending discount.
  static inline bool isCallDiscount = false;
  static inline CallBack_Void_B mOnCallDiscountCallback;
  static inline int reqCode = 0;
  static inline std::string rewardItem;

  // The activity logo.
  static inline engine::Ref<engine::Picture> texActLogo;
  static inline bool isAutoFitActLogo = false;
  static inline engine::SpritePtr mTexLogoRes;
  static inline CallBack_Void_B OnActLogoLoadResult;
};

}  // namespace tamber
