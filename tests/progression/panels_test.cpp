/*
 * Drives the progression panels by showing them, pressing their handlers or sending taps and keys,
 * and then checks item counts, label texts, visible buttons and the runs that were started. Panels
 * and managers are reached through static instances, so a panel must be shown before its instance
 * is used. A payment takes two steps: a press leaves a charge in the fake till, and the test later
 * delivers the result, which lets it act while the payment is still open. Platform, adverts, saved
 * flags and the calendar are shared state that a test sets before it shows the panel that depends
 * on them. A second fixture boots the same flow as a television, where the remote's focus is what
 * matters.
 */
#include <fmt/core.h>

#include <array>
#include <functional>

#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/environment.h"
#include "engine/ui/containers.h"
#include "engine/ui/ui_rect.h"
#include "events/daily/on_trial_manager.h"
#include "foundation/player_utils.h"
#include "gameflow/common_define.h"
#include "gameflow/data_controller.h"
#include "gameflow/flow_test.h"
#include "gameflow/menu/demo_scene_manager.h"
#include "online/ranks/challenge_manager.h"
#include "online/ranks/challenge_types.h"
#include "progression/panels/achievement_ui.h"
#include "progression/panels/fragment_widgets.h"
#include "progression/panels/page_dots.h"
#include "progression/panels/pet_food_panels.h"
#include "progression/panels/pet_ui.h"
#include "progression/panels/pet_ui_item.h"
#include "progression/panels/role_model_animation_control.h"
#include "progression/panels/role_ui.h"
#include "progression/panels/role_upgrade_ui.h"
#include "progression/panels/shoes_ui.h"
#include "progression/roles/role_manager.h"
#include "progression/roles/shoes_manager.h"
#include "progression/roles/skill_manager.h"
#include "shop/adverts/advert_sdk.h"
#include "shop/panels/buy_prompts.h"
#include "shop/pay_config.h"
#include "shop/payment/pay_price_helper.h"
#include "shop/payment/payment_manager.h"
#include "shop/payment/payment_sdk.h"
#include "support/fake_payment.h"
#include "support/input_steps.h"
#include "ui/dialog_ui.h"
#include "ui/iptv_manager.h"
#include "ui/models/ui_model_helper.h"
#include "ui/music_manager.h"

namespace tamber {
namespace {

using engine::StepSeconds;
using testing::ElementsAre;
using namespace ItemIDCustom;

// Each test gets a freshly booted flow with a fake till in place and no coins or diamonds, so the
// amounts a test hands out are the whole balance it can spend.
class ProgressionPanels : public FlowTest {
 protected:
  ProgressionPanels() {
    Boot();
    // The till already exists here although it is declared last, because member initialisers run
    // before the constructor body.
    PaymentService::current = till;
    Give(0, 0);
  }

  // Sets both balances outright instead of adding to them: Give(20000, 0) also leaves the player
  // without diamonds.
  static void Give(int coins, int diamonds) {
    SetCount(Coin, coins);
    SetCount(Diamond, diamonds);
  }
  // Delivers the result of the open payment, then lets two frames pass so that panels have reacted
  // before the caller checks anything.
  static void AnswerPayment(int resultCode) {
    PaymentService::Answer(resultCode);
    engine::StepFrames(2);
  }
  // The upper of the two pet slots on a page; the lower one is m_PetUIItemDown. Call it before any
  // paging: a panel that was left on another page stays on that page even when shown with 0.
  static PetUIItem& FirstPet() {
    PetUI::Show(0);
    return *PetUI::instance->m_PetUIItemUp;
  }

