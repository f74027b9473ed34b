#include "engine/animation/clip_player.h"
#include "engine/core/environment.h"
#include "gameflow/flow_test.h"
#include "gameflow/menu/demo_scene_manager.h"
#include "progression/panels/achievement_ui.h"
#include "progression/panels/fragment_widgets.h"
#include "progression/panels/pet_food_panels.h"
#include "progression/panels/pet_ui.h"
#include "progression/panels/pet_ui_item.h"
#include "progression/panels/role_ui.h"
#include "progression/panels/role_upgrade_ui.h"
#include "progression/panels/shoes_ui.h"
#include "progression/roles/role_manager.h"
#include "progression/roles/shoes_manager.h"
#include "shop/adverts/advert_sdk.h"
#include "shop/panels/buy_prompts.h"
#include "shop/pay_config.h"
#include "shop/payment/payment_manager.h"
#include "shop/payment/payment_sdk.h"
#include "support/fake_payment.h"
#include "support/input_steps.h"
#include "ui/dialog_ui.h"
#include "ui/iptv_manager.h"
#include "ui/models/ui_model_helper.h"

namespace tamber {
namespace {

using engine::StepSeconds;
using namespace ItemIDCustom;

class ProgressionPanels : public FlowTest {
 protected:
  ProgressionPanels() {
    Boot();
    PaymentService::current = till;
    Give(0, 0);
  }

  static void Give(int coins, int diamonds) {
    SetCount(Coin, coins);
    SetCount(Diamond, diamonds);
  }
  static void AnswerPayment(int resultCode) {
    PaymentService::Answer(resultCode);
    engine::StepFrames(2);
  }
  static PetUIItem& FirstPet() {
    PetUI::Show(0);
    return *PetUI::instance->m_PetUIItemUp;
  }

  std::shared_ptr<FakePaymentService> till = std::make_shared<FakePaymentService>();
};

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
    SetCount(currency, 0);
  }
  EXPECT_TRUE(till->charges.empty());
}

TEST_F(ProgressionPanels, AMoneyPriceIsChargedOnceAndACancelledOneGrantsNothing) {
  RoleUI::Show(103);
  RoleUI::instance->OnClickBuyBtn();
  RoleUI::instance->OnClickBuyBtn();
  ASSERT_EQ(till->charges.size(), 1u);
  AnswerPayment(PaymentResultCode::PAYMENT_FAILED);
  EXPECT_FALSE(ItemManager::Owns(103));

  RoleUI::instance->OnClickBuyBtn();
  AnswerPayment(PaymentResultCode::PAYMENT_SUCCESS);
  EXPECT_EQ(Count(103), 1);
}

TEST_F(ProgressionPanels, BrowsingWrapsAroundAndLocksThePanelMeanwhile) {
  RoleUI::Show(100);
  RoleUI& panel = *RoleUI::instance;
  panel.OnClickPreRole();
  panel.OnClickPreRole();
  panel.OnClose();
  StepSeconds(2);
  EXPECT_TRUE(IsShown(UIPanelNames::ROLEUI));
  EXPECT_EQ(RoleManager::instance->cur_RoleId(), 114);
  panel.OnClickNextRole();
  StepSeconds(2);
  EXPECT_EQ(panel.textName->text, "布罗大");
}

TEST_F(ProgressionPanels, TheMenuNeverSeatsARoleThatIsNotOwned) {
  const auto seated = [] { return DemoSceneManager::instance()->m_UIModelHelper->m_model->name; };
  RoleUI::Show(100);
  const std::string own = seated();
  // Closing the shoes panel turns the role panel to the shoes' owner, here a role still to be bought.
  ShoesUI::Show(3);
  ShoesUI::instance->OnClose();
  StepSeconds(2);
  ASSERT_EQ(RoleManager::instance->cur_RoleId(), 103);
  RoleUI::instance->OnClose();
  EXPECT_EQ(RoleManager::instance->cur_RoleId(), 100);
  EXPECT_EQ(seated(), own);
}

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
  EXPECT_THAT(run->starts, testing::ElementsAre(GAME_TYPE::EndLess));
}

TEST_F(ProgressionPanels, ARoleBoughtAfterThePlayerHasRunOnWithAnotherStartsNoSecondRun) {
  run->showsIntro = true;
  RoleUI::Show(108);
  RoleUI::instance->OnClickStartEndlessGame();
  NeedBuyTipUI::instance->OnClickBuyBtn();
  if (DialogUI::instance) DialogUI::instance->OnButtonConfirmClicked();
  ASSERT_FALSE(till->charges.empty());

  // The payment is slow, and the player runs with a role that is his own.
  RoleUI::Show(100);
  RoleUI::instance->OnClickStartEndlessGame();
  ASSERT_THAT(run->starts, testing::ElementsAre(GAME_TYPE::EndLess));
  AnswerPayment(PaymentResultCode::PAYMENT_SUCCESS);
  EXPECT_TRUE(ItemManager::Owns(108));
  EXPECT_THAT(run->starts, testing::ElementsAre(GAME_TYPE::EndLess));
}

