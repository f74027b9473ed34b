/*
 * Lists the native entries of the platform SDK as typed constants, with plain functions where an
 * operation needs extra steps. A Call returns its result directly; a Request or Share first stores
 * its callbacks in static slots and gets its answer later. IOSSDK, a component in the scene,
 * receives those answers as messages and calls the matching slot. The slots belong to the shared
 * base class, so a callback stored through any derived class is found by the component. A slot
 * holds one callback, so overlapping requests of the same kind all answer to the latest one given.
 */
#pragma once

#include "engine/scene/component.h"
#include "platform/ios/ios_entry.h"

namespace tamber {

/// How an advert ended: no data, limit reached, failed, played, skipped, cooling down, or spared a VIP.
enum class AdResultCode { 没有数据 = -2, 达到上限, 失败, 成功, 跳过, CD中, VIP };
/// Whether it was played, the advert's kind, the outcome and its seconds.
using OnAdvertResult = Callback<bool, int, AdResultCode, float>;

namespace ios {

/// Every operation of the maker's iOS platform SDK. An answer never empties its slot.
class PlatformOperations {
 protected:
  // There is one slot for each kind of request, not for each call. A new slot also needs a row in
  // the tables of IOSSDK::Completions or a handler of its own, or no answer will reach it. The
  // slots are protected, so outside code fills them only through the operations below.
  static inline OnServerCallback onInitGameCenterCallback, onHeartBeatCallback, onCheckVersionCallback,
      onGetUserMsgCallback, onUpdateNicknameCallback, onGetLogInitCallback, onAddRechargeLogCallback,
      onGetOtherPayDataCallback, onGetPackListCallback, onGetPacksCallback, onGetCDKeyCallback,
      onShowCDKeyViewCallback, onGetActionDataCallback, onMyGoodsCallback, onIsSendShiWuCallback,
      onGetPuzzlePieceCallback, onCommonMethodCallback, onGetActDataCallback, onGetMailListCallback,
      onAlertViewCallback, onShowDomobVideoCallback, onGetGamePromotionDataCallback,
      onLoginToFacebookCallback, onSubmitScoreToFacebookCallback, onGetFacebookScoreRankCallback,
      onAddRankCallback, onRankDataCallback, onGetRateCallback, onSetRanksCallback, onGetRanksCallback,
      onSetAllRanksCallback, onGetAllRanksCallback, onGetZhengBaiSaiCallback, onAddScoreCallback,
      onGetPkUserCountCallback, onAddPkScoreCallback, onPkBaominCallback, onGetScoreListCallback,
      onAddScoreByMcCallback, onSetCommonPVPArchiveCallback, onGetCommonPVPArchiveCallback,
      onGetCommonPVPRankCallback, onSetCommonPVPRankCallback, onGetCommonPVPRivalCallback,
      onGetCommonPVPNearUsersCallback, onCommonInterface4CommonPVPCallback, onGetPvpUserListCallback,
      onGetPvpUserDataCallback, onAddPvpScoreCallback, onGetPvpRankCallback, onGamePveInitCallback,
      onAddGamePveCallback, onAddPveScoreCallback, onGetPveRankCallback, onGameArchive3V3Callback,
      onGetRandomByRange3V3Callback, onCommonSaveScore3V3Callback, onGame3v3GetTop10Callback,
      onCommonGetRanking3V3Callback, onUploadArchiveCallback, onDownloadArchiveCallback,
      onDownloadSuccessNotifyCallback, onCheckUserCloudArchiveInfoCallback, onGameArchiveCallback,
      onGetGameCenterFriendsCallback;
  // Its callback takes four arguments, so it does not fit the text table; showDomobVideoCallback
  // calls it.
  static inline OnAdvertResult onShowPolymerizationAdCallback;
  // These callbacks take no arguments. The WeChat pair serves ShareToWechat, ShareToWechatImage
  // and ShareWeChat alike, so a newer share of any of the three can replace the callbacks of an
  // earlier one.
  static inline OnSendWeChatResult onShareToFacebookSuccessCallback, onShareToFacebookFailCallback,
      onShowShareViewSuccessCallback, onShowShareViewFailCallback, onSendWeChatSuccess, onSendWeChatFail;

