/*
 * Drives the in-run screens over a booted start scene: the HUD with its offers, props and
 * counters, the pause and result panels, and the TV remote that steers them. A test boots with or
 * without the guides done, sets run figures or item counts, presses a button or key, steps frames
 * where the panels need time, and reads labels, flags and Master's state. Item counts and the run
 * object outlive a single run, so a second BeginRun in the same test builds on what the first one
 * left.
 */
#include "engine/core/environment.h"
#include "engine/scene/frame.h"
#include "events/daily/lottery_ui.h"
#include "gameflow/flow_test.h"
#include "gameflow/hud/guide_ui.h"
#include "gameflow/hud/pause_ui.h"
#include "gameflow/result/result_ui.h"
#include "online/ranks/challenge_manager.h"
#include "progression/panels/role_ui.h"
#include "shop/panels/shop_ui.h"
#include "support/input_steps.h"
#include "ui/iptv_manager.h"

namespace tamber {

using namespace engine;

namespace {

using Hud = FlowTest;

// The first start uses up the flyer in stock, which leaves the count at 0 and one flight on
// record. The second start finds none, so the flight is offered instead of flown.
TEST_F(Hud, TheOpeningFlightCostsAFlyerOrIsOfferedForThreeSeconds) {
  BootIntoRun();
  EXPECT_EQ(run->flights.size(), 1u);
  EXPECT_EQ(Count(ItemIDCustom::StartFly), 0);

  Hub().BackTOUI();
  BeginRun();
  // The run object is the same one as before, so the count is cumulative: still 1 means that the
  // second start flew nothing.
  EXPECT_EQ(run->flights.size(), 1u);
  EXPECT_TRUE(GameUI::instnce->objPushStartFly->IsActiveSelf());
  // A pause press is ignored while the offer is up.
  GameUI::instnce->OnClickPause();
  EXPECT_TRUE(Master::IsRunning());
  StepSeconds(3.1f);
  EXPECT_FALSE(GameUI::instnce->objPushStartFly->IsActiveSelf());
}

TEST_F(Hud, TheCountersRunOnUnderTheOpeningFlightOffer) {
  BootIntoRun();
  Hub().BackTOUI();
  BeginRun();
  ASSERT_TRUE(GameUI::instnce->is_PushStartFly);
  // The score is cut, not rounded: 100.7 has to read 100. Half a second is well inside the three
  // seconds of the offer, so the labels are read while it still shows.
  run->score = 100.7f;
  run->coins = 12;
  StepSeconds(0.5f);
  EXPECT_EQ(GameUI::instnce->textScoreNum->text, "100");
  EXPECT_EQ(GameUI::instnce->textGetCoinNum->text, "12");
}

// Two separate things block the pause: the new player's guide, which Boot leaves on, and a gesture
// hint that is showing after that guide is done.
TEST_F(Hud, ItPausesOnlyOutsideTheGuidesAndResumesABossFlight) {
  Boot();
  BeginRun();
  EXPECT_TRUE(run->flights.empty());
  Back();
  EXPECT_TRUE(Master::IsRunning());

  GameUI::SetIsGuide(false);
  GuideUI::Show(Gesture::Press);
  GameUI::instnce->OnClickPause();
  EXPECT_TRUE(Master::IsRunning());
  GuideUI::instance->HidePage();

  // The second round proves that resuming leaves the HUD able to pause again.
  for (int round = 0; round < 2; ++round) {
    Back();
    EXPECT_EQ(Master::gameState, GameState::Pause);
    EXPECT_FALSE(IsShown(UIPanelNames::GAMEUI));
    // Set while paused, because the resume has to restore the mode from here.
    Master::preGameMode = GameMode::BossFly;
    Back();
    EXPECT_TRUE(Master::IsRunning() && IsShown(UIPanelNames::GAMEUI));
    EXPECT_EQ(Master::gameMode, GameMode::BossFly);
  }
}

TEST_F(Hud, OnATvTheRemoteResumesAndLeavesFromThePauseAndTheResult) {
  Env().tv = true;
  Env().screenSize = {1280, 720};
  BootIntoRun();
  Back();
  ASSERT_TRUE(IsShown(UIPanelNames::PAUSEUI));
  PressKey(Key::RemoteCenter);
  EXPECT_TRUE(Master::IsRunning() && IsShown(UIPanelNames::GAMEUI));

  Back();
  // One step down from where the focus starts leads from resuming to leaving.
  PressKey(Key::Down);
  PressKey(Key::RemoteCenter);
  EXPECT_EQ(Master::gameState, GameState::Start);
  EXPECT_TRUE(IsShown(UIPanelNames::MAINUI));
  EXPECT_FALSE(IsShown(UIPanelNames::PAUSEUI) || GameUI::instnce);

  // Leaving destroyed the HUD, so a new run is begun before the result is shown. From an ordinary
  // result the centre key leads to the role panel, not to the main menu.
  BeginRun();
  ResultUI::Show();
  PressKey(Key::RemoteCenter);
  EXPECT_FALSE(IsShown(UIPanelNames::RESULTUI));
  EXPECT_TRUE(IsShown(UIPanelNames::ROLEUI));
  EXPECT_EQ(Master::gameState, GameState::Start);
}

TEST_F(Hud, OnATvARunStartsWithTheHudAloneWhateverTheMenusLeftOpen) {
  Env().tv = true;
  Env().screenSize = {1280, 720};
  Boot();
  GameUI::SetIsGuide(false);
  PlayerUtils::Save("GUIDE_RESURRECTION", 1);
  LotteryUI::Show();
  ShopUI::Show();
  RoleUI::Show(ItemID::Role1);
  // With an intro, the start is recorded but the HUD does not come yet. The menus must already be
  // gone at that point, or they would lie over the intro.
  run->showsIntro = true;
  RoleUI::instance->OnClickStartGame();
  ASSERT_EQ(run->starts.size(), 1u);
  EXPECT_FALSE(IsShown(UIPanelNames::LOTTERYUI) || IsShown(UIPanelNames::SHOPUI)) << "over the intro";
  EXPECT_TRUE(UIManager::instance->showUIList.empty());
  // The intro hands over to the run.
  GameUI::Show();
  EXPECT_FALSE(IsShown(UIPanelNames::LOTTERYUI) || IsShown(UIPanelNames::SHOPUI));
  EXPECT_THAT(UIManager::instance->showUIList,
              testing::ElementsAre(Ref<SceneObject>(GameUI::instnce->Object())));
  // The remote keeps a panel list of its own beside showUIList. A menu left in it could still take
  // the keys, so both lists have to hold the HUD alone.
  ASSERT_EQ(IptvManager::Instance->PanelList().size(), 1u);
  EXPECT_EQ(IptvManager::Instance->CurrentPanel, GameUI::instnce);

  // A prop button's shop, over the paused run, answers the back key and gives the run back.
  Master::gameState = GameState::Running;
  // With no magnet in stock the prop button opens the shop instead of starting the prop.
  SetCount(ItemID::Magnet, 0);
  GameUI::instnce->OnClickMagnet();
  ASSERT_TRUE(IsShown(UIPanelNames::SHOPUI));
  EXPECT_EQ(Master::gameState, GameState::Pause);
  PressKey(Key::Escape);
  EXPECT_FALSE(IsShown(UIPanelNames::SHOPUI));
  EXPECT_TRUE(Master::IsRunning());
}

// The entry to the match is the stored sign of 1. Asking and cancelling keep it; confirming sets
// it to 0 and goes to the main menu.
TEST_F(Hud, LeavingAVersusMatchFromThePauseAsksFirstAndForfeitsItsEntry) {
  Boot();
  GameUI::SetIsGuide(false);
  ChallengeManager& challenges = *ChallengeManager::instance;
  challenges.m_ChallengeType = ChallengeType::对战赢金币;
  challenges.WinCoinSignType.Set(1);
  BeginRun();
  Back();
  PauseUI& pause = *PauseUI::instance;
  pause.OnClickBackMenu();
  pause.OnClickPKTipsCancelBtn();
  // The question must open again after a cancel, with the run still paused behind it.
  pause.OnClickBackMenu();
  EXPECT_TRUE(pause.objPKTipsPanel->IsActiveSelf());
  EXPECT_EQ(Master::gameState, GameState::Pause);
  EXPECT_EQ(challenges.WinCoinSignType(), 1);
  pause.OnClickPKTipsSureBtn();
  EXPECT_EQ(challenges.WinCoinSignType(), 0);
  EXPECT_EQ(Master::gameState, GameState::Start);
  EXPECT_TRUE(IsShown(UIPanelNames::MAINUI));
}

TEST_F(Hud, OnATvTheRemoteAnswersTheVersusQuestionFromInsideItStartingOnStaying) {
  Env().tv = true;
  Env().screenSize = {1280, 720};
  Boot();
  GameUI::SetIsGuide(false);
  ChallengeManager& challenges = *ChallengeManager::instance;
  challenges.m_ChallengeType = ChallengeType::对战赢金币;
  challenges.WinCoinSignType.Set(1);
  BeginRun();
  Back();
  PauseUI& pause = *PauseUI::instance;
  IptvManager& remote = *IptvManager::Instance;
  PressKey(Key::Down);
  PressKey(Key::RemoteCenter);
  ASSERT_TRUE(pause.objPKTipsPanel->IsActiveSelf());
  // Nothing of the pause card under the question takes the remote.
  for (const Key key : {Key::Up, Key::Down, Key::Right}) PressKey(key);
  ASSERT_TRUE(remote.Focused());
  // The label means "cancel". Up, Down and Right have left the focus where it began, so a hasty
  // centre press keeps the player in the match.
  EXPECT_EQ(remote.Focused()->Object().FindInChildren<Label>()->text, "取消");
  PressKey(Key::RemoteCenter);
  EXPECT_FALSE(pause.objPKTipsPanel->IsActiveSelf());
  EXPECT_EQ(Master::gameState, GameState::Pause);

  PressKey(Key::Down);
  PressKey(Key::RemoteCenter);
  // Left is the one arrow that reaches the other answer, whose label means "leave".
  PressKey(Key::Left);
  EXPECT_EQ(remote.Focused()->Object().FindInChildren<Label>()->text, "退出");
  PressKey(Key::RemoteCenter);
  EXPECT_EQ(challenges.WinCoinSignType(), 0);
  EXPECT_TRUE(IsShown(UIPanelNames::MAINUI));
}

// The absence is measured by the calendar, which is moved by hand between the two SetPaused calls;
// no frame passes meanwhile. The short absence has to come first, because the long one leaves the
// pause panel open.
TEST_F(Hud, OnlyAnAbsenceOfHalfASecondPausesTheRun) {
  BootIntoRun();
  for (const double away : {0.3, 0.6}) {
    SetPaused(true);
    SetCalendar(DateTime::Now() + TimeSpan::FromSeconds(away));
    SetPaused(false);
    EXPECT_EQ(IsShown(UIPanelNames::PAUSEUI), away > 0.5);
  }
}

// The two labels are read as one string, shield first. From 2 shields and 3 magnets, the first
// press gives "1" and "3", and the second, with the shield already running, gives "1" and "2". The
// third finds both running and takes nothing.
TEST_F(Hud, TheConfirmKeyStartsTheFirstPropThatCanAndItsBarRunsOut) {
  BootIntoRun();
  GameUI& hud = *GameUI::instnce;
  SetCount(ItemID::Shield, 2);
  SetCount(ItemID::Magnet, 3);
  hud.OnPressedConfirm();
  EXPECT_EQ(hud.textShield->text + hud.textMagnet->text, "13");
  hud.OnPressedConfirm();
  hud.OnPressedConfirm();
  EXPECT_EQ(hud.textShield->text + hud.textMagnet->text, "12");
  EXPECT_TRUE(Master::IsRunning());

  const float half = PropManager::instance->GetPropTime(PropType::Magnet) / 2;
  StepSeconds(half);
  EXPECT_NEAR(hud.m_MagnetProgress->Value(), 0.5f, 0.01f);
  // Both halves and a tenth of a second exceed the magnet's time. The shield started just before
  // it but lasts longer, so its bar is still there.
  StepSeconds(half + 0.1f);
  EXPECT_FALSE(hud.objMagnetProgress->IsActiveSelf());
  EXPECT_TRUE(hud.objShieldProgress->IsActiveSelf());
}

TEST_F(Hud, InTheGuideTheRemotePutsOnTheLentHelmetAsTheTouchScreenDoes) {
  Env().tv = true;
  Env().screenSize = {1280, 720};
  Boot();
  BeginRun();
  ASSERT_TRUE(GameUI::is_Guide());
  // A new player's props: no helmet, no double coins, the magnet of the first start.
  SetCount(ItemID::Shield, 0);
  SetCount(ItemID::DoubleCoin, 0);
  SetCount(ItemID::Magnet, 1);
  // Held by reference, so the checks below read the flags as they are after each key press.
  const PropUseState& props = PropManager::instance->m_PropUseState;
  GuideUI::Show(Gesture::click);
  PressKey(Key::RemoteCenter);
  EXPECT_TRUE(props.isShield);
  EXPECT_FALSE(props.isMagent);
  // Packs both counts into one number: 0 shields and 1 magnet make 1. The lent helmet took nothing
  // from the stock, and the magnet was not used in its place.
  EXPECT_EQ(Count(ItemID::Shield) * 10 + Count(ItemID::Magnet), 1);

  // Once the guide is over, a helmet is the player's own.
  GameUI::SetIsGuide(false);
  // Ends the lent shield first; otherwise isShield would still be true from the guide.
  PropManager::instance->StopAll();
  PressKey(Key::RemoteCenter);
  EXPECT_FALSE(props.isShield);
  EXPECT_TRUE(props.isMagent);
}

TEST_F(Hud, TheEggIsWonPast2798MetresAndAwardsFollowEvery800To999) {
  BootIntoRun();
  run->distance = 2798.9f;
  // 2798.9 is already more than 2798 but wins nothing; the egg needs the whole metre 2799. The two
  // frames stepped there must still give a single egg.
  StepFrames(1);
  EXPECT_EQ(Count(ItemID::Pet1), 0);
  run->distance = 2799;
  StepFrames(2);
  EXPECT_EQ(Count(ItemID::Pet1), 1);
  EXPECT_TRUE(ResultUI::is_ShowRunGetPetEgg);

  GameUI& hud = *GameUI::instnce;
  std::set<RunAwardType> seen;
  // Forty awards make it very likely that all five kinds turn up: were they drawn evenly, one
  // would be missing about once in 1500 runs of the test.
  for (int award = 0; award < 40; ++award) {
    const int ahead = hud.m_RunAwardDistance - int(run->distance);
    EXPECT_TRUE(ahead >= 800 && ahead <= 999) << ahead;
    const bool honey = hud.m_RunAwardType == RunAwardType::蜂蜜,
               coins = hud.m_RunAwardType == RunAwardType::金币;
    // Worked out before the frame is stepped, since collecting an award also draws the next kind,
    // count and distance. The flags add 1 or 0 honey, and the award's coins or none.
    const int honeyThen = Count(ItemIDCustom::Honey) + honey,
              coinsThen = run->coins + coins * hud.m_RunAwardCount;
    seen.insert(hud.m_RunAwardType);
    // The award is due one metre short of its stored distance.
    run->distance = float(hud.m_RunAwardDistance - 1);
    StepFrames(1);
    EXPECT_EQ(Count(ItemIDCustom::Honey), honeyThen);
    EXPECT_EQ(run->coins, coinsThen);
  }
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(Hud, TheCountdownShowsHundredths) {
  BootIntoRun();
  // 75.5 seconds are 1 minute, 15 seconds and 50 hundredths.
  GameInf()->showLimitTime(75.5f);
  EXPECT_EQ(GameUI::instnce->textCompetitionCountDown->text, "结束倒计时01:15:50");
}

TEST_F(Hud, AGroupChallengePassesItsTargetsAndCopesWithNone) {
  Boot();
  GameUI::SetIsGuide(false);
  // One flyer for each of the two starts, so neither run opens with the flight offer.
  SetCount(ItemIDCustom::StartFly, 2);
  ChallengeManager& challenges = *ChallengeManager::instance;
  challenges.m_ChallengeType = ChallengeType::全民抢金币;
  BeginRun();
  StepFrames(1);
  EXPECT_EQ(GameUI::instnce->textTitle->text, "达到最高分");

  Hub().BackTOUI();
  challenges.rankChallengeUsersInfo = {
      {"甲", "1", "5000", 1}, {"乙", "2", "2000", 2}, {"丙", "3", "999", 3}, {"我", "4", "0", 4, true}};
  BeginRun();
  const GameUI& hud = *GameUI::instnce;
  // The label shows the points still missing: 2000 - 500 = 1500 to the second place, then 5000 -
  // 2000 = 3000 to the first. Drawing level counts as passing, and the third place with 999 is not
  // named at 500.
  const std::pair<float, const char*> steps[] = {{500, "乙1500分"}, {2000, "甲3000分"}};
  for (const auto& [score, shown] : steps) {
    run->score = score;
    StepFrames(1);
    EXPECT_EQ(hud.textEnemyName->text + hud.textChallengeScore->text, shown);
  }
  // The block slides away for a second, stays away a second and comes back with the next portrait.
  const SceneObject& block = *hud.objChallengeGroup;
  // 1.5 seconds fall in the middle of the second spent away. Another 1.8 make 3.3, past the three
  // seconds of sliding out, waiting and sliding back.
  StepSeconds(1.5f);
  EXPECT_NEAR(block.LocalPosition().x, hud.m_ChallengeGroupEndPos.x, 1e-3f);
  StepSeconds(1.8f);
  EXPECT_NEAR(block.LocalPosition().x, hud.m_ChallengeGroupStartPos.x, 1e-3f);
  run->score = 6000;
  StepFrames(1);
  // With nobody left to pass, the label shows the player's own score.
  EXPECT_EQ(hud.textChallengeScore->text, "6000分");
  EXPECT_EQ(hud.prePassTarget->rank, 1);
}

}  // namespace

}  // namespace tamber