TEST_F(ProgressionPanels, TheFirstUpgradeIsFreeThenCoinsThenDiamondsOrMoney) {
  Give(1500, 100);
  RoleUpgradeUI::Show(100);
  RoleUpgradeUI& panel = *RoleUpgradeUI::instance;
  for (int i = 0; i < 3; ++i) panel.OnClickUpgradeBtn();
  EXPECT_EQ(std::tuple(ItemManager::LevelOf(100), Count(Coin), Count(Diamond)), std::tuple(4, 0, 40));

  panel.OnClickUpgradeBtn();
  DialogUI::instance->OnButtonConfirmClicked();
  EXPECT_THAT(till->charges, testing::ElementsAre(25));
  AnswerPayment(PaymentResultCode::PAYMENT_SUCCESS);
  EXPECT_EQ(std::pair(ItemManager::LevelOf(100), Count(Diamond)), std::pair(5, 40));
  EXPECT_TRUE(panel.objMaxLevel->IsActiveSelf() && !panel.objUpgradeBtn->IsActiveSelf());
}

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
  DialogUI::instance->OnButtonConfirmClicked();
  AnswerPayment(PaymentResultCode::PAYMENT_FAILED);
  EXPECT_EQ(std::pair(ItemManager::LevelOf(1501), Count(Coin)), std::pair(1, 999));

  panel.OnClickOnekeyUpgrade();
  EXPECT_EQ(std::pair(ItemManager::LevelOf(1501), Count(Diamond)), std::pair(5, 0));
  panel.OnClose();
  EXPECT_EQ(RoleManager::instance->cur_RoleId(), 101);
}

TEST_F(ProgressionPanels, AnEggHatchesAcrossAClockChangeIsFedAndJoinsTheRun) {
  Own(31, 1);
  SetCount(Honey, 5);
  SetCount(Apple, 5);
  PetUIItem& pet = FirstPet();
  const auto moveClock = [](int minutes) {
    engine::SetCalendar(engine::DateTime::Now() + engine::TimeSpan::FromSeconds(60.0 * minutes));
    engine::StepFrames(1);
  };
  pet.OnClickStartHatch();
  moveClock(-600);
  EXPECT_EQ(pet.cur_OnekeyHatchPrice, 30);
  moveClock(609);
  EXPECT_EQ(pet.cur_OnekeyHatchPrice, 26);
  moveClock(1);
  ASSERT_EQ(pet.cur_PetHatchState, HatchState::孵化第一阶段完成未确认);

  const auto feedFiveTimes = [&](void (PetUIItem::*feed)()) {
    for (int meal = 0; meal < 5; ++meal) {
      (pet.*feed)();
      if (meal < 4) (pet.*feed)();
      ASSERT_TRUE(engine::StepUntil([] { return PetUI::Is_CanClick; }));
    }
  };
  pet.OnClickEndHatch();
  feedFiveTimes(&PetUIItem::OnClickHatchSecondBtn);
  pet.OnClickEndHatch();
  ASSERT_TRUE(engine::StepUntil([] { return PetUI::Is_CanClick; }));
  pet.OnClickEquipBtn();
  EXPECT_EQ(PetManager::instance->cur_PetId(), -1);

  feedFiveTimes(&PetUIItem::OnClickUpgradeBtn);
  pet.OnClickEquipBtn();
  EXPECT_EQ(
      std::tuple(PetManager::instance->cur_PetId(), ItemManager::LevelOf(31), Count(Honey) + Count(Apple)),
      std::tuple(31, 2, 0));
  pet.OnClickUpgradeBtn();
  EXPECT_TRUE(IsShown(UIPanelNames::PETFOODSHOPUI));
}

TEST_F(ProgressionPanels, AnEggOnThePetPanelWobblesAfterSixSecondsAtTheEarliest) {
  Own(31, 1);
  const auto eggs = FirstPet().m_UIModelHelp->m_model->FindInChildren<engine::ClipPlayer>();
  ASSERT_TRUE(eggs->IsPlaying("Idle1"));
  StepSeconds(5.9f);
  EXPECT_TRUE(eggs->IsPlaying("Idle1"));
  EXPECT_TRUE(engine::StepUntil([&] { return eggs->IsPlaying("Idle2"); }, 1));
}

