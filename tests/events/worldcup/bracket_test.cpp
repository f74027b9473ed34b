/*
 * Follows a World Cup from the draw of eight teams to the prize or to a loss with its timed revive
 * offer. The state lives in DataController's stored values, which the bracket panel and the result
 * panel both work on; the tests set them directly or through PlayerUtils before Boot, and read
 * them back afterwards. EndMatch stands at the centre: it marks a match as under way, shows both
 * panels and reports the outcome. The later tests check which panel the TV remote reaches, and
 * that a payment answered late never starts a match over another run.
 */
#include <set>

#include "engine/io/text.h"
#include "events/worldcup/world_cup_test.h"
#include "gameflow/flow_steps.h"
#include "shop/panels/buy_prompts.h"
#include "standins/settings.h"
#include "ui/dialog_ui.h"
#include "ui/iptv_manager.h"

namespace tamber {
namespace {

using engine::Split;
using testing::AnyOf;
using testing::ElementsAre;
using Stored = DataController;

// Neighbours in the list play each other: the player's team meets a, b meets c, d meets e and f
// meets g.
constexpr const char* kEight = "布罗队_a_b_c_d_e_f_g";

class Bracket : public WorldCupTest {
 protected:
  static WorldCupUI& Panel() { return *WorldCupUI::instance; }
  static WorldCupResultUI& Result() { return *WorldCupResultUI::instance; }

  static std::vector<std::string> Shown(const std::vector<WorldCupUI::Text>& round) {
    std::vector<std::string> names;
    for (const WorldCupUI::Text& name : round) names.push_back(name->text);
    return names;
  }

  // Both panels must be shown first, because Panel and Result dereference their static instances.
  static void EndMatch(bool won) {
    Stored::IsOnWorldCupGame.Set(1);
    WorldCupUI::Show();
    WorldCupResultUI::Show();
    won ? Result().WinResultUI() : Result().LoseResultUI();
  }

