/*
 * Drives the competition panel, the score upload and the result screen inside the started game,
 * with server replies posted as messages and outgoing SDK calls read back from the recording
 * phone. The panel tests go through Open, which sets the entry condition, shows the panel and
 * answers its data request; they then read the panel's fields or press onGoClick. The condition
 * and the join flag are static and outlive a panel, so Open sets both before Show.
 */
#include "engine/core/environment.h"
#include "engine/io/files.h"
#include "engine/io/web.h"
#include "engine/render/texture.h"
#include "foundation/dynamic_data.h"
#include "foundation/game_data_manager.h"
#include "online/online_test.h"
#include "online/panels/competition_ui.h"
#include "online/ranks/competition_manager.h"
#include "platform/server_data.h"
#include "progression/rewards/addition_manager.h"
#include "ui/dialog_ui.h"

namespace tamber {
namespace {

using namespace engine;
using testing::ElementsAre;

class CompetitionTest : public OnlineTest {
 protected:
  // The members are spliced in behind the title inside the data object, so they must be valid JSON
  // members with no comma before or after them.
  static CompetitionUI& Open(const std::string& members = R"("time":100)",
                             const std::string& condition = "") {
    ServerData::Dynamicparams["competitionCon"] = condition;
    CompetitionUI::Is_JoinCompetition = false;
    CompetitionUI::Show();
    Answer("onGotCompetitionData", R"({"status":1,"data":{"id":9,"title":"Cup",)" + members + "}}");
    return *CompetitionUI::instance;
  }

