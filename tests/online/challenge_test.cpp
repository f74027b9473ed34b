/*
 * Plays both the user and the server of the online challenges: a test clicks a challenge, hands a
 * JSON answer to the callback waiting for it, and then reads the manager, the open panels and the
 * outgoing calls. Signing up comes first; once joined, choosing the coin grab again asks for
 * ranks, which arrive through another callback. TakeCalls empties what it returns, so a later
 * check sees new calls alone. In the sample groups the user is player 6.
 */
#include "engine/audio/audio_source.h"
#include "engine/core/environment.h"
#include "engine/render/camera.h"
#include "online/online_test.h"
#include "online/panels/challenge_rank_ui.h"
#include "online/panels/challenge_ui.h"
#include "online/panels/vs_ui.h"
#include "online/ranks/challenge_manager.h"
#include "ui/music_manager.h"

namespace tamber {
namespace {

using namespace engine;
using enum ChallengeType;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

class ChallengeTest : public OnlineTest {
 protected:
  static ChallengeManager& Challenge() { return *ChallengeManager::instance; }

  static void Choose(ChallengeType type) {
    // Closes the ranks left by an earlier choice. The instance is touched just when its panel is
    // shown, as it may be null otherwise.
    if (IsShown(UIPanelNames::CHALLENGERANKUI)) ChallengeRankUI::instance->OnClose();
    ChallengeUI::Show();
    ChallengeUI::instance->OnClickChallengeItem(int(type));
  }

  /// The members of a coin-grab answer.
  static std::string Group(int ownScore, int ownRank, const std::vector<std::string>& entries) {
    // Leaves out the outer braces, because a sign-up answer holds these members beside "baomin"
    // while a rank answer holds them inside "data". The time is the seconds left: 3 lets a test
    // reach the end quickly.
    return fmt::format(R"("time":3,"type":2,"gid":"77","myrank":{{"score":{},"rank":{}}},"rank":[{}])",
                       ownScore, ownRank, Join(entries, ","));
  }
  static std::string ThreePlayers(int ownScore) {
    return Group(ownScore, 2, {Entry(5, 900, "1"), Entry(6, ownScore, "2"), Entry(7, 0, "3")});
  }
  static void SignUp(const std::string& group) {
    Choose(全民抢金币);
    Answer("onGetPKBaomingData", R"({"status":1,"baomin":{"groupId":77},)" + group + "}");
  }
  static void AskForRanks(const std::string& group) {
    Choose(全民抢金币);
    Answer("onGetChallengeRankData", R"({"status":"1","data":{)" + group + "}}");
  }

