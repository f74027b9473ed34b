/*
 * Takes a death through its offers: the tapping game, the paid or video continue, the revive gift,
 * and finally the result, the championship's result or the versus panel. Die opens the chain,
 * closing a panel moves on to the next, and a successful offer ends in SurrectionPlayer, which the
 * tests count as run->revivals. Payment and adverts are replaced by SlowTill, which leaves a
 * charge open until the test answers, and Videos, which answers at once. Rules, daily counts and
 * flags are set directly to bring about each case.
 */
#include "engine/core/environment.h"
#include "engine/io/preferences.h"
#include "engine/ui/ui_rect.h"
#include "gameflow/common_define.h"
#include "gameflow/flow_test.h"
#include "gameflow/hud/guide_ui.h"
#include "gameflow/revive/click_resurrection_ui.h"
#include "gameflow/revive/resurrection_ui.h"
#include "online/panels/competition_ui.h"
#include "online/panels/vs_ui.h"
#include "online/ranks/challenge_manager.h"
#include "platform/server_data.h"
#include "progression/rewards/addition_manager.h"
#include "shop/adverts/advert_sdk.h"
#include "shop/adverts/video_services.h"
#include "shop/gifts/gift_manager.h"
#include "shop/payment/payment_manager.h"
#include "shop/payment/payment_sdk.h"
#include "support/input_steps.h"
#include "ui/dialog_ui.h"
#include "ui/iptv_manager.h"

namespace tamber {

using namespace engine;

namespace {

/// Answers when the test says so.
struct SlowTill : PaymentService {
  // Records the charge and returns without an answer, so a test can let other things happen before
  // AnswerPayment.
  void Pay(int chargeId, const std::string&) override { charges.push_back(chargeId); }
  std::vector<int> charges;
};

struct Videos : AdvertSdk {
  std::vector<int> VideoPositions() override { return {-5, -17}; }
  bool IsReady(PushType) override { return true; }
  // Calls back before it returns, so the effect of a video can be checked right after the click. A
  // skipped video reports failure through both the flag and the code.
  void Show(int, Result done) override {
    done(watched, PushType::Video, watched ? AdPlayResultCode::成功 : AdPlayResultCode::跳过, 15);
  }
  bool watched = true;
};

class Revive : public FlowTest {
 protected:
  // The member till is built before this body runs, so the service is in place before a test boots
  // the scene.
  Revive() { PaymentService::current = till; }

  void AnswerPayment(bool paid) {
    PaymentService::Answer(paid ? PaymentResultCode::PAYMENT_SUCCESS : PaymentResultCode::PAYMENT_CANCEL);
    StepSeconds(0.2f);
  }
  // The rule's three numbers work as the chance of the offer, the taps allowed before a payment is
  // asked for, and how many times it may be shown. The role is put at level 2 because at level 1
  // the offer does not come.
  void OpenTapOffer(const char* rule) {
    ServerData::Dynamicparams["DeadGiftBox"] = rule;
    Own(ItemID::Role1, 2);
  }
  void TapTimes(int taps) {
    // All taps fall into one frame, so the countdown does not move between them.
    for (int tap = 0; tap < taps; ++tap) ClickResurrectionUI::instance->fillBtn();
    StepFrames(1);
  }