  static void ExpectNewCup() {
    const std::vector<std::string> teams = Split(Stored::PlayerList(), '_');
    // The set drops duplicates, so eight in the set and eight in the list together mean eight
    // different names.
    EXPECT_EQ(std::set(teams.begin(), teams.end()).size(), 8u);
    EXPECT_EQ(teams.size(), 8u);
    EXPECT_EQ(teams[0], "布罗队");
    EXPECT_NE(Stored::PlayerList(), kEight);
    EXPECT_EQ(Stored::WorldCupPromotionLevel(), 0);
    EXPECT_EQ(Stored::IsFailureTeam(), 0);
    // Joining the two lists tests both at once: the sum is empty only if each of them is.
    EXPECT_EQ(Stored::SemiPlayerList() + Stored::FinalPlayerList(), "");
  }
};

TEST_F(Bracket, ThreeWinsPayThePrizeOnShowAndLeadToANewDraw) {
  Stored::PlayerList.Set(kEight);
  Boot();
  const int coins = ItemManager::CountOf(ItemID::Coin), diamonds = ItemManager::CountOf(ItemID::Diamond);

  EndMatch(true);
  // The prize texts are copied now, because the third win closes the panel that shows them.
  const std::string coinPrize = Panel().text_CoinNum->text, diamondPrize = Panel().text_DiamondNum->text;
  const std::vector<std::string> semi = Split(Stored::SemiPlayerList(), '_');
  // The player's team goes through as the winner, and each other pair sends on one of its two
  // names, in order. The second win repeats this with semi[2] against semi[3].
  ASSERT_THAT(semi, ElementsAre("布罗队", AnyOf("b", "c"), AnyOf("d", "e"), AnyOf("f", "g")));
  EXPECT_FALSE(Result().objDiamond->IsActiveSelf());
  EndMatch(true);
  EXPECT_THAT(Split(Stored::FinalPlayerList(), '_'), ElementsAre("布罗队", AnyOf(semi[2], semi[3])));
  EXPECT_EQ(Panel().StartGameText->text, "总决赛");
  EndMatch(true);

  EXPECT_FALSE(IsShown(UIPanelNames::WORLDCUPUI));
  EXPECT_EQ(std::to_string(ItemManager::CountOf(ItemID::Coin) - coins), coinPrize);
  EXPECT_EQ(std::to_string(ItemManager::CountOf(ItemID::Diamond) - diamonds), diamondPrize);
  ExpectNewCup();
}

TEST_F(Bracket, AStoredCupAndItsReviveOfferGoOnAfterARestart) {
  // The values are saved under their raw keys before Boot, so that they are loaded as after a
  // restart. Level 2 is the final, which needs the lists of eight, four and two.
  PlayerUtils::Save("Player_List_Name", kEight);
  PlayerUtils::Save("Semi_Player_List_Name", "布罗队_c_d_g");
  PlayerUtils::Save("Final_Player_List_Name", "布罗队_g");
  for (const auto& [key, value] :
       {std::pair{"WORLD_PROMOTION_LEVEL", 2}, {"IS_ON_WORLD_CUP_GAME", 1}, {"IS_FAILURE_TEAM", 1}})
    PlayerUtils::Save(key, value);
  PlayerUtils::Save("Time_Count_Down", 9.f);
  Boot();

  WorldCupUI::Show();
  EXPECT_EQ(Shown(Panel().QuartPlayerName), Split(kEight, '_'));
  EXPECT_THAT(Shown(Panel().SemiPlayerName), ElementsAre("布罗队", "c", "d", "g"));
  EXPECT_THAT(Shown(Panel().FinPlayerName), ElementsAre("布罗队", "g"));
  StepSeconds(2.5f);
  // 9 less 2.5 seconds is 6.5, shown and stored as a whole 6. The seconds are not padded to two
  // digits.
  EXPECT_EQ(Panel().countDownText->text, "00:6");
  EXPECT_EQ(Stored::TimeCountDown(), 6);
}

TEST_F(Bracket, AStoredCupThatCannotBePlayedIsDrawnAnew) {
  // Neither value can be read as what it should be: the list is not valid UTF-8, and the level is
  // a word.
  PlayerUtils::Save("Player_List_Name", "\xff junk");
  PlayerUtils::Save("WORLD_PROMOTION_LEVEL", "two");
  Boot();
  ExpectNewCup();

  // Each stage needs its own lists: 0 needs eight names, 1 also four, and 2 also two. The first
  // three cases each break one of these, and the last two have a stage outside 0 to 2. In C++
  // final is a keyword only in certain places, so it can name a member here.
  const struct {
    int stage;
    const char *quarter, *semi, *final;
  } cases[] = {{0, "a_b_c", "", ""},
               {1, kEight, "a_b", ""},
               {2, kEight, "a_b_c_d", ""},
               {3, kEight, "a_b_c_d", "a_b"},
               {-1, kEight, "", ""}};
  for (const auto& [stage, quarter, semi, final] : cases) {
    SCOPED_TRACE(stage);
    Stored::WorldCupPromotionLevel.Set(stage);
    Stored::PlayerList.Set(quarter);
    Stored::SemiPlayerList.Set(semi);
    Stored::FinalPlayerList.Set(final);
    WorldCupManager::instance->Initialize();
    ExpectNewCup();
  }
}

TEST_F(Bracket, EachLossRunsItsCountdownAndOffersTheRevive) {
  Boot();
  // The second round shows that the first loss left nothing behind: the count starts from 30
  // again.
  for (int loss = 0; loss < 2; ++loss) {
    SCOPED_TRACE(loss);
    EndMatch(false);
    EXPECT_TRUE(Result().objResurrect->IsActiveInTree());
    StepSeconds(10.5f);
    // 30 less 10.5 is 19.5, shown as 19, while the stored value is still 30.
    EXPECT_EQ(Result().countDownText->text, "00:19");
    EXPECT_EQ(Stored::TimeCountDown(), 30);

    Result().CloseResBtn();
    EXPECT_TRUE(Panel().objResurrection->IsActiveInTree());
    // The count goes on in the bracket instead of starting over: after 10.5 + 17.5 seconds the
    // offer still stands, and one second later it has lapsed.
    StepSeconds(17.5f);
    EXPECT_EQ(Stored::IsFailureTeam(), 1);
    StepSeconds(1);
    EXPECT_TRUE(Panel().objNormal->IsActiveInTree());
    ExpectNewCup();
  }
}

TEST_F(Bracket, ASpentOfferShowsTheNewDrawOnTheKeptPanel) {
  Stored::PlayerList.Set(kEight);
  Boot();
  // The win fills in semi-final names, which the kept panel must later replace with question
  // marks.
  EndMatch(true);
  EndMatch(false);
  Result().OnClickBackMenu();
  // Two seconds are too few to go on with: the next Show draws a new cup without any time passing.
  Stored::TimeCountDown.Set(2);

  WorldCupUI::Show();
  ExpectNewCup();
  EXPECT_EQ(Shown(Panel().QuartPlayerName), Split(Stored::PlayerList(), '_'));
  EXPECT_THAT(Shown(Panel().SemiPlayerName), testing::Each("？？？"));
}

TEST_F(Bracket, AMatchNeedsATicketOrAWorldCupRole) {
  Boot();
  ItemManager::instance->SetItemCount(kTicket, 0);
  WorldCupUI::Show();
  // The gift panel is put away first, so that finding it shown below proves that the start button
  // raised it.
  GameHelper::HidePanelCustom(UIPanelNames::GIFTWORLDCUPROLEUI, true);
  Panel().OnClickStartGameWorldCup();
  EXPECT_TRUE(IsShown(UIPanelNames::GIFTWORLDCUPROLEUI));
  EXPECT_EQ(Stored::IsOnWorldCupGame(), 0);

  ItemManager::instance->AddItem(kTicket, 2);
  EXPECT_EQ(Panel().textWorldCupTicket->text, "2");
  ItemManager::instance->AddItem(113, 1);
  Panel().OnClickStartGameWorldCup();
  EXPECT_EQ(Stored::IsOnWorldCupGame(), 1);
  // With a World Cup role the match is free, so both tickets remain.
  EXPECT_EQ(ItemManager::CountOf(kTicket), 2);
}

TEST_F(Bracket, OnATvTheRemoteCannotStartARunBehindTheMatchCard) {
  // GetPanel may give null, so the pointer is tested before the panel is asked.
  const auto cardIsUp = [] {
    const auto card = UIManager::instance->GetPanel(UIPanelNames::LOADINGWCUI);
    return card && card->IsActiveInTree();
  };
  Boot(true);
  ItemManager::instance->AddItem(113, 1);
  WorldCupUI::Show();
  GameHelper::HidePanelCustom(UIPanelNames::GIFTWORLDCUPROLEUI, true);
  Panel().OnClickStartGameWorldCup();
  ASSERT_TRUE(cardIsUp());
  // The role panel lies under the card, with its start button.
  ASSERT_TRUE(IsShown(UIPanelNames::ROLEUI));
  // The count of runs betrays a start that the panels do not show yet. It must stay the same while
  // the card is up and rise by exactly one when the card goes.
  const int runs = DataController::instance->GetEnterGameCount();
  engine::PressKey(engine::Key::RemoteCenter);
  EXPECT_TRUE(cardIsUp());
  EXPECT_TRUE(IsShown(UIPanelNames::ROLEUI));
  EXPECT_EQ(DataController::instance->GetEnterGameCount(), runs);

  ASSERT_TRUE(StepUntil([&] { return !cardIsUp(); }));
  EXPECT_EQ(ChosenRunKind(), GAME_TYPE::WorldCup);
  EXPECT_EQ(DataController::instance->GetEnterGameCount(), runs + 1);
}

TEST_F(Bracket, OnATvTheBracketAfterALossTakesTheRemoteAndTheBackKeyOverTheRolePanel) {
  Boot(true);
  EndMatch(false);
  // The match was started from the role panel, which its run put away.
  GameHelper::HidePanelCustom(UIPanelNames::ROLEUI, false);
  Result().CloseResBtn();
  ASSERT_TRUE(IsShown(UIPanelNames::ROLEUI));
  ASSERT_TRUE(IsShown(UIPanelNames::WORLDCUPUI));
  // Two things have to agree here: the top panel, and the panel that IptvManager sends the
  // remote's keys to.
  EXPECT_EQ(UIManager::instance->GetTopPanel(), GameHelper::GetPanelCustom(UIPanelNames::WORLDCUPUI));
  ASSERT_TRUE(IptvManager::Instance->CurrentPanel);
  EXPECT_EQ(&IptvManager::Instance->CurrentPanel->Object(), &WorldCupUI::instance->Object());

  // The role panel's start button, first in its list, must not be what the remote presses.
  const int runs = DataController::instance->GetEnterGameCount();
  engine::PressKey(engine::Key::RemoteCenter);
  // A start may take a moment to show, so time passes before the checks.
  StepSeconds(1);
  EXPECT_EQ(DataController::instance->GetEnterGameCount(), runs);
  EXPECT_FALSE(Master::IsRunning());
}

TEST_F(Bracket, AReviveFromTheBracketCanBeFollowedByAnother) {
  SkipLessons();
  Boot();
  // The 60 diamonds pay for exactly two revives, one from the bracket and one from the result
  // panel.
  ItemManager::instance->SetItemCount(ItemID::Diamond, 60);
  EndMatch(true);
  EndMatch(false);
  Result().CloseResBtn();
  Panel().OnClickResrrection();
  ASSERT_TRUE(StepUntil([] { return Master::IsRunning(); }));
  ASSERT_FALSE(RoleUI::instance);

  GameUI::instnce->ShowTheShootResult();
  StepFrames(2);
  Result().OnClickResrrection();
  EXPECT_TRUE(StepUntil([] { return Master::IsRunning() && ShootPenalty::Current(); }));
  // The win before the loss is kept: a revive returns the player to the same stage.
  EXPECT_EQ(Stored::WorldCupPromotionLevel(), 1);
  EXPECT_EQ(Stored::IsFailureTeam(), 0);
  EXPECT_EQ(ItemManager::CountOf(ItemID::Diamond), 0);
}

TEST_F(Bracket, ARevivePaidForLateGivesThePlaceBackButStartsNoMatchOverARun) {
  SkipLessons();
  Boot();
  ItemManager::instance->SetItemCount(ItemID::Diamond, 0);
  // This delays the answer to the payment, which leaves time to start another run before it comes.
  standins::Settings::Set("failures.startPayment", "late");
  EndMatch(false);
  Result().OnClickResrrection();
  // Short of diamonds, the player agrees to buy some.
  ASSERT_TRUE(StepUntil([] { return bool(DialogUI::instance); }));
  DialogUI::instance->OnButtonConfirmClicked();
  ASSERT_TRUE(StepUntil([] { return IsShown("currentUI/SimulatedPage"); }));
  UIManager::instance->GetTopPanel()->Send("OnChoose", 0);

  // The answer is slow, and the player does not wait for it.
  Result().OnClickBackMenu();
  RoleUI::instance->m_currentModel = GAME_TYPE::EndLess;
  RoleUI::instance->OnClickStartGame();
  ASSERT_TRUE(StepUntil([] { return Master::IsRunning(); }));
  ASSERT_TRUE(StepUntil([] { return Stored::IsFailureTeam() == 0; }, 30));
  // The place has just been given back; these two seconds would let a wrongly started match
  // appear.
  StepSeconds(2);
  EXPECT_FALSE(MapManager::Instance()->isWorldCupScene);
  EXPECT_FALSE(ShootPenalty::Current());
  EXPECT_EQ(Stored::WorldCupPromotionLevel(), 0);
  // The cup match stays marked as under way although an endless run is being played.
  EXPECT_EQ(Stored::IsOnWorldCupGame(), 1);
}

TEST_F(Bracket, ARevivePaidForLateFromTheBracketStartsNoMatchOverARunBegunBeneathIt) {
  SkipLessons();
  Boot();
  ItemManager::instance->SetItemCount(ItemID::Diamond, 0);
  standins::Settings::Set("failures.startPayment", "late");
  EndMatch(false);
  Result().CloseResBtn();
  Panel().OnClickResrrection();
  ASSERT_TRUE(StepUntil([] { return bool(DialogUI::instance); }));
  DialogUI::instance->OnButtonConfirmClicked();
  ASSERT_TRUE(StepUntil([] { return IsShown("currentUI/SimulatedPage"); }));
  UIManager::instance->GetTopPanel()->Send("OnChoose", 0);

  // The bracket is still open when the player starts a run from the role panel, which puts it away.
  RoleUI::Show();
  RoleUI::instance->m_currentModel = GAME_TYPE::EndLess;
  RoleUI::instance->OnClickStartGame();
  EXPECT_FALSE(IsShown(UIPanelNames::WORLDCUPUI));
  // Only the map is required here, not a running game, so the answer may also arrive while the run
  // is still being set up.
  ASSERT_TRUE(RunInf()->GetCurMap());
  ASSERT_TRUE(StepUntil([] { return Stored::IsFailureTeam() == 0; }, 30));
  StepSeconds(2);
  EXPECT_FALSE(MapManager::Instance()->isWorldCupScene);
  EXPECT_FALSE(ShootPenalty::Current());
}

TEST_F(Bracket, ATicketPaidForLateGivesThePlaceBackButStartsNoSecondRun) {
  SkipLessons();
  Boot();
  ItemManager::instance->SetItemCount(ItemID::Diamond, 0);
  // With neither coins nor diamonds, the ticket can only be had through a payment.
  ItemManager::instance->SetItemCount(ItemID::Coin, 0);
  standins::Settings::Set("failures.startPayment", "late");
  EndMatch(false);
  BuyWorldCupTicketUI::Show();
  BuyWorldCupTicketUI::instance->OnClickBuyBtn();
  // The payment page may come at once or after a dialog, and both ways are accepted.
  ASSERT_TRUE(StepUntil([] { return IsShown("currentUI/SimulatedPage") || bool(DialogUI::instance); }));
  if (DialogUI::instance) DialogUI::instance->OnButtonConfirmClicked();
  ASSERT_TRUE(StepUntil([] { return IsShown("currentUI/SimulatedPage"); }));
  UIManager::instance->GetTopPanel()->Send("OnChoose", 0);

  // The answer is slow, and the player leaves the offer for an endless run.
  BuyWorldCupTicketUI::instance->OnClose();
  RoleUI::Show();
  RoleUI::instance->m_currentModel = GAME_TYPE::EndLess;
  RoleUI::instance->OnClickStartGame();
  ASSERT_TRUE(StepUntil([] { return Master::IsRunning(); }));
  // Counted after the endless run has begun, so a match started by the late ticket would raise it.
  const int runs = DataController::instance->GetEnterGameCount();
  ASSERT_TRUE(StepUntil([] { return Stored::IsFailureTeam() == 0; }, 30));
  StepSeconds(2);
  EXPECT_EQ(DataController::instance->GetEnterGameCount(), runs);
  EXPECT_FALSE(MapManager::Instance()->isWorldCupScene);
}

}  // namespace
}  // namespace tamber