  const std::string kUpload = R"(addPkScoreT({"type":"2","machId":"-1","groupId":"77","score":"500"},))";
};

TEST_F(ChallengeTest, TheRecordOutlivesRankListsAndRestartsAndOnlyBestsAreUploaded) {
  SignUp(ThreePlayers(0));
  ASSERT_TRUE(IsShown(UIPanelNames::CHALLENGERANKUI));
  EXPECT_FALSE(IsShown(UIPanelNames::LOADWAITUI));
  ChallengeRankUI::instance->OnClickStartChallenge();
  // The first 500 beats 0 and is sent; the equal 500 and the lower 400 are no improvement, which
  // leaves one upload.
  for (const int score : {500, 500, 400}) Challenge().SubmitChallengeScore(score);
  EXPECT_THAT(TakeCalls("addPkScoreT"), ElementsAre(kUpload));
  Answer("onGetPKBaomingData", R"({"status":1,"baomin":{"groupId":78},)" + ThreePlayers(0) + "}");
  EXPECT_EQ(ChallengeManager::RobCoinHighScore(), 500) << "a repeated sign-up answer starts nothing afresh";

  GameHelper::HidePanelCustom(UIPanelNames::ROLEUI, false);
  // Clears the group ids held in memory, as a restart would; the record of 500 has to survive
  // this.
  Challenge().severGroupId = ChallengeManager::groupId = 0;
  AskForRanks(ThreePlayers(500));
  EXPECT_EQ(ChallengeManager::RobCoinHighScore(), 500);
  EXPECT_EQ(ChallengeManager::RobCoinGroupId(), 77);
  EXPECT_THAT(TakeCalls("addPkScoreT"), IsEmpty());

  // The server now reports 100 against a record of 500, so the rank answer itself sets off the
  // upload again, without a new run.
  AskForRanks(ThreePlayers(100));
  EXPECT_THAT(TakeCalls("addPkScoreT"), ElementsAre(kUpload)) << "the server missed the best score";
}

TEST_F(ChallengeTest, ASignUpThatFailsIsAskedForAgain) {
  // Each of these answers must leave the player unjoined, so that the next choice sends a sign-up
  // again and not a rank request. The one with time 40 has to stay last, because overTime is read
  // after the loop.
  for (const char* answer : {"", R"({"status":0})", "{\"sta", R"({"status":1,"time":"soon"})",
                             R"({"status":1,"time":40,"type":2})"}) {
    Choose(全民抢金币);
    EXPECT_THAT(TakeCalls("pkBaominT"), ElementsAre("pkBaominT(2,onGetPKBaomingData)")) << answer;
    Answer("onGetPKBaomingData", answer);
    EXPECT_FALSE(ChallengeManager::HasJoined(全民抢金币));
    EXPECT_FALSE(IsShown(UIPanelNames::CHALLENGERANKUI));
  }
  EXPECT_EQ(Challenge().overTime, 40) << "what came before the missing field is kept";
  SignUp(ThreePlayers(0));
  Answer("onGetPKBaomingData", R"({"status":0})");
  EXPECT_TRUE(ChallengeManager::HasJoined(全民抢金币)) << "a stray refusal undoes nothing";
}

TEST_F(ChallengeTest, AMalformedEntryCutsTheList) {
  // Player 8 has a null rank, so reading stops there and the well-formed entry of player 9 is lost
  // too. Of the three that remain, 6 is the user; the others come back with the lowest score
  // first, 7 with 0 before 5 with 900.
  SignUp(Group(
      0, 2, {Entry(5, 900, "1"), Entry(6, 0, "2"), Entry(7, 0, "3"), Entry(8, 0, "null"), Entry(9, 0, "5")}));
  EXPECT_EQ(ChallengeRankUI::instance->m_ChallengeRankList.size(), 3u);
  EXPECT_THAT(Challenge().GetSortedOtherChallengeUsersInfo(),
              ElementsAre(Field(&ChallengeUserInfo::userId, "7"), Field(&ChallengeUserInfo::userId, "5")));
}

TEST_F(ChallengeTest, TheFirstThreePlacesWearMedalsAndTheRestTheirNumber) {
  SignUp(Group(0, 2,
               {Entry(5, 900, "1"), Entry(6, 0, "2"), Entry(7, 0, "3"), Entry(8, 0, "4"), Entry(9, 0, "5")}));
  const auto& rows = ChallengeRankUI::instance->m_ChallengeRankList;
  ASSERT_EQ(rows.size(), 5u);
  for (int place = 1; place <= 5; ++place) {
    SCOPED_TRACE(place);
    const ChallengeRankUIItem& row = *rows[place - 1];
    const bool medal = place <= 3;
    EXPECT_EQ(row.imgRank->Object().IsActiveSelf(), medal);
    EXPECT_EQ(row.textRank->Object().IsActiveSelf(), !medal);
    if (medal) {
      EXPECT_TRUE(row.imgRank->sprite);
      // Places count from 1 and the array from 0, so place 3 takes m_Rank3 from index 2.
      EXPECT_EQ(row.imgRank->sprite, (std::array{row.m_Rank1, row.m_Rank2, row.m_Rank3}[place - 1]));
    } else {
      EXPECT_EQ(row.textRank->text, std::to_string(place));
    }
  }
}

// Only the last character of the stored name is read; one that names no portrait selects the first.
TEST_F(ChallengeTest, ThePortraitChoiceStartsOnTheStoredPortrait) {
  // portrait3 ends in 3 and gives index 2. portrait10 ends in 0, which names no portrait, so index
  // 0 is selected and confirming stores portrait1 in its place.
  const struct {
    const char* stored;
    int selected;
  } cases[] = {{"portrait3", 2}, {"portrait10", 0}, {"", 0}};
  for (const auto& [stored, selected] : cases) {
    SCOPED_TRACE(stored);
    ChallengeManager::SetPlayerIcon(stored);
    ChangeIconUI::Show();
    const ChangeIconUI& panel = *ChangeIconUI::instance;
    EXPECT_EQ(panel.cur_SelectIndex, selected);
    EXPECT_EQ(panel.transSelectMark->Parent(), panel.m_IconItems[selected]);
    ChangeIconUI::instance->OnClickConfirmBtn();
    EXPECT_EQ(ChallengeManager::m_PlayerIcon(), "portrait" + std::to_string(selected + 1));
    StepFrames(1);
  }
}

TEST_F(ChallengeTest, TheLastRobotOvertakesALeader) {
  SignUp(Group(1000, 2, {Entry(5, 2000, "1"), Entry(6, 1000, "2"), Entry(-8, 0, "3")}));
  EXPECT_THAT(TakeCalls("addScoreByMcT"), IsEmpty());
  AskForRanks(Group(1000, 1, {Entry(6, 1000, "1"), Entry(-7, 10, "2"), Entry(-8, 0, "3")}));
  // Negative ids are the robots. With the user now leading on 1000, the last robot, -8, is given a
  // score from 1100 to 1599, while -7 is left as it is. Before, player 5 led and no robot moved.
  EXPECT_THAT(TakeCalls("addScoreByMcT"),
              ElementsAre(testing::MatchesRegex(
                  R"(addScoreByMcT\(\{"gid":"77","uid":"-8","score":"1[1-5].."\},\))")));
}

TEST_F(ChallengeTest, AGroupThePlayerHasNoPlaceInYetIsShownInFull) {
  Choose(全民抢金币);
  // Here myrank is false and not an object. The answer must still be read to its end and both rows
  // shown, though neither is the user's.
  Answer("onGetPKBaomingData",
         R"({"status":1,"baomin":{"groupId":77},"time":3,"type":2,"gid":"77","myrank":false,"rank":[)" +
             Entry(5, 900, "1") + "," + Entry(8, 700, "2") + "]}");
  ASSERT_EQ(ChallengeRankUI::instance->m_ChallengeRankList.size(), 2u);
  const ChallengeRankUIItem& second = *ChallengeRankUI::instance->m_ChallengeRankList[1];
  EXPECT_EQ(second.textName->text + "/" + second.textScore->text, "n8/700");
  EXPECT_EQ(second.imgIcon->sprite->name, Challenge().PortraitOf("8"));
}

TEST_F(ChallengeTest, AnAnswerWithoutAnOwnEntryMarksThePlayerByTheLastOne) {
  SignUp(ThreePlayers(500));
  // The earlier answer put the user at place 2 with 500. This one has no entry for player 6, so
  // that place and score are kept, and the row at place 2, which holds player 8, bears the user's
  // mark.
  AskForRanks(R"("time":3,"type":2,"gid":"77","myrank":false,"rank":[)" + Entry(5, 900, "1") + "," +
              Entry(8, 700, "2") + "," + Entry(9, 0, "3") + "]");
  ASSERT_TRUE(Challenge().mChallengeUserInfo);
  EXPECT_EQ(Challenge().mChallengeUserInfo->score, "500");
  EXPECT_THAT(Challenge().rankChallengeUsersInfo,
              ElementsAre(Field(&ChallengeUserInfo::mySelf, false), Field(&ChallengeUserInfo::mySelf, true),
                          Field(&ChallengeUserInfo::mySelf, false)));
  // Leaving the ranked challenges keeps a versus that is under way.
  Challenge().m_ChallengeType = 对战赢金币;
  Challenge().ResetJoin();
  EXPECT_EQ(Challenge().m_ChallengeType, 对战赢金币);
  EXPECT_FALSE(ChallengeManager::HasJoined(全民抢金币));
}

TEST_F(ChallengeTest, ALateAnswerOpensNothing) {
  Choose(全民抢金币);
  ChallengeUI::instance->OnClose();
  // The panel that asked is closed, so no ranks open, yet the answer is still taken in and group
  // 77 recorded.
  Answer("onGetPKBaomingData", R"({"status":1,"baomin":{"groupId":77},)" + ThreePlayers(0) + "}");
  EXPECT_FALSE(IsShown(UIPanelNames::CHALLENGERANKUI));
  EXPECT_EQ(ChallengeManager::RobCoinGroupId(), 77);
}

TEST_F(ChallengeTest, TheWindowsEndLeavesTheChallengeAndForgetsItsPortraits) {
  SignUp(ThreePlayers(0));
  const int portrait = Prefs().Int("25");
  EXPECT_EQ(Challenge().PortraitOf("5"), fmt::format("portrait{}", portrait));
  // The window has 3 seconds left. After 3.5 the clock reads zero with the challenge still joined;
  // leaving follows within the next second.
  StepSeconds(3.5f);
  EXPECT_EQ(ChallengeRankUI::instance->textTimeCountDown->text, "00:00:00");
  EXPECT_TRUE(ChallengeManager::HasJoined(全民抢金币));
  StepSeconds(1);
  EXPECT_FALSE(ChallengeManager::HasJoined(全民抢金币));
  EXPECT_EQ(Challenge().m_ChallengeType, 无);
  EXPECT_EQ(Prefs().Int("25"), 0);
  // 90061 seconds are 25 hours (90000), one minute and one second. Hours run past 24 and do not
  // turn into days.
  Challenge().overTime = 90061;
  EXPECT_EQ(Challenge().GetOverTime(), "25:01:01");
}

TEST_F(ChallengeTest, EntryNeedsANetworkVipStatusOrTheFeePaidOnce) {
  // The fee is 10 diamonds. Offline nothing is taken from the 15; online the first choice leaves 5
  // and the second, for the same challenge, costs nothing.
  SetCount(ItemID::Diamond, 15);
  service->network = false;
  Choose(对战赢钻石);
  EXPECT_EQ(Count(ItemID::Diamond), 15);
  service->network = true;
  Choose(对战赢钻石);
  Choose(对战赢钻石);
  EXPECT_EQ(Count(ItemID::Diamond), 5);
  EXPECT_TRUE(IsShown(UIPanelNames::ROLEUI));

  // 599 coins fall short of the fee, so the choice is refused without taking any. The VIP match
  // then opens the purchase panel, and the diamond match chosen earlier stays the current one.
  SetCount(ItemID::Coin, 599);
  Choose(对战赢金币);
  Choose(黄金VIP场);
  EXPECT_EQ(Count(ItemID::Coin), 599);
  EXPECT_EQ(Challenge().m_ChallengeType, 对战赢钻石);
  EXPECT_TRUE(IsShown(UIPanelNames::VIPPURCHASEUI));
  EXPECT_THAT(TakeCalls("pkBaominT"), IsEmpty());
}

TEST_F(ChallengeTest, TheReelStopsOnTheOpponentWhoseScoreThenClimbsToItsMark) {
  Hub().m_MainCamera = SceneObject::Create("Lens")->Add<Camera>();
  Challenge().m_ChallengeType = 对战赢钻石;
  Challenge().vsUIState = VSState::Match;
  VSUI::Show();
  Answer("onGetSinglePKBaomingData", R"({"status":1,"baomin":{"uuid":-7,"nickname":"rival","score":"600"}})");
  // This answer has no score and must not displace the rival already accepted.
  Answer("onGetSinglePKBaomingData", R"({"status":1,"baomin":{"uuid":3,"nickname":"broken"}})");
  Back();
  ASSERT_TRUE(StepUntil([] { return VSUI::instance->objImageVS->IsActiveSelf(); }, 5.5f));
  EXPECT_EQ(VSUI::instance->textOtherPlayerName->text, "rival");
  EXPECT_EQ(VSUI::instance->m_EnemyIcons[0]->sprite->name, "portrait2");
  EXPECT_NEAR(VSUI::instance->m_EnemyIcons[0]->Object().LocalPosition().y, 0, 1);
  // Four or five steps of 15 to 99 points have been added by now, so the score lies between 60 and
  // 495, still short of the 600 it ends on.
  EXPECT_THAT(Challenge().virtualEnemyScore, testing::AllOf(testing::Ge(4 * 15), testing::Le(5 * 99)));
  StepSeconds(45);
  EXPECT_FALSE(VSUI::instance);
  EXPECT_TRUE(IsShown(UIPanelNames::GAMEUI));
  EXPECT_EQ(Challenge().virtualEnemyScore, 600);
}

TEST_F(ChallengeTest, OnlyAWinIsPaid) {
  Challenge().m_ChallengeType = 对战赢钻石;
  Challenge().m_ChallengeReward[2] = "1_20";
  for (const auto& [state, prize] :
       {std::pair{VSState::Lose, 0}, {VSState::Wait, 0}, {VSState::NO, 0}, {VSState::Win, 20}}) {
    // Read anew in each round, so the difference below is what this one state paid.
    const int before = Count(ItemID::Diamond);
    Challenge().vsUIState = state;
    VSUI::Show();
    Back();
    StepFrames(1);
    EXPECT_EQ(Count(ItemID::Diamond) - before, prize);
    EXPECT_FALSE(VSUI::instance);
  }
}

TEST_F(ChallengeTest, ANicknameIsStoredEscapedOnceTheServerAcceptsIt) {
  // The refusal is tried first, since an accepted name stays in the preferences. In the stored
  // form, e7 8b 90 are the UTF-8 bytes of 狐, the space becomes a plus and the ampersand %26.
  for (const bool accepted : {false, true}) {
    Challenge().SetPlayerNickName("狐 a&");
    EXPECT_TRUE(IsShown(UIPanelNames::LOADWAITUI));
    Answer("IsNameOK", fmt::format(R"({{"status":{}}})", int(accepted)));
    EXPECT_FALSE(IsShown(UIPanelNames::LOADWAITUI));
    EXPECT_EQ(Prefs().Text("NickName"), accepted ? "%e7%8b%90+a%26" : "");
  }
}

TEST_F(ChallengeTest, TheEditorPlaysAgainstSampleData) {
  // Set before the first choice, which is then filled from sample data without any Answer call.
  // The second choice, made once joined, brings another sample: 5000 after 1000.
  Env().platform = Platform::Editor;
  Choose(全民抢金币);
  EXPECT_EQ(ChallengeRankUI::instance->m_ChallengeRankList.size(), 4u);
  EXPECT_EQ(Challenge().mChallengeUserInfo->score, "1000");
  EXPECT_EQ(ChallengeManager::RobCoinGroupId(), 270);
  Choose(全民抢金币);
  EXPECT_EQ(Challenge().mChallengeUserInfo->score, "5000");
  Challenge().SubmitChallengeScore(9);
  EXPECT_THAT(TakeCalls("addPkScoreT"), IsEmpty());
}

TEST_F(ChallengeTest, ChallengeButtonsClick) {
  SignUp(ThreePlayers(0));
  AudioSource& effects =
      *Spawn("{MusicManager: {m_AudioSource: Music}, children: [{name: Music, AudioSource: {}}]}")
           ->Find<MusicManager>()
           ->m_UIAudioSource;
  const std::pair<const char*, std::function<void()>> buttons[] = {
      {"an entry of no kind", [] { ChallengeUI::instance->OnClickChallengeItem(99); }},
      {"server ranks", [] { ChallengeUI::instance->OnClickRankBtn(); }},
  };
  for (const auto& [name, press] : buttons) {
    SCOPED_TRACE(name);
    // Silences the click of the button before, which could otherwise pass for this one.
    effects.Stop();
    StepFrames(1);
    press();
    EXPECT_TRUE(effects.IsPlaying());
  }
}

// Templates name panel fields as text, so renaming one in C++ would break them without a compile
// error. The lookup needs the type descriptions alone, hence a plain TEST with no fixture.
TEST(ChallengePanels, TemplatesMayNameEveryFieldOfThePanels) {
  const std::pair<const Type&, std::vector<std::string_view>> panels[] = {
      {TypeOf<ChallengeRankUI>(),
       {"m_ChallengeReward", "textTimeCountDown", "m_ChallengeRankList", "objChallengeRankItemTemplate",
        "transItemFather", "m_StartPos", "m_HeightAdd", "waitTime", "interval"}},
      {TypeOf<ChangeIconUI>(), {"m_IconItems", "transSelectMark", "cur_SelectIndex"}},
      {TypeOf<RankChangeUI>(),
       {"textPlayerName", "imgPlayerIcon", "textPlayerScore", "textPlayerRank", "transPlayerRank",
        "textOtherName", "imgOtherIcon", "textOtherScore", "textOtherRank", "transOtherRank",
        "m_PlayerLocalPos", "m_OtherLocalPos"}}};
  for (const auto& [type, names] : panels) {
    for (const std::string_view name : names) EXPECT_TRUE(type.FindField(name)) << type.name << "." << name;
  }
}

}  // namespace
}  // namespace tamber