 public:
  // Start-up, the player and the device.
  static constexpr Request<> InitGameCenter{"_PlatformInit", &onInitGameCenterCallback};
  static std::string GetChannelID();
  // The result type in the signature decides how the native value is read: text, bool or int.
  // Another result type would need its own line in Call.
  static constexpr Call<std::string()> GetNickname{"_GameCenterGetNickname"};
  // Gives false off the iPhone, which a caller cannot tell from a lost connection.
  static constexpr Call<bool()> IsNetWork{"_GameCenterIsNetWork"};
  static constexpr Call<std::string()> GameCenterGetUserDefaultData{"_GameCenterGetUserDefaultData"};
  static constexpr Call<std::string()> GetBasicWebParams{"_GameCenterGetBasicWebParams"};
  // Returns nothing in spite of its name, and has no slot for a later answer.
  static constexpr Call<void(Text data)> GetGameParam{"_GameCenterGetGameParam"};
  // Off the iPhone the result is empty, not the unchanged input.
  static constexpr Call<std::string(Text data)> DesEncrypt{"_GameCenterDesEncrypt"};
  // Its answer is not logged, unlike that of InitGameCenter.
  static constexpr Request<> HeartBeat{"_GameCenterHeartBeat", &onHeartBeatCallback};
  // The callback comes last and may be left out, as in CheckVersion(1); an earlier callback then
  // receives the answer.
  static constexpr Request<int /*type*/> CheckVersion{"_GameCenterCheckVersion", &onCheckVersionCallback};
  static constexpr Call<void()> CheckNotificationStatus{"_GameCenterCheckNotificationStatus"};
  static constexpr Call<void(bool isVip)> SetIsVip{"_GameCenterSetIsVip"};
  static constexpr Call<void()> ExitApp{"_GameCenterExitApp"};
  static constexpr Request<> GetUserMsg{"_GameCenterGetUserMsg", &onGetUserMsgCallback};
  // Parameter names stand in comments because Request takes only types; the compiler does not
  // check them.
  static constexpr Request<Text /*nickname*/> UpdateNickname{"_GameCenterUpdateNickname",
                                                             &onUpdateNicknameCallback};
  static constexpr Call<void(Text message, int second)> VeltoPushNotification{
      "_GameCenterVeltoPushNotification"};
  static constexpr Request<> GetLogInitT{"_GameCenterGetLogInitT", &onGetLogInitCallback};
  // Here the callback comes first and has no default, the reverse of the Request constants.
  static void AddRechargeLogT(OnServerCallback callback, Text score);
  // Both dates are text, so swapping them compiles without a warning.
  static constexpr Request<Text /*date_start*/, Text /*date_end*/> GetOtherPayData{
      "_GameCenterGetOtherPayData", &onGetOtherPayDataCallback};

