/*
 * Verifies the bridge to the native iOS side: each operation must reach its entry point with the
 * right arguments and hear the answer sent under its own completion name. A table of operations is
 * run twice, on the iPhone platform and off it, where the bridge has to stay idle. Native answers
 * are simulated by messages to the bridge's scene object, and callbacks write into one shared
 * string that Complete returns and clears. Further tests cover the manager above the bridge, its
 * set-up check and the log fields.
 */
#include <fmt/core.h>

#include "foundation/heard_log.h"
#include "foundation/log.h"
#include "platform/ios/ios_log_sdk.h"
#include "platform/ios/ios_sdk_manager.h"
#include "platform/platform_test.h"
#include "shop/payment/ios_payment_manager.h"

namespace tamber {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Logs = IOSLogSDKManager;

// Shared by all callbacks, because the rows of the operation table are plain function pointers and
// cannot capture a local. Text stays here until Complete takes it, so an answer that arrives
// without Complete has to be read directly.
std::string heard;
// Appends rather than assigns, so a callback that runs twice for one message shows up as doubled
// text.
void Hear(const std::string& text) { heard += text; }
// The share operations report through two callbacks without text; these words tell which of the
// two ran.
void Succeed() { heard += "success"; }
void Fail() { heard += "failure"; }

/// What the callbacks hear of a message from the native side.
std::string Complete(const char* message, const std::string& text) {
  // Send must find a receiver for the message. Without this check a misspelled message name would
  // look the same as a callback that rightly stays silent.
  EXPECT_TRUE(engine::FindObject(IOSSDK::kObjectName)->Send(message, text)) << message;
  // Takes the text and leaves an empty string, so that each message is judged on its own.
  return std::exchange(heard, {});
}

// One row of the table. The call is repeatable, since two tests run the same rows on different
// platforms.
struct Operation {
  void (*call)();
  // The entry as the host records it, with arguments in brackets: booleans as True or False and
  // numbers in short form.
  const char* entry;
  // The message that completes the operation. Null where no answer is checked, which includes
  // ShowCDKeyView although it takes a callback.
  const char* completion = nullptr;
  // Set for the share operations alone. Its presence also changes what the completion is expected
  // to produce: "success" in place of the message's text.
  const char* failure = nullptr;
};

// clang-format off
#define CALL(operation) [] { IOSSDK::operation; }
// Rows must not capture, hence the literal arguments; distinct letters and numbers reveal a
// swapped pair. An entry's name cannot be derived from the operation's: ShowAdAndVideo calls
// ShowPolymerizationAd and GetCDKey calls GetCDKeyT. The share operations for WeChat use the same
// two messages, so a callback left by one row can still be in place at the next. The achievement
// row needs a double all the way through, because a float could not hold 33.333333333.
const Operation kOperations[] = {
    {CALL(InitGameCenter(Hear)), "_PlatformInit()", "requestLoginFinished"},
    {CALL(GetChannelID()), "_GameCenterGetChannelID()"},
    {CALL(GetNickname()), "_GameCenterGetNickname()"},
    {CALL(IsNetWork()), "_GameCenterIsNetWork()"},
    {CALL(GameCenterGetUserDefaultData()), "_GameCenterGetUserDefaultData()"},
    {CALL(GetBasicWebParams()), "_GameCenterGetBasicWebParams()"},
    {CALL(GetGameParam("a")), "_GameCenterGetGameParam(a)"},
    {CALL(DesEncrypt("a")), "_GameCenterDesEncrypt(a)"},
    {CALL(HeartBeat(Hear)), "_GameCenterHeartBeat()", "requestHeartBeatFinished"},
    {CALL(CheckVersion(1, Hear)), "_GameCenterCheckVersion(1)", "checkAppVersionFinished"},
    {CALL(CheckNotificationStatus()), "_GameCenterCheckNotificationStatus()"},
    {CALL(SetIsVip(true)), "_GameCenterSetIsVip(True)"},
    {CALL(ExitApp()), "_GameCenterExitApp()"},
    {CALL(GetUserMsg(Hear)), "_GameCenterGetUserMsg()", "requestGetUserMsgFinished"},
    {CALL(UpdateNickname("a", Hear)), "_GameCenterUpdateNickname(a)", "requestUpdateNicknameFinished"},
    {CALL(VeltoPushNotification("a", 2)), "_GameCenterVeltoPushNotification(a,2)"},
    {CALL(GetLogInitT(Hear)), "_GameCenterGetLogInitT()", "requestLogInitFinished"},
    {CALL(AddRechargeLogT(Hear, "a")), "_GameCenterAddRechargeLogT(a)", "requestRechargeLogFinished"},
    {CALL(GetOtherPayData("a", "b", Hear)), "_GameCenterGetOtherPayData(a,b)", "requestGetOtherPayDataFinished"},
    {CALL(GetPacksListT(Hear)), "_GameCenterGetPacksListT()", "requestGetPacksListFinished"},
    {CALL(GetPacks("a", Hear)), "_GameCenterGetPacks(a)", "requestGetPacksFinished"},
    {CALL(GetCDKey("a", Hear)), "_GameCenterGetCDKeyT(a)", "requestGetCDKeyFinished"},
    {CALL(ShowCDKeyView(Hear)), "_GameCenterShowCDKeyView()"},
    {CALL(GetActionDataT(Hear)), "_GameCenterGetActionDataT()", "requestGetActionDataFinished"},
    {CALL(MyGoods("a", Hear)), "_GameCenterMyGoods(a)", "requestMyGoodsDataFinished"},
    {CALL(isSendShiWuT("a", "b", "c", "d", Hear)), "_GameCenterIsSendShiWuT(a,b,c,d)", "requestIsSendShiWuFinished"},
    {CALL(GetPuzzlePiecesT(Hear)), "_GameCenterGetPuzzlePiecesT()", "requestPuzzlePiecesFinished"},
    {CALL(CommonMethod("a", "b", Hear)), "_GameCenterCommonMethod(a,b)", "requestCommonMethodFinished"},
    {CALL(GetActData(Hear)), "_GameCenterGetActData()", "requestGetActDataFinished"},
    {CALL(ActItemClick("a")), "_GameCenterActItemClick(a)"},
    {CALL(InitActivityData()), "_GameCenter_InitActivityData()"},
    {CALL(SetPlayerScore(1)), "_GameCenter_SetPlayerScore(1)"},
    {CALL(SetPlayerDropCount("a")), "_GameCenter_SetPlayerDropCount(a)"},
    {CALL(SetPlayerDayCharge(1)), "_GameCenter_SetPlayerDayCharge(1)"},
    {CALL(SetPlayerLevel(1)), "_GameCenter_SetPlayerLevel(1)"},
    {CALL(SetPlayerTotalPrice(1)), "_GameCenter_SetPlayerTotalPrice(1)"},
    {CALL(SetPlayerData("a")), "_GameCenter_SetPlayerData(a)"},
    {CALL(ShowKefu()), "_GameCenterShowKefu()"},
    {CALL(ShowDaijingjuan("a")), "_GameCenterShowDaijingjuan(a)"},
    {CALL(GetActivityPage()), "_GameCenter_GetActivityPage()"},
    {CALL(GetActivityPageT()), "_GameCenter_GetActivityPageT()"},
    {CALL(GetAdPage()), "_GameCenter_GetAdPage()"},
    {CALL(GetMailPage()), "_GameCenter_GetMailPage()"},
    {CALL(GetNeverReadMailNum()), "_GameCenter_GetNeverReadMailNum()"},
    {CALL(GetMailList(Hear)), "_GameCenterGetMailList()", "requestGetMailListFinished"},
    {CALL(ShowCommentView("a")), "_GameCenterShowCommentView(a)"},
    {CALL(ShowJoinGroupView()), "_GameCenterShowJoinGroupView()"},
    {CALL(OpenWebPageFullScreen("a")), "_GameCenterOpenWebPageFullScreen(a)"},
    {CALL(GetHelp()), "_GameCenterGetHelp()"},
    {CALL(GetAbout()), "_GameCenterGetAbout()"},
    {CALL(ShowIOSAlertView("a", "b", "c", "d", Hear)), "_GameCenterShowIOSAlertView(a,b,c,d)", "IOSAlertViewButtonClick"},
    {CALL(ShowAdAndVideo(1)), "_GameCenterShowPolymerizationAd(1)"},
    {CALL(ShowDomobVideo(1, Hear)), "_GameCenterShowDomobVideo(1)", "showDomobVideoCallback"},
    {CALL(HasAdType(1)), "_GameCenterHasAdType(1)"},
    {CALL(CanShowAd(1)), "_GameCenterCanShowAd(1)"},
    {CALL(ShowBigAd()), "_GameCenterShowBigAd()"},
    {CALL(ShowBannerAd(true)), "_GameCenterShowBannerAd(True)"},
    {CALL(ShowThirdBannerView()), "_GameCenterShowThirdBannerView()"},
    {CALL(CloseThirdBanner()), "_GameCenterCloseThirdBanner()"},
    {CALL(ShowThirdAdView(1)), "_GameCenterShowThirdAdView(1)"},
    {CALL(Show1006View()), "_GameCenterShow1006View()"},
    {CALL(GetGamePromotionData(1, Hear)), "_GameCenterGetGamePromotionData(1)", "getGamePromotionDataFinished"},
    {CALL(GamePromotionToAppStore("a", 2, 3)), "_GameCenterGamePromotionToAppStore(a,2,3)"},
    {CALL(GamePromotionLog(1, 2)), "_GameCenterGamePromotionLog(1,2)"},
    {CALL(ShowMoreGame()), "_GameCenterShowMoreGame()"},
    {CALL(ShareToFacebook("a", Succeed, Fail)), "_GameCenterShareToFacebook(a)", "shareToFacebookSuccess", "shareToFacebookFail"},
    {CALL(LoginToFacebook(Hear)), "_GameCenterLoginToFacebook()", "loginFacebookResult"},
    {CALL(SubmitScoreToFacebook(1, Hear)), "_GameCenterSubmitScoreToFacebook(1)", "submitScoreToFacebookResult"},
    {CALL(GetFacebookScoreRank(Hear)), "_GameCenterGetFacebookScoreRank()", "getFacebookScoreRankResult"},
    {CALL(ShowShareView(1, "b", "c", Succeed, Fail)), "_GameCenterShowShareView(1,b,c)", "shareViewShareSuccess", "shareViewShareFail"},
    {CALL(ShareToWechat(true, "b", "c", "d", "e", Succeed, Fail)), "_GameCenterShareToWechat(True,b,c,d,e)", "sendWeChatFriendSuccess", "sendWeChatFriendFail"},
    {CALL(ShareToWechatImage(true, "b", "c", "d", "e", Succeed, Fail)), "_GameCenterShareToWechatImage(True,b,c,d,e)", "sendWeChatFriendSuccess", "sendWeChatFriendFail"},
    {CALL(ShareWeChat("a", Succeed, Fail)), "_GameCenterShareWeChat(a)", "sendWeChatFriendSuccess", "sendWeChatFriendFail"},
    {CALL(AddRankDataT("a", Hear)), "_GameCenterAddRankDataT(a)", "requestAddRankFinished"},
    {CALL(GetAddRankT("a", Hear)), "_GameCenterGetAddRankT(a)", "requestGetRankFinished"},
    {CALL(GetRateT("a", Hear)), "_GameCenterGetRateT(a)", "requestGetRateFinished"},
    {CALL(OldRank("a", "b")), "_GameCenterOldRank(a,b)"},
    {CALL(SetRanks("a", 1.5f, 2.5f, "d", Hear)), "_GameCenterSetRanks(a,1.5,2.5,d)", "requestSetRanksFinished"},
    {CALL(GetRanks("a", 2, "c", Hear)), "_GameCenterGetRanks(a,2,c)", "requestGetRanksFinished"},
    {CALL(SetAllRanks("a", "b", Hear)), "_GameCenterSetAllRanks(a,b)", "requestSetAllRanksFinished"},
    {CALL(GetAllRanks("a", Hear)), "_GameCenterGetAllRanks(a)", "requestGetAllRanksFinished"},
    {CALL(GetZhengBaiSai("a", Hear)), "_GameCenterGetZhengBaiSai(a)", "requestGetZhengBaiSaiFinished"},
    {CALL(AddScore("a", "b", Hear)), "_GameCenterAddScore(a,b)", "requestAddScoreFinished"},
    {CALL(GetpkUserCount(Hear)), "_GameCenterGetPkUserCount()", "requestGetPkUserCountFinished"},
    {CALL(AddPkScore("a", Hear)), "_GameCenterAddPkScore(a)", "requestAddPkScoreFinished"},
    {CALL(PkBaomin("a", Hear)), "_GameCenterPkBaomin(a)", "requestBaominFinished"},
    {CALL(GetScoreList("a", Hear)), "_GameCenterGetScoreList(a)", "requestGetScoreListFinished"},
    {CALL(AddScoreByMc("a", Hear)), "_GameCenterAddScoreByMc(a)", "requestAddScoreByMcFinished"},
    {CALL(SetCommonPVPArchive("a", Hear)), "_GameCenterSetCommonPVPArchive(a)", "requestSetCommonPVPArchiveFinished"},
    {CALL(GetCommonPVPArchive("a", Hear)), "_GameCenterGetCommonPVPArchive(a)", "requestGetCommonPVPArchiveFinished"},
    {CALL(GetCommonPVPRank(1, 2, "c", 4, Hear)), "_GameCenterGetCommonPVPRank(1,2,c,4)", "requestGetCommonPVPRankFinished"},
    {CALL(SetCommonPVPRank(0.5f, "b", Hear)), "_GameCenterSetCommonPVPRank(0.5,b)", "requestSetCommonPVPRankFinished"},
    {CALL(GetCommonPVPRival("a", "b", Hear)), "_GameCenterGetCommonPVPRival(a,b)", "requestGetCommonPVPRivalFinished"},
    {CALL(GetCommonPVPNearUsers(0.5f, "b", Hear)), "_GameCenterGetCommonPVPNearUsers(0.5,b)", "requestGetCommonPVPNearUsersFinished"},
    {CALL(CommonInterface4CommonPVP("a", "b", Hear)), "_GameCenterCommonInterface4CommonPVP(a,b)", "requestCommonInterface4CommonPVPFinished"},
    {CALL(GetPvpUserList("a", Hear)), "_GameCenterGetPvpUserList(a)", "requestGetPvpUserListFinished"},
    {CALL(GetPvpUserData("a", Hear)), "_GameCenterGetPvpUserData(a)", "requestGetPvpUserDataFinished"},
    {CALL(AddPvpScore("a", "b", "c", Hear)), "_GameCenterAddPvpScore(a,b,c)", "requestAddPvpScoreFinished"},
    {CALL(GetPvpRank("a", Hear)), "_GameCenterGetPvpRank(a)", "requestGetPvpRankFinished"},
    {CALL(GamePveInit(Hear)), "_GameCenterGamePveInit()", "requestGamePveInitFinished"},
    {CALL(AddGamePve(Hear)), "_GameCenterAddGamePve()", "requestAddGamePveFinished"},
    {CALL(AddPveScore("a", "b", "c", "d", "e", Hear)), "_GameCenterAddPveScore(a,b,c,d,e)", "requestAddPveScoreFinished"},
    {CALL(GetPveRank("a", "b", Hear)), "_GameCenterGetPveRank(a,b)", "requestGetPveRankFinished"},
    {CALL(GameArchive_3V3("a", Hear)), "_GameCenterGameArchive_3V3(a)", "requestGameArchive3V3Finished"},
    {CALL(GetRandomByRange_3V3("a", "b", "c", Hear)), "_GameCenterGetRandomByRange_3V3(a,b,c)", "requestGetRandomByRange3V3Finished"},
    {CALL(CommonSaveScore_3V3("a", "b", Hear)), "_GameCenterCommonSaveScore_3V3(a,b)", "requestCommonSaveScore3V3Finished"},
    {CALL(Game3v3GetTop10_3V3("a", Hear)), "_GameCenterGame3v3GetTop10_3V3(a)", "requestGame3v3GetTop10Finished"},
    {CALL(CommonGetRanking_3V3("a", "b", Hear)), "_GameCenterCommonGetRanking_3V3(a,b)", "requestCommonGetRanking3V3Finished"},
    {CALL(GetAppArchiveTempPath()), "_GameCenterGetAppArchiveTempPath()"},
    {CALL(GetAppArchivePath()), "_GameCenterGetAppArchivePath()"},
    {CALL(UploadArchive("a", 2, Hear)), "_GameCenterUploadArchive(a,2)", "requestUploadArchiveFinished"},
    {CALL(DownloadArchive("a", Hear)), "_GameCenterDownloadArchive(a)", "requestDownloadArchiveFinished"},
    {CALL(DownloadSuccessNotify("a", Hear)), "_GameCenterDownloadSuccessNotify(a)", "requestDownloadSuccessNotifyFinished"},
    {CALL(CheckUserCloudArchiveInfo(1, Hear)), "_GameCenterCheckUserCloudArchiveInfo(1)", "requestCheckUserCloudArchiveInfoFinished"},
    {CALL(GameArchive("a", Hear)), "_GameCenterGameArchive(a)", "requestGameArchiveFinished"},
    {CALL(IsGameCenterAuth()), "_GameCenterIsGameCenterAuth()"},
    {CALL(ShowGameCenterAuthenticateView()), "_GameCenterShowGameCenterAuthenticateView()"},
    {CALL(SubmitScoreToGameCenter("a")), "_GameCenterSubmitScoreToGameCenter(a)"},
    {CALL(ShowIOSGameCenterLeaderboard()), "_GameCenterShowIOSGameCenterLeaderboard()"},
    {CALL(SubmitAchievementToGameCenter("a", 33.333333333)), "_GameCenterSubmitAchievementToGameCenter(a,33.333333333)"},
    {CALL(GetIOSGameCenterFriends(Hear)), "_GameCenterGetIOSGameCenterFriends()", "requestGetGameCenterFriendsFinished"},
};
// clang-format on

TEST_F(PlatformTest, EveryIosOperationCallsItsEntryAndHearsItsOwnCompletion) {
  // Start makes calls of its own, yet the first row expects its entry to stand alone: nothing from
  // the start-up may remain in the host's record at this point.
  Start(engine::Platform::IPhone);
  for (const auto& [call, entry, completion, failure] : kOperations) {
    // An answer before the request must be heard by nobody, which proves that the row itself
    // registers the callback. Rows with a failure message are left out, because three of them
    // share their messages and the callback of an earlier row would answer.
    if (completion && !failure) {
      EXPECT_EQ(Complete(completion, "early"), "") << entry;
    }
    call();
    // Take also clears the record, so a row that made a second call would fail here and not
    // disturb the next one.
    EXPECT_THAT(host->Take(), ElementsAre(entry));
    if (completion) {
      // With a failure message present, the completion runs Succeed, which ignores the text;
      // otherwise the text must come through unchanged.
      EXPECT_EQ(Complete(completion, "answer"), failure ? "success" : "answer") << entry;
    }
    if (failure) {
      // Sent after the success message, so the failure callback has to remain available once the
      // other one has run.
      EXPECT_EQ(Complete(failure, ""), "failure") << entry;
    }
  }
}

TEST_F(PlatformTest, OffTheIphoneTheIosBridgeIsIdle) {
  Start();
  for (const Operation& operation : kOperations) {
    // Off the iPhone a request may be made freely, with or without a callback, and has to end
    // without a host call.
    operation.call();
    if (operation.completion) {
      // The message is still accepted by the scene object, as Complete requires, but no callback
      // hears it.
      EXPECT_EQ(Complete(operation.completion, "answer"), "") << operation.entry;
    }
  }
  EXPECT_THAT(host->calls, IsEmpty());
  // The channel id is the exception among the idle operations: it has a fixed answer that does not
  // come from the host.
  EXPECT_EQ(IOSSDK::GetChannelID(), "8000000");

  // The platform is switched on the running game. In the editor the video reports "1" to its
  // callback at once, with no message from the native side, so the shared string is read directly.
  engine::Env().platform = engine::Platform::Editor;
  IOSSDK::ShowDomobVideo(1, Hear);
  EXPECT_EQ(heard, "1");
}

TEST_F(PlatformTest, OffTheIphoneTheIosAnswersAtOnceAreEmptyWhateverTheNativeSideHolds) {
  Start();
  // The host is given real answers beforehand. Empty results then prove that it was not consulted,
  // and not merely that it had nothing to say.
  host->results["_GameCenterGetAppArchiveTempPath"] = "/tmp/save";
  host->results["_GameCenterGetAppArchivePath"] = "/save";
  host->results["_GameCenterIsGameCenterAuth"] = true;
  // The two paths are joined, so one comparison shows that both are empty.
  EXPECT_EQ(IOSSDK::GetAppArchiveTempPath() + IOSSDK::GetAppArchivePath(), "");
  EXPECT_FALSE(IOSSDK::IsGameCenterAuth());

  // The platform is looked at on each call and not remembered from the start: after the switch the
  // same functions return the host's values. "/tmp/save" and "/save" joined give "/tmp/save/save".
  engine::Env().platform = engine::Platform::IPhone;
  EXPECT_EQ(IOSSDK::GetAppArchiveTempPath() + IOSSDK::GetAppArchivePath(), "/tmp/save/save");
  EXPECT_TRUE(IOSSDK::IsGameCenterAuth());
}

TEST_F(PlatformTest, TheIosMatchAnswersAreTracedWhetherOrNotACallbackWaits) {
  Start(engine::Platform::IPhone);
  // A callback waits for just one of the messages below; the others have none, and their trace
  // lines must appear all the same.
  IOSSDK::GetPvpRank("0", Hear);
  // Created after the start and before the messages, so that the collected lines are those of the
  // answers.
  const HeardLog log;
  // The trace is written at the Debug level. The level is put back to NONE before the check,
  // because it is global and would make later tests print.
  Log::SetPrintLogTypes(PrintLogLevel::Debug);
  // Nine messages go in and eight lines come out, in the same order: the last message, the common
  // PVP rank, belongs to a family that is not traced.
  for (const char* message :
       {"requestGetPvpUserListFinished", "requestGetPvpUserDataFinished", "requestAddPvpScoreFinished",
        "requestGetPvpRankFinished", "requestGamePveInitFinished", "requestAddGamePveFinished",
        "requestAddPveScoreFinished", "requestGetPveRankFinished", "requestGetCommonPVPRankFinished"}) {
    Complete(message, "x");
  }
  Log::SetPrintLogTypes(PrintLogLevel::NONE);
  EXPECT_THAT(log.lines, ElementsAre("requestGetPvpUserListFinished returnValue----->x",
                                     "requestGetPvpUserDataFinished returnValue----->x",
                                     "requestAddPvpScoreFinished returnValue----->x",
                                     "requestGetPvpRankFinished returnValue----->x",
                                     "requestGamePveInitFinished returnValue----->x",
                                     "requestAddGamePveFinished returnValue----->x",
                                     "requestAddPveScoreFinished returnValue----->x",
                                     "requestGetPveRankFinished returnValue----->x"))
      << "the common PVP answers are not traced";
}

TEST_F(PlatformTest, AnIosRequestWithoutACallbackKeepsTheEarlierOneButAddScoreDoesNot) {
  Start(engine::Platform::IPhone);
  // The second GetRanks leaves out its callback, which must not erase Hear. AddScore is called in
  // the same pattern but does replace its callback with the empty one.
  IOSSDK::GetRanks("a", 1, "", Hear);
  IOSSDK::GetRanks("a", 1, "");
  IOSSDK::AddScore("a", "b", Hear);
  IOSSDK::AddScore("a", "b");
  // Two answers are heard after the requests, "1" and then "2", so delivering an answer does not
  // use up the callback.
  EXPECT_EQ(Complete("requestGetRanksFinished", "1") + Complete("requestGetRanksFinished", "2"), "12");
  // The message has a receiver, but nothing is heard, since the later request without a callback
  // cleared Hear.
  EXPECT_EQ(Complete("requestAddScoreFinished", "1"), "");
}

TEST_F(PlatformTest, AnIosAdvertAnswerIsReadAsFarAsItGoes) {
  Start(engine::Platform::IPhone);
  // Writes all four values into the shared string, so one text comparison covers them. It assigns,
  // so earlier text cannot mix in.
  IOSSDK::ShowAdAndVideo(1, [](bool played, int kind, AdResultCode code, float value) {
    heard = fmt::format("{} {} {} {}", played, kind, int(code), value);
  });
  // The fields are kind, code and value, separated by underscores; "played" has no field of its
  // own. In "3_-1" the value is missing and becomes 0, while 3 and -1 are kept. In "x_1_2" the
  // first field is unreadable, so the sound ones after it are not used either.
  for (const auto& [answer, read] :
       {std::pair{"1_1_0.5", "true 1 1 0.5"}, {"3_-1", "false 3 -1 0"}, {"x_1_2", "false 0 0 0"}}) {
    EXPECT_EQ(Complete("showDomobVideoCallback", answer), read);
  }
}

TEST_F(PlatformTest, TheIosManagerLogsInOnceAndReadsFriendsAndShares) {
  Start(engine::Platform::IPhone);
  // Checked in the calls kept from the start-up, because the login is requested while the managers
  // load.
  EXPECT_THAT(startUpCalls, testing::Contains("_PlatformInit()").Times(1));
  const auto manager = IOSSDKManager::instance();
  Complete("requestLoginFinished", R"({"uid":123,"nickname":"a"})");
  // A failed login is read as well, and a member it lacks leaves the old value: the uid stays 123
  // while the nickname changes to "b", giving "123b".
  Complete("requestLoginFailed", R"({"nickname":"b"})");
  EXPECT_EQ(manager->GetUid() + manager->nickName, "123b");

  // The closing bracket is missing on purpose, so that the same text can be closed as it stands or
  // extended by a second friend.
  const std::string one = R"([{"name":"n","alias":"a","value":5,"rank":"2"})";
  manager->GetIOSGameCenterFriends(Hear);
  // The callback hears the native text itself, not a rebuilt version of the parsed list.
  EXPECT_EQ(Complete("requestGetGameCenterFriendsFinished", one + "]"), one + "]");
  // The second friend lacks members. Such an answer is not passed on, and the list holds one
  // friend afterwards.
  EXPECT_EQ(Complete("requestGetGameCenterFriendsFinished", one + R"(,{"name":"m"}])"), "");
  ASSERT_EQ(manager->friends.size(), 1u);
  // The rank came as the text "2" and is stored as a number.
  EXPECT_EQ(manager->friends[0].rank, 2);
  // Empty text clears the list without running the callback. A valid list with no friends, sent
  // below, does run it, so a caller can tell "none" from "no answer".
  EXPECT_EQ(Complete("requestGetGameCenterFriendsFinished", ""), "");
  EXPECT_THAT(manager->friends, IsEmpty());
  EXPECT_EQ(Complete("requestGetGameCenterFriendsFinished", "[]"), "[]");

  IOSSDKManager::ShareWeChat("5");
  // A failed share must not use up the first share; the flag changes with the success below.
  Complete("sendWeChatFriendFail", "");
  EXPECT_TRUE(IOSSDKManager::isFirstShare());
  Complete("sendWeChatFriendSuccess", "");
  EXPECT_FALSE(IOSSDKManager::isFirstShare());

  // Drops what the steps above recorded, so that the final check can list every call that follows.
  host->Take();
  // The host reports no login yet: the manager asks for it and goes no further, so the score "1"
  // never appears. After the result is set to true, the same method asks again and submits "2".
  IOSSDKManager::SubmitScoreToGameCenter("1");
  host->results["_GameCenterIsGameCenterAuth"] = true;
  IOSSDKManager::SubmitScoreToGameCenter("2");
  // A second manager must not log in again. Its start would add _PlatformInit() to the record,
  // which the exact list below rules out.
  engine::Spawn("{name: Second, IOSSDKManager: {}}");
  EXPECT_THAT(host->calls, ElementsAre("_GameCenterIsGameCenterAuth()", "_GameCenterIsGameCenterAuth()",
                                       "_GameCenterSubmitScoreToGameCenter(2)"));
}

TEST_F(PlatformTest, TheIosSetUpCheckCompletesTheBridgeObjectAndRemovesAStrayManager) {
  Start(engine::Platform::IPhone);
  const auto bridge = engine::FindObject(IOSSDK::kObjectName);
  // Takes the bridge component off its object immediately, so that the check finds an incomplete
  // object to repair.
  bridge->Find<IOSSDK>()->RemoveNow();
  const auto stray = engine::Spawn("{name: Stray, IOSSDKManager: {}}");
  // The check is run from the stray manager itself, which sits on the wrong object and therefore
  // has to end with its own removal.
  stray->Find<IOSSDKManager>()->CheckFramework();
  // Looked up by name directly after the check, before a frame passes, since an object created by
  // it would exist already.
  EXPECT_FALSE(engine::FindObject("IOSPaymentManager")) << "the shop's payment manager is the one";
  // Removal takes effect with the next frame, so the counts below are not valid earlier.
  engine::StepFrames(1);
  // Both components have to be on the bridge object, because native messages are addressed to it
  // by name.
  EXPECT_TRUE(bridge->Find<IOSSDK>() && bridge->Find<IOSSDKManager>());
  EXPECT_FALSE(stray->Find<IOSSDKManager>());
  // Counted over the whole scene, so a leftover on any other object would be found too.
  EXPECT_EQ(engine::FindAllInScene<IOSSDKManager>().size(), 1u);
  EXPECT_EQ(engine::FindAllInScene<IOSPaymentManager>().size(), 1u);
  EXPECT_THAT(host->calls, IsEmpty()) << "the native side is started once";
}

TEST_F(PlatformTest, EveryIosLogFieldReachesItsEntry) {
  // Setters with a number, paired with their entries. Names on the two sides differ in places, as
  // SetDeathRoadName calls SetDeadRoadName, so the pairs are written out and not built from the
  // setter's name. The rows for the running game, from SetGameScore on, go to entries with the
  // _GameCenter_ prefix instead of _LogSDK_.
  const std::pair<ios::Call<void(int)>, std::string> numbers[] = {
      {Logs::InitLog, "_LogSDK_InitLog"},
      {Logs::SetDeathScore, "_LogSDK_SetDeathScore"},
      {Logs::SetDeathDistance, "_LogSDK_SetDeathDistance"},
      {Logs::SetDeathRoadName, "_LogSDK_SetDeadRoadName"},
      {Logs::SetDeathRevieveCount, "_LogSDK_SetDeathRevieveCount"},
      {Logs::SetDeathDiamondNum, "_LogSDK_SetDeathDiamondNum"},
      {Logs::SetDeathResult, "_LogSDK_SetDeathResult"},
      {Logs::SetDeathGameStar, "_LogSDK_SetDeathGameStar"},
      {Logs::SetDeathCoinCollection, "_LogSDK_SetDeathCoinCollection"},
      {Logs::SetDeathGameTime, "_LogSDK_SetDeathGameTime"},
      {Logs::SetDeathPath, "_LogSDK_SetDeathPath"},
      {Logs::SetConsumeItemId, "_LogSDK_SetConsumeItemId"},
      {Logs::SetConsumeDistance, "_LogSDK_SetConsumeDistance"},
      {Logs::SetConsumeMaxLevel, "_LogSDK_SetConsumeMaxLevel"},
      {Logs::SetConsumeCardNum, "_LogSDK_SetConsumeCardNum"},
      {Logs::SetConsumeDiamondNum, "_LogSDK_SetConsumeDiamondNum"},
      {Logs::SetConsumePath, "_LogSDK_SetConsumePath"},
      {Logs::SetChargeId, "_LogSDK_SetChargeId"},
      {Logs::SetChargeLevel, "_LogSDK_SetChargeLevel"},
      {Logs::SetChargeMaxLevel, "_LogSDK_SetChargeMaxLevel"},
      {Logs::SetChargePath, "_LogSDK_SetChargePath"},
      {Logs::SetClickPage, "_LogSDK_SetClickPage"},
      {Logs::SetClickId, "_LogSDK_SetClickId"},
      {Logs::SetOutputGameMode, "_LogSDK_SetOutputGameMode"},
      {Logs::SetOutputType, "_LogSDK_SetOutputType"},
      {Logs::SetSnapType, "_LogSDK_SetSnapType"},
      {Logs::SetSnapLevel, "_LogSDK_SetSnapLevel"},
      {Logs::SetPageType, "_LogSDK_SetPageType"},
      {Logs::SetGameScore, "_GameCenter_SetGameScore"},
      {Logs::SetGameTime, "_GameCenter_SetGameTime"},
      {Logs::SetGameDistance, "_GameCenter_SetGameDistance"},
      {Logs::SetGameDeadRoadName, "_GameCenter_SetGameDeadRoadName"},
      {Logs::SetGameOtherScore, "_GameCenter_SetGameOtherScore"},
      {Logs::SetGameBaseScore, "_GameCenter_SetGameBaseScore"}};
  // The same for setters with text, which need a table of their own because the pointer type
  // differs. Here, too, the native name is what counts: SetConsuemParam reaches SetConsumeParam.
  const std::pair<ios::Call<void(ios::Text)>, std::string> texts[] = {
      {Logs::SetDeathItemCosts, "_LogSDK_SetDeathItemCosts"},
      {Logs::SetDeathItems, "_LogSDK_SetDeathItems"},
      {Logs::SetDeathHeroId, "_LogSDK_SetDeathHeroId"},
      {Logs::SetDeathParam, "_LogSDK_SetDeathParam"},
      {Logs::SetDeathParam2, "_LogSDK_SetDeathParam2"},
      {Logs::SetConsumeHeroId, "_LogSDK_SetConsumeHeroId"},
      {Logs::SetConsuemParam, "_LogSDK_SetConsumeParam"},
      {Logs::SetConsumeParam2, "_LogSDK_SetConsumeParam2"},
      {Logs::SetChargeHeroId, "_LogSDK_SetChargeHeroId"},
      {Logs::SetChargeParam, "_LogSDK_SetChargeParam"},
      {Logs::SetChargeParam2, "_LogSDK_SetChargeParam2"},
      {Logs::SetClickHeroId, "_LogSDK_SetClickHeroId"},
      {Logs::SetClickParam, "_LogSDK_SetClickParam"},
      {Logs::SetClickParam2, "_LogSDK_SetClickParam2"},
      {Logs::SetOutputItems, "_LogSDK_SetOutputItems"},
      {Logs::SetOutputParam, "_LogSDK_SetOutputParam"},
      {Logs::SetOutputParam2, "_LogSDK_SetOutputParam2"},
      {Logs::SetSnapHeroId, "_LogSDK_SetSnapHeroId"},
      {Logs::SetSnapItems, "_LogSDK_SetSnapItems"},
      {Logs::SetSnapPetId, "_LogSDK_SetSnapPetId"},
      {Logs::SetSnapParam, "_LogSDK_SetSnapParam"},
      {Logs::SetSnapParam2, "_LogSDK_SetSnapParam2"},
      {Logs::SetPageFrom, "_LogSDK_SetPageFrom"},
      {Logs::SetPageTo, "_LogSDK_SetPageTo"},
      {Logs::SetPageRemark, "_LogSDK_SetPageRemark"},
      {Logs::SetPageParam, "_LogSDK_SetPageParam"},
      {Logs::SetPageParam2, "_LogSDK_SetPageParam2"}};
  Start(engine::Platform::IPhone);
  for (const auto& [set, entry] : numbers) {
    set(7);
    // Exactly one call per setter is allowed, and it must carry the value unchanged. As Take
    // clears the record, a field sent to a neighbour's entry fails at its own row.
    EXPECT_THAT(host->Take(), ElementsAre(entry + "(7)"));
  }
  for (const auto& [set, entry] : texts) {
    set("a");
    EXPECT_THAT(host->Take(), ElementsAre(entry + "(a)"));
  }

  // The one setter with a fraction, hence outside the tables. The amount has to be written in its
  // short form, 0.1, and not with the digits that a float gains when widened to a double.
  Logs::SetChargeMoney(0.1f);
  // The callback is stored here and answered further down, after other calls have been made in
  // between.
  Logs::SendLog(3, Hear);
  Logs::InitRankData();
  Logs::UploadRankData();
  // The calls are looked at without being taken; the loops above left the record empty, so the
  // four listed here are all there is.
  EXPECT_THAT(host->calls, ElementsAre("_LogSDK_SetChargeMoney(0.1)", "_LogSDK_SendLog(3)",
                                       "_GameCenter_InitRankData()", "_GameCenter_UploadRankData()"));
  EXPECT_EQ(Complete("requestSendLogFinished", "sent"), "sent");
}

}  // namespace
}  // namespace tamber