  std::shared_ptr<SlowTill> till = std::make_shared<SlowTill>();
};

TEST_F(Revive, TheOffersComeInOrderAndEndInTheResult) {
  AdvertSdk::current = std::make_shared<Videos>();
  BootIntoRun();
  OpenTapOffer("100_10_2");
  Die();
  // Each panel must be on top when its turn comes, and closing it is what brings up the next. The
  // HUD and the result stay hidden until the last one is left.
  for (const char* panel :
       {UIPanelNames::CLICKRESURRECTIONUI, UIPanelNames::RESURRECTIONUI, UIPanelNames::RESURRECTIONGIFTUI}) {
    ASSERT_EQ(UIManager::instance->GetTopPanel(), GameHelper::GetPanelCustom(panel)) << panel;
    EXPECT_FALSE(IsShown(UIPanelNames::GAMEUI) || IsShown(UIPanelNames::RESULTUI));
    Back();
  }
  EXPECT_TRUE(IsShown(UIPanelNames::RESULTUI));
  EXPECT_FALSE(IsShown(UIPanelNames::RESURRECTIONUI));
  EXPECT_EQ(run->revivals, 0);
}

TEST_F(Revive, EachConditionClosesTheTapOffer) {
  BootIntoRun();
  // The first row is offered with one showing left of two. The others each have one reason against
  // it: role level, showings used up, switch off, a zero chance, zero taps, and an empty or
  // malformed rule.
  const struct {
    const char* rule;
    int level, shown;
    bool open, offered;
  } cases[] = {{"100_10_2", 2, 1, true, true},  {"100_10_2", 1, 0, true, false},
               {"100_10_2", 2, 2, true, false}, {"100_10_2", 2, 0, false, false},
               {"0_10_2", 2, 0, true, false},   {"100_0_2", 2, 0, true, false},
               {"", 2, 0, true, false},         {"100_x", 2, 0, true, false}};
  for (const auto& c : cases) {
    ServerData::Dynamicparams["DeadGiftBox"] = c.rule;
    Own(ItemID::Role1, c.level);
    Hub().newReeurrectionTimes = c.shown;
    Hub().isOpenClickResurrection.Set(c.open);
    Die();
    // The row's index, from the pointer difference, is printed on failure.
    EXPECT_EQ(IsShown(UIPanelNames::CLICKRESURRECTIONUI), c.offered) << &c - cases;
    EXPECT_EQ(IsShown(UIPanelNames::RESURRECTIONUI), !c.offered) << &c - cases;
    // Ten diamonds pay for exactly one continue, so each round ends with the player revived and
    // the next death starts afresh. Where the tap offer came, it has to be closed first to reach
    // the continue.
    SetCount(ItemID::Diamond, 10);
    if (c.offered) Back();
    ResurrectionUI::instance->OnClickContinue();
  }
}

TEST_F(Revive, ManyAutomaticRevivalsOrTheChampionshipsClockEndTheOffers) {
  BootIntoRun();
  // Outside a championship the 30th revival still leaves the offer and the 31st ends it, and the
  // clock does not matter. In a championship the limit is reached at 10, and time running out ends
  // the offers even with no revivals.
  const struct {
    bool championship, timeIsUp;
    int revivals;
    const char* panel;
  } cases[] = {{false, true, 30, UIPanelNames::RESURRECTIONUI},
               {false, false, 31, UIPanelNames::RESULTUI},
               {true, false, 9, UIPanelNames::RESURRECTIONUI},
               {true, false, 10, UIPanelNames::COMPETITIONRESULTUI},
               {true, true, 0, UIPanelNames::COMPETITIONRESULTUI}};
  for (const auto& c : cases) {
    CompetitionUI::Is_JoinCompetition = c.championship;
    Hub().singleSurvivalCount = c.revivals;
    Die(c.timeIsUp);
    EXPECT_TRUE(IsShown(c.panel)) << &c - cases;
    // The panel would otherwise stay up and satisfy the next row's check.
    GameHelper::HidePanelCustom(c.panel, true);
  }
}

TEST_F(Revive, SixtyTapsInFiveSecondsReviveAndFewerFail) {
  BootIntoRun();
  // The 99 lies beyond the sixty taps needed, so no payment interrupts the tapping.
  OpenTapOffer("100_99_5");
  Die();
  TapTimes(20);
  // Twenty taps fill half of the front bar, so its fill is not simply the share of the sixty.
  EXPECT_NEAR(ClickResurrectionUI::instance->fillContent_Front->fill, 0.5f, 1e-3f);
  // 59 taps in all, one short, and then the time runs out.
  TapTimes(39);
  StepSeconds(5);
  EXPECT_TRUE(IsShown(UIPanelNames::RESURRECTIONUI) && Hub().isNewResurrectionFailed);
  ResurrectionUI::instance->OnClickContinue();

  Die();
  TapTimes(60);
  // One revival was paid for after the failure and one was tapped. Only the tapped one brings the
  // gift, hence a count of 1.
  EXPECT_EQ(run->revivals, 2);
  EXPECT_EQ(Count(ItemIDCustom::LimitGift), 1);
}

TEST_F(Revive, AFailedTapReviveAfterTheChampionshipsTimeEndsInItsResult) {
  BootIntoRun();
  OpenTapOffer("100_99_5");
  CompetitionUI::Is_JoinCompetition = true;
  for (const bool timeIsUp : {false, true}) {
    // Die is called without its time flag, so the tap offer opens in both rounds. This stored
    // value decides where a failed attempt leads.
    Prefs().SetInt("isShowFuckCount", timeIsUp);
    Die();
    ASSERT_TRUE(IsShown(UIPanelNames::CLICKRESURRECTIONUI));
    StepSeconds(5.1f);
    EXPECT_EQ(IsShown(UIPanelNames::COMPETITIONRESULTUI), timeIsUp);
    EXPECT_EQ(IsShown(UIPanelNames::RESURRECTIONUI), !timeIsUp);
    // Revives the player so that the second round can die again.
    if (!timeIsUp) ResurrectionUI::instance->OnClickContinue();
  }
}

enum class Meanwhile { Waits, Declines, RevivesAndDiesAgain };
class LatePayment : public Revive, public testing::WithParamInterface<Meanwhile> {};

// The gift has been paid for, so it is granted whatever happened meanwhile. The revive belongs to
// the death it was bought for: a declined death stays over, and a later death keeps its own open
// offer.
TEST_P(LatePayment, AlwaysGrantsTheGiftButRevivesOnlyAnUndecidedDeath) {
  BootIntoRun();
  // The final 1 allows a single showing, so a second death goes straight to the ordinary offer.
  OpenTapOffer("100_10_1");
  Die();
  TapTimes(10);
  EXPECT_TRUE(till->charges.empty());
  // Ten taps are within the rule and charge nothing; the next goes beyond it. The time then runs
  // out with the payment still open, which leaves the ordinary offer on screen.
  TapTimes(1);
  StepSeconds(5.1f);
  ASSERT_THAT(till->charges, testing::ElementsAre(37));
  if (GetParam() == Meanwhile::Declines) Back();
  if (GetParam() == Meanwhile::RevivesAndDiesAgain) {
    ResurrectionUI::instance->OnClickContinue();
    Die();
  }
  // Taken after the diamond revive of the third case, so the difference below counts the payment's
  // effect alone.
  const int before = run->revivals;
  AnswerPayment(true);
  EXPECT_EQ(Count(ItemIDCustom::LimitGift), 1);
  EXPECT_EQ(run->revivals - before, GetParam() == Meanwhile::Waits ? 1 : 0);
  EXPECT_EQ(IsShown(UIPanelNames::RESURRECTIONUI), GetParam() == Meanwhile::RevivesAndDiesAgain);
}

INSTANTIATE_TEST_SUITE_P(Revive, LatePayment,
                         testing::Values(Meanwhile::Waits, Meanwhile::Declines,
                                         Meanwhile::RevivesAndDiesAgain));

TEST_F(Revive, ADoubleTapTooFewDiamondsAndACancelledPaymentTakeNothing) {
  BootIntoRun();
  SetCount(ItemID::Diamond, 25);
  Die();
  ResurrectionUI& offer = *ResurrectionUI::instance;
  offer.OnClickContinue();
  // The second click finds the death already decided: 25 - 10 leaves 15, and there is one revival.
  offer.OnClickContinue();
  EXPECT_EQ(Count(ItemID::Diamond), 15);
  EXPECT_EQ(run->revivals, 1);

  SetCount(ItemID::Diamond, 9);
  Die();
  // Nine diamonds are too few, so the click leads to a dialog and then to a payment. Cancelled, it
  // changes nothing and the offer stays open for another try. Paid, it adds 20 and takes the price
  // of the continue at once: 9 + 20 - 10 = 19.
  for (const bool paid : {false, true}) {
    offer.OnClickContinue();
    DialogUI::instance->OnButtonConfirmClicked();
    StepSeconds(0.2f);
    AnswerPayment(paid);
    EXPECT_EQ(Count(ItemID::Diamond), paid ? 19 : 9);
    EXPECT_EQ(run->revivals, paid ? 2 : 1);
    EXPECT_EQ(IsShown(UIPanelNames::RESURRECTIONUI), !paid);
  }
  EXPECT_THAT(till->charges, testing::ElementsAre(20, 20));
}

TEST_F(Revive, AVideoRevivesOnceARunAndThreeTimesADay) {
  const auto videos = std::make_shared<Videos>();
  AdvertSdk::current = videos;
  BootIntoRun();
  for (int video = 0; video < 3; ++video) {
    Die();
    ResurrectionUI& offer = *ResurrectionUI::instance;
    ASSERT_TRUE(offer.ZentraVideoBtn->IsActiveSelf());
    for (const bool watched : {false, true}) {
      videos->watched = watched;
      offer.OnclickZentraVideBtn();
      // The flag adds 0 or 1: a skipped video leaves the count as it was and the offer usable.
      EXPECT_EQ(run->revivals, video + watched);
    }
    // A second death in the same run no longer offers the video.
    Die();
    EXPECT_FALSE(offer.ZentraVideoBtn->IsActiveSelf());
    // Clearing the flag stands for a new run; the day's count is kept.
    DataController::isAlreadyRelive = false;
  }
  Die();
  // The flag is clear, so it is the three videos of the day that hide the button.
  EXPECT_FALSE(ResurrectionUI::instance->ZentraVideoBtn->IsActiveSelf());

  Back();
  // The gift's video is not bound by those three: it gives the fourth revival.
  ResurrenctionGiftPanel::instance->OnclickZentraVideobtn();
  EXPECT_EQ(run->revivals, 4);
  EXPECT_EQ(Count(ItemID::Shield), 2);
  // Even with the flag cleared the gift does not come again, and closing the offer leads to the
  // result.
  DataController::isAlreadyRelive = false;
  Die();
  Back();
  EXPECT_TRUE(IsShown(UIPanelNames::RESULTUI));
}

TEST_F(Revive, TheReviveGiftClosesWithoutComplaintWhicheverWayItIsLeft) {
  AdvertSdk::current = std::make_shared<Videos>();
  BootIntoRun();
  std::vector<std::string> complaints;
  // Collects warnings from all the code that logs, so a panel that complains while closing is
  // noticed. It refers to the local list and must not outlive it.
  const int listener = AddLogListener([&](LogLevel level, std::string_view text, std::string_view) {
    if (level == LogLevel::Warning) complaints.emplace_back(text);
  });
  Die();
  Back();
  ASSERT_TRUE(ResurrenctionGiftPanel::instance);
  ResurrenctionGiftPanel::instance->OnCloseClick();
  StepSeconds(0.2f);
  EXPECT_TRUE(IsShown(UIPanelNames::RESULTUI));

  // The result is still up from the first way out. It is hidden and a new run begun so that the
  // gift can be offered again.
  GameHelper::HidePanelCustom(UIPanelNames::RESULTUI, true);
  BeginRun();
  Die();
  Back();
  ASSERT_TRUE(ResurrenctionGiftPanel::instance);
  ResurrenctionGiftPanel::instance->OnclickZentraVideobtn();
  StepSeconds(0.2f);
  EXPECT_EQ(run->revivals, 1);
  RemoveLogListener(listener);
  EXPECT_THAT(complaints, testing::IsEmpty());
}

struct Offers {
  engine::Platform platform;
  bool videos;
};
// The phone and the two Android cases differ in the button they show once the guide is over.
class GuidedRevive : public Revive, public testing::WithParamInterface<Offers> {};

TEST_P(GuidedRevive, TheFirstDeathsGuideLeadsToAFreeContinueWhateverElseThePlatformOffers) {
  const auto [platform, videos] = GetParam();
  Env().platform = platform;
  if (videos) AdvertSdk::current = std::make_shared<Videos>();
  Boot();
  // Ends the running guide alone. The revive guide is still due, which BootIntoRun would have
  // marked as done.
  GameUI::SetIsGuide(false);
  BeginRun();
  const int diamonds = Count(ItemID::Diamond);
  Die();
  ResurrectionUI& offer = *ResurrectionUI::instance;
  ASSERT_TRUE(offer.Is_Guide);
  EXPECT_TRUE(offer.objContinueBtn->IsActiveSelf());
  EXPECT_FALSE(offer.ZentraVideoBtn->IsActiveSelf() || offer.objFreeVideoBtn->IsActiveSelf());
  // The guide has two steps: the upgrade first, and after coming back from it the finger moves to
  // the continue.
  offer.OnClickUpgrade();
  Back();
  EXPECT_TRUE(offer.objGuideContinueFinger->IsActiveSelf());
  offer.OnClickContinue();
  // A double tap must neither revive twice nor fall through to the paid continue.
  offer.OnClickContinue();
  EXPECT_EQ(run->revivals, 1);
  EXPECT_EQ(Count(ItemID::Diamond), diamonds);

  // Done once, the guide leaves the platform's own offers.
  Die();
  EXPECT_FALSE(offer.Is_Guide);
  const bool ios = platform == engine::Platform::IPhone;
  // An iPhone shows its free video button, Android the video button if there are videos, and
  // otherwise the continue that costs diamonds.
  EXPECT_EQ(offer.objContinueBtn->IsActiveSelf(), !ios && !videos);
  EXPECT_EQ(offer.objFreeVideoBtn->IsActiveSelf(), ios);
  EXPECT_EQ(offer.ZentraVideoBtn->IsActiveSelf(), videos && !ios);
}

INSTANTIATE_TEST_SUITE_P(Revive, GuidedRevive,
                         testing::Values(Offers{engine::Platform::Android, false},
                                         Offers{engine::Platform::Android, true},
                                         Offers{engine::Platform::IPhone, true}));

TEST_F(Revive, OnATvTheGuideHoldsTheRemoteOnWhatItsHandPointsAt) {
  Env().tv = true;
  Env().screenSize = {1280, 720};
  AdvertSdk::current = std::make_shared<Videos>();
  Boot();
  GameUI::SetIsGuide(false);
  // The platform's video stands beside the continue in the offers' row.
  AndroidFreeVideoManager::Cur_PushType = AndroidPushType::视频;
  BeginRun();
  // Kept for the end: the guided upgrade and the guided continue must both cost nothing.
  const int coins = Count(ItemID::Coin), diamonds = Count(ItemID::Diamond);
  Die();
  StepFrames(1);
  ASSERT_TRUE(ResurrectionUI::instance->Is_Guide);
  // The remote's frame stands on what the guide's hand points at; the guide's hand is the only hand.
  const auto framed = [](SceneObject& control) {
    const Ref<SceneObject> finger = IptvManager::Instance->finger;
    if (!finger || !finger->IsActiveInTree() || finger->FindDescendant("Hand")->IsActiveInTree())
      return false;
    const Vector2 middle = UiRect::Of(control).CanvasArea().Center();
    return (UiRect::Of(*finger).CanvasArea().Center() - middle).Length() < 1 &&
           &IptvManager::Instance->Focused()->Object() == &control;
  };
  EXPECT_TRUE(framed(*ResurrectionUI::instance->objUpgradeBtn));
  // The mask lets nothing but the upgrade through, the remote's arrows included.
  for (const Key key : {Key::Down, Key::Up, Key::Left, Key::Right}) PressKey(key);
  PressKey(Key::RemoteCenter);
  ASSERT_TRUE(IsShown(UIPanelNames::ROLEUPGRADEUI));
  // The focus is already on the upgrade panel's button, so one press raises the role to level 2.
  PressKey(Key::RemoteCenter);
  EXPECT_EQ(ItemManager::LevelOf(ItemID::Role1), 2);
  Back();
  // Now the guide's hand and the remote both point at the free continue, not at the video offer beside it.
  StepFrames(1);
  ResurrectionUI& panel = *ResurrectionUI::instance;
  ASSERT_TRUE(panel.objGuideContinueFinger->IsActiveInTree());
  ASSERT_TRUE(panel.objAndroidVideoBtn->IsActiveInTree()) << "the row holds a second offer";
  // Two rectangles overlap if they do so on both axes. Touching edges do not count.
  const auto overlaps = [&](SceneObject& button) {
    const Rect hand = UiRect::Of(*panel.objGuideContinueFinger).CanvasArea();
    const Rect area = UiRect::Of(button).CanvasArea();
    return hand.x < area.x + area.width && area.x < hand.x + hand.width && hand.y < area.y + area.height &&
           area.y < hand.y + hand.height;
  };
  EXPECT_TRUE(overlaps(*panel.objContinueBtn));
  EXPECT_FALSE(overlaps(*panel.objAndroidVideoBtn));
  EXPECT_TRUE(framed(*panel.objContinueBtn));
  PressKey(Key::RemoteCenter);
  EXPECT_EQ(run->revivals, 1);
  EXPECT_EQ(Count(ItemID::Coin), coins);
  EXPECT_EQ(Count(ItemID::Diamond), diamonds);
  EXPECT_FALSE(UIGuideManager::instance->Is_GuideResurrection());
}

TEST_F(Revive, OnATvTheRemoteStartsOnAFreeVideoBesideThePaidContinue) {
  Env().tv = true;
  Env().screenSize = {1280, 720};
  AdvertSdk::current = std::make_shared<Videos>();
  BootIntoRun();
  // Three video revives today put the paid continue in the row, beside the platform's free video.
  ResurrectionUI::FreeRelive.Set(3);
  AndroidFreeVideoManager::Cur_PushType = AndroidPushType::视频;
  SetCount(ItemID::Diamond, 20);
  Die();
  StepFrames(1);
  const ResurrectionUI& panel = *ResurrectionUI::instance;
  ASSERT_TRUE(panel.objContinueBtn->IsActiveInTree() && panel.objAndroidVideoBtn->IsActiveInTree());
  // Compares addresses, so it has to be the same object and not one with the same name.
  EXPECT_EQ(&IptvManager::Instance->Focused()->Object(), &*panel.objAndroidVideoBtn);
  PressKey(Key::RemoteCenter);
  // The press went to the video: the 20 diamonds are untouched, where the paid continue would have
  // left 10.
  EXPECT_EQ(Count(ItemID::Diamond), 20);
  ResurrectionUI::Hide();
  // Standing alone, the continue has the focus, and one press buys the revive.
  AndroidFreeVideoManager::Cur_PushType = AndroidPushType::不推送;
  Die();
  StepFrames(1);
  EXPECT_EQ(&IptvManager::Instance->Focused()->Object(), &*ResurrectionUI::instance->objContinueBtn);
  PressKey(Key::RemoteCenter);
  EXPECT_EQ(Count(ItemID::Diamond), 10);
}

TEST_F(Revive, TheStandingSurvivesAChampionsStoredZero) {
  PlayerUtils::Save("beat_percent", 50);
  PlayerUtils::Save("beat_leaveScore", 20000);
  // The stored percentage is scaled by the score: 50 * 8000 / 20000 = 20. A score of 0 would give
  // 0 and is raised to 1.
  EXPECT_EQ(ResurrectionUI::getBeatInfo(8000), 20);
  EXPECT_EQ(ResurrectionUI::getBeatInfo(0), 1);
  // A stored score of 0 would be the divisor, so this case has to be answered without dividing.
  PlayerUtils::Save("beat_leaveScore", 0);
  EXPECT_EQ(ResurrectionUI::getBeatInfo(0), 100);
}

TEST_F(Revive, AVersusIsWonOnlyAboveTheOpponentAndLostForSureOnlyOnceTheRivalReachesIt) {
  BootIntoRun();
  ChallengeManager& challenges = *ChallengeManager::instance;
  challenges.m_ChallengeType = ChallengeType::对战赢钻石;
  std::map<VSState, int> outcomes;
  // Plays one match to its end and returns the outcome. The first argument places the opponent's
  // final score relative to the player's; the second says whether the rival has already reached
  // that score.
  const auto endVersus = [&](int opponentAbove, bool rivalArrived) {
    Hub().BackTOUI();
    BeginRun();
    run->score = 1000;
    // Read after the score is set, since bonuses are added to it and the opponent is measured
    // against the sum.
    const int total = AdditionManager::instance->ScoreTotalCalculation();
    challenges.singleEnemyPKInfo.score = total + opponentAbove;
    challenges.virtualEnemyScore = rivalArrived ? total + opponentAbove : 0;
    Die();
    ResurrectionUI::instance->OnClose();
    EXPECT_TRUE(IsShown(UIPanelNames::VSUI));
    return challenges.vsUIState;
  };
  EXPECT_EQ(endVersus(-1, false), VSState::Win);
  // The same score is no win; a rival who got there has won.
  for (const int above : {0, 1}) EXPECT_EQ(endVersus(above, true), VSState::Lose) << above;
  // On a tie with the rival still on the way, the outcome is drawn by chance. A hundred tries must
  // never give a win, and must give a loss now and then but in the minority.
  for (int tries = 0; tries < 100; ++tries) ++outcomes[endVersus(0, false)];
  EXPECT_EQ(outcomes[VSState::Lose] + outcomes[VSState::Wait], 100);
  EXPECT_THAT(outcomes[VSState::Lose], testing::AllOf(testing::Ge(2), testing::Le(25)));
}

}  // namespace

}  // namespace tamber