  // Server data, codes and activities.
  static void GetPacksListT(OnServerCallback callback = {});
  static constexpr Request<Text /*cdkey*/> GetPacks{"_GameCenterGetPacks", &onGetPacksCallback};
  // The entry ends in T although the constant does not. The string is what is handed to the native
  // side.
  static constexpr Request<Text /*cdkey*/> GetCDKey{"_GameCenterGetCDKeyT", &onGetCDKeyCallback};
  /// The native side has no way to answer this.
  static constexpr Request<> ShowCDKeyView{"_GameCenterShowCDKeyView", &onShowCDKeyViewCallback};
  // Its answer arrives as requestGetActionDataFinished. GetActData below is a separate request
  // with its own slot and message.
  static constexpr Request<> GetActionDataT{"_GameCenterGetActionDataT", &onGetActionDataCallback};
  static constexpr Request<Text /*data*/> MyGoods{"_GameCenterMyGoods", &onMyGoodsCallback};
  /// Whether a physical prize is sent.
  static constexpr Request<Text /*gid*/, Text /*data*/, Text /*payLimit*/, Text /*type*/> isSendShiWuT{
      "_GameCenterIsSendShiWuT", &onIsSendShiWuCallback};
  static constexpr Request<> GetPuzzlePiecesT{"_GameCenterGetPuzzlePiecesT", &onGetPuzzlePieceCallback};
  // One slot serves all keys. If two calls with different keys overlap, both answers go to the
  // later callback, so the text itself must show which call it belongs to.
  static constexpr Request<Text /*mothodKey*/, Text /*mothodValue*/> CommonMethod{"_GameCenterCommonMethod",
                                                                                  &onCommonMethodCallback};
  static constexpr Request<> GetActData{"_GameCenterGetActData", &onGetActDataCallback};
  static constexpr Call<void(Text paramJson)> ActItemClick{"_GameCenterActItemClick"};
  static constexpr Call<void()> InitActivityData{"_GameCenter_InitActivityData"};
  // The player's values are passed one at a time. Each setter is a separate native call that
  // reports nothing back.
  static constexpr Call<void(int score)> SetPlayerScore{"_GameCenter_SetPlayerScore"};
  // The drop count is text, while the score, charge, level and price around it are ints.
  static constexpr Call<void(Text dropCount)> SetPlayerDropCount{"_GameCenter_SetPlayerDropCount"};
  static constexpr Call<void(int dayCharge)> SetPlayerDayCharge{"_GameCenter_SetPlayerDayCharge"};
  static constexpr Call<void(int level)> SetPlayerLevel{"_GameCenter_SetPlayerLevel"};
  static constexpr Call<void(int totalPrice)> SetPlayerTotalPrice{"_GameCenter_SetPlayerTotalPrice"};
  static constexpr Call<void(Text data)> SetPlayerData{"_GameCenter_SetPlayerData"};

  // Pages and views.
  /// Customer service.
  static constexpr Call<void()> ShowKefu{"_GameCenterShowKefu"};
  /// Vouchers.
  static constexpr Call<void(Text list)> ShowDaijingjuan{"_GameCenterShowDaijingjuan"};
  // Tells the caller nothing; GetActivityPageT below calls another entry that gives a bool.
  static constexpr Call<void()> GetActivityPage{"_GameCenter_GetActivityPage"};
  static constexpr Call<bool()> GetActivityPageT{"_GameCenter_GetActivityPageT"};
  static constexpr Call<void()> GetAdPage{"_GameCenter_GetAdPage"};
  static constexpr Call<void()> GetMailPage{"_GameCenter_GetMailPage"};
  // Off the iPhone this is 0, the same as having no unread mail.
  static constexpr Call<int()> GetNeverReadMailNum{"_GameCenter_GetNeverReadMailNum"};
  static constexpr Request<> GetMailList{"_GameCenterGetMailList", &onGetMailListCallback};
  // The count is passed as text, so a number has to be converted first.
  static constexpr Call<void(Text commentCount)> ShowCommentView{"_GameCenterShowCommentView"};
  static constexpr Call<void()> ShowJoinGroupView{"_GameCenterShowJoinGroupView"};
  static constexpr Call<void(Text url)> OpenWebPageFullScreen{"_GameCenterOpenWebPageFullScreen"};
  static constexpr Call<std::string()> GetHelp{"_GameCenterGetHelp"};
  static constexpr Call<std::string()> GetAbout{"_GameCenterGetAbout"};
  /// Answers "0" for the left button.
  static constexpr Request<Text /*title*/, Text /*content*/, Text /*leftLabel*/, Text /*rightLabel*/>
      ShowIOSAlertView{"_GameCenterShowIOSAlertView", &onAlertViewCallback};

