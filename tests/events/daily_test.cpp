/*
 * Plays the daily features in a booted game and reads back what a player keeps or sees: item
 * counts, stored preferences, tips and open panels. The tests set stored values and singletons by
 * hand, pin the calendar or seed the generator, call the button handlers directly and step game
 * time until a spin or blow has ended. A seed fits the next draw with the same bounds, so it is
 * set right before the call that draws.
 */
#include "events/daily/local_rank_manager.h"
#include "events/daily/login_manager.h"
#include "events/daily/lottery_ui.h"
#include "events/daily/on_trial_manager.h"
#include "events/daily/pound_egg_ui.h"
#include "events/events_test.h"
#include "gameflow/common_define.h"
#include "progression/roles/role_manager.h"

namespace tamber {
namespace {

using namespace testing;
using engine::DateTime;
using engine::Prefs;
using namespace ItemIDCustom;

using Daily = EventsTest;

// The stored text is year, month, day and a count of days. 2020_3_9_4 becomes 2020_3_10_5 and the
// 7 falls to 0; 2019_12_31_4 also gains just one, although seventy days have passed. A stored day
// later than today keeps its count and the 7, but its date is rewritten. Unreadable text starts
// over at 0 and resets too.
TEST_F(Daily, ALaterDayCountsOnceAndResets) {
  const struct {
    const char* stored;
    int days;
    bool resets;
  } starts[] = {{"", 0, true},
                {"2020_3_10_4", 4, false},
                {"2020_3_9_4", 5, true},
                {"2019_12_31_4", 5, true},
                {"2020_3_11_4", 4, false},
                {"2021_1_1_4", 4, false},
                {"2020_3_x_4", 0, true},
                {"2020_3", 0, true}};
  engine::SetCalendar(DateTime::From(2020, 3, 10, 12));
  for (const auto& start : starts) {
    Prefs().SetText("LOGIN_DAY", start.stored);
    LoginManager::m_TodayLottertTimes.Set(7);
    LoginManager::instance->Initialize();
    EXPECT_EQ(Prefs().Text("LOGIN_DAY"), "2020_3_10_" + std::to_string(start.days)) << start.stored;
    EXPECT_EQ(LoginManager::m_TodayLottertTimes(), start.resets ? 0 : 7) << start.stored;
  }
}

TEST_F(Daily, TheResetReachesEveryCounter) {
  const char* plain[] = {"notFirstSubmitScore",           "showWeiXinShare",  "todayHaveShareWeixin",
                         "_currentResurrectionGiftCount", "_visitFriendTime", "_maxPlantingTreeItemOneDay"};
  const char* coded[] = {"Zentra_FREEVIDEO_DAILY",
                         "IOS_FREEVIDEO_DAILY",
                         "Play_Video_Times_In_One_Day",
                         "FreeRelive",
                         "ONTRIAL_人物_104",
                         "IOSVIDEOGIFT_ISBUY",
                         "AD_INTERSTITIAL",
                         "TODAY_POUND_TIMES",
                         "TODAY_POUND_TOTAL_TIMES",
                         "TODAY_LOTTERY_TIMES"};
  Prefs().RemoveAll();
  for (const char* key : plain) Prefs().SetInt(key, 1);
  for (const char* key : coded) PlayerUtils::Save(key, 1);
  Prefs().SetText("_lastVisitFriendTime", "5");
  LoginManager::OnNewDay();
  for (const char* key : plain) EXPECT_EQ(Prefs().Int(key), 0) << key;
  for (const char* key : coded) EXPECT_EQ(PlayerUtils::GetInt(key), 0) << key;
  EXPECT_EQ(Prefs().Text("_lastVisitFriendTime"), "0");
  EXPECT_EQ(Prefs().Int("isFirstInChallenge"), 1);
  EXPECT_EQ(Prefs().Int("todayDeathRelayFreeCount"), 2);
}

// Rows are spans of rolls from 1 to 100, played at both ends. They join without a gap: 6 still
// gives 2000 coins, 7 a shield.
TEST_F(Daily, EggPrizesChangeAtTheirBoundaries) {
  const struct {
    int first, last, item, count;
  } rows[] = {{1, 1, Diamond, 3},  {2, 6, Coin, 2000},  {7, 17, Shield, 1},
              {18, 32, Coin, 800}, {33, 37, Melon, 1},  {38, 77, Coin, 500},
              {78, 82, Peach, 1},  {83, 87, Magnet, 1}, {88, 100, StartFly, 1}};
  for (const auto& row : rows) {
    for (const int roll : {row.first, row.last}) {
      SetCount(row.item, 0);
      NextRollIs(roll, 1, 101);
      LoginManager::instance->GetReward();
      EXPECT_EQ(Count(row.item), row.count) << roll;
    }
  }
}

TEST_F(Daily, EggsTakeOneHammerABlowUpToTheLimit) {
  PoundEggUI::Show();
  PoundEggUI::Show();
  PoundEggUI& panel = *PoundEggUI::instance;
  EXPECT_EQ(panel.textHammerCount->text, "x2");

  // One blow short of the limit of 20. The left egg takes it; the right egg and the close come
  // during that blow and do nothing, which leaves one hammer of two.
  LoginManager::m_TodayPoundTotalTimes.Set(19);
  panel.OnClickEggLeft();
  panel.OnClickEggRight();
  panel.OnClose();
  ASSERT_TRUE(engine::StepUntil([&] { return panel.Is_CanClick; }));
  EXPECT_TRUE(IsShown(UIPanelNames::POUNDEGGUI));
  EXPECT_EQ(panel.TimesLimit->text, "今天使用次数已用完");
  panel.OnClickEggRight();
  EXPECT_THAT(Tips(), Contains("请明天再来！"));
  EXPECT_EQ(Count(Hammer), 1);

  LoginManager::m_TodayPoundTotalTimes.Set(0);
  SetCount(Hammer, 0);
  panel.OnClickEggRight();
  EXPECT_TRUE(IsShown(UIPanelNames::CHOOSEBUYTIPUI));
}

// Playing each of the 100 rolls once gives exact shares, not a sample, so the numbers sum to 100.
TEST_F(Daily, TheWheelsDrawWholePercents) {
  const auto odds = [](const LuckyWheel::Weights& weights) {
    std::array<int, 10> percent{};
    for (int roll = 0; roll < 100; ++roll) ++percent[LuckyWheel::SectorOf(weights, roll)];
    return percent;
  };
  EXPECT_THAT(odds(Open<LotteryUI>(UIPanelNames::LOTTERYUI).probabilitys),
              ElementsAre(2, 4, 10, 0, 5, 20, 39, 20, 0, 0));
  EXPECT_THAT(odds(Open<LotteryUI_IOS>(UIPanelNames::LOTTERYUI_IOS).iosProbabilities),
              ElementsAre(0, 0, 0, 4, 16, 16, 16, 16, 16, 16));
}

// The shares of the first wheel put its borders at rolls 2, 6, 16, 21, 41 and 80. Roll 5 is still
// in sector 1, and 16 goes to sector 4 because sector 3 has no share. The order of the rows
// matters: roll 2 grants item 35, so roll 5 finds it owned and pays 10000 coins.
TEST_F(Daily, TheNeedleStopsOnWhatWasGranted) {
  const struct {
    int roll, sector, item, count;
  } spins[] = {{0, 0, Diamond, 3}, {1, 0, Diamond, 3}, {2, 1, 35, 1},       {5, 1, Coin, 10000},
               {6, 2, Magnet, 1},  {16, 4, Shield, 1}, {41, 6, Coin, 1000}, {99, 7, Peach, 1}};
  LotteryUI& wheel = Open<LotteryUI>(UIPanelNames::LOTTERYUI);
  for (const auto& spin : spins) {
    SetCount(spin.item, 0);
    // The price of a spin. In a coin row this replaces the 0 above, the spin takes it, and just
    // the prize remains.
    SetCount(Coin, 2000);
    NextRollIs(spin.roll);
    wheel.OnClickStartBtn();
    engine::StepSeconds(3.5f);
    // This click and the close come in mid-turn and may neither stop the wheel at once nor hide
    // the panel.
    wheel.OnClickStartBtn();
    wheel.OnClose();
    ASSERT_TRUE(wheel.IsTurning() && IsShown(UIPanelNames::LOTTERYUI));
    ASSERT_TRUE(engine::StepUntil([&] { return !wheel.IsTurning(); }, 4));
    EXPECT_EQ(Count(spin.item), spin.count) << spin.roll;
    // Sectors lie 36 degrees apart, so 16.1 keeps the needle short of the border at 18.
    EXPECT_LE(std::abs(engine::DeltaAngle(wheel.objNeedle->LocalEuler().z, 36.f * float(spin.sector))), 16.1f)
        << spin.roll;
    EXPECT_EQ(std::ranges::count(Tips(), "您已获得该宠物，所以获得10000金币。"), spin.roll == 5);
  }
}

TEST_F(Daily, TheIosWheelGrantsAtItsStopAndEndsAtTwenty) {
  LotteryUI_IOS& wheel = Open<LotteryUI_IOS>(UIPanelNames::LOTTERYUI_IOS);
  SetCount(LotteryTicket, 0);
  wheel.OnClickStartBtn();
  EXPECT_TRUE(IsShown(UIPanelNames::IOSBUYLOTTERYTICKETUI));
  EXPECT_EQ(LoginManager::m_TodayLottertTimes(), 0);

  SetCount(LotteryTicket, 2);
  SetCount(Diamond, 0);
  LoginManager::m_TodayLottertTimes.Set(19);
  // Roll 3 is the last of the four rolls of sector 3. The turn counts from the start, so the limit
  // text appears at once, while the diamonds wait for the stop.
  NextRollIs(3);
  wheel.OnClickStartBtn();
  EXPECT_EQ(wheel.TimesLimit->text, "今天使用次数已用完");
  EXPECT_EQ(Count(Diamond), 0);
  ASSERT_TRUE(engine::StepUntil([&] { return !wheel.IsTurning(); }));
  EXPECT_EQ(Count(Diamond), 10);
  wheel.OnClickStartBtn();
  EXPECT_THAT(Tips(), Contains("今日次数已经用完，请明天再来"));
  EXPECT_EQ(wheel.textLotteryTicket->text, "1");
}

TEST_F(Daily, TheIosWheelSwitchesItsButtonsBackOnWhenASpinStops) {
  LotteryUI_IOS& wheel = Open<LotteryUI_IOS>(UIPanelNames::LOTTERYUI_IOS);
  const engine::Ref<engine::Button> start =
      wheel.Object().FindDescendant("niddleButton")->Find<engine::Button>();
  ASSERT_TRUE(start);
  wheel.iosButtons = {start};
  // Disabled by hand, so that the end of the spin has to be what enables it.
  start->SetEnabled(false);
  SetCount(LotteryTicket, 1);
  wheel.OnClickStartBtn();
  ASSERT_TRUE(wheel.IsTurning());
  EXPECT_FALSE(start->IsEnabled());
  ASSERT_TRUE(engine::StepUntil([&] { return !wheel.IsTurning(); }));
  EXPECT_TRUE(start->IsEnabled());
}

TEST_F(Daily, ATrialLendsARoleOnceADay) {
  constexpr auto kRole = OnTrialType::人物;
  OnTrialManager& trials = *OnTrialManager::instance;
  // Role 101 has to come back at the end, even though the run stores 104 as the current role
  // meanwhile.
  RoleManager::instance->SetCurRoleId(101);
  EXPECT_FALSE(trials.CheckIsOnTrial(kRole, 112));
  ASSERT_TRUE(trials.CheckIsOnTrial(kRole, 104));
  trials.SetOnTrial(kRole, 104);
  EXPECT_EQ(RoleManager::instance->cur_RoleId(), 104);
  // The run stores the role that it starts with.
  RoleManager::instance->SetCurRoleId(104);
  trials.OnTrialEnd(kRole);
  EXPECT_EQ(RoleManager::instance->cur_RoleId(), 101);
  EXPECT_FALSE(trials.CheckIsOnTrial(kRole, 104));
}

TEST_F(Daily, TheTopTenKeepsItsOrder) {
  engine::SetCalendar(DateTime::From(2020, 3, 10, 12));
  LocalRankManager& ranks = *LocalRankManager::instance;
  ranks.AddRankData("103", "32", 5);
  EXPECT_EQ(Prefs().Text("rank1"), "103_32_5_10") << "the first result of a fresh start leads";
  EXPECT_TRUE(ranks.isHighScore(5));
  EXPECT_EQ(Prefs().Text("rank2", "none"), "1_1_0_-1") << "the empty places moved down";
  for (const int score : {50, 90, 10, 70, 30, 100, 20, 80, 40, 60}) ranks.AddRankData("100", "-1", score);
  ranks.AddRankData("101", "-1", 10);
  EXPECT_EQ(Prefs().Text("rank10"), "100_-1_10_10");
  ranks.AddRankData("104", "-1", 15);
  EXPECT_EQ(Prefs().Text("rank9"), "100_-1_20_10") << "a tenth place moves nothing";
  EXPECT_EQ(Prefs().Text("rank10"), "104_-1_15_10");
  // A tie goes below the older result: this 90 takes third place, 80 to 20 move down and 15 drops
  // out.
  ranks.AddRankData("102", "31", 90);
  EXPECT_THAT(ranks.m_RankScore, ElementsAre(100, 90, 90, 80, 70, 60, 50, 40, 30, 20));
  EXPECT_EQ(Prefs().Text("rank3"), "102_31_90_10");
  EXPECT_EQ(Prefs().Text("rank10"), "100_-1_20_10");
  EXPECT_TRUE(ranks.isHighScore(100));
  EXPECT_FALSE(ranks.isHighScore(99));

  // An unreadable entry counts as 0 in its own place; the list is not sorted again.
  Prefs().SetText("rank2", "junk");
  ranks.ReadData();
  EXPECT_THAT(ranks.m_RankScore, ElementsAre(100, 0, 90, 80, 70, 60, 50, 40, 30, 20));
}

TEST_F(Daily, OnlyALongerRunBecomesTheBestDistance) {
  LocalRankManager& ranks = *LocalRankManager::instance;
  // Distances are cut to whole numbers before the comparison: 0.9 becomes 0 and stores nothing,
  // 340.5 becomes 340 and doesn't beat 340.
  const std::pair<float, int> runs[] = {{0.9f, 0}, {340.9f, 340}, {200, 340}, {340.5f, 340}, {341, 341}};
  for (const auto& [distance, best] : runs) {
    run->distance = distance;
    ranks.saveDistance();
    EXPECT_EQ(ranks.highDistance, best) << distance;
    EXPECT_EQ(Prefs().Text("highDistance", "none"), best ? std::to_string(best) : "none") << distance;
  }
}

}  // namespace
}  // namespace tamber
