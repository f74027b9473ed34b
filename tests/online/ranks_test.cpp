/*
 * Drives the ranking code against a simulated device whose calendar, network flag and run figures
 * the tests set themselves. Requests end up as text such as getRateT(70,OnGotPlayerBeatRat), which
 * TakeCalls hands over and clears; replies go the other way, through Answer or a direct call of
 * the manager's own handlers. The manager is a shared instance, so the order of saves and reads
 * matters: what one step stores is what the next is compared with.
 */
#include "online/online_test.h"
#include "online/ranks/rank_bridge.h"
#include "online/ranks/rank_manager.h"

namespace tamber {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Bridge = MosslingITovarinExtendsion;

using RanksTest = OnlineTest;

TEST_F(RanksTest, TheDaysBestsLastUntilTheDayOfTheMonthChanges) {
  RankManager& ranks = *RankManager::instance;
  SetCalendar(DateTime::From(2020, 3, 5));
  ranks.Read();
  // A save succeeds for a strictly higher value, so 0 against the initial 0 and a second 900 are
  // both refused.
  EXPECT_FALSE(ranks.SaveScore(0));
  EXPECT_TRUE(ranks.SaveScore(900));
  EXPECT_FALSE(ranks.SaveScore(900));
  EXPECT_TRUE(ranks.SaveDistance(70));

  // The month differs but the day number is 5 again, so the bests survive this Read; the 6th below
  // clears score and distance together.
  SetCalendar(DateTime::From(2020, 4, 5));
  ranks.Read();
  EXPECT_EQ(ranks.highestScore, 900);
  SetCalendar(DateTime::From(2020, 4, 6));
  ranks.Read();
  EXPECT_EQ(ranks.highestScore + ranks.highestDistance, 0);
  EXPECT_TRUE(ranks.SaveScore(10));
  // The overall bests are kept apart from the day's: neither the reset nor the lower score of 10
  // touches them.
  EXPECT_EQ(RankManager::MaxScore(), 900);
  EXPECT_EQ(RankManager::MaxDistance(), 70);
}

TEST_F(RanksTest, TheBeatEstimateFollowsTheLastSoundAnswer) {
  RankManager& ranks = *RankManager::instance;
  // The first answer is sound. The others lack a part or hold one that is not a number, and must
  // leave the first one's text and estimate standing.
  for (const char* answer : {"50%_20000", "", "50%", "x%_3", "9%_many"}) ranks.onGotBeatOver(answer);
  EXPECT_EQ(ranks.detail, "[000000]你已经超过了全国[ff0000]50%[-]的玩家。\n距离第一名还差20000积分。");
  // The results agree with score / gap * percentage: 10000 / 20000 * 50 = 25. A score of 100 gives
  // 0.25 and is raised to 1, while 900000 gives 2250 and is cut to 100.
  EXPECT_EQ(RankManager::getBeatInfo(10000), 25);
  EXPECT_EQ(RankManager::getBeatInfo(100), 1);
  EXPECT_EQ(RankManager::getBeatInfo(900000), 100);

  // A gap of zero cannot serve as a divisor; the estimate is then the minimum of 1.
  ranks.onGotBeatOver("0%_0");
  EXPECT_THAT(ranks.detail, HasSubstr("成为第一名"));
  EXPECT_EQ(RankManager::getBeatInfo(10000), 1);
}

TEST_F(RanksTest, ALeaderboardIsReadUpToItsFirstBadEntry) {
  RankManager& ranks = *RankManager::instance;
  int answers = 0;
  ranks.GetGameRank([&] { ++answers; });
  ranks.onGotRankInfo("");
  // 90061 seconds are 86400 + 3600 + 60 + 1, hence one day, one hour and one minute, with the odd
  // second dropped. The second entry carries text where a number belongs, so reading stops there
  // and the sound third entry is lost too.
  ranks.onGotRankInfo(R"({"status":1,"data":{"time":"90061","myrank":{"rank":2,"score":40},"rank":[)" +
                      Entry(1, 50, "1") + "," + Entry(2, 40, "\"x\"") + "," + Entry(3, 30, "3") + "]}}");
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(ranks.overTime, "1天1时1分");
  EXPECT_EQ(ranks.userCount, "100000+");
  EXPECT_EQ(ranks.mUserInfo.score, "40");
  EXPECT_EQ(ranks.rankUsersInfo.size(), 1u);
  EXPECT_EQ(RankManager::GetTimeFormatStr(59), "");
}

TEST_F(RanksTest, EachRequestNamesItsAnswerWhichGoesToTheLatestCallback) {
  const std::tuple<std::function<void(CallBack_Void_S)>, std::string, std::string> requests[] = {
      {[](auto callback) { Bridge::getRechangeInfo("139", 1, 2, callback); }, "rechargeGoodsT(,",
       "onGotRechargeInfo"},
      {[](auto callback) { Bridge::GetPlayerBeatRat(70, callback); }, "getRateT(70", "OnGotPlayerBeatRat"},
      {[](auto callback) { Bridge::GetChallengeRank("2", callback); }, "getScoreListT(2",
       "onGetChallengeRankData"},
      {[](auto callback) { Bridge::PKSingleBaomin("11", callback); }, "pkBaominT(11",
       "onGetSinglePKBaomingData"},
      {[](auto callback) { Bridge::PKBaoming("1", callback); }, "pkBaominT(1", "onGetPKBaomingData"},
      {[](auto callback) { Bridge::ToGetGameRank(3, callback); }, "getAddRankT(3", "onGotRankInfoData"}};
  for (const auto& [ask, call, method] : requests) {
    std::string heard;
    service->network = false;
    ask({});
    EXPECT_THAT(TakeCalls(), IsEmpty());
    service->network = true;
    // This callback must be replaced by the next request, or "stale" would show up in what is
    // heard.
    ask([&](const std::string&) { heard += "stale"; });
    TakeCalls();
    ask([&](const std::string& text) { heard += text; });
    EXPECT_THAT(TakeCalls(), ElementsAre(call + "," + method + ")"));
    // Two answers to one request are both delivered, so the callback stays registered after its
    // first use.
    Answer(method, "a");
    Answer(method, "b");
    EXPECT_EQ(heard, "ab") << method;
  }
}

TEST_F(RanksTest, ARunIsUploadedFigureByFigureEvenWithoutANetwork) {
  service->network = false;
  // The fractions show that whole figures are cut, not rounded: 1200.7 is sent as 1200 and 340.9
  // as 340.
  run->score = 1200.7f;
  run->distance = 340.9f;
  Bridge::submitScore(1500);
  EXPECT_THAT(TakeCalls(), ElementsAre("setGameScore(1500)", "setGameTime(0)", "setGameDistance(340)",
                                       "setGameDeadRoadName(-1)", testing::StartsWith("setGameOtherScore(12"),
                                       "setGameBaseScore(1200)", "uploadRankDataT()"));
}

TEST_F(RanksTest, TheHubUploadsAFinalScoreOnlyWithANetwork) {
  // Unlike the bridge's own submitScore, this path checks the network first.
  for (const bool network : {false, true}) {
    service->network = network;
    DataController::instance->submitScore(1500);
    EXPECT_EQ(TakeCalls("uploadRankDataT").size(), network ? 1u : 0u) << network;
  }
}

TEST_F(RanksTest, TheRankPageGetsThePlayersStatisticsInTheirFixedOrder) {
  RankManager::instance->SaveScore(900);
  Bridge::OpenScoreRank();
  // The JSON is compared as text, so member order counts. The jewel count is left open between the
  // two matched ends.
  EXPECT_THAT(
      TakeCalls(),
      ElementsAre(
          testing::AllOf(
              testing::StartsWith(
                  R"(oldRank(5_0,15_0,30_0,{"distance":"0","ownEggCount":"0","dayCharge":"0","score":"900",)"
                  R"("dropCount":"0","statisticalStr":"1_1000,2_20,3_5,4_0,5_1,6_0,7_0,8_1,9_0,10_0,11_1",)"
                  R"("totalPrice":"0","linkType":"pkscore","roleCount":"1","id":"","jewelCount":")"),
              testing::EndsWith(R"(","sceneCount":"0"}))")),
          testing::StartsWith(R"(myGoodsT({"1":"1000","2":"0","3":"0","4":"0")")));
}

}  // namespace
}  // namespace tamber