  // Adverts and promotion.
  static void ShowAdAndVideo(int postion, OnAdvertResult callback = {});
  /// The editor answers "1" at once. No callback empties the slot.
  static void ShowDomobVideo(int position, OnServerCallback callback = {});
  // Off the iPhone both this and CanShowAd give false, so code that asks first shows no advert
  // there.
  static constexpr Call<bool(int type)> HasAdType{"_GameCenterHasAdType"};
  static constexpr Call<bool(int type)> CanShowAd{"_GameCenterCanShowAd"};
  static constexpr Call<void()> ShowBigAd{"_GameCenterShowBigAd"};
  // One entry both opens and closes this banner, by its argument. The third-party banner below has
  // a separate entry for each.
  static constexpr Call<void(bool open)> ShowBannerAd{"_GameCenterShowBannerAd"};
  static constexpr Call<void()> ShowThirdBannerView{"_GameCenterShowThirdBannerView"};
  static constexpr Call<void()> CloseThirdBanner{"_GameCenterCloseThirdBanner"};
  // Has no slot, so a caller learns nothing of the result through this bridge; ShowAdAndVideo is
  // the operation that reports one.
  static constexpr Call<void(int site)> ShowThirdAdView{"_GameCenterShowThirdAdView"};
  static constexpr Call<void()> Show1006View{"_GameCenterShow1006View"};
  // Its answer comes as getGamePromotionDataFinished, and the text is handed on unparsed.
  static constexpr Request<int /*type*/> GetGamePromotionData{"_GameCenterGetGamePromotionData",
                                                              &onGetGamePromotionDataCallback};
  // Position and ID are both ints side by side, in the same order as in GamePromotionLog; swapping
  // them would compile.
  static constexpr Call<void(Text appStoreUrl, int position, int ID)> GamePromotionToAppStore{
      "_GameCenterGamePromotionToAppStore"};
  static constexpr Call<void(int position, int ID)> GamePromotionLog{"_GameCenterGamePromotionLog"};
  static constexpr Call<void()> ShowMoreGame{"_GameCenterShowMoreGame"};

  // Sharing.
  static constexpr Share<Text /*url*/> ShareToFacebook{
      "_GameCenterShareToFacebook", &onShareToFacebookSuccessCallback, &onShareToFacebookFailCallback};
  // Login, score and rank have separate slots, so the login callback can start the next request
  // without replacing itself.
  static constexpr Request<> LoginToFacebook{"_GameCenterLoginToFacebook", &onLoginToFacebookCallback};
  static constexpr Request<int /*score*/> SubmitScoreToFacebook{"_GameCenterSubmitScoreToFacebook",
                                                                &onSubmitScoreToFacebookCallback};
  static constexpr Request<> GetFacebookScoreRank{"_GameCenterGetFacebookScoreRank",
                                                  &onGetFacebookScoreRankCallback};
  // Two callbacks may follow the three arguments, success first. Passing one alone sets success
  // and leaves the failure slot as it was.
  static constexpr Share<int /*type*/, Text /*url_str*/, Text /*param*/> ShowShareView{
      "_GameCenterShowShareView", &onShowShareViewSuccessCallback, &onShowShareViewFailCallback};
  // Four texts stand in a row, so a swapped title and description would compile. The leading bool
  // also accepts an int or a pointer, so check the order at each call.
  static constexpr Share<bool /*isShareFriend*/, Text /*title*/, Text /*desc*/, Text /*iconUrl*/,
                         Text /*shareUrl*/>
      ShareToWechat{"_GameCenterShareToWechat", &onSendWeChatSuccess, &onSendWeChatFail};
  // Differs from ShareToWechat in its entry and last argument, which is image data in place of a
  // link. Both report to the same two slots.
  static constexpr Share<bool /*isShareFriend*/, Text /*title*/, Text /*desc*/, Text /*iconUrl*/,
                         Text /*imageData*/>
      ShareToWechatImage{"_GameCenterShareToWechatImage", &onSendWeChatSuccess, &onSendWeChatFail};
  // A function because it logs before it shares; it then uses the same slots as the two constants
  // above.
  static void ShareWeChat(Text score, OnSendWeChatResult success = {}, OnSendWeChatResult fail = {});