  // Rank n gets uid n and score 1000 - n, so Ranks(2) lists scores 999 and 998. The extra text
  // goes in unchanged behind the last entry and has to bring its own leading comma.
  static std::string Ranks(int count, const std::string& more = "") {
    std::vector<std::string> entries;
    for (int rank = 1; rank <= count; ++rank)
      entries.push_back(Entry(rank, 1000 - rank, std::to_string(rank)));
    return R"("rank":[)" + Join(entries, ",") + more + "]";
  }
  static std::string NameOf(int itemId) { return ItemManager::instance->GetItem(itemId)->name; }
};

TEST_F(CompetitionTest, ThePanelShowsTheEventAndKeepsItThroughBadAnswers) {
  // 90061 seconds are 1 day, 1 hour, 1 minute and 1 second; the frames stepped by Answer use up
  // part of the last second, hence 00 below. The list is cut to 100 of the 250 entries.
  CompetitionUI& panel = Open(R"("time":"90061","myrank":{"score":0,"rank":251},)" + Ranks(250));
  // Empty text, an array, a refused status, data without a time and a time that is no number must
  // each leave the panel as it was. The refused reply carries time 1, which would show if its
  // status were ignored.
  for (const char* answer : {"", "[]", R"({"status":0,"data":{"time":1}})", R"({"status":1,"data":{}})",
                             R"({"status":1,"data":{"time":"x"}})"}) {
    Answer("onGotCompetitionData", answer);
  }
  EXPECT_EQ(panel.textOverTime->text, "1天01时01分00秒");
  EXPECT_EQ(panel.textRank->text, "999999+");
  EXPECT_EQ(panel.m_ItemList.size(), 100u);

  // The third entry has only a uid, so reading stops there and the valid fourth entry is dropped
  // too. A myrank of false takes the place of the usual object.
  Open(R"("time":2,"myrank":false,)" + Ranks(2, R"(,{"uid":3},)" + Entry(4, 1, "4")));
  EXPECT_EQ(panel.m_ItemList.size(), 2u) << "a malformed entry cuts the list";
  // About half of the 2 seconds is left, less than one whole second, and the event already counts
  // as over: the button no longer joins.
  StepSeconds(1.5f);
  EXPECT_EQ(panel.textOverTime->text, "活动已结束");
  panel.onGoClick();
  EXPECT_FALSE(CompetitionUI::Is_JoinCompetition);
}

TEST_F(CompetitionTest, TheConditionIsShownCheckedAndPaid) {
  // An empty offer means that no dialog may open. The default of 20 diamonds is what each case
  // starts with, so it stands for nothing paid.
  struct Case {
    std::string condition, shown, offer;
    bool enters;
    int diamondsLeft = 20;
  };
  const std::string pet = NameOf(35), role = NameOf(102);
  // The first number picks the kind: 3 costs diamonds, 4 needs a role, 8 needs a pet. A small
  // second number counts from the first item of its kind and a full id is taken as it is, so 8_4
  // and 8_35 both name item 35 (31 + 4). Without a third number a refusal makes no offer, as 3_21
  // shows. An unknown kind or a negative price shows nothing and refuses entry.
  const Case cases[] = {
      {"", "", "", true},
      {"3_20_15", "消耗钻石： 20", "", true, 0},
      {"3_21_15", "消耗钻石： 21", "参与争霸赛需要消耗钻石 21，当前参与条件不足， 是否购买钻石.", false},
      {"3_21", "消耗钻石： 21", "", false},
      {"4_0", "需要拥有 " + NameOf(100), "", true},
      {"4_102_15", "需要拥有 " + role,
       "参与争霸赛需要拥有 " + role + "，当前参与条件不足， 是否购买" + role + ".", false},
      {"8_4_15", "需要拥有 " + pet, "参与争霸赛需要拥有 " + pet + "，当前参与条件不足，是否购买" + pet + ".",
       false},
      {"8_35_15", "需要拥有 " + pet, "参与争霸赛需要拥有 " + pet + "，当前参与条件不足，是否购买" + pet + ".",
       false},
      {"8_0_15", "需要拥有 " + NameOf(31), "", true},
      {"9_1_15", "", "", false},
      {"3_-5_15", "", "", false},
  };
  SetCount(31, 1);
  SetCount(35, 0);
  for (const Case& expected : cases) {
    SCOPED_TRACE(expected.condition);
    // Set anew for each case, because 3_20_15 spends all 20.
    SetCount(ItemID::Diamond, 20);
    CompetitionUI& panel = Open(R"("time":100)", expected.condition);
    EXPECT_EQ(panel.textConditionDesc->text, expected.shown);
    panel.onGoClick();
    EXPECT_EQ(CompetitionUI::Is_JoinCompetition, expected.enters);
    EXPECT_EQ(Count(ItemID::Diamond), expected.diamondsLeft);
    const bool offered = DialogUI::instance && DialogUI::instance->IsLive();
    EXPECT_EQ(offered ? DialogUI::Shown().msg : "", expected.offer);
    // Left open, this dialog would be taken for an offer of the next case.
    if (offered) DialogUI::instance->OnClose();
  }
}

TEST_F(CompetitionTest, TheAwardPictureComesFromAServerAndNeverFromAFile) {
  // The picture also lies on the disk, so a panel that opened local paths would find a valid image
  // and show it.
  const std::string picture = Texture(4, 4).EncodePng(), path = Env().dataFolder + "/private.png";
  ASSERT_TRUE(WriteFile(path, picture));
  SetLocalServer([&](const LocalRequest& request) {
    // The body is the picture even with a 404, so the status alone has to decide.
    return LocalAnswer{.status = request.path == "/cup.png" ? 200 : 404, .body = picture};
  });
  for (const std::string& address : {"file://" + path, path, std::string("/cup.png")}) {
    const CompetitionUI& panel = Open(R"("time":100,"images":")" + address + "\"");
    StepSeconds(1);
    EXPECT_EQ(panel.imgTexture->Object().IsActiveSelf(), address == "/cup.png") << address;
  }
  EXPECT_EQ(Prefs().Int("CPATVI"), 2);
}

TEST_F(CompetitionTest, AnUploadAddsItsBonusesToTheBaseScore) {
  // The total is 1000 * (1 + 0.1 + 0.2 + 0.3) = 1600. The time 33.9 is cut to 33, while the
  // distance keeps its fraction.
  GameDataManager::setVal(G_DataType::Score_Game, 1000);
  DynamicData::RunDistance = 250.5f;
  DynamicData::RunTime = 33.9f;
  CompetitionManager::Instance()->addCompetitionData({}, 0.1f, 0.2f, 0.3f);
  EXPECT_THAT(
      TakeCalls(),
      ElementsAre(R"(addScoreT({"baseScore":1000,"expAdd":0.1,"petAdd":0.2,"vipAdd":0.3,"distance":250.5,)"
                  R"("totalScore":1600,"totalTime":33},Zhengbasai,onGotRankDataAfterUpload))"));
}

TEST_F(CompetitionTest, TheResultPaysTheCoinsLogsTheRunAndShowsTheNewRanks) {
  CompetitionUI::Is_JoinCompetition = true;
  run->coins = 300;
  // A band includes its upper limit: 10,000 still gives -200 and 10,000.5 gives -201.
  for (const auto& [distance, band] : {std::pair{10'000.f, -200}, {10'000.5f, -201}, {100'001.f, -203}}) {
    run->distance = distance;
    // Worked out before Show, since Show pays the coins; each round pays again on top of the last.
    const int coins = Count(ItemID::Coin) + AdditionManager::instance->CoinTotalCalculation();
    CompetitionResultUI::Show();
    EXPECT_EQ(Count(ItemID::Coin), coins);
    EXPECT_THAT(TakeCalls("setDeathRoadName"), ElementsAre(fmt::format("setDeathRoadName({})", band)));
  }
  Answer("onGotRankDataAfterUpload",
         R"({"status":1,"data":{"myrank":{"score":998,"rank":2},)" + Ranks(3) + "}}");
  EXPECT_EQ(CompetitionResultUI::instance->textPlayerRank->text, "2");
  EXPECT_EQ(CompetitionResultUI::instance->m_ItemList.size(), 3u);
  EXPECT_FALSE(CompetitionResultUI::instance->textTips->Object().IsActiveSelf());
}

}  // namespace
}  // namespace tamber
