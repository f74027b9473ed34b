/*
 * Covers the weighted draw on its own, then the packet panel, and last the toy reward leaderboard.
 * The panel tests share RedPacketUI::instance and call its button handlers in one cycle: pay on
 * the choosing screen, open, then close or receive the result. The fixture's helpers wait for the
 * choosing screen before they pay. The leaderboard test builds JSON text in Reply and hands it
 * straight to RefreshInfo.
 */
#include "engine/io/json.h"
#include "events/events_test.h"
#include "events/redpackets/prize_hubs.h"
#include "events/redpackets/red_packet_ui.h"
#include "foundation/file_util.h"

namespace tamber {
namespace {

using namespace testing;
using namespace ItemIDCustom;
using engine::Json;

// Pools are id_weight pairs, and the roll runs from 0 to the sum of the weights, both included.
// The first entry whose running sum reaches the roll wins: with sums of 10, 30 and 35, a 10 still
// gives 7 and an 11 gives 8.
TEST(RedPacketPool, DrawsWithoutReplacementAndCountsASumEqualToTheRoll) {
  for (const auto& [roll, id] : {std::pair{0, 7}, {10, 7}, {11, 8}, {30, 8}, {31, 9}}) {
    NextRollIs(roll, 0, 35);
    EXPECT_THAT(RedPacketItem::GetItemId("7_10,8_20,9_5", 1), ElementsAre(id)) << roll;
  }
  // The first 11 takes 8 and leaves 7_10,9_5, whose weights sum to 15. The second 11 is past 10
  // and takes 9, so 7 comes last.
  SeedSuchThat(
      [](engine::RandomStream& stream) { return stream.Int(0, 35) == 11 && stream.Int(0, 15) == 11; });
  EXPECT_THAT(RedPacketItem::GetItemId("7_10,8_20,9_5", 3), ElementsAre(8, 9, 7));
  EXPECT_THAT(RedPacketItem::GetItemId("1_0,2_0", 2), ElementsAre(1, 2));
  // A pool with too few entries or a malformed one gives nothing at all, rather than part of a
  // draw.
  for (const char* pool : {"", "7_10", "7_10,8", "7_x,8_1"})
    EXPECT_THAT(RedPacketItem::GetItemId(pool, 2), IsEmpty()) << pool;
}

class RedPackets : public EventsTest {
 protected:
  static RedPacketUI& Panel() { return *RedPacketUI::instance; }
  static void Pay() {
    ASSERT_TRUE(engine::StepUntil([] { return Panel().IsShowing(RedPacketUI::kChoose); }));
    Panel().OnButtonLeft();
  }
  /// Gives the row that it came from.
  static std::pair<int, int> OpenOne() {
    Pay();
    const std::pair row{Panel().myItem.isGuide, Panel().myItem.lv};
    Panel().OnOpen();
    Panel().OnCloseResult();
    return row;
  }
};

TEST_F(RedPackets, EveryShippedPoolCanBeDrawn) {
  std::vector<RedPacketItem> packets;
  std::vector<RedPacketRewardItem> rewards;
  FileUtil::loadConfig("RedPacketConfig", packets);
  FileUtil::loadConfig("RedPacketRewardConfig", rewards);
  ASSERT_THAT(packets, Not(IsEmpty()));
  for (const RedPacketItem& packet : packets) {
    for (const auto& [pool, count] :
         {std::pair{packet.randomLeft, packet.getNumLeft}, {packet.randomRight, packet.getNumRight}}) {
      EXPECT_THAT(RedPacketItem::GetItemId(pool, count), SizeIs(count));
      for (const ItemAmount& entry : ParseItemAmounts(pool))
        EXPECT_THAT(rewards, Contains(Field(&RedPacketRewardItem::id, entry.itemID)));
    }
  }
}

TEST_F(RedPackets, TheGuideLeadsToLevelsThatStopAtTheLast) {
  SetCount(whiteCard, 100);
  RedPacketUI::Show();
  // Two guide rows come first, then levels 0 to 4, and level 4 repeats. A new Show starts at level
  // 0 without the guide.
  for (const auto& row : {std::pair{1, 0}, {1, 1}, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 4}})
    EXPECT_EQ(OpenOne(), row);
  Panel().OnClose();
  RedPacketUI::Show();
  EXPECT_EQ(OpenOne(), std::pair(0, 0));
}

TEST_F(RedPackets, AnUnfinishedGuideIsSkipped) {
  SetCount(whiteCard, 100);
  RedPacketUI::Show();
  Panel().OnClose();
  RedPacketUI::Show();
  EXPECT_EQ(OpenOne(), std::pair(0, 0));
}

TEST_F(RedPackets, TheTwentiethPacketOfADayIsTheLastUntilTheNextDay) {
  engine::SetCalendar(engine::DateTime::From(2020, 3, 10, 12));
  SetCount(whiteCard, 100);
  RedPacketUI::Show();
  for (int packet = 0; packet < 20; ++packet) OpenOne();
  EXPECT_EQ(RedPacketUI::OpenedToday(), 20);
  EXPECT_EQ(Panel().text_UseTimes->text, "今日剩余次数：0/20");
  const int cards = Count(whiteCard);
  Pay();
  EXPECT_THAT(Tips(), Contains("今日开启次数已达上限！"));
  EXPECT_EQ(Count(whiteCard), cards);
  EXPECT_TRUE(Panel().IsShowing(RedPacketUI::kChoose));

  // No new Show comes before this, so the open panel must follow the date itself. A packet counts
  // towards the day once paid for, before it is opened.
  engine::SetCalendar(engine::DateTime::From(2020, 3, 11, 0, 1));
  EXPECT_EQ(RedPacketUI::OpenedToday(), 0);
  Pay();
  EXPECT_TRUE(Panel().IsShowing(RedPacketUI::kOpen));
  EXPECT_EQ(RedPacketUI::OpenedToday(), 1);
}

TEST_F(RedPackets, APaidPacketIsGrantedOnceEvenWhenThePlayerLeaves) {
  SetCount(whiteCard, 0);
  RedPacketUI::Show();
  Pay();
  EXPECT_TRUE(IsShown(UIPanelNames::CHOOSEBUYTIPUI));
  EXPECT_EQ(RedPacketUI::OpenedToday(), 0);

  SetCount(whiteCard, 1);
  SetCount(Coin, 0);
  Pay();
  // Both handlers run on one paid packet, yet the coins arrive once.
  Panel().OnClose();
  Panel().OnOpen();
  EXPECT_EQ(Count(Coin), 500);
  engine::StepSeconds(1.1f);
  // The outer prizes sit 45 degrees to either side of straight up: a radius of 100 would put them
  // 70.7 across and 70.7 up.
  const float side = Panel().itemRadius * std::sqrt(0.5f);
  ASSERT_EQ(Panel().myTrans2D->ChildCount(), 3);
  EXPECT_THAT(Panel().myTrans2D->Child(0)->LocalPosition(),
              engine::IsNear(engine::Vector3{-side, side, 0}, 0.1f));
  EXPECT_THAT(Panel().myTrans2D->Child(2)->LocalPosition(),
              engine::IsNear(engine::Vector3{side, side, 0}, 0.1f));
}

TEST_F(RedPackets, PushedShoesAreGivenAndAPushedRoleIsSold) {
  SetCount(whiteCard, 2);
  SetCount(Diamond, 300);
  RedPacketUI::Show();
  Pay();
  // Overwriting the drawn row before OnOpen makes the pushed item certain. The first OnReceive
  // hands it over and leaves the result up; the second leads back to the choosing screen, which
  // the next Pay waits for.
  Panel().myItem.pushId = 1503;
  Panel().OnOpen();
  Panel().OnReceive();
  EXPECT_EQ(Count(1503), 1);
  EXPECT_TRUE(Panel().IsShowing(RedPacketUI::kResult));
  Panel().OnReceive();

  Pay();
  Panel().myItem.pushId = 108;
  Panel().OnOpen();
  Panel().OnReceive();
  EXPECT_EQ(Count(108), 1);
  EXPECT_EQ(Count(Diamond), 0);
  EXPECT_TRUE(engine::StepUntil([] { return Panel().IsShowing(RedPacketUI::kChoose); }));
}

using Leaderboard = EventsTest;

std::string Reply(int entries, Json own) {
  Json list = Json::Array();
  for (int rank = 1; rank <= entries; ++rank) {
    list.Append(Json::Object({{"uid", rank}, {"nickname", "狐"}, {"score", 1000 - rank}, {"rank", rank}}));
  }
  // This row has a uid of 0 and nothing else, and must not be listed: two entries give two rows.
  list.Append(Json::Object({{"uid", 0}}));
  return Json::Object(
             {{"status", 1}, {"data", Json::Object({{"time", "90061"}, {"myrank", own}, {"rank", list}})}})
      .Write();
}

TEST_F(Leaderboard, ShowsAHundredRowsAndSurvivesBadReplies) {
  ToyRewardUI& panel = Open<ToyRewardUI>(UIPanelNames::TOYREWARDUI);
  panel.RefreshInfo(Reply(150, false));
  ASSERT_EQ(panel.m_RankItemList.size(), 100u);
  EXPECT_EQ(panel.m_RankItemList.back()->Object().LocalPosition().y, -9960);
  EXPECT_EQ(engine::UiRect::Of(*panel.transItemFather).Size().y, 10000);
  // The 90061 seconds are 86400 + 3600 + 60 + 1, and the odd second is not shown.
  EXPECT_EQ(panel.textTimeCount->text, "大奖倒计时:1天01时01分");
  EXPECT_EQ(panel.textCurPlayer->text, "实时排行榜 共有100000+玩家在线");
  EXPECT_EQ(panel.textMyRank->text, "999999+");

  EXPECT_FALSE(panel.OnPressedUp());
  EXPECT_TRUE(panel.OnPressedDown()) << "the remote scrolls the list";
  EXPECT_TRUE(panel.OnPressedUp());

  panel.RefreshInfo(Reply(2, Json::Object({{"nickname", "我"}, {"score", 77}, {"rank", 5}})));
  EXPECT_EQ(panel.m_RankItemList.size(), 2u);
  EXPECT_EQ(panel.textMyRank->text, "5");
  EXPECT_EQ(panel.textMyScore->text, "77");

  // Broken JSON, a status of 0, no data and wrongly typed data all clear the rows, but the
  // countdown keeps its last good text.
  for (const char* junk :
       {"{", R"({"status":0})", R"({"status":1})", R"({"status":1,"data":{"time":"x","rank":[3]}})"}) {
    panel.RefreshInfo(junk);
    EXPECT_THAT(panel.m_RankItemList, IsEmpty()) << junk;
    EXPECT_EQ(panel.textTimeCount->text, "大奖倒计时:1天01时01分");
  }
}

}  // namespace
}  // namespace tamber