  // Ranks and the championship.
  static constexpr Request<Text /*Score*/> AddRankDataT{"_GameCenterAddRankDataT", &onAddRankCallback};
  // Answered through onRankDataCallback by requestGetRankFinished. The similarly named
  // onAddRankCallback belongs to AddRankDataT.
  static constexpr Request<Text /*type*/> GetAddRankT{"_GameCenterGetAddRankT", &onRankDataCallback};
  static constexpr Request<Text /*score*/> GetRateT{"_GameCenterGetRateT", &onGetRateCallback};
  // A plain call with no slot, so nothing comes back through this bridge.
  static constexpr Call<void(Text list, Text score)> OldRank{"_GameCenterOldRank"};
  // Both scores are floats, which hold whole numbers exactly only up to 16777216; a score of
  // 16777217 would arrive as 16777216.
  static constexpr Request<Text /*rank_type*/, float /*score*/, float /*score_ext*/, Text /*black_ext_rules*/>
      SetRanks{"_GameCenterSetRanks", &onSetRanksCallback};
  // The limit is an int here, while GetPveRank takes its limit as text.
  static constexpr Request<Text /*rank_type*/, int /*limit*/, Text /*black_ext_rules*/> GetRanks{
      "_GameCenterGetRanks", &onGetRanksCallback};
  // All types share one slot, so writing two types in quick succession sends both answers to the
  // later callback.
  static constexpr Request<Text /*type*/, Text /*value*/> SetAllRanks{"_GameCenterSetAllRanks",
                                                                      &onSetAllRanksCallback};
  // Reading and writing have separate slots, so a SetAllRanks in progress does not disturb this
  // callback.
  static constexpr Request<Text /*type*/> GetAllRanks{"_GameCenterGetAllRanks", &onGetAllRanksCallback};
  /// The championship.
  static constexpr Request<Text /*type*/> GetZhengBaiSai{"_GameCenterGetZhengBaiSai",
                                                         &onGetZhengBaiSaiCallback};
  /// A championship score. No callback empties the slot.
  static void AddScore(Text data, Text type, OnServerCallback callback = {});

  // Challenges.
  static constexpr Request<> GetpkUserCount{"_GameCenterGetPkUserCount", &onGetPkUserCountCallback};
  // The record goes as one text, and its answer is logged before the callback runs.
  static constexpr Request<Text /*data*/> AddPkScore{"_GameCenterAddPkScore", &onAddPkScoreCallback};
  /// Signs up.
  static constexpr Request<Text /*type*/> PkBaomin{"_GameCenterPkBaomin", &onPkBaominCallback};
  static constexpr Request<Text /*type*/> GetScoreList{"_GameCenterGetScoreList", &onGetScoreListCallback};
  // Shares neither slot nor message with AddScore or AddPkScore, so the three can be in progress
  // together.
  static constexpr Request<Text /*data*/> AddScoreByMc{"_GameCenterAddScoreByMc", &onAddScoreByMcCallback};

