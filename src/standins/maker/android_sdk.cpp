/*
 * Simulates the maker's Android SDK by registering handlers for its static methods on the device.
 * Most requests go to the shared MakerServer, and the answer returns as a message to the
 * TovarinManager object, under the name that the game passed as its last argument. Other methods
 * open simulated pages, whose buttons send the game rewards, purchase offers or jumps that it did
 * not request. A few simply return a value. Sharing and adverts belong to other classes and do not
 * use the server.
 */
#include <fmt/format.h>

#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/io/text.h"
#include "foundation/path_config.h"
#include "platform/tovarin_manager.h"
#include "platform/tovarin_sdk.h"
#include "standins/device.h"
#include "standins/maker/maker_pages.h"
#include "standins/maker/maker_sdks.h"
#include "standins/maker/maker_server.h"
#include "standins/settings.h"
#include "standins/simulated_page.h"

namespace tamber::standins {

using engine::Json;

namespace {

constexpr std::string_view kSdk = TovarinSDK::kClassName;
constexpr const char* kReceiver = TovarinManager::kObjectName;

/// The activity's offer may be bought once; the game is asked first whether it may be offered.
constexpr int kActivityCharge = 37;
// The offer's name travels to the game and back: `getActivityPage` sends it, and `onCanDoCharge`
// accepts only an answer that carries it.
constexpr std::string_view kActivityOffer = "money_tree_gift", kActivityGoods = "1_1042_5,1_1043_5";
/// A paid draw of the lottery always wins 20 diamonds.
constexpr int kLotteryCharge = 15;
constexpr std::string_view kLotteryGoods = "1_1_20";
/// The game's own help, which the activity's page opens.
constexpr std::string_view kHelpPanel = "currentUI/HelpUI";

/// A request to the server, whose last argument names the message that takes the answer.
struct Request {
  const char* method;
  std::string (*answer)(MakerServer& server, const Arguments& call);
};

// Three fixed successes for requests that this server does not really handle: an empty list, a
// zero and a bare acknowledgement.
std::string Nothing(MakerServer&, const Arguments&) { return MakerServer::Success(Json::Array()); }
std::string No(MakerServer&, const Arguments&) { return MakerServer::Success(0); }
std::string Received(MakerServer&, const Arguments&) { return MakerServer::Success(); }

// The handlers keep references to these entries, so the table has to last as long as the device.
// The lambdas must not capture anything, or they would not convert to function pointers.
const Request kRequests[] = {
    {"updateUserT", [](auto& server, auto& call) { return server.Rename(call[0].Text()); }},
    {"getCDKeyT", [](auto& server, auto& call) { return server.RedeemCode(call[0].Text()); }},
    {"getPuzzlePiecesT", [](auto& server, auto&) { return server.PuzzlePiece(); }},
    {"getAddRankT", [](auto& server, auto&) { return server.RankList(); }},
    {"getRateT", [](auto& server, auto& call) { return server.BeatRate(call[0].Int()); }},
    {"addRankDataT",
     [](auto& server, auto& call) {
       // The score comes inside a JSON text here, while `uploadRankDataT` uses the number set
       // earlier. Both end in `AddRankScore`.
       return server.AddRankScore(Json::Parse(call[0].Text())["score"].Int());
     }},
    {"pkBaominT", [](auto& server, auto& call) { return server.SignUp(call[0].Int()); }},
    {"getScoreListT", [](auto& server, auto& call) { return server.GroupList(call[0].Int()); }},
    {"addPkScoreT", [](auto& server, auto& call) { return server.AddChallengeScore(call[0].Text()); }},
    {"addScoreByMcT", [](auto& server, auto& call) { return server.AddRobotScore(call[0].Text()); }},
    {"getZhengBaiSaiT", [](auto& server, auto&) { return server.Championship(); }},
    {"addScoreT", [](auto& server, auto& call) { return server.AddChampionshipScore(call[0].Text()); }},
    {"getMonthpaycodeT",
     [](auto&, auto&) {
       // The configured status goes out as it is, without the wrapper for a success, so that a
       // refusal can be simulated too.
       return Json::Object({{"status", Settings::Int("account.month_card_status")}}).Write();
     }},
    {"rechargeGoodsT",
     [](auto&, auto&) {
       return MakerServer::Success(Json::Object({{"des", ""}, {"isshow", 1}}));
     }},
    {"commonMethodT",
     [](auto&, auto& call) {
       return Json::Object({{"status", 1}, {"name", call[0].Text()}}).Write();
     }},
    // This server runs no activities and sends no physical prizes.
    {"activityConfig", Nothing},
    {"luckyWheelResult", Nothing},
    {"getJingJiConfigT", Nothing},
    {"getJingJiRankT", Nothing},
    {"getJingJiRewardT", Nothing},
    {"addJingJiScoreT", Received},
    {"myGoodsT", Received},
    {"isSendShiWuT", No},
    {"addRewardsT", No},
};

/// A page that the native side draws over the game.
struct Page {
  const char* method;
  PageContent (*content)(const MakerServer& server, const Arguments& call);
};

// The content functions get a const server, so opening one of these pages cannot change its state.
// The lottery, mail and activity pages need more than that and are registered separately.
const Page kPages[] = {
    {"showWebPage",
     [](const MakerServer& server, const Arguments& call) { return pages::Web(server, call[0].Text()); }},
    {"oldRank", [](const MakerServer& server, const Arguments&) { return pages::Ranks(server); }},
    {"getRankPage", [](const MakerServer& server, const Arguments&) { return pages::Ranks(server); }},
    {"openCenter", [](const MakerServer&, const Arguments&) { return pages::GameCentre(); }},
    {"getSignPage", [](const MakerServer&, const Arguments&) { return pages::SignIn(); }},
    {"showKefu", [](const MakerServer&, const Arguments&) { return pages::Service(); }},
    {"onlineChatRoom", [](const MakerServer&, const Arguments&) { return pages::ChatRoom(); }},
};

// The method's name also selects the failure setting, so "failures.getRateT" affects that request
// alone. If the game passes an empty message name, no answer is sent.
void Reply(const Arguments& call, std::string text) {
  Answer(call.name, kReceiver, call.LastText(), std::move(text));
}

bool ActivityIsOpen() { return HasNetwork() && Settings::Flag("account.activity_page"); }

/// The SDK keeps the activity's logo among the game's pictures and tells the game where.
void SendActivityLogo() {
  if (!ActivityIsOpen()) return;
  const std::optional<std::string> png = engine::ReadResource("textures/events/activity_logo", ".png");
  const std::string path = PathConfig::getFilePath(ConfigType::IMAGE, "img_activity", true);
  // The game is told the path only when the picture was read and the write reported success.
  if (png && engine::WriteFileSoon(path, *png))
    Answer("activityIconPath", kReceiver, "activityIconPath", path);
}

// `reqCode` tells the two offers apart: 1 for the activity and 2 for the lottery.
std::string DiscountRequest(int chargeId, std::string_view goods, int reqCode) {
  return Json::Object({{"chargeId", chargeId}, {"data", goods}, {"reqCode", reqCode}}).Write();
}

/// The activity's page shows its offer only where the game's charge rule allows it.
void ShowActivityPage(bool offerAllowed) {
  const auto openHelp = [] {
    Answer("JumpIntoGameType", kReceiver, "JumpIntoGameType",
           Json::Object({{"pageName", kHelpPanel}, {"depth", 0}}).Write());
  };
  const auto buyOffer = [] {
    Answer("discount", kReceiver, "discount", DiscountRequest(kActivityCharge, kActivityGoods, 1));
  };
  // An empty function in place of `buyOffer` stands for an offer that is not allowed; the help
  // stays available.
  ShowSimulatedPage(offerAllowed ? pages::Activity(buyOffer, openHelp) : pages::Activity({}, openHelp));
}

void InstallStartUp(Device& device, const std::shared_ptr<MakerServer>& server) {
  device.Method(kSdk, "initAPIT", [](const Arguments&) {
    // The id is sent without a network check, unlike the logo, which needs the network and an open
    // activity.
    Answer("onGotUid", kReceiver, "onGotUid", std::to_string(MakerServer::Uid()));
    SendActivityLogo();
  });
  device.Method(kSdk, "getPacksListT", [](const Arguments& call) {
    // One call gives two messages: the package list under the name the game chose, empty without a
    // network, and then the log switches under a fixed name.
    Reply(call, HasNetwork() ? MakerServer::PackageList() : "");
    Answer("onGotInitLog", kReceiver, "onGotInitLog",
           MakerServer::Success(Json::Array(std::vector<Json>(7, 1))));
  });
  // These three return their value directly, so neither the delay nor the failure settings touch
  // them.
  device.Method(kSdk, "getChannelId", [](const Arguments&) { return Settings::Text("device.channel_id"); });
  device.Method(kSdk, "getUid", [](const Arguments&) { return std::to_string(MakerServer::Uid()); });
  device.Method(kSdk, "getNickNameT", [server](const Arguments&) { return server->Nickname(); });
}

void InstallRequests(Device& device, const std::shared_ptr<MakerServer>& server) {
  for (const Request& request : kRequests) {
    device.Method(kSdk, request.method, [server, &request](const Arguments& call) {
      // Without a network the server is not asked, but an empty text is still sent, so the game
      // learns that the request has ended.
      Reply(call, HasNetwork() ? request.answer(*server, call) : "");
    });
  }

  // A run is described one field at a time and then uploaded.
  const auto score = std::make_shared<int>(0);
  // Takes the fields of a run that are not needed. "setGameScore" has its own handler and wins as
  // the exact name, whichever is registered first.
  device.Method(kSdk, "setGame*", Accept);
  // The number is shared with `uploadRankDataT`, so the game has to set the score before it
  // uploads.
  device.Method(kSdk, "setGameScore", [score](const Arguments& call) { *score = call[0].Int(); });
  device.Method(kSdk, "uploadRankDataT", [server, score](const Arguments& call) {
    Reply(call, HasNetwork() ? server->AddRankScore(*score) : "");
  });
}

void InstallPages(Device& device, const std::shared_ptr<MakerServer>& server) {
  for (const Page& page : kPages) {
    device.Method(kSdk, page.method,
                  [server, &page](const Arguments& call) { ShowSimulatedPage(page.content(*server, call)); });
  }
  // The gifts of the mails come as rewards the game did not ask for; then the mail invites to the lottery.
  device.Method(kSdk, "getMailPage", [server](const Arguments&) {
    // One page is shown per call: first the mail gift, then the daily gift, and the lottery's
    // invitation once both are gone and there is a network. A gift is claimed when the page runs
    // its callback, not when the page opens.
    if (server->HasMailGift()) {
      return ShowSimulatedPage(pages::Mail(
          [server] { Answer("giveUserReward", kReceiver, "giveUserReward", server->ClaimMailGift()); }));
    }
    if (server->HasDailyGift()) {
      return ShowSimulatedPage(pages::DailyMail(
          [server] { Answer("addUserItem", kReceiver, "addUserItem", server->ClaimDailyGift()); }));
    }
    if (!HasNetwork()) return ShowSimulatedPage(pages::Mail());
    ShowSimulatedPage(pages::LotteryMail([] {
      Answer("discountForLottery", kReceiver, "discountForLottery",
             DiscountRequest(kLotteryCharge, kLotteryGoods, 2));
    }));
  });
  // The game opens this page after a paid draw, whatever the payment's result.
  device.Method(kSdk, "showLotteryPage", [server](const Arguments& call) {
    const int coins = call[0].Int(), diamonds = call[1].Int();
    // With too few coins the page gets no draw function. Otherwise a draw sends two messages, one
    // that takes the price and one that brings the prize.
    if (coins < pages::kLotteryCoins) return ShowSimulatedPage(pages::Lottery(coins, diamonds));
    ShowSimulatedPage(pages::Lottery(coins, diamonds, [server] {
      Answer("reduceUserItems", kReceiver, "reduceUserItems", fmt::format("2_{}", pages::kLotteryCoins));
      Answer("AddItem", kReceiver, "AddItem", server->DrawLotteryPrize());
    }));
  });
  device.Method(kSdk, "getActivityPage", [](const Arguments&) {
    // Tested once, so that the returned value and the question to the game agree. Here the
    // question reads "3_37_0|money_tree_gift|onCanDoCharge", and its last part names the method
    // below. The page itself opens only when the game calls that method.
    const bool open = ActivityIsOpen();
    if (open) {
      Answer("IsCanDoCharge", kReceiver, "IsCanDoCharge",
             fmt::format("3_{}_0|{}|onCanDoCharge", kActivityCharge, kActivityOffer));
    }
    return open;
  });
  // The game's answer whether the activity's offer may be shown.
  device.Method(kSdk, "onCanDoCharge", [](const Arguments& call) {
    // An answer about some other offer is ignored. A refusal still opens the page, just without
    // the offer.
    if (call[0].Text() == kActivityOffer) ShowActivityPage(call[1].Bool());
  });
  device.Method(kSdk, "getNeverReadMailNum",
                [](const Arguments&) { return Settings::Int("account.unread_mails"); });
  device.Method(kSdk, "closeCurrentDialog", [](const Arguments&) { CloseSimulatedPage(); });
  // The server has no start-up adverts, and the pages show no statistics.
  for (const char* method : {"getAdPage", "showInitAdByPositionT", "setPlayer*"})
    device.Method(kSdk, method, Accept);
}

void InstallShare(Device& device) {
  constexpr std::string_view kShare = "com.tovr.wxsdk.api.WXApi";
  device.Method(kShare, "checkWXShare", [](const Arguments&) { return HasNetwork(); });
  device.Method(kShare, "shareWeiXin", [](const Arguments& call) {
    ShowSimulatedPage({"分享",
                       "我在Tamber Run里得了" + call[1].Text() + "分！",
                       {"分享", "取消"},
                       [message = call.LastText()](int choice) {
                         // Sharing answers "1" and anything else "0", the reverse of the adverts
                         // below, where "0" means watched.
                         Answer("shareWeiXin", kReceiver, message, choice == 0 ? "1" : "0");
                       }});
  });
}

void InstallAdverts(Device& device) {
  const auto show = [](const Arguments& call) {
    // The name and the message are copied into strings, because `call` refers to data of the
    // running call and the advert ends later.
    const auto finish = [request = std::string(call.name), message = call.LastText()](bool watched) {
      Answer(request, kReceiver, message, watched ? "0" : "1");
    };
    // Without a network no advert appears, and the game is told at once that it was not watched.
    HasNetwork() ? ShowSimulatedAdvert(finish) : finish(false);
  };
  // Both advert classes get the same handlers, so it does not matter which of them the game calls.
  for (const char* adClass : {"com.tovr.ad.AdSDKApi", "com.tovr.ad360.AdSDKApi"}) {
    device.Method(adClass, "initAd", Accept);
    for (const char* method : {"showVideoAd", "showAd", "showSplashAd"}) device.Method(adClass, method, show);
  }
}

}  // namespace

// The first three steps share one server, and their handlers hold the pointer, which keeps it
// alive with the device. A reward claimed on a page and a score sent by a request thus change the
// same state.
void InstallAndroidSdk(Device& device, std::shared_ptr<MakerServer> server) {
  InstallStartUp(device, server);
  InstallRequests(device, server);
  InstallPages(device, server);
  InstallShare(device);
  InstallAdverts(device);
}

}  // namespace tamber::standins
