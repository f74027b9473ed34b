/*
 * Builds the texts, buttons and choice handlers of the maker's pages, without showing them. Pages
 * with live figures read them from `MakerServer`, partly by parsing the same JSON answers that the
 * game gets. What a button does is passed in by the caller as a callback, and for several pages an
 * empty callback also selects a variant without that button.
 */
#include "standins/maker/maker_pages.h"

#include <fmt/format.h>

#include "engine/io/json.h"
#include "shop/payment/pay_price_helper.h"
#include "standins/maker/maker_server.h"

namespace tamber::standins::pages {

namespace {

using engine::Json;

constexpr int kLeadersShown = 5;
/// The money prices of the activity's offer and of a paid draw, as their charges ask them.
constexpr float kOfferMoney = 0.1f, kDrawMoney = 2;

// The id is the server's week number, so it changes when a new championship starts.
std::string ChampionshipId(const MakerServer& server) {
  return Json::Parse(server.Championship())["data"]["id"].Text();
}

PageContent PrizeCentre() {
  return {"奖励中心",
          "活动和争霸赛结算后，你得到的奖励会列在这里，点一下就能领到背包里。\n\n"
          "现在还没有可以领取的奖励，去争霸赛里跑出好成绩吧！"};
}

PageContent ChampionshipRules() {
  return {"争霸赛规则",
          "1. 每期比赛为期七天，结束时间以比赛页面的倒计时为准。\n"
          "2. 比赛期间可以反复挑战，每局结束后提交成绩，按本期的最高分排名。\n"
          "3. 每局最长三十分钟，时间一到本局自动结束。\n"
          "4. 有的比赛需要满足参赛条件，详见比赛页面。\n"
          "5. 一期结束后排行榜清零，新的一期随即开始。"};
}

PageContent PlayerCard(const MakerServer& server) {
  return {"我的角色", fmt::format("昵称：{}\n玩家编号：{}", server.Nickname(), MakerServer::Uid())};
}

/// The first button of a page with two runs `first`; the other closes it.
std::function<void(int)> OnFirst(std::function<void()> first) {
  // The test of `first` matters for a page whose only button closes it: that button is also choice
  // 0, and calling an empty `std::function` would throw.
  return [first = std::move(first)](int choice) {
    if (choice == 0 && first) first();
  };
}

}  // namespace

PageContent Activity(std::function<void()> buyOffer, std::function<void()> openHelp) {
  // Read before `openHelp` is moved into the page, since a moved-from function no longer tells
  // whether it was set.
  const bool helps = bool(openHelp);
  PageContent page{"摇钱树",
                   "跑酷路上会出现水滴和肥料，捡到后回主界面点「植树」，给摇钱树浇水施肥。"
                   "摇钱树会掉落金币和苹果，长大后还会掉钻石和西瓜，越大掉得越多！",
                   {"玩法说明", "关闭"},
                   OnFirst(std::move(openHelp)),
                   "activity_money_tree"};
  if (!helps) page.buttons = {"关闭"};
  if (buyOffer) {
    page.text += fmt::format("\n限时特惠：{}得水滴、肥料各5个，限购一次。", MoneyText(kOfferMoney));
    page.buttons = {"特惠礼包", "关闭"};
    // Replaces the help handler along with its button, so when both callbacks are given the offer
    // wins and the help is dropped.
    page.onChoice = OnFirst(std::move(buyOffer));
  }
  return page;
}

PageContent Web(const MakerServer& server, std::string_view link) {
  if (link == "reward") return PrizeCentre();
  if (link == "role") return PlayerCard(server);
  // Only the current week's id matches: in week 2900 the link "2900" shows the rules, while "2899"
  // falls through to the ended activity.
  if (link == ChampionshipId(server)) return ChampionshipRules();
  return {"活动", "这个活动已经结束了，感谢你的参与！新的活动开始时会在主界面的「活动」里通知你。"};
}

PageContent Ranks(const MakerServer& server) {
  // Held by value, because the parsed answer it is taken from is a temporary.
  const Json board = Json::Parse(server.RankList())["data"];
  std::string text = "本周排行\n";
  int shown = 0;
  for (const Json& row : board["rank"].Items()) {
    // The sixth row ends the loop, after rows 0 to 4 were printed in the server's order.
    if (shown++ == kLeadersShown) break;
    text += fmt::format("{}. {}　{}分\n", row["rank"].Int(), row["nickname"].Text(), row["score"].Int());
  }
  const Json& own = board["myrank"];
  text += own.IsObject()
              ? fmt::format("\n你排在第{}名，最好成绩{}分。", own["rank"].Int(), own["score"].Int())
              : "\n你本周还没有成绩，跑一局就能上榜。";
  return {"排行榜", text};
}

PageContent Service() {
  return {"客服",
          fmt::format("客服在线时间：每天 9:00—21:00\n"
                      "遇到问题时，请告诉客服你的玩家编号和问题的经过，我们会尽快答复。\n\n你的玩家编号：{}",
                      MakerServer::Uid())};
}

// The amounts in the text repeat what `MakerServer::ClaimMailGift` hands out, and those of
// `DailyMail` what `ClaimDailyGift` does, so they have to be changed together.
PageContent Mail(std::function<void()> claimGift) {
  if (!claimGift) return {"邮箱", "暂时没有新邮件。"};
  return {"邮箱",
          "欢迎来到跑酷的世界！\n这是送给你的见面礼：\n金币 500、钻石 10。",
          {"领取", "关闭"},
          OnFirst(std::move(claimGift))};
}

PageContent DailyMail(std::function<void()> claimGift) {
  return {"邮箱",
          "今天的登录礼物到了：\n金币 200。\n明天再来，还有一份。",
          {"领取", "关闭"},
          OnFirst(std::move(claimGift))};
}

PageContent LotteryMail(std::function<void()> buyDraw) {
  return {
      "邮箱",
      fmt::format(
          "幸运抽奖开始啦！\n花 {}抽一次，必得钻石 20；之后还能用金币再抽，奖品有钻石、金币、水滴和肥料。",
          MoneyText(kDrawMoney)),
      {"去抽奖", "关闭"},
      OnFirst(std::move(buyDraw))};
}

PageContent GameCentre() {
  return {"游戏中心", "你已经玩过平台上所有的推荐游戏了，过几天再来看看新推荐吧。"};
}

PageContent SignIn() { return {"签到", "平台签到活动这一期已经结束，下一期开始时会在这里通知你。"}; }

PageContent ChatRoom() { return {"聊天室", "聊天室里现在很安静，过一会儿再来看看吧。"}; }

PageContent Lottery(int coins, int diamonds, std::function<void()> drawWithCoins) {
  PageContent page{"抽奖", fmt::format("你现在有金币 {}、钻石 {}。\n", coins, diamonds)};
  // An empty callback means that no draw is on offer, so the page names the price and keeps its
  // default buttons.
  if (!drawWithCoins) {
    page.text += fmt::format("金币攒够 {} 就能再抽一次。", kLotteryCoins);
    return page;
  }
  page.text += fmt::format("花 {} 金币再抽一次？奖品有钻石、金币、水滴和肥料。", kLotteryCoins);
  page.buttons = {"抽奖", "关闭"};
  page.onChoice = OnFirst(std::move(drawWithCoins));
  return page;
}

}  // namespace tamber::standins::pages