  // The common PVP service.
  static constexpr Request<Text /*data*/> SetCommonPVPArchive{"_GameCenterSetCommonPVPArchive",
                                                              &onSetCommonPVPArchiveCallback};
  // Reading an archive has its own slot, apart from SetCommonPVPArchive, but two reads of
  // different types share it.
  static constexpr Request<Text /*type*/> GetCommonPVPArchive{"_GameCenterGetCommonPVPArchive",
                                                              &onGetCommonPVPArchiveCallback};
  // Three of the four arguments are ints. Since the type stands between them, old cannot be
  // swapped with endR unnoticed, but startR and endR can.
  static constexpr Request<int /*startR*/, int /*endR*/, Text /*type*/, int /*old*/> GetCommonPVPRank{
      "_GameCenterGetCommonPVPRank", &onGetCommonPVPRankCallback};
  // The value is a float, with the same limit on large whole numbers as in SetRanks.
  static constexpr Request<float /*value*/, Text /*type*/> SetCommonPVPRank{"_GameCenterSetCommonPVPRank",
                                                                            &onSetCommonPVPRankCallback};
  static constexpr Request<Text /*fuid*/, Text /*type*/> GetCommonPVPRival{"_GameCenterGetCommonPVPRival",
                                                                           &onGetCommonPVPRivalCallback};
  // The value comes before the type, while GetCommonPVPRival puts the type last after an id.
  static constexpr Request<float /*value*/, Text /*type*/> GetCommonPVPNearUsers{
      "_GameCenterGetCommonPVPNearUsers", &onGetCommonPVPNearUsersCallback};
  // A general entry chosen by its action. As with CommonMethod, all actions answer to one slot.
  static constexpr Request<Text /*action*/, Text /*param*/> CommonInterface4CommonPVP{
      "_GameCenterCommonInterface4CommonPVP", &onCommonInterface4CommonPVPCallback};

  // PVP and PVE.
  static constexpr Request<Text /*score*/> GetPvpUserList{"_GameCenterGetPvpUserList",
                                                          &onGetPvpUserListCallback};
  // Takes the id of one player, where GetPvpUserList above takes a score.
  static constexpr Request<Text /*fuid*/> GetPvpUserData{"_GameCenterGetPvpUserData",
                                                         &onGetPvpUserDataCallback};
  // Type, score and result are all text, so their order is not checked and numbers must be
  // converted first.
  static constexpr Request<Text /*type*/, Text /*score*/, Text /*result*/> AddPvpScore{
      "_GameCenterAddPvpScore", &onAddPvpScoreCallback};
  // The offset is text: an int variable does not convert to std::string, so the start of the list
  // is asked for as "0".
  static constexpr Request<Text /*offset*/> GetPvpRank{"_GameCenterGetPvpRank", &onGetPvpRankCallback};
  // Takes no data. GamePveInit and AddGamePve differ in entry, slot and message.
  static constexpr Request<> GamePveInit{"_GameCenterGamePveInit", &onGamePveInitCallback};
  static constexpr Request<> AddGamePve{"_GameCenterAddGamePve", &onAddGamePveCallback};
  // Five texts in a row: a swapped score and maxScore would compile and go to the native side as
  // given.
  static constexpr Request<Text /*count*/, Text /*time*/, Text /*score*/, Text /*maxScore*/, Text /*force*/>
      AddPveScore{"_GameCenterAddPveScore", &onAddPveScoreCallback};
  static constexpr Request<Text /*offset*/, Text /*limit*/> GetPveRank{"_GameCenterGetPveRank",
                                                                       &onGetPveRankCallback};

  // Three against three.
  static constexpr Request<Text /*gameData*/> GameArchive_3V3{"_GameCenterGameArchive_3V3",
                                                              &onGameArchive3V3Callback};
  // The range is given as two texts, and nothing here checks that the floor lies below the
  // ceiling.
  static constexpr Request<Text /*group*/, Text /*floor*/, Text /*ceil*/> GetRandomByRange_3V3{
      "_GameCenterGetRandomByRange_3V3", &onGetRandomByRange3V3Callback};
  // The second argument is named an increment, not a total; it is passed on as text without being
  // read.
  static constexpr Request<Text /*rank_type*/, Text /*increment*/> CommonSaveScore_3V3{
      "_GameCenterCommonSaveScore_3V3", &onCommonSaveScore3V3Callback};
  static constexpr Request<Text /*rank_type*/> Game3v3GetTop10_3V3{"_GameCenterGame3v3GetTop10_3V3",
                                                                   &onGame3v3GetTop10Callback};
  // Unlike Game3v3GetTop10_3V3, this takes a count.
  static constexpr Request<Text /*rank_type*/, Text /*count*/> CommonGetRanking_3V3{
      "_GameCenterCommonGetRanking_3V3", &onCommonGetRanking3V3Callback};

