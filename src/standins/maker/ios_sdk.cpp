/*
 * Answers the game's native iOS entry points from the local `MakerServer` and from simulated
 * pages. Most requests follow one path: the entry's handler asks the server for a JSON text and
 * sends it back as a named message to the `IOSSDK` object. Views instead build a page when they
 * are called, and those that offer a choice send a message once the player has chosen. Tables pair
 * the entries with their messages or pages, and the handlers keep the server alive by sharing its
 * ownership.
 */
#include "platform/ios/ios_sdk.h"
#include "engine/scene/frame.h"
#include "standins/device.h"
#include "standins/maker/maker_pages.h"
#include "standins/maker/maker_sdks.h"
#include "standins/maker/maker_server.h"
#include "standins/settings.h"
#include "standins/simulated_page.h"

namespace tamber::standins {

using engine::Json;

namespace {

constexpr const char* kReceiver = IOSSDK::kObjectName;

// Serves both the login and `_GameCenterGetUserMsg`. It is a bare object, without the status that
// `MakerServer::Success` puts around its data, and its channel id is the same text that
// `_GameCenterGetChannelID` returns.
std::string Account(MakerServer& server, const Arguments&) {
  return Json::Object({{"channel_id", "8000000"}, {"uid", server.Uid()}, {"nickname", server.Nickname()}})
      .Write();
}

// The default answer of a `Request`: status 1 with an empty array as data, so the game is told of
// a success that brings nothing.
std::string Nothing(MakerServer&, const Arguments&) { return MakerServer::Success(Json::Array()); }

// Ties an entry to the message that carries its answer back. `answer` is a plain function pointer,
// so the lambdas in the table cannot capture anything; the server and the call's arguments are
// passed to them instead.
struct Request {
  const char* entry;
  const char* message;
  std::string (*answer)(MakerServer& server, const Arguments& call) = Nothing;
};

// A row without a third field answers with `Nothing`. `_GameCenterGetPacks` and
// `_GameCenterGetCDKeyT` both lead to `RedeemCode`, so a code used up through one is refused
// through the other. The handlers keep references to these rows, so the table must stay static.
const Request kRequests[] = {
    {"_GameCenterGetUserMsg", "requestGetUserMsgFinished", Account},
    {"_GameCenterUpdateNickname", "requestUpdateNicknameFinished",
     [](auto& server, auto& call) { return server.Rename(call[0].Text()); }},
    {"_GameCenterGetPacksListT", "requestGetPacksListFinished",
     [](auto& server, auto&) { return server.PackageList(); }},
    {"_GameCenterGetPacks", "requestGetPacksFinished",
     [](auto& server, auto& call) { return server.RedeemCode(call[0].Text()); }},
    {"_GameCenterGetCDKeyT", "requestGetCDKeyFinished",
     [](auto& server, auto& call) { return server.RedeemCode(call[0].Text()); }},
    {"_GameCenterGetPuzzlePiecesT", "requestPuzzlePiecesFinished",
     [](auto& server, auto&) { return server.PuzzlePiece(); }},
    {"_GameCenterAddRankDataT", "requestAddRankFinished",
     [](auto& server, auto& call) { return server.AddRankScore(call[0].Int()); }},
    {"_GameCenterGetAddRankT", "requestGetRankFinished",
     [](auto& server, auto&) { return server.RankList(); }},
    {"_GameCenterGetRateT", "requestGetRateFinished",
     [](auto& server, auto& call) { return server.BeatRate(call[0].Int()); }},
    {"_GameCenterGetZhengBaiSai", "requestGetZhengBaiSaiFinished",
     [](auto& server, auto&) { return server.Championship(); }},
    {"_GameCenterAddScore", "requestAddScoreFinished",
     [](auto& server, auto& call) { return server.AddChampionshipScore(call[0].Text()); }},
    {"_GameCenterAddPkScore", "requestAddPkScoreFinished",
     [](auto& server, auto& call) { return server.AddChallengeScore(call[0].Text()); }},
    {"_GameCenterPkBaomin", "requestBaominFinished",
     [](auto& server, auto& call) { return server.SignUp(call[0].Int()); }},
    {"_GameCenterGetScoreList", "requestGetScoreListFinished",
     [](auto& server, auto& call) { return server.GroupList(call[0].Int()); }},
    {"_GameCenterAddScoreByMc", "requestAddScoreByMcFinished",
     [](auto& server, auto& call) { return server.AddRobotScore(call[0].Text()); }},
    {"_GameCenterGetIOSGameCenterFriends", "requestGetGameCenterFriendsFinished",
     [](auto&, auto&) { return Json::Array().Write(); }},

    // The game has no use for these services, so the server keeps nothing for them.
    {"_GameCenterHeartBeat", "requestHeartBeatFinished"},
    {"_GameCenterCheckVersion", "checkAppVersionFinished"},
    {"_GameCenterGetLogInitT", "requestLogInitFinished"},
    {"_GameCenterAddRechargeLogT", "requestRechargeLogFinished"},
    {"_GameCenterGetOtherPayData", "requestGetOtherPayDataFinished"},
    {"_GameCenterGetActionDataT", "requestGetActionDataFinished"},
    {"_GameCenterMyGoods", "requestMyGoodsDataFinished"},
    {"_GameCenterIsSendShiWuT", "requestIsSendShiWuFinished"},
    {"_GameCenterCommonMethod", "requestCommonMethodFinished"},
    {"_GameCenterGetActData", "requestGetActDataFinished"},
    {"_GameCenterGetMailList", "requestGetMailListFinished"},
    {"_GameCenterGetGamePromotionData", "getGamePromotionDataFinished"},
    {"_GameCenterLoginToFacebook", "loginFacebookResult"},
    {"_GameCenterSubmitScoreToFacebook", "submitScoreToFacebookResult"},
    {"_GameCenterGetFacebookScoreRank", "getFacebookScoreRankResult"},
    {"_GameCenterSetRanks", "requestSetRanksFinished"},
    {"_GameCenterGetRanks", "requestGetRanksFinished"},
    {"_GameCenterSetAllRanks", "requestSetAllRanksFinished"},
    {"_GameCenterGetAllRanks", "requestGetAllRanksFinished"},
    {"_GameCenterGetPkUserCount", "requestGetPkUserCountFinished"},
    {"_GameCenterSetCommonPVPArchive", "requestSetCommonPVPArchiveFinished"},
    {"_GameCenterGetCommonPVPArchive", "requestGetCommonPVPArchiveFinished"},
    {"_GameCenterGetCommonPVPRank", "requestGetCommonPVPRankFinished"},
    {"_GameCenterSetCommonPVPRank", "requestSetCommonPVPRankFinished"},
    {"_GameCenterGetCommonPVPRival", "requestGetCommonPVPRivalFinished"},
    {"_GameCenterGetCommonPVPNearUsers", "requestGetCommonPVPNearUsersFinished"},
    {"_GameCenterCommonInterface4CommonPVP", "requestCommonInterface4CommonPVPFinished"},
    {"_GameCenterGetPvpUserList", "requestGetPvpUserListFinished"},
    {"_GameCenterGetPvpUserData", "requestGetPvpUserDataFinished"},
    {"_GameCenterAddPvpScore", "requestAddPvpScoreFinished"},
    {"_GameCenterGetPvpRank", "requestGetPvpRankFinished"},
    {"_GameCenterGamePveInit", "requestGamePveInitFinished"},
    {"_GameCenterAddGamePve", "requestAddGamePveFinished"},
    {"_GameCenterAddPveScore", "requestAddPveScoreFinished"},
    {"_GameCenterGetPveRank", "requestGetPveRankFinished"},
    {"_GameCenterGameArchive_3V3", "requestGameArchive3V3Finished"},
    {"_GameCenterGetRandomByRange_3V3", "requestGetRandomByRange3V3Finished"},
    {"_GameCenterCommonSaveScore_3V3", "requestCommonSaveScore3V3Finished"},
    {"_GameCenterGame3v3GetTop10_3V3", "requestGame3v3GetTop10Finished"},
    {"_GameCenterCommonGetRanking_3V3", "requestCommonGetRanking3V3Finished"},
    {"_GameCenterUploadArchive", "requestUploadArchiveFinished"},
    {"_GameCenterDownloadArchive", "requestDownloadArchiveFinished"},
    {"_GameCenterDownloadSuccessNotify", "requestDownloadSuccessNotifyFinished"},
    {"_GameCenterCheckUserCloudArchiveInfo", "requestCheckUserCloudArchiveInfoFinished"},
    {"_GameCenterGameArchive", "requestGameArchiveFinished"},
};

// The two outcomes of a share; `failure` also stands for the player's refusal.
struct Share {
  const char* entry;
  const char* success;
  const char* failure;
};

// The three WeChat entries report through the same pair of messages, so the message name does not
// tell the game which of them was called.
constexpr Share kShares[] = {
    {"_GameCenterShareToFacebook", "shareToFacebookSuccess", "shareToFacebookFail"},
    {"_GameCenterShowShareView", "shareViewShareSuccess", "shareViewShareFail"},
    {"_GameCenterShareToWechat", "sendWeChatFriendSuccess", "sendWeChatFriendFail"},
    {"_GameCenterShareToWechatImage", "sendWeChatFriendSuccess", "sendWeChatFriendFail"},
    {"_GameCenterShareWeChat", "sendWeChatFriendSuccess", "sendWeChatFriendFail"},
};

/// A page that the native side draws over the game.
struct Page {
  const char* entry;
  // Runs each time the page is opened, so a nickname or ranking on it is current. The server is
  // passed as const: a page shows its state and has no way to change it through this reference.
  PageContent (*content)(const MakerServer& server, const Arguments& call);
};

// Leaves the buttons and the choice handler at the defaults of `PageContent`.
PageContent Note(std::string title, std::string text) { return {std::move(title), std::move(text)}; }

// `Activity` and `Mail` get no callbacks here, so they show a lone closing button and an empty
// mail box. They need the wrapping lambdas because default arguments are not part of a function's
// type, which has to match `content`.
const Page kPages[] = {
    {"_GameCenterShowKefu", [](const MakerServer&, const Arguments&) { return pages::Service(); }},
    {"_GameCenterShowDaijingjuan",
     [](const MakerServer&, const Arguments&) { return Note("代金券", "你目前没有可用的代金券。"); }},
    {"_GameCenter_GetActivityPage", [](const MakerServer&, const Arguments&) { return pages::Activity(); }},
    {"_GameCenter_GetMailPage", [](const MakerServer&, const Arguments&) { return pages::Mail(); }},
    {"_GameCenterShowCommentView",
     [](const MakerServer&, const Arguments&) {
       return Note("评价",
                   "喜欢Tamber Run吗？到应用商店给我们打个分、写几句话吧，每一条评价我们都会认真看。");
     }},
    {"_GameCenterShowJoinGroupView",
     [](const MakerServer&, const Arguments&) {
       return Note("玩家群", "玩家群已经满员了，新的群开放时会在这里通知你。");
     }},
    {"_GameCenterOpenWebPageFullScreen",
     [](const MakerServer&, const Arguments& call) {
       // The address is only printed on the page; nothing is loaded from it.
       return Note("网页", "即将打开网页：\n" + call[0].Text());
     }},
    {"_GameCenterShowCDKeyView",
     [](const MakerServer&, const Arguments&) {
       return Note("兑换码", "请在游戏里的「兑换码」页面输入兑换码，领取对应的奖励。");
     }},
    {"_GameCenterOldRank", [](const MakerServer& server, const Arguments&) { return pages::Ranks(server); }},
    {"_GameCenterShowMoreGame", [](const MakerServer&, const Arguments&) { return pages::GameCentre(); }},
    {"_GameCenterShowIOSGameCenterLeaderboard",
     [](const MakerServer& server, const Arguments&) { return pages::Ranks(server); }},
    {"_GameCenterShowGameCenterAuthenticateView",
     [](const MakerServer& server, const Arguments&) {
       return Note("登录", "已登录游戏账号：" + server.Nickname());
     }},
    {"_GameCenter_GetAdPage", [](const MakerServer&, const Arguments&) { return AdvertPage(); }},
    {"_GameCenterShowBigAd", [](const MakerServer&, const Arguments&) { return AdvertPage(); }},
    {"_GameCenterShowThirdAdView", [](const MakerServer&, const Arguments&) { return AdvertPage(); }},
};

// Registers the entries that talk to the server. The login stands outside the table because it has
// a failure message of its own, while the table's requests have one message for both cases.
void InstallRequests(Device& device, const std::shared_ptr<MakerServer>& server) {
  device.Entry("_PlatformInit", [server](const Arguments& call) {
    if (!HasNetwork()) return Answer(call.name, kReceiver, "requestLoginFailed", "no network");
    Answer(call.name, kReceiver, "requestLoginFinished", Account(*server, call));
  });
  for (const Request& request : kRequests) {
    device.Entry(request.entry, [server, &request](const Arguments& call) {
      // The server is asked only with a network, so an offline call leaves its state alone: a code
      // sent then is not used up. The message goes out either way, with an empty text when
      // offline.
      Answer(call.name, kReceiver, request.message, HasNetwork() ? request.answer(*server, call) : "");
    });
  }

  // The game gives its score in one call and asks for the upload in another, so the two handlers
  // share this value. It starts at 0 and is kept after an upload: setting 1200 and uploading twice
  // sends 1200 twice, which does no harm as the server keeps the week's best. Neither call sends a
  // message back.
  const auto score = std::make_shared<int>(0);
  device.Entry("_GameCenter_SetGameScore", [score](const Arguments& call) { *score = call[0].Int(); });
  device.Entry("_GameCenter_UploadRankData", [server, score](const Arguments&) {
    if (HasNetwork()) server->AddRankScore(*score);
  });
}

// Registers the entries that draw over the game. Pages, shares and alerts open without asking for
// a network; only the video adverts at the end depend on one here.
void InstallViews(Device& device, const std::shared_ptr<MakerServer>& server) {
  for (const Page& page : kPages) {
    device.Entry(page.entry,
                 [server, &page](const Arguments& call) { ShowSimulatedPage(page.content(*server, call)); });
  }
  for (const Share& share : kShares) {
    device.Entry(share.entry, [&share](const Arguments&) {
      // Button 0 shares and any other choice counts as a failure. The answer is sent from the
      // choice handler, after the entry itself has returned, so it takes the entry's name from the
      // static row and not from the call.
      ShowSimulatedPage({"分享", "把Tamber Run分享给朋友？", {"分享", "取消"}, [&share](int choice) {
                           Answer(share.entry, kReceiver, choice == 0 ? share.success : share.failure, "");
                         }});
    });
  }
  // The game supplies the title, the text and both button labels, in that order. It gets back the
  // index of the chosen button as text, so the first button gives "0" and the second "1".
  device.Entry("_GameCenterShowIOSAlertView", [](const Arguments& call) {
    ShowSimulatedPage({call[0].Text(), call[1].Text(), {call[2].Text(), call[3].Text()}, [](int choice) {
                         Answer("_GameCenterShowIOSAlertView", kReceiver, "IOSAlertViewButtonClick",
                                std::to_string(choice));
                       }});
  });
  // Both entries report through the same callback message. `entry` is copied into the handlers as
  // a pointer to a string literal, which stays valid after the list of the loop is gone.
  for (const char* entry : {"_GameCenterShowPolymerizationAd", "_GameCenterShowDomobVideo"}) {
    device.Entry(entry, [entry](const Arguments&) {
      // Wraps the one message that ends each path, so that a call reports a single result: at once
      // when there is no network, otherwise when the advert closes. It captures by value because
      // the advert's callback runs with its own copy.
      const auto finish = [entry](const char* kindCodeValue) {
        Answer(entry, kReceiver, "showDomobVideoCallback", kindCodeValue);
      };
      if (!HasNetwork()) return finish("1_-2_0");
      // An advert that was left early is still reported, with a different code from a watched one,
      // so the game can hold back the reward.
      ShowSimulatedAdvert([finish](bool watched) { finish(watched ? "1_1_0" : "1_2_0"); });
    });
  }
}

}  // namespace

// Sets up the whole iOS side. The wildcard entry accepts names that have no handler of their own;
// it does not cover `_PlatformInit`, which lacks the prefix and is registered with the requests.
// The entries set here directly return their value to the caller instead of sending a message.
void InstallIosSdk(Device& device, std::shared_ptr<MakerServer> server) {
  // What has no handler below only tells the native side something, or reads as "", false or 0.
  device.Entry("_GameCenter*", Accept);
  InstallRequests(device, server);
  InstallViews(device, server);
  // Having an advert and being able to show it mean no more than having a network.
  for (const char* entry : {"_GameCenterIsNetWork", "_GameCenterHasAdType", "_GameCenterCanShowAd"}) {
    device.Entry(entry, [](const Arguments&) { return HasNetwork(); });
  }
  // Both paths are the same folder, so a file written to the temporary one is already in the
  // archive's place.
  for (const char* entry : {"_GameCenterGetAppArchivePath", "_GameCenterGetAppArchiveTempPath"}) {
    device.Entry(entry, [](const Arguments&) { return StateFolder(); });
  }
  device.Entry("_GameCenterGetChannelID", [](const Arguments&) { return "8000000"; });
  device.Entry("_GameCenterGetNickname", [server](const Arguments&) { return server->Nickname(); });
  // A setting read at each call; it does not follow the gifts that the server still holds.
  device.Entry("_GameCenter_GetNeverReadMailNum",
               [](const Arguments&) { return Settings::Int("account.unread_mails"); });
  device.Entry("_GameCenterExitApp", [](const Arguments&) { engine::RequestQuit(); });
}

}  // namespace tamber::standins