TEST_F(ProgressionPanels, ThePetPanelAndTheEggRevealAreHiddenNotForgotten) {
  PetUI::Show(0);
  const engine::Ref<PetUI> pets = PetUI::instance;
  pets->OnClickNextButton();
  pets->OnClose();
  ASSERT_FALSE(IsShown(UIPanelNames::PETUI));
  PetUI::Show(0);
  EXPECT_EQ(PetUI::instance, pets);
  EXPECT_EQ(pets->cur_PageIndex, 1) << "the page that was left";

  GetPetEggShowUI::Show(31);
  const engine::Ref<GetPetEggShowUI> reveal = GetPetEggShowUI::instance;
  reveal->OnClose();
  ASSERT_FALSE(IsShown(UIPanelNames::GETPETEGGSHOWUI));
  GetPetEggShowUI::Show(32);
  EXPECT_EQ(GetPetEggShowUI::instance, reveal);
}

TEST_F(ProgressionPanels, ThePetGiftCanBeClosedAfterAVideoThatNeverPlays) {
  PetGiftUI::Show();
  Back();
  ASSERT_TRUE(IsShown(UIPanelNames::PETGIFTUI));
  PetGiftUI::instance->OnCLickZentraVideoBtn();
  StepSeconds(5);
  Back();
  EXPECT_FALSE(IsShown(UIPanelNames::PETGIFTUI));
  EXPECT_FALSE(ItemManager::Owns(PetGiftUI::kPetId));
}

// An advert service may keep a request and never answer it.
TEST_F(ProgressionPanels, ThePetGiftCanBeLeftWhileAVideoNeverAnswers) {
  struct Mute : AdvertSdk {
    void Show(int, Result) override {}
  };
  const std::shared_ptr<AdvertSdk> kept = std::exchange(AdvertSdk::current, std::make_shared<Mute>());
  PetGiftUI::Show();
  PetGiftUI::instance->OnCLickZentraVideoBtn();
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

TEST_F(ProgressionPanels, MissingFragmentsAreSoldForDiamonds) {
  const int each = PayConfigManager::getPayConfig(107)->priceInDiamond;
  Give(0, 3 * each + 1);
  FragmentBuyTipUI::Show({SnowMan, 107, 3});
  FragmentBuyTipUI::instance->OnClickBuy();
  EXPECT_EQ(std::pair(Count(SnowMan), Count(Diamond)), std::pair(3, 1));
  EXPECT_FALSE(IsShown(UIPanelNames::FRAGMENTBUYTIPUI));
}

TEST_F(ProgressionPanels, AchievementsAreAnnouncedInTurnAndATierPaysOnce) {
  run->coins = 500;
  run->distance = 1500;
  AchievementManager::instance->onGameOver();
  const AchievementTipsUI& banner = *AchievementTipsUI::instance;
  EXPECT_EQ(banner.textTips->text, "单局收集200金币\n");
  StepSeconds(2.1f);
  EXPECT_EQ(banner.textTips->text, "单局奔跑500米\n");

  AchievementRewardUI::Show();
  for (const int tier : {0, 0, 1}) AchievementRewardUI::instance->OnClickGetReward(tier);
  EXPECT_EQ(Count(Coin), 3000);
  EXPECT_FLOAT_EQ(AchievementRewardUI::instance->tiers[1].objProgress->fill, 0.1f);
}

class ProgressionPanelsOnTv : public FlowTest {
 protected:
  ProgressionPanelsOnTv() {
    engine::Env().tv = true;
    engine::Env().screenSize = {1280, 720};
    Boot();
  }
};

TEST_F(ProgressionPanelsOnTv, TheRemoteWorksTheRolePanelAgainOnceTheUpgradePanelCloses) {
  RoleUI::Show(100);
  IptvManager& remote = *IptvManager::Instance;
  const auto focusedOnRoles = [&] {
    const auto focused = remote.Focused();
    return focused && focused->Object().IsInside(RoleUI::instance->Object());
  };
  ASSERT_TRUE(focusedOnRoles());

  for (int opening = 0; opening < 2; ++opening) {
    RoleUpgradeUI::Show(100);
    ASSERT_EQ(remote.CurrentPanel, RoleUpgradeUI::instance);
    engine::PressKey(engine::Key::Escape);
    EXPECT_FALSE(IsShown(UIPanelNames::ROLEUPGRADEUI));
    EXPECT_EQ(remote.CurrentPanel, RoleUI::instance);
    EXPECT_TRUE(focusedOnRoles());
  }
  const auto before = remote.Focused();
  engine::PressKey(engine::Key::Left);
  EXPECT_NE(remote.Focused(), before) << "the arrows must move the focus on the role panel";
  EXPECT_TRUE(focusedOnRoles());
}

}  // namespace
}  // namespace tamber