  // Cloud saves.
  static constexpr Call<std::string()> GetAppArchiveTempPath{"_GameCenterGetAppArchiveTempPath"};
  // Gives the path at once, without a callback. Off the iPhone it is empty, so test it before
  // building a file name from it.
  static constexpr Call<std::string()> GetAppArchivePath{"_GameCenterGetAppArchivePath"};
  // The path is text and the vip value an int, not the bool that SetIsVip takes.
  static constexpr Request<Text /*archivePath*/, int /*vip*/> UploadArchive{"_GameCenterUploadArchive",
                                                                            &onUploadArchiveCallback};
  // DownloadSuccessNotify takes a unique_key too but has its own slot, so it can be called from
  // inside this callback without replacing it.
  static constexpr Request<Text /*unique_key*/> DownloadArchive{"_GameCenterDownloadArchive",
                                                                &onDownloadArchiveCallback};
  static constexpr Request<Text /*unique_key*/> DownloadSuccessNotify{"_GameCenterDownloadSuccessNotify",
                                                                      &onDownloadSuccessNotifyCallback};
  static constexpr Request<int /*type*/> CheckUserCloudArchiveInfo{"_GameCenterCheckUserCloudArchiveInfo",
                                                                   &onCheckUserCloudArchiveInfoCallback};
  // The slot is separate from that of GameArchive_3V3, so the two kinds of save do not take each
  // other's answers.
  static constexpr Request<Text /*gameData*/> GameArchive{"_GameCenterGameArchive", &onGameArchiveCallback};

  // Game Center.
  static constexpr Call<bool()> IsGameCenterAuth{"_GameCenterIsGameCenterAuth"};
  static constexpr Call<void()> ShowGameCenterAuthenticateView{"_GameCenterShowGameCenterAuthenticateView"};
  // The score is text, and the call gives no sign of whether it was accepted.
  static constexpr Call<void(Text score)> SubmitScoreToGameCenter{"_GameCenterSubmitScoreToGameCenter"};
  static constexpr Call<void()> ShowIOSGameCenterLeaderboard{"_GameCenterShowIOSGameCenterLeaderboard"};
  // The percentage is passed on as given; nothing here limits its range.
  static constexpr Call<void(Text identify, double percent)> SubmitAchievementToGameCenter{
      "_GameCenterSubmitAchievementToGameCenter"};
  // Answered by requestGetGameCenterFriendsFinished, whose name lacks the IOS of the constant. The
  // pairing is made by the table row, not by the names.
  static constexpr Request<> GetIOSGameCenterFriends{"_GameCenterGetIOSGameCenterFriends",
                                                     &onGetGameCenterFriendsCallback};
};

}  // namespace ios

/// The bridge to the maker's iOS platform SDK. The component takes the native side's answers.
class IOSSDK : public engine::Component, public ios::PlatformOperations {
 public:
  // This is the manager's name, not that of this component class.
  static constexpr const char* kObjectName = "IOSSDKManager";

  // Binds message names to the private handlers below, which is how the native side reaches them.
  static void Describe(engine::Fields<IOSSDK>& fields);

  // Unset until the component has been created. If a second one is created, it takes the place of
  // the first.
  static inline engine::Ref<IOSSDK> instance;

 private:
  // Declared only, so the message tables stay in the source file. Being nested, it can name the
  // protected slots.
  struct Completions;

  void WhenCreated() override { instance = this; }

  // The body is in the source file, where Describe instantiates it for each table row; other files
  // cannot create new instances.
  template <size_t row>
  void Complete(const std::string& returnValue);
  // Same scheme for the share table, where the message brings no text to pass on.
  template <size_t row>
  void CompleteShare();
  // Kept out of the tables because it parses its text, resets the audio state and may call two
  // slots.
  void showDomobVideoCallback(const std::string& returnValue);
  // Runs no callback, so code that waits for an answer must not count on hearing of a failure
  // through this message.
  void requestFailed(const std::string& error);
  void PauseAudioState();
};

}  // namespace tamber