  // Shared with PaymentService::current, so the test can read the charges and switch the network
  // off while the service uses the same object.
  std::shared_ptr<FakePaymentService> till = std::make_shared<FakePaymentService>();
};

// Every role is tried with exactly twice its price in hand. For role 102 that is 16000 coins, and
// 8000 must remain: a second payment would leave 0, and a missed one 16000.
TEST_F(ProgressionPanels, ARoleIsUnlockedInEachCurrencyAndPaidForOnce) {
  const struct {
    int role, currency, price;
  } cases[] = {{101, Melon, 50}, {103, Peach, 80}, {102, Coin, 8000}, {105, Diamond, 150}};
  for (const auto& [role, currency, price] : cases) {
    SetCount(currency, 2 * price);
    RoleUI::Show(role);
    RoleUI::instance->OnClickBuyBtn();
    EXPECT_TRUE(ItemManager::Owns(role));
    EXPECT_EQ(Count(currency), price);
    EXPECT_FALSE(RoleUI::instance->objBuyBtn->IsActiveSelf()) << "a second tap must find no button";
    // Emptied so that the next role can be paid for only with the currency its own row names.
    SetCount(currency, 0);
  }
  // Enough of the right currency must never lead to a money charge.
  EXPECT_TRUE(till->charges.empty());
}

// Role 103 is sold for peaches when they are there; without them the same button turns to a money
// payment.
TEST_F(ProgressionPanels, AMoneyPriceIsChargedOnceAndACancelledOneGrantsNothing) {
  RoleUI::Show(103);
  RoleUI::instance->OnClickBuyBtn();
  // The second tap comes while the first payment is still open, and must not add a charge.
  RoleUI::instance->OnClickBuyBtn();
  ASSERT_EQ(till->charges.size(), 1u);
  AnswerPayment(PaymentResultCode::PAYMENT_FAILED);
  EXPECT_FALSE(ItemManager::Owns(103));

  // The failed payment must have released the button, or this tap would open no new charge and the
  // answer below would have nothing to grant.
  RoleUI::instance->OnClickBuyBtn();
  AnswerPayment(PaymentResultCode::PAYMENT_SUCCESS);
  EXPECT_EQ(Count(103), 1);
}

// From role 100 one step back leads to 114, and one step forward from there leads to 100 again.
// The second step back and the close both arrive while the first switch is running and must be
// dropped, so the panel ends on 114 and is still shown.
TEST_F(ProgressionPanels, BrowsingWrapsAroundAndLocksThePanelMeanwhile) {
  RoleUI::Show(100);
  RoleUI& panel = *RoleUI::instance;
  panel.OnClickPreRole();
  panel.OnClickPreRole();
  panel.OnClose();
  // Gives the switch time to finish; until then the panel takes no further step.
  StepSeconds(2);
  EXPECT_TRUE(IsShown(UIPanelNames::ROLEUI));
  EXPECT_EQ(RoleManager::instance->cur_RoleId(), 114);
  panel.OnClickNextRole();
  StepSeconds(2);
  EXPECT_EQ(panel.textName->text, "布罗大");
}

// Positions are turned into multiples of the distance between two neighbouring dots, so the check
// does not depend on the row's scale. Four dots around the middle must sit at -1.5, -0.5, 0.5 and
// 1.5.
TEST_F(ProgressionPanels, ThePageDotsStayCentredForAnOddOrEvenCount) {
  RoleUI::Show(100);
  PageDots& dots = *RoleUI::instance->m_NodeList;
  const auto steps = [&](int count) {
    dots.Show(count, 0);
    // The dots are measured only after a frame, once the new count has been laid out.
    engine::StepFrames(1);
    const float middle = engine::UiRect::Of(dots.Object()).CanvasArea().Center().x;
    // The pitch comes from the first two dots, so the helper needs a count of at least two.
    const float pitch = engine::UiRect::Of(*dots.Object().Child(1)).CanvasArea().Center().x -
                        engine::UiRect::Of(*dots.Object().Child(0)).CanvasArea().Center().x;
    std::vector<float> offsets;
    for (int dot = 0; dot < count; ++dot)
      offsets.push_back((engine::UiRect::Of(*dots.Object().Child(dot)).CanvasArea().Center().x - middle) /
                        pitch);
    return offsets;
  };
  // ElementsAre compares these floats for exact equality, with no tolerance for rounding.
  EXPECT_THAT(steps(3), ElementsAre(-1, 0, 1));
  EXPECT_THAT(steps(4), ElementsAre(-1.5f, -0.5f, 0.5f, 1.5f));
}

TEST_F(ProgressionPanels, TheMenuNeverSeatsARoleThatIsNotOwned) {
  // Looks the model up anew on each call, since the menu may have put another one in its place,
  // and compares by name.
  const auto seated = [] { return DemoSceneManager::instance()->m_UIModelHelper->m_model->name; };
  RoleUI::Show(100);
  const std::string own = seated();
  // Closing the shoes panel turns the role panel to the shoes' owner, here a role still to be bought.
  ShoesUI::Show(3);
  ShoesUI::instance->OnClose();
  StepSeconds(2);
  ASSERT_EQ(RoleManager::instance->cur_RoleId(), 103);
  // Role 103 is current but not owned at this moment. Closing must fall back to role 100 both in
  // the manager and in the model on the menu, which are checked separately because either could be
  // left behind.
  RoleUI::instance->OnClose();
  EXPECT_EQ(RoleManager::instance->cur_RoleId(), 100);
  EXPECT_EQ(seated(), own);
}

// The 20000 coins are exactly the price of role 104: closing the prompt must leave them all, and
// buying must leave none.
TEST_F(ProgressionPanels, StartingWithAnUnownedRoleAsksFirstAndRunsOnlyOnceItIsBought) {
  Give(20000, 0);
  RoleUI::Show(104);
  RoleUI::instance->OnClickStartEndlessGame();
  NeedBuyTipUI::instance->OnClose();
  EXPECT_TRUE(IsShown(UIPanelNames::ROLEUI));
  EXPECT_EQ(Count(Coin), 20000);

  run->showsIntro = true;
  RoleUI::instance->OnClickStartEndlessGame();
  NeedBuyTipUI::instance->OnClickBuyBtn();
  EXPECT_EQ(Count(Coin), 0);
  // The list must hold a single start, which also proves that the attempt whose prompt was closed
  // started nothing.
  EXPECT_THAT(run->starts, testing::ElementsAre(GAME_TYPE::EndLess));
}

// A prompt goes at once, so the tap that follows it already reaches the panel beneath.
TEST_F(ProgressionPanels, TheRolePanelTakesATapAsSoonAsAPromptOverItCloses) {
  // Sends a tap to a place on the screen instead of calling the handler, so whatever lies on top
  // there receives it. A direct call would reach the panel even under a prompt that still blocks
  // it.
  const auto tap = [](engine::SceneObject& control) {
    engine::TapAt(engine::UiRect::Of(control).CanvasArea().Center());
  };
  RoleUI::Show(104);
  RoleUI::instance->OnClickStartEndlessGame();
  ASSERT_TRUE(IsShown(UIPanelNames::NEEDBUYTIPUI));
  StepSeconds(0.5f);
  tap(NeedBuyTipUI::instance->imgCloseBtn->Object());
  ASSERT_FALSE(IsShown(UIPanelNames::NEEDBUYTIPUI));
  // No frame is stepped between the two taps. A prompt that held back input for even one more
  // frame would swallow this one.
  tap(*RoleUI::instance->Object().FindChild("Header/Back"));
  EXPECT_FALSE(IsShown(UIPanelNames::ROLEUI));
  EXPECT_TRUE(IsShown(UIPanelNames::MAINUI));
}

// The start that was asked for with role 108 is tied to its purchase. Once the player has started
// with role 100, the late payment may still grant the role but must not bring that old start back.
TEST_F(ProgressionPanels, ARoleBoughtAfterThePlayerHasRunOnWithAnotherStartsNoSecondRun) {
  run->showsIntro = true;
  RoleUI::Show(108);
  RoleUI::instance->OnClickStartEndlessGame();
  NeedBuyTipUI::instance->OnClickBuyBtn();
  if (DialogUI::instance) DialogUI::instance->OnButtonConfirmClicked();
  // Without an open charge the answer further down would have nothing to settle, and the test
  // would prove nothing.
  ASSERT_FALSE(till->charges.empty());

  // The payment is slow, and the player runs with a role that is his own.
  RoleUI::Show(100);
  RoleUI::instance->OnClickStartEndlessGame();
  ASSERT_THAT(run->starts, testing::ElementsAre(GAME_TYPE::EndLess));
  AnswerPayment(PaymentResultCode::PAYMENT_SUCCESS);
  EXPECT_TRUE(ItemManager::Owns(108));
  // Still one start, the one made with role 100, although the purchase has now gone through.
  EXPECT_THAT(run->starts, testing::ElementsAre(GAME_TYPE::EndLess));
}

// Role 100 climbs from level 1 to 5. The first step is free, the second takes all 1500 coins and
// the third takes 60 of the 100 diamonds, which gives level 4 with 0 coins and 40 diamonds.
TEST_F(ProgressionPanels, TheFirstUpgradeIsFreeThenCoinsThenDiamondsOrMoney) {
  Give(1500, 100);
  RoleUpgradeUI::Show(100);
  RoleUpgradeUI& panel = *RoleUpgradeUI::instance;
  for (int i = 0; i < 3; ++i) panel.OnClickUpgradeBtn();
  EXPECT_EQ(std::tuple(ItemManager::LevelOf(100), Count(Coin), Count(Diamond)), std::tuple(4, 0, 40));

  // The 40 diamonds left do not cover the last step, so a dialog offers money instead. The paid
  // step must then leave those diamonds untouched.
  panel.OnClickUpgradeBtn();
  DialogUI::instance->OnButtonConfirmClicked();
  EXPECT_THAT(till->charges, testing::ElementsAre(25));
  AnswerPayment(PaymentResultCode::PAYMENT_SUCCESS);
  EXPECT_EQ(std::pair(ItemManager::LevelOf(100), Count(Diamond)), std::pair(5, 40));
  // Level 5 is the top: the upgrade button gives way to the mark for the highest level.
  EXPECT_TRUE(panel.objMaxLevel->IsActiveSelf() && !panel.objUpgradeBtn->IsActiveSelf());
}

TEST_F(ProgressionPanels, TheUpgradePanelShowsEachLevelsBonusesAndAFreeFirstStep) {
  // The three texts are the item bonus at the present level, the item bonus at the top level, and
  // the coin bonus at the present level. The top coin bonus is 100% for all three roles, so it has
  // no column.
  const struct {
    int role, level;
    bool footballer;
    const char *propNow, *propTop, *coinsNow;
  } cases[] = {{112, 2, true, "15%", "30%", "无"},
               {101, 2, false, "无", "100%", "无"},
               {104, 4, false, "30%", "100%", "30%"}};
  for (const auto& [role, level, footballer, propNow, propTop, coinsNow] : cases) {
    Own(role, level);
    RoleUpgradeUI::Show(role);
    const RoleUpgradeUI& panel = *RoleUpgradeUI::instance;
    EXPECT_EQ(std::tuple(panel.cur_PropAdd->text, panel.max_PropAdd->text, panel.cur_CoinAdd->text),
              std::tuple(propNow, propTop, coinsNow))
        << role;
    EXPECT_EQ(panel.max_CoinAdd->text, "100%");
    // Shoot and item captions exclude each other: a footballer shows the first pair, any other
    // role here shows the second. The EXPECT_NE lines check that exactly one of the two is
    // visible.
    EXPECT_EQ(panel.cur_ShootText->IsActiveSelf(), footballer);
    EXPECT_EQ(panel.max_ShhotText->IsActiveSelf(), footballer);
    EXPECT_NE(panel.cur_PropText->IsActiveSelf(), footballer);
    EXPECT_NE(panel.max_PropText->IsActiveSelf(), footballer);
    EXPECT_NE(panel.m_UpgradePrice->cur_PayPriceType, PayPriceType::免费) << role;
    panel.Object().Send("OnClose");
  }
  // Level 1 is the one case that shows the free price; the roles in the loop stand at level 2 or 4
  // and must not show it.
  Own(100, 1);
  RoleUpgradeUI::Show(100);
  EXPECT_EQ(RoleUpgradeUI::instance->m_UpgradePrice->cur_PayPriceType, PayPriceType::免费);
}

TEST(RoleModel, APoseWithoutPartsOfItsOwnKeepsWhatTheLastPoseShowed) {
  // The gun is on the list of parts to hide and both parts belong to sitting; walking and idling
  // name no parts of their own. The cap is on no hide list, so walking leaves it visible.
  const auto model = engine::Spawn(
      "{RoleModelAnimationControl: {m_NeedHideALLObjs: [gun], m_SitDownAnimObjs: [gun, cap]},"
      " children: [{name: gun}, {name: cap}]}");
  RoleModelAnimationControl& poses = *model->Find<RoleModelAnimationControl>();
  const auto shown = [&] {
    return std::pair(model->FindChild("gun")->IsActiveSelf(), model->FindChild("cap")->IsActiveSelf());
  };
  // Walking puts the gun away, sitting brings it back, and idling leaves both parts as sitting had
  // them.
  poses.SetWalkAnim();
  EXPECT_EQ(shown(), std::pair(false, true));
  poses.SetSitAnim();
  EXPECT_EQ(shown(), std::pair(true, true));
  poses.SetIdleAnim();
  EXPECT_EQ(shown(), std::pair(true, true));

  // Lomas's cork gun is a part of his model, put away while he walks.
  const auto lomas = engine::Instantiate(engine::LoadTemplate("Player/Model/Player_9"));
  const auto gun = lomas->FindDescendant("gun");
  ASSERT_TRUE(gun);
  lomas->Find<RoleModelAnimationControl>()->SetWalkAnim();
  EXPECT_FALSE(gun->IsActiveSelf());
  lomas->Find<RoleModelAnimationControl>()->SetIdleAnim();
  EXPECT_TRUE(gun->IsActiveSelf());
}

// Follows one pair of shoes from purchase to top level. It costs 4000 of the 4999 coins, and the
// 999 left are too few for an upgrade, so that press only opens the dialog.
TEST_F(ProgressionPanels, ShoesAreBoughtUpgradedAndLeaveTheRolePanelOnTheirOwner) {
  RoleUI::Show(100);
  ShoesUI::Show(0);
  ShoesUI& panel = *ShoesUI::instance;
  Give(4999, 100);
  panel.OnClickNextBtn();
  panel.OnClickBuyBtn();
  EXPECT_EQ(panel.textAttribute->text, "结算分数加成+5%");
  panel.OnClickUpgradeBtn();
  EXPECT_EQ(std::pair(ItemManager::LevelOf(1501), Count(Coin)), std::pair(1, 999));
  // Confirming leads to a payment that fails, after which both level and coins must stand exactly
  // where they were.
  DialogUI::instance->OnButtonConfirmClicked();
  AnswerPayment(PaymentResultCode::PAYMENT_FAILED);
  EXPECT_EQ(std::pair(ItemManager::LevelOf(1501), Count(Coin)), std::pair(1, 999));

  // The jump to level 5 takes the 100 diamonds, which had stayed whole through the failed payment.
  panel.OnClickOnekeyUpgrade();
  EXPECT_EQ(std::pair(ItemManager::LevelOf(1501), Count(Diamond)), std::pair(5, 0));
  // Shoes 1501 belong to role 101, so the role panel turns there although it was opened on role
  // 100.
  panel.OnClose();
  EXPECT_EQ(RoleManager::instance->cur_RoleId(), 101);
}

TEST_F(ProgressionPanels, OlderShoesAndRolePanelsBringTheirIndicatorSpritesAndWalkKeyFrames) {
  // Each Spawn takes a panel template and overrides single fields, so these values reach the code
  // the way a panel's own data would.
  const ShoesUI& shoes =
      *engine::Spawn("{extends: UI/currentUI/ShoesUI, ShoesUI: {m_NodeSelectedImageName: icon_star}}")
           ->Find<ShoesUI>();
  EXPECT_EQ(shoes.m_NodeList->m_NodeSelect->name, "icon_star");
  EXPECT_EQ(shoes.m_NodeList->m_NodeNormal->name, "moban_yuanniu") << "an empty name keeps the row's sprite";
  const RoleUI& roles =
      *engine::Spawn("{extends: UI/currentUI/RoleUI, RoleUI: {roleWalkKeyframe: [0.5, 0.25]}}")
           ->Find<RoleUI>();
  EXPECT_THAT(roles.roleWalkKeyframe, testing::ElementsAre(0.5f, 0.25f));

  // A role short of stars moves them across by the panel's step for each star it lacks.
  RoleUI& stepped =
      *engine::Spawn("{extends: UI/currentUI/RoleUI, RoleUI: {m_StarsFatherXAdd: 32}}")->Find<RoleUI>();
  const auto starsAt = [&] { return stepped.m_Stars[0]->Parent()->LocalPosition().x; };
  // Role 107 has all its stars and gives the reference position. Role 100 has one of five, so its
  // row must move by 4 * 32 = 128.
  stepped.Refresh(107);
  const float full = starsAt();
  stepped.Refresh(100);
  EXPECT_FLOAT_EQ(starsAt() - full, 4 * 32.f) << "one star of five";

  // The gap between indicators is the panel's; ours keep the row's own 6, the older default is 10.
  const auto gap = [](const PageDots& dots) { return dots.Object().Find<engine::Lineup>()->gap.x; };
  EXPECT_EQ(gap(*roles.m_NodeList), 6);
  EXPECT_EQ(gap(*engine::Spawn("{extends: UI/currentUI/ShoesUI, ShoesUI: {m_NodeDistance: 10}}")
                     ->Find<ShoesUI>()
                     ->m_NodeList),
            10);
}

// Takes pet 31 from egg to summoned pet. It has five honeys and five apples, exactly what the two
// feeding rounds use, so one portion eaten twice would leave the last meal without food.
TEST_F(ProgressionPanels, AnEggHatchesAcrossAClockChangeIsFedAndJoinsTheRun) {
  Own(31, 1);
  SetCount(Honey, 5);
  SetCount(Apple, 5);
  PetUIItem& pet = FirstPet();
  // Moves the calendar by whole minutes, back for a negative number, and steps a frame so that the
  // pet item sees the new time.
  const auto moveClock = [](int minutes) {
    engine::SetCalendar(engine::DateTime::Now() + engine::TimeSpan::FromSeconds(60.0 * minutes));
    engine::StepFrames(1);
  };
  pet.OnClickStartHatch();
  // The moves add up: -600 + 609 is 9 minutes past the start, and one more makes 10. Ten hours
  // back must not push the price above 30, nine minutes in it is 26, and at ten the first stage is
  // done.
  moveClock(-600);
  EXPECT_EQ(pet.cur_OnekeyHatchPrice, 30);
  moveClock(609);
  EXPECT_EQ(pet.cur_OnekeyHatchPrice, 26);
  moveClock(1);
  ASSERT_EQ(pet.cur_PetHatchState, HatchState::孵化第一阶段完成未确认);

  // Takes the handler as a member pointer, because honey and apples are fed through different
  // buttons in the same rhythm.
  const auto feedFiveTimes = [&](void (PetUIItem::*feed)()) {
    for (int meal = 0; meal < 5; ++meal) {
      (pet.*feed)();
      // The extra press comes while the pet is eating and must cost nothing. It is left out after
      // the last meal, when the button may already stand for a new state.
      if (meal < 4) (pet.*feed)();
      ASSERT_TRUE(engine::StepUntil([] { return PetUI::Is_CanClick; }));
    }
  };
  pet.OnClickEndHatch();
  feedFiveTimes(&PetUIItem::OnClickHatchSecondBtn);
  pet.OnClickEndHatch();
  ASSERT_TRUE(engine::StepUntil([] { return PetUI::Is_CanClick; }));
  // Freshly hatched, the pet is at level 1, too low to be summoned, so the current pet stays at
  // -1, which means none.
  pet.OnClickEquipBtn();
  EXPECT_EQ(PetManager::instance->cur_PetId(), -1);

  feedFiveTimes(&PetUIItem::OnClickUpgradeBtn);
  pet.OnClickEquipBtn();
  EXPECT_EQ(
      std::tuple(PetManager::instance->cur_PetId(), ItemManager::LevelOf(31), Count(Honey) + Count(Apple)),
      std::tuple(31, 2, 0));
  // With no apples left, the feed button leads to the food shop.
  pet.OnClickUpgradeBtn();
  EXPECT_TRUE(IsShown(UIPanelNames::PETFOODSHOPUI));
}

TEST_F(ProgressionPanels, APetTellsTheSkillsThatOpenLaterAndTheLastPageEndsInAComingSoonBlock) {
  // Pet 36 opens skill 1 at level 2 and skill 4 at level 4.
  const auto skill = [](int id) { return SkillManager::instance->GetSkillAttr(id).describe + "\n"; };
  // At level 3 skill 1 is already open and skill 4 is not, so the description must hold one plain
  // line and one that is marked with the level it waits for.
  ItemManager::instance->UpgradeItemTo(36, 3);
  PetUI::Show(0);
  for (int turn = 0; turn < 2; ++turn) PetUI::instance->OnClickNextButton();
  // pre_PageIndex is the page that was just left, so two turns from page 0 give 1 and 2.
  EXPECT_EQ(std::pair(PetUI::instance->pre_PageIndex, PetUI::instance->cur_PageIndex), std::pair(1, 2));
  const PetUIItem& lower = *PetUI::instance->m_PetUIItemDown;
  ASSERT_EQ(lower.cur_PetAttr->itemId, 36);
  EXPECT_TRUE(lower.textAttribute->text.starts_with(skill(1) + "4级开放" + skill(4)))
      << lower.textAttribute->text;

  // The panel is not shown again after these two changes, so the open item has to follow them by
  // itself. A hatched pet lists only the skills its level has opened, without the waiting one.
  PetManager::instance->SavePetHatchState(36, HatchState::确认孵化完成升级阶段);
  SetCount(36, 1);
  EXPECT_TRUE(lower.textCurLevel->text.starts_with(skill(1)) &&
              lower.textCurLevel->text.find("级开放") == std::string::npos)
      << lower.textCurLevel->text;

  // Pet 37 is alone on its page. The lower slot, still the same object as before, must switch from
  // pet 36 to the block that says more is to come.
  PetUI::instance->OnClickNextButton();
  EXPECT_EQ(PetUI::instance->m_PetUIItemUp->cur_PetAttr->itemId, 37);
  EXPECT_TRUE(lower.objComingSoon->IsActiveSelf());
  EXPECT_FALSE(lower.objPetInfo->IsActiveSelf());
}

// Copies the texts of the tips on screen in the order of the tip panel's children; callers read
// back() as the newest tip.
std::vector<std::string> TipsShown() {
  std::vector<std::string> tips;
  for (const auto& label : UIManager::instance->AlertTipPanel->FindAllInChildren<engine::Label>())
    tips.push_back(label->text);
  return tips;
}

// A carrier channel takes the same road.
TEST_F(ProgressionPanels, OfflineNoRoleIsSoldAndThePanelWalksBackToTheFirst) {
  // Set before the panel opens, so that the start button finds no way to pay and shows a tip
  // instead of the prompt.
  till->network = false;
  RoleUI::Show(105);
  RoleUI::instance->OnClickStartEndlessGame();
  EXPECT_THAT(TipsShown(), testing::Contains("当前人物尚未购买！"));
  EXPECT_FALSE(IsShown(UIPanelNames::NEEDBUYTIPUI));
  // Leaves time for the walk from role 105 back to 100, which is a series of switches and not one
  // jump.
  StepSeconds(3);
  EXPECT_EQ(RoleManager::instance->cur_RoleId(), 100);
  EXPECT_EQ(RoleUI::instance->textName->text, "布罗大");
  EXPECT_TRUE(run->starts.empty());
  EXPECT_TRUE(till->charges.empty());
}

// Both versus kinds must lead an endless start to the matching panel, close the role panel and
// start no run.
TEST_F(ProgressionPanels, AVersusChallengeTurnsOnlyAnEndlessStartIntoMatching) {
  for (const ChallengeType versus : {ChallengeType::对战赢钻石, ChallengeType::对战赢金币}) {
    ChallengeManager::instance->m_ChallengeType = versus;
    RoleUI::Show(100);
    RoleUI::instance->OnClickStartEndlessGame();
    EXPECT_TRUE(IsShown(UIPanelNames::VSUI));
    EXPECT_FALSE(IsShown(UIPanelNames::ROLEUI));
    EXPECT_TRUE(run->starts.empty());
    // Put away so that the next kind of challenge has to open the matching panel itself.
    GameHelper::HidePanelCustom(UIPanelNames::VSUI, false);
  }
  run->showsIntro = true;
  RoleUI::Show(100);
  // The last versus challenge is still set here. A start in another mode must run all the same.
  RoleUI::instance->m_currentModel = GAME_TYPE::WorldCup;
  RoleUI::instance->OnClickStartGame();
  EXPECT_THAT(run->starts, testing::ElementsAre(GAME_TYPE::WorldCup));
}

// Checks the limit from both sides: one coin short asks for money, and exactly the price in coins
// already asks for coins.
TEST_F(ProgressionPanels, TheCoinRoleAsksForMoneyUntilTheCoinsAreThere) {
  const PayConfigItem& price = *PayConfigManager::getPayConfig(204);
  const std::string question = "尚未购买功夫布罗大，是否花费";
  const struct {
    int coins;
    std::string text;
  } cases[] = {{price.priceInCoin - 1, question + "8 万立即购买？"},
               {price.priceInCoin, question + std::to_string(price.priceInCoin) + "金币立即购买？"}};
  for (const auto& [coins, text] : cases) {
    Give(coins, 0);
    RoleUI::Show(104);
    RoleUI::instance->OnClickStartEndlessGame();
    EXPECT_EQ(NeedBuyTipUI::instance->textTip->text, text);
    NeedBuyTipUI::instance->OnClose();
  }
}

// Skips the egg and the feeding: stores the finished state, the ownership and the level, which is
// how the tests get a pet that can be summoned or fed at once.
void OwnHatched(int petId, int level) {
  PetManager::instance->SavePetHatchState(petId, HatchState::确认孵化完成升级阶段);
  ItemManager::instance->SetItemCount(petId, 1);
  ItemManager::instance->UpgradeItemTo(petId, level);
}

TEST_F(ProgressionPanels, APetIsSummonedFromLevelTwoAndTheOneItReplacesCanBeSummonedAgain) {
  OwnHatched(31, 2);
  OwnHatched(32, 1);
  // Pet 31 is made the current one before the panel opens, so its slot must start with the hide
  // button.
  PetManager::instance->SetCurPetId(31);
  PetUIItem& upper = FirstPet();
  PetUIItem& lower = *PetUI::instance->m_PetUIItemDown;
  ASSERT_TRUE(upper.objDontEquipBtn->IsActiveSelf());

  lower.OnClickEquipBtn();
  // Pet 32 is at level 1, so it is refused, and the refusal must leave pet 31 summoned.
  EXPECT_EQ(TipsShown().back(), "宠物达到2级，才能召唤！");
  EXPECT_EQ(PetManager::instance->cur_PetId(), 31);

  ItemManager::instance->UpgradeItemTo(32, 2);
  lower.OnClickEquipBtn();
  EXPECT_EQ(TipsShown().back(), "召唤成功!");
  EXPECT_EQ(PetManager::instance->cur_PetId(), 32);
  // Summoning pet 32 has to change both slots: the one it replaces gets its summon button back,
  // and each slot shows just one of its two buttons.
  EXPECT_TRUE(upper.objEquipBtn->IsActiveSelf() && !upper.objDontEquipBtn->IsActiveSelf());
  EXPECT_TRUE(lower.objDontEquipBtn->IsActiveSelf() && !lower.objEquipBtn->IsActiveSelf());

  upper.OnClickDontEquipBtn();
  EXPECT_EQ(PetManager::instance->cur_PetId(), 32) << "only the summoned pet can be hidden";
  lower.OnClickDontEquipBtn();
  EXPECT_EQ(TipsShown().back(), "隐藏成功！");
  EXPECT_EQ(PetManager::instance->cur_PetId(), -1);
  EXPECT_TRUE(lower.objEquipBtn->IsActiveSelf() && !lower.objDontEquipBtn->IsActiveSelf());
}

TEST_F(ProgressionPanels, WhileAPetEatsEveryPetButtonOnlyAsksToWait) {
  // Pet 31 can eat and be summoned, while egg 32 waits to be confirmed. With 1000 diamonds at
  // hand, a button that slipped past the lock would really change something.
  OwnHatched(31, 2);
  Own(32, 1);
  PetManager::instance->SavePetHatchState(32, HatchState::孵化第一阶段完成未确认);
  SetCount(Apple, 3);
  Give(0, 1000);
  PetUIItem& upper = FirstPet();
  PetUIItem& lower = *PetUI::instance->m_PetUIItemDown;
  upper.OnClickUpgradeBtn();
  // The lock is one static flag for the whole panel, which is why feeding the upper pet must hold
  // back the lower one too.
  ASSERT_FALSE(PetUI::Is_CanClick);

  const std::pair<const char*, std::function<void()>> buttons[] = {
      {"feed again", [&] { upper.OnClickUpgradeBtn(); }},
      {"to the top level", [&] { upper.OnClickOneKeyUpgradeBtn(); }},
      {"summon", [&] { upper.OnClickEquipBtn(); }},
      {"confirm the other egg", [&] { lower.OnClickEndHatch(); }},
      {"start hatching", [&] { lower.OnClickStartHatch(); }},
      {"skip the wait", [&] { lower.OnClickOneKeyHatchFirst(); }},
      {"advert video", [&] { lower.OnclickZentraVideoBtn(); }},
      {"feed honey", [&] { lower.OnClickHatchSecondBtn(); }},
  };
  for (const auto& [name, press] : buttons) {
    SCOPED_TRACE(name);
    // Earlier tips are still on screen, so the count must grow by exactly one: none would mean a
    // silent press, two a press that went further.
    const size_t before = TipsShown().size();
    press();
    const std::vector<std::string> tips = TipsShown();
    ASSERT_EQ(tips.size(), before + 1);
    EXPECT_EQ(tips.back(), "宠物准备中，请稍候！");
  }
  // Paging and closing are locked too, so the panel stays open on page 0.
  PetUI::instance->OnClickNextButton();
  PetUI::instance->OnClose();
  EXPECT_EQ(PetUI::instance->cur_PageIndex, 0);
  EXPECT_TRUE(IsShown(UIPanelNames::PETUI));
  // Of the three apples only the first meal took one. Diamonds, level, summoned pet and the other
  // egg are as they were before the presses.
  EXPECT_EQ(std::tuple(Count(Apple), Count(Diamond), ItemManager::LevelOf(31),
                       PetManager::instance->cur_PetId(), PetManager::instance->GetPetHatchState(32)),
            std::tuple(2, 1000, 2, -1, HatchState::孵化第一阶段完成未确认));

  ASSERT_TRUE(engine::StepUntil([] { return PetUI::Is_CanClick; }));
  // The press that was refused during the meal goes through now, which shows that the lock itself
  // had stopped it.
  lower.OnClickEndHatch();
  EXPECT_EQ(PetManager::instance->GetPetHatchState(32), HatchState::正在孵化第二阶段);
}

TEST_F(ProgressionPanels, AnEggOnThePetPanelWobblesAfterSixSecondsAtTheEarliest) {
  Own(31, 1);
  const auto eggs = FirstPet().m_UIModelHelp->m_model->FindInChildren<engine::ClipPlayer>();
  ASSERT_TRUE(eggs->IsPlaying("Idle1"));
  // Just under six seconds the egg must still be resting. The next check waits for the second clip
  // instead of naming a moment, since only the earliest time is fixed.
  StepSeconds(5.9f);
  EXPECT_TRUE(eggs->IsPlaying("Idle1"));
  EXPECT_TRUE(engine::StepUntil([&] { return eggs->IsPlaying("Idle2"); }, 1));
}

TEST_F(ProgressionPanels, ThePetPanelAndTheEggRevealAreHiddenNotForgotten) {
  PetUI::Show(0);
  // Kept across the close, so that the instance after the second Show can be compared with it.
  const engine::Ref<PetUI> pets = PetUI::instance;
  pets->OnClickNextButton();
  pets->OnClose();
  ASSERT_FALSE(IsShown(UIPanelNames::PETUI));
  PetUI::Show(0);
  EXPECT_EQ(PetUI::instance, pets);
  // Show was called with 0, yet the panel is on page 1: the argument does not send a kept panel
  // back to its first page.
  EXPECT_EQ(pets->cur_PageIndex, 1) << "the page that was left";

  GetPetEggShowUI::Show(31);
  const engine::Ref<GetPetEggShowUI> reveal = GetPetEggShowUI::instance;
  reveal->OnClose();
  ASSERT_FALSE(IsShown(UIPanelNames::GETPETEGGSHOWUI));
  // Shown for another pet on purpose: the same panel object must serve both.
  GetPetEggShowUI::Show(32);
  EXPECT_EQ(GetPetEggShowUI::instance, reveal);
}

TEST_F(ProgressionPanels, ThePetGiftCanBeClosedAfterAVideoThatNeverPlays) {
  PetGiftUI::Show();
  // Back does nothing until the close button has appeared, so the gift must still be there.
  Back();
  ASSERT_TRUE(IsShown(UIPanelNames::PETGIFTUI));
  PetGiftUI::instance->OnCLickZentraVideoBtn();
  StepSeconds(5);
  Back();
  EXPECT_FALSE(IsShown(UIPanelNames::PETGIFTUI));
  // A video that never played must not hand over the pet.
  EXPECT_FALSE(ItemManager::Owns(PetGiftUI::kPetId));
}

// An advert service may keep a request and never answer it.
TEST_F(ProgressionPanels, ThePetGiftCanBeLeftWhileAVideoNeverAnswers) {
  // Drops the callback it is given, so the request stays open for good.
  struct Mute : AdvertSdk {
    void Show(int, Result) override {}
  };
  // The real service is held here and put back at the end, since the current one is shared by
  // everything that shows adverts.
  const std::shared_ptr<AdvertSdk> kept = std::exchange(AdvertSdk::current, std::make_shared<Mute>());
  PetGiftUI::Show();
  PetGiftUI::instance->OnCLickZentraVideoBtn();
  // Thirty seconds with an open request do not use up the countdown: the first Back still finds
  // the panel locked, and only five seconds more let the second one close it.
  StepSeconds(30);
  // The player is back in the game, so no video plays: the countdown goes on and the close button comes.
  Back();
  ASSERT_TRUE(IsShown(UIPanelNames::PETGIFTUI));
  StepSeconds(5);
  Back();
  EXPECT_FALSE(IsShown(UIPanelNames::PETGIFTUI));
  EXPECT_FALSE(ItemManager::Owns(PetGiftUI::kPetId));
  AdvertSdk::current = kept;
}

TEST_F(ProgressionPanels, AFoodVideoGivesFiveAndTheCountersFollowAtOnce) {
  struct Played : AdvertSdk {
    // Reports success from inside the call, so the reward is granted before the button's handler
    // returns.
    void Show(int, Result done) override { done(true, PushType::Video, AdPlayResultCode::成功, 15); }
  };
  AdvertSdk::current = std::make_shared<Played>();
  // Different starting amounts keep the two foods apart: honey must go from 2 to 7 and apples from
  // 0 to 5.
  SetCount(Honey, 2);
  SetCount(Apple, 0);
  PetUI::Show(0);
  // Taken before the shop opens and read again afterwards without another Show, so the counters
  // have to update by themselves.
  const PlayerHoneyAndAppleUI& counters = *PetUI::instance->Object().FindInChildren<PlayerHoneyAndAppleUI>();
  PetFoodShopUI::Show();
  PetFoodShopUI::instance->OnclickHoneyZentraVideoBtn();
  PetFoodShopUI::instance->OnclickAppleZentraVideoBtn();
  EXPECT_EQ(std::pair(Count(Honey), Count(Apple)), std::pair(7, 5));
  EXPECT_EQ(counters.textHoney->text + "/" + counters.textApple->text, "7/5");
}

TEST_F(ProgressionPanels, MissingFragmentsAreSoldForDiamonds) {
  const int each = PayConfigManager::getPayConfig(107)->priceInDiamond;
  // One diamond more than three fragments cost; the one left over shows that exactly three were
  // paid for.
  Give(0, 3 * each + 1);
  FragmentBuyTipUI::Show({SnowMan, 107, 3});
  FragmentBuyTipUI::instance->OnClickBuy();
  EXPECT_EQ(std::pair(Count(SnowMan), Count(Diamond)), std::pair(3, 1));
  EXPECT_FALSE(IsShown(UIPanelNames::FRAGMENTBUYTIPUI));
}

TEST_F(ProgressionPanels, MissingFragmentsWaitForATopUpOfDiamondsOrAreSoldForCoins) {
  const int total = 3 * PayConfigManager::getPayConfig(107)->priceInDiamond;
  // Confirms a dialog only if one came up, and lets two frames pass so that the charge is open
  // before the answer arrives.
  const auto buyAndAnswer = [](int resultCode) {
    FragmentBuyTipUI::instance->OnClickBuy();
    if (DialogUI::instance) DialogUI::instance->OnButtonConfirmClicked();
    engine::StepFrames(2);
    AnswerPayment(resultCode);
  };
  // One diamond short, which is enough to turn the purchase into a payment.
  Give(0, total - 1);
  FragmentBuyTipUI::Show({SnowMan, 107, 3});
  // After the failure the prompt must stay open, as the second try presses the same instance
  // again.
  buyAndAnswer(PaymentResultCode::PAYMENT_FAILED);
  EXPECT_EQ(Count(SnowMan), 0);
  EXPECT_TRUE(IsShown(UIPanelNames::FRAGMENTBUYTIPUI));
  buyAndAnswer(PaymentResultCode::PAYMENT_SUCCESS);
  EXPECT_EQ(Count(SnowMan), 3);
  EXPECT_FALSE(IsShown(UIPanelNames::FRAGMENTBUYTIPUI));

  const int coinTotal = 3 * PayConfigManager::getPayConfig(11)->priceInCoin;
  Give(coinTotal, 0);
  FragmentBuyTipUI::Show({SnowMan, 11, 3});
  FragmentBuyTipUI::instance->OnClickBuy();
  // Three fragments from the payment above and three for coins make six, and the coins are used up
  // exactly.
  EXPECT_EQ(std::pair(Count(SnowMan), Count(Coin)), std::pair(6, 0));
  EXPECT_FALSE(IsShown(UIPanelNames::FRAGMENTBUYTIPUI));
}

TEST_F(ProgressionPanels, AchievementsAreAnnouncedInTurnAndATierPaysOnce) {
  // One run that meets two goals at once, coins and distance. The banner shows them one after the
  // other, and the second must have taken its place after 2.1 seconds.
  run->coins = 500;
  run->distance = 1500;
  AchievementManager::instance->onGameOver();
  const AchievementTipsUI& banner = *AchievementTipsUI::instance;
  EXPECT_EQ(banner.textTips->text, "单局收集200金币\n");
  StepSeconds(2.1f);
  EXPECT_EQ(banner.textTips->text, "单局奔跑500米\n");

  AchievementRewardUI::Show();
  // Tier 0 is claimed twice and tier 1 stands at a tenth of its goal, so a single payment of 3000
  // coins is all that may arrive.
  for (const int tier : {0, 0, 1}) AchievementRewardUI::instance->OnClickGetReward(tier);
  EXPECT_EQ(Count(Coin), 3000);
  EXPECT_FLOAT_EQ(AchievementRewardUI::instance->tiers[1].objProgress->fill, 0.1f);
}

TEST_F(ProgressionPanels, SmallPanelsCloseByHidingAndComeBackTheSame) {
  struct Case {
    const char* path;
    std::function<void()> show, close;
    // A function and not a stored reference, because the instance is there only after show has
    // run. All panels are returned as plain components so that one loop can compare them.
    std::function<engine::Ref<engine::Component>()> panel;
  };
  const Case cases[] = {
      {UIPanelNames::PETFOODSHOPUI, [] { PetFoodShopUI::Show(); }, [] { PetFoodShopUI::instance->OnClose(); },
       [] { return engine::Ref<engine::Component>(PetFoodShopUI::instance); }},
      {UIPanelNames::PETGIFTUI, [] { PetGiftUI::Show(); }, [] { PetGiftUI::instance->OnCloseClick(); },
       [] { return engine::Ref<engine::Component>(PetGiftUI::instance); }},
      {UIPanelNames::FRAGMENTBUYTIPUI,
       [] {
         FragmentBuyTipUI::Show({SnowMan, 107, 3});
       },
       [] { FragmentBuyTipUI::instance->OnClose(); },
       [] { return engine::Ref<engine::Component>(FragmentBuyTipUI::instance); }},
      {UIPanelNames::ACHIEVEMENTUI, [] { AchievementUI::Show(); }, [] { AchievementUI::instance->OnClose(); },
       [] { return engine::Ref<engine::Component>(AchievementUI::instance); }},
      {UIPanelNames::ACHIEVEMENTREWARDUI, [] { AchievementRewardUI::Show(); },
       [] { AchievementRewardUI::instance->OnClose(); },
       [] { return engine::Ref<engine::Component>(AchievementRewardUI::instance); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    c.show();
    const auto first = c.panel();
    c.close();
    // A frame passes before the check, so a panel that was destroyed late would be noticed too.
    engine::StepFrames(1);
    ASSERT_FALSE(IsShown(c.path));
    ASSERT_TRUE(first) << "the panel must be hidden, not destroyed";
    c.show();
    EXPECT_TRUE(IsShown(c.path));
    EXPECT_EQ(c.panel(), first);
    c.close();
  }
}

TEST_F(ProgressionPanels, AHiddenAchievementListShowsWhatWasCompletedMeanwhile) {
  AchievementUI::Show();
  // Finds the row by its text, because its place in the list is not fixed here. If no row matches,
  // it returns an empty reference, which the next assertion catches.
  const auto coinsRow = [] {
    for (const auto& row : AchievementUI::instance->m_ItemsAttrList)
      if (row->textDescribe->text == "单局收集200金币") return row;
    return engine::Ref<AchievementUIItem>();
  }();
  ASSERT_TRUE(coinsRow);
  ASSERT_FALSE(coinsRow->objComplete->IsActiveSelf());
  AchievementUI::instance->OnClose();

  run->coins = 500;
  run->distance = 1500;
  AchievementManager::instance->onGameOver();
  AchievementUI::Show();
  // The row was taken before the list was hidden, so showing the list again must refresh the
  // existing row.
  EXPECT_TRUE(coinsRow->objComplete->IsActiveSelf());
  EXPECT_TRUE(AchievementUI::instance->objTip->IsActiveSelf()) << "the first tier waits to be claimed";
}

TEST_F(ProgressionPanels, TheAdvertButtonsOfTheRolePanelFollowWhatIsServedAndTheDailyFlag) {
  ASSERT_TRUE(engine::Env().IsAndroid());
  struct Case {
    std::vector<int> served;
    bool watchedToday, daily, freeDiamonds, lightUp;
  };
  // With all three positions served, the daily button shows until the flag is set, and then the
  // other two replace it. With only -2 served there is no daily offer, and the free diamonds
  // appear once the flag is set.
  const Case cases[] = {
      {{}, false, false, false, false},           {{}, true, false, false, false},
      {{-3, -2, -15}, false, true, false, false}, {{-3, -2, -15}, true, false, true, true},
      {{-2}, true, false, true, false},           {{-2}, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.served.size() << " served, watched " << c.watchedToday);
    DataController::hasVideoPos = c.served;
    PlayerUtils::Save("Zentra_FREEVIDEO_DAILY", int(c.watchedToday));
    // The panel is shown again for each case without being closed, so Show itself must work out
    // the buttons anew.
    RoleUI::Show(100);
    const RoleUI& panel = *RoleUI::instance;
    EXPECT_EQ(panel.ZentraobjDailyVideoBtn->IsActiveSelf(), c.daily);
    EXPECT_EQ(panel.ZentraVideoBtn->IsActiveSelf(), c.freeDiamonds);
    EXPECT_EQ(panel.objLightTamber->IsActiveSelf(), c.lightUp);
  }
  // The list is static and would otherwise carry the last case's adverts into the tests that
  // follow.
  DataController::hasVideoPos.clear();
}

TEST_F(ProgressionPanels, OnAnIphoneTheDailyVideoGivesWayToTheLightUpOfferOnceWatchedOrPassedBy) {
  struct Case {
    bool watchedToday;
    int entries;
    bool clicked, daily, lightUp;
  };
  // The daily video stays while it is unwatched and not passed by. Two entries without a click
  // count as passed by and bring the light-up offer, while two entries with a click keep the daily
  // video.
  const Case cases[] = {
      {false, 0, false, true, false},
      {true, 0, false, false, true},
      {false, 2, false, false, true},
      {false, 2, true, true, false},
  };
  engine::Env().platform = engine::Platform::IPhone;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "watched " << c.watchedToday << ", entered " << c.entries);
    // The iPhone keeps its daily flag under a key of its own, apart from the one the Android
    // buttons read.
    PlayerUtils::Save("IOS_FREEVIDEO_DAILY", int(c.watchedToday));
    CommonDefine::EnterRoleUICount.Set(c.entries);
    CommonDefine::ClickThirtyDiamondsCount.Set(c.clicked);
    RoleUI::Show(100);
    const RoleUI& panel = *RoleUI::instance;
    EXPECT_EQ(panel.objDailyVideoBtn->IsActiveSelf(), c.daily);
    EXPECT_EQ(panel.objLightTamber->IsActiveSelf(), c.lightUp);
    EXPECT_TRUE(panel.objFreeVideoBtn->IsActiveSelf() && panel.objLotteryBtn->IsActiveSelf());
    EXPECT_FALSE(panel.objRoleGiftBtn->IsActiveSelf() || panel.objVipBtn->IsActiveSelf() ||
                 panel.objAndroidVideoBtn->IsActiveSelf());
  }
  // The platform is global and has to be Android again for the tests that follow.
  engine::Env().platform = engine::Platform::Android;
}

TEST_F(ProgressionPanels, TheDailyAdvertVideoPaysOnceAndItsButtonStaysAwayForTheDay) {
  // Always ready and answers with success at once, so a single press carries the whole reward.
  struct Watched : AdvertSdk {
    bool IsReady(PushType) override { return true; }
    void Show(int, Result done) override { done(true, PushType::Video, AdPlayResultCode::成功, 0); }
  };
  AdvertSdk::current = std::make_shared<Watched>();
  DataController::hasVideoPos = {-3, -2, -15};
  PlayerUtils::Save("Zentra_FREEVIDEO_DAILY", 0);
  RoleUI::Show(100);
  ASSERT_TRUE(RoleUI::instance->ZentraobjDailyVideoBtn->IsActiveSelf());
  RoleUI::instance->OnclickZentraDailyVideoBtn();
  EXPECT_EQ(Count(Diamond), 30);
  EXPECT_EQ(PlayerUtils::GetInt("Zentra_FREEVIDEO_DAILY"), 1);
  // The panel is closed and opened again to see that the saved flag, and not just the press, keeps
  // the daily button away. The free diamonds button takes its place.
  RoleUI::instance->OnClose();
  RoleUI::Show(100);
  EXPECT_FALSE(RoleUI::instance->ZentraobjDailyVideoBtn->IsActiveSelf());
  EXPECT_TRUE(RoleUI::instance->ZentraVideoBtn->IsActiveSelf());
  DataController::hasVideoPos.clear();
}

TEST_F(ProgressionPanels, AnOwnedRoleGiftOffersNothingAndTheEditorsTrialRunsAtOnce) {
  Own(RoleGift, 1);
  RoleUI::Show(101);
  RoleUI::instance->OnClickRoleGiftBtn();
  EXPECT_FALSE(IsShown(UIPanelNames::GIFTROLEUI));

  run->showsIntro = true;
  // Only the press runs as the editor; the platform goes back to Android before the results are
  // checked.
  engine::Env().platform = engine::Platform::Editor;
  RoleUI::instance->OnClickOnTrialBtn();
  engine::Env().platform = engine::Platform::Android;
  EXPECT_EQ(run->starts.size(), 1u);
  // The trial role is noted under its own kind, and role 101 is tried without being bought.
  EXPECT_EQ(OnTrialManager::instance->m_CurOnTrial[OnTrialType::人物], 101);
}

TEST_F(ProgressionPanels, ProgressionButtonsClick) {
  // Every panel is opened first, because the presses below go straight to the static instances.
  // The egg is there so that hatching can be started.
  Own(31, 1);
  RoleUI::Show(100);
  RoleUpgradeUI::Show(100);
  ShoesUI::Show(1);
  PetUI::Show(0);
  AchievementUI::Show();
  AchievementRewardUI::Show();
  // A music manager with a source the test can watch, so that a click sound is seen as a playing
  // source.
  engine::AudioSource& effects =
      *engine::Spawn("{MusicManager: {m_AudioSource: Music}, children: [{name: Music, AudioSource: {}}]}")
           ->Find<MusicManager>()
           ->m_UIAudioSource;
  // The order matters for the first two: the step back is pressed while the step forward is still
  // running, and even a press that is dropped must make its sound. The same holds for presses that
  // can buy or claim nothing.
  const std::pair<const char*, std::function<void()>> buttons[] = {
      {"next role", [] { RoleUI::instance->OnClickNextRole(); }},
      {"previous role while the last switch runs", [] { RoleUI::instance->OnClickPreRole(); }},
      {"start with an unowned role", [] { RoleUI::instance->OnClickStartGame(); }},
      {"role gift", [] { RoleUI::instance->OnClickRoleGiftBtn(); }},
      {"vip", [] { RoleUI::instance->OnClickVipBtn(); }},
      {"lottery", [] { RoleUI::instance->OnClickLotteryBtn(); }},
      {"role upgrade", [] { RoleUpgradeUI::instance->OnClickUpgradeBtn(); }},
      {"role to the top level", [] { RoleUpgradeUI::instance->OnClickOneKeyBtn(); }},
      {"buy shoes", [] { ShoesUI::instance->OnClickBuyBtn(); }},
      {"shoes to the top level", [] { ShoesUI::instance->OnClickOnekeyUpgrade(); }},
      {"all the shoes", [] { ShoesUI::instance->OnClickGiftBtn(); }},
      {"next page", [] { PetUI::instance->OnClickNextButton(); }},
      {"previous page", [] { PetUI::instance->OnClickPreButton(); }},
      {"start hatching", [] { PetUI::instance->m_PetUIItemUp->OnClickStartHatch(); }},
      {"point rewards", [] { AchievementUI::instance->OnClickExchangeBtn(); }},
      {"claim a tier not reached", [] { AchievementRewardUI::instance->OnClickGetReward(5); }},
  };
  for (const auto& [name, press] : buttons) {
    SCOPED_TRACE(name);
    // Silenced before each press, so that a playing source can come only from the button being
    // tried.
    effects.Stop();
    engine::StepFrames(1);
    press();
    EXPECT_TRUE(effects.IsPlaying());
  }
}

TEST_F(ProgressionPanels, ThePointTiersShowWhatIsReachedClaimedAndNext) {
  struct Case {
    int points;
    std::vector<int> claimed;
    // Tiers that are reached but not claimed, the number shown on the list's badge. With 1000
    // points all six are reached and two are claimed, which leaves 4.
    int waiting;
    std::array<float, 6> fills;
    // A halo marks a tier that can be claimed now and a mark one that has been claimed, so no tier
    // may have both.
    std::array<bool, 6> halos, marks;
  };
  const Case cases[] = {
      {200, {}, 2, {1, 1, 0.5f, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
      {1000, {0, 3}, 4, {1, 1, 1, 1, 1, 1}, {0, 1, 1, 0, 1, 1}, {1, 0, 0, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    PlayerUtils::Save("achievement_achievementPoint", c.points);
    // Clears the claims of the previous case, which are saved and would otherwise still count.
    for (int tier = 0; tier < 6; ++tier) PlayerUtils::Save(fmt::format("achievement_gotReward{}", tier), 0);
    for (const int tier : c.claimed) AchievementManager::SaveGetReward(tier);
    // Comes after all saved values are written, so that the manager starts from this case's points
    // and claims.
    AchievementManager::instance->InitAchievementData();

    AchievementUI::Show();
    EXPECT_TRUE(AchievementUI::instance->objTip->IsActiveSelf());
    EXPECT_EQ(AchievementUI::instance->textNum->text, std::to_string(c.waiting));
    AchievementRewardUI::Show();
    const auto& tiers = AchievementRewardUI::instance->tiers;
    for (int tier = 0; tier < 6; ++tier) {
      SCOPED_TRACE(tier);
      EXPECT_FLOAT_EQ(tiers[tier].objProgress->fill, c.fills[tier]);
      EXPECT_EQ(tiers[tier].objHalo->IsActiveSelf(), c.halos[tier]);
      EXPECT_EQ(tiers[tier].objGotRewardMark->IsActiveSelf(), c.marks[tier]);
    }
    AchievementRewardUI::instance->OnClose();
    AchievementUI::instance->OnClose();
  }

  // A kind of achievement whose count the list does not show.
  AchievementUI::Show();
  AchievementUIItem& row = *AchievementUI::instance->m_ItemsAttrList.front();
  row.Refresh({.type = 10, .requireCount = 5, .describe = "拥有5只宠物"});
  EXPECT_FALSE(row.textNotComplete->Object().IsActiveSelf() || row.textProgress->Object().IsActiveSelf() ||
               row.objComplete->IsActiveSelf());
}

// Separate from the other fixture, so it has no fake till and sets no balances.
class ProgressionPanelsOnTv : public FlowTest {
 protected:
  ProgressionPanelsOnTv() {
    // Television mode and screen size are set before Boot, so that the flow starts up with them.
    engine::Env().tv = true;
    engine::Env().screenSize = {1280, 720};
    Boot();
  }
};

TEST_F(ProgressionPanelsOnTv, TheRemoteWorksTheRolePanelAgainOnceTheUpgradePanelCloses) {
  RoleUI::Show(100);
  IptvManager& remote = *IptvManager::Instance;
  // The focus may be empty, so it is tested first; otherwise it must lie on something inside the
  // role panel.
  const auto focusedOnRoles = [&] {
    const auto focused = remote.Focused();
    return focused && focused->Object().IsInside(RoleUI::instance->Object());
  };
  ASSERT_TRUE(focusedOnRoles());

  // Done twice, because the way back has to work each time and not just after the first opening.
  for (int opening = 0; opening < 2; ++opening) {
    RoleUpgradeUI::Show(100);
    ASSERT_EQ(remote.CurrentPanel, RoleUpgradeUI::instance);
    engine::PressKey(engine::Key::Escape);
    EXPECT_FALSE(IsShown(UIPanelNames::ROLEUPGRADEUI));
    EXPECT_EQ(remote.CurrentPanel, RoleUI::instance);
    EXPECT_TRUE(focusedOnRoles());
  }
  // Checks that the focus is alive and not only set: an arrow must move it, and it must stay
  // within the role panel.
  const auto before = remote.Focused();
  engine::PressKey(engine::Key::Left);
  EXPECT_NE(remote.Focused(), before) << "the arrows must move the focus on the role panel";
  EXPECT_TRUE(focusedOnRoles());
}

TEST_F(ProgressionPanelsOnTv, TheRolePanelTakesTheNextKeyAsSoonAsADialogOverItCloses) {
  RoleUI::Show(100);
  int answers = 0;
  DialogUI::ShowDialog("?", [&](bool) { ++answers; });
  engine::StepFrames(1);
  engine::PressKey(engine::Key::RemoteCenter);
  // One press of the centre key must answer the dialog exactly once.
  ASSERT_EQ(answers, 1);
  EXPECT_EQ(IptvManager::Instance->CurrentPanel, RoleUI::instance);
  // No frame passes after the dialog has closed, so the role panel must already own the remote for
  // this key to close it.
  engine::PressKey(engine::Key::Escape);
  EXPECT_FALSE(IsShown(UIPanelNames::ROLEUI));
}

}  // namespace
}  // namespace tamber
