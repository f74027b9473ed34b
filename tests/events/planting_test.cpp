/*
 * Drives the planting tree through its panel: watering, harvest, thrown rewards, visits with their
 * cool-down, the gift prompts and the clouds between two homes. Stage, level and energy are stored
 * values, so a test writes them, shows the panel, clicks, and steps game time until the panel is
 * no longer operating. Clicks made during an animation are part of several tests, since they must
 * cost nothing and grant nothing twice.
 */
#include "events/events_test.h"
#include "events/planting/home_visits.h"
#include "events/planting/planting_rewards.h"
#include "events/planting/planting_shops.h"
#include "events/planting/planting_tree_panel.h"
#include "events/worldcup/world_cup_result_ui.h"
#include "gameflow/common_define.h"
#include "shop/gifts/gift_manager.h"
#include "shop/pay_config.h"
#include "support/fake_payment.h"
#include "support/input_steps.h"
#include "ui/dialog_ui.h"
#include "ui/widgets/time_manager.h"

namespace tamber {
namespace {

using namespace testing;
using namespace ItemIDCustom;
using engine::StepFrames;
using engine::StepSeconds;
using engine::StepUntil;

constexpr auto& kStage = CommonDefine::TreeAnimationStage;
constexpr auto& kLevel = CommonDefine::PlantingTreeLevel;
constexpr auto& kEnergy = CommonDefine::PlantingTreeEnergyPot;

// Commas part the entries and an underscore parts rate from count. Entry 1 has no count and gives
// 0; an index outside the list gives -1, as does the rate of a null row.
TEST(TreeRewards, AreReadByLevel) {
  using Table = PlantingTreeRewardItemManager;
  PlantingTreeRewardItem row;
  row.RateInLevel = "30_2,60,100_5";
  for (const auto& [entry, rate, count] :
       {std::tuple{-1, -1, -1}, {0, 30, 2}, {1, 60, 0}, {2, 100, 5}, {3, -1, -1}}) {
    EXPECT_EQ(Table::GetRateByLevel(&row, entry), rate);
    EXPECT_EQ(Table::GetCountByLevel(&row, entry), count);
  }
  EXPECT_EQ(Table::GetRateByLevel(nullptr, 0), -1);
}

class Planting : public EventsTest {
 protected:
  static PlantingTreePanel& Tree() { return *PlantingTreePanel::instance; }
  static int Drops() { return Tree().dropParent->ChildCount(); }
  static void Settle() {
    // A failed ASSERT leaves just this helper; the test that called it goes on.
    ASSERT_TRUE(StepUntil([] { return !Tree().isOperating; }));
  }
  static void ShowAt(int stage, int level) {
    // Written before Show, which picks up the tree from these values. Each level stands for 100
    // energy.
    kStage.Set(stage);
    kLevel.Set(level);
    kEnergy.Set(100.f * float(level));
    PlantingTreePanel::Show();
  }
  static void ShowAfterVisit(int visits, double secondsAgo) {
    CommonDefine::VisitFriendTime.Set(visits);
    CommonDefine::LastVisitFriendTime.Set(TimeManager::ConvertDateTimeToString(
        engine::DateTime::Now() - engine::TimeSpan::FromSeconds(secondsAgo)));
    ShowAt(1, 0);
  }
};

TEST_F(Planting, ThreeWateringsGrowTheTreeAndOnlyTheFirstTwoDrop) {
  SetCount(Water, 4);
  PlantingTreePanel::Show();
  Tree().OnClickWatering();
  Settle();
  EXPECT_EQ(kStage(), 1);
  // Level n rests at stage 2n + 1, so 3, 5 and 7. The second click and the close fall into the
  // animation: one water goes per round, and the panel stays. The click before the loop used none,
  // as 3 of 4 are left after level 1.
  for (int level = 1; level <= 3; ++level) {
    Tree().OnClickWatering();
    Tree().OnClickWatering();
    Tree().OnClose();
    Settle();
    StepSeconds(0.1f);
    EXPECT_EQ(std::tuple(kLevel(), kStage(), Count(Water)), std::tuple(level, 2 * level + 1, 4 - level));
    EXPECT_EQ(Drops() > 0, level < 3);
    ASSERT_TRUE(StepUntil([] { return Drops() == 0; }));
  }
  Tree().OnClickWatering();
  EXPECT_THAT(Tips(), Contains("树长大了，不用浇水了"));
  EXPECT_EQ(Count(Water), 1);
}

TEST_F(Planting, AHarvestThrowsPairsAndTapsHurryIt) {
  // The grown tree holds 20 rewards, or 22 with the fragments.
  const auto harvest = [](bool tapping) {
    ShowAt(7, 3);
    StepSeconds(0.5f);
    const engine::Vector3 crown = Tree().swingButton->Object().Position();
    const float start = engine::GameTime();
    // Taps once to start the harvest, or goes on tapping until the panel has finished.
    do {
      engine::TapAt({crown.x, crown.y});
    } while (tapping && Tree().isOperating);
    Settle();
    return engine::GameTime() - start;
  };
  SetCount(Apple, 0);
  EXPECT_THAT(harvest(false), AllOf(Gt(8.9f), Lt(10.2f)));
  EXPECT_EQ(Count(Apple), 3);
  // Hurrying shortens the harvest from about nine seconds to under 2.5 but loses nothing: the same
  // 3 apples come in.
  EXPECT_LT(harvest(true), 2.5f);
  EXPECT_EQ(Count(Apple), 6);
  EXPECT_EQ(std::tuple(kLevel(), kEnergy(), kStage()), std::tuple(0, 0.f, 9));

  // Watered while it still sheds.
  SetCount(Water, 1);
  Tree().OnClickWatering();
  Settle();
  EXPECT_EQ(std::tuple(kLevel(), kStage()), std::tuple(1, 3));
}

TEST_F(Planting, APotFillsNoFurtherThanItsTopAndAHarvestedTreeGrowsFromItsFirstGrowth) {
  SetCount(Water, 1);
  ShowAt(10, 0);
  // Set after ShowAt, which stored 0. The pot stops at 300, and a full pot doesn't raise the
  // level: it is 1 after this one watering.
  kEnergy.Set(250);
  Tree().OnClickWatering();
  StepSeconds(1.05f);
  EXPECT_EQ(kEnergy(), 300.f);
  EXPECT_EQ(std::tuple(kLevel(), kStage()), std::tuple(1, 2));
  Settle();
  EXPECT_EQ(kStage(), 3);
}

// Stages 2, 4 and 6 are cut growths and move on to 3, 5 and 7. From 8 on, and for values out of
// range, the tree counts as harvested: stage 10 and level 0, whatever level was stored.
TEST_F(Planting, ACutAnimationResumesAtARestingStage) {
  for (const auto& [stage, level, resumed] :
       {std::tuple{2, 1, 3}, {4, 2, 5}, {6, 3, 7}, {8, 3, 10}, {9, 0, 10}, {-4, 2, 10}, {99, 2, 10}}) {
    ShowAt(stage, level);
    EXPECT_EQ(kStage(), resumed);
    EXPECT_EQ(kLevel(), resumed == 10 ? 0 : level);
    EXPECT_EQ(Tree().swingButton->IsLive(), resumed == 7);
  }
}

TEST_F(Planting, ItemsAreGrantedAtTheThrowAndCoinsOnArrival) {
  ShowAt(1, 0);
  SetCount(Coin, 0);
  SetCount(Apple, 0);
  Tree().CreateDropItem(Tree().dropTemplates[0], 1);
  const auto coin = Tree().dropParent->Child(0)->Find<ThrowItem>();
  Tree().CreateDropItem(Tree().dropTemplates[2], 1);
  EXPECT_EQ(Count(Apple), 1);
  ASSERT_TRUE(StepUntil([&] { return coin->IsWaiting(); }));
  EXPECT_EQ(coin->Object().LocalPosition().y, coin->FloorPos.y);

  const engine::Vector3 place = coin->Object().Position();
  engine::TapAt({place.x, place.y});
  // The tap starts the coin's flight, and its value is added when it arrives. The apple was
  // counted at the throw, so its own arrival must add nothing.
  EXPECT_EQ(Count(Coin), 0);
  StepSeconds(1.1f);
  EXPECT_THAT(Count(Coin), AnyOf(20, 30, 50, 100));
  ASSERT_TRUE(StepUntil([] { return Drops() == 0; }));
  EXPECT_EQ(Count(Apple), 1);
}

TEST_F(Planting, SkippingTheCoolDownCostsByTheText) {
  ShowAt(1, 0);
  // A third visit waits for the last entry, 4000 seconds. With 3701 gone the text is 04:59 and the
  // price 5; at 05:00 it is 10. A wait of 3660 seconds reads 01:00, without the hour, and the
  // price follows that text: 5.
  Tree().coolDownTime = {60, 4000};
  for (const auto& [left, text, cost] :
       {std::tuple{299, "04:59", 5}, {300, "05:00", 10}, {600, "10:00", 15}, {3660, "01:00", 5}}) {
    SetCount(Diamond, 100);
    ShowAfterVisit(3, 4000 - left);
    EXPECT_EQ(Tree().textCountDown->text, text);
    Tree().OnClickVisiting();
    EXPECT_EQ(CommonDefine::VisitFriendTime(), 3);
    Tree().OnClickVisitNow();
    DialogUI::instance->OnButtonConfirmClicked();
    StepSeconds(0.5f);
    EXPECT_EQ(Count(Diamond), 100 - cost);
    EXPECT_TRUE(Tree().canVisit);
    EXPECT_EQ(CommonDefine::LastVisitFriendTime(), "0");
  }
}

TEST_F(Planting, TheCoolDownEndsByItself) {
  ShowAfterVisit(1, 60);
  EXPECT_TRUE(Tree().canVisit);

  SetCount(Diamond, 100);
  ShowAfterVisit(1, 58);
  // The dialog opens with two seconds left and is confirmed after the wait has run out, so no
  // diamonds may go.
  Tree().OnClickVisitNow();
  StepSeconds(2);
  EXPECT_TRUE(Tree().canVisit);
  DialogUI::instance->OnButtonConfirmClicked();
  EXPECT_EQ(Count(Diamond), 100) << "there was nothing left to skip";

  CommonDefine::LastVisitFriendTime.Set("junk");
  PlantingTreePanel::Show();
  EXPECT_TRUE(Tree().canVisit);
}

TEST_F(Planting, EachKindOfHomeGivesItsGiftOnce) {
  for (const auto& [roll, water, fertiliser] :
       {std::tuple{14, 1, 0}, {15, 1, 1}, {49, 1, 1}, {50, 2, 1}, {84, 2, 1}, {85, 3, 2}}) {
    SetCount(Water, 0);
    SetCount(Fertilize, 0);
    SeedSuchThat([roll](engine::RandomStream& stream) {
      // The comma drops the first number, but it has to be drawn: the home takes one before the
      // roll that decides its kind.
      return stream.Int(1000000, 9999999), stream.Int(0, 100) == roll;
    });
    VisitOtherPlayerHomePanel::Show();
    VisitOtherPlayerHomePanel::instance->OnVisitButtonClick();
    VisitOtherPlayerHomePanel::instance->OnVisitButtonClick();
    StepSeconds(2);
    EXPECT_EQ(std::pair(Count(Water), Count(Fertilize)), std::pair(water, fertiliser)) << roll;
  }
}

TEST_F(Planting, RunningOutOffersTheGift) {
  const int price = PayConfigManager::getPayConfig(121)->priceInDiamond;
  SetCount(Fertilize, 0);
  SetCount(Diamond, price);
  ShowAt(1, 0);
  Tree().OnClickFertilizing();
  EXPECT_EQ(PlantingBuyUI::instance->txtDescription->text,
            "化肥不足，是否花费" + std::to_string(price) + "钻石购买化肥礼包！");
  PlantingBuyUI::instance->OnClickBuy();
  EXPECT_EQ(Count(Diamond), 0);
  EXPECT_GT(Count(Fertilize), 0);
  EXPECT_EQ(Tree().textFertilize->text, std::to_string(Count(Fertilize)));
  EXPECT_FALSE(IsShown(UIPanelNames::PLANTINGBUYUI));
}

TEST_F(Planting, ShortOfDiamondsThePromptBuysThemAndThenTheGift) {
  const int price = PayConfigManager::getPayConfig(GiftManager::Gift(WaterGift).unlockPayID)->priceInDiamond;
  // Half the price is too little for the gift, so the prompt has to lead to a purchase of diamonds
  // first.
  const int owned = price / 2;
  ASSERT_GT(owned, 0);
  const auto service = std::make_shared<FakePaymentService>();
  // Put back after the last frames. The checks in between are EXPECTs, so a failure there doesn't
  // skip that step.
  const std::shared_ptr<PaymentService> before = std::exchange(PaymentService::current, service);
  SetCount(Water, 0);
  SetCount(Diamond, owned);
  ShowAt(1, 0);
  Tree().OnClickWatering();
  PlantingBuyUI::instance->OnClickBuy();
  StepFrames(2);
  // The usual purchase asks first.
  if (DialogUI::instance) DialogUI::instance->OnButtonConfirmClicked();
  StepFrames(2);
  EXPECT_THAT(service->charges, SizeIs(1));
  // Reports the payment. The gift then has to follow without another click on the prompt.
  PaymentService::Answer(1);
  StepFrames(2);
  PaymentService::current = before;
  EXPECT_FALSE(IsShown(UIPanelNames::PLANTINGBUYUI));
  EXPECT_THAT(Tips(), Contains("购买成功！"));
  EXPECT_GT(Count(Water), 0);
}

TEST_F(Planting, TheCloudsHideEachWayForItsWaitAndHalfASecondMore) {
  const auto shown = [](const char* panel) {
    const auto object = GameHelper::GetPanelCustom(panel);
    return object && object->IsActiveInTree();
  };
  PlantingLoadingPanel::Show(/*isBack=*/true);
  PlantingLoadingPanel& clouds = *PlantingLoadingPanel::instance;
  // Stops 0.05 seconds before the switch; the next step ends 0.05 after it, with the clouds still
  // in front of the tree.
  StepSeconds(clouds.backWaitTime - 0.05f);
  EXPECT_FALSE(shown(UIPanelNames::PLANTINGTREEPANEL));
  StepSeconds(0.1f);
  EXPECT_TRUE(shown(UIPanelNames::PLANTINGTREEPANEL));
  EXPECT_TRUE(shown(UIPanelNames::PLANTINHLOADINGPANEL));
  StepSeconds(0.5f);
  EXPECT_FALSE(shown(UIPanelNames::PLANTINHLOADINGPANEL));

  // Equal bounds fix the random wait at 1.5 seconds. The magnifier appears after about 0.5, so the
  // home shows at 2.0, between the checks at 1.95 and 2.05.
  clouds.minTime = clouds.maxTime = 1.5f;
  PlantingLoadingPanel::Show(/*isBack=*/false);
  StepSeconds(0.45f);
  EXPECT_FALSE(clouds.magnifier->IsActiveSelf());
  StepSeconds(0.1f);
  EXPECT_TRUE(clouds.magnifier->IsActiveSelf());
  StepSeconds(1.4f);
  EXPECT_FALSE(shown(UIPanelNames::VISITOTHERPLAYERHOMEPANEL));
  StepSeconds(0.1f);
  EXPECT_TRUE(shown(UIPanelNames::VISITOTHERPLAYERHOMEPANEL));
  StepSeconds(0.5f);
  EXPECT_FALSE(shown(UIPanelNames::PLANTINHLOADINGPANEL));
}

TEST_F(EventsTest, OlderEventPanelsLoadWithTheObjectsTheyName) {
  // The layout gives the field just the name of an object, and loading has to turn it into a
  // reference.
  EXPECT_TRUE(engine::Spawn(
                  "{extends: UI/currentUI/PlantingLoadingPanel, PlantingLoadingPanel: {bgImage: magnifier}}")
                  ->Find<PlantingLoadingPanel>()
                  ->bgImage);
  EXPECT_TRUE(
      engine::Spawn("{extends: UI/currentUI/WorldCupResultUI, WorldCupResultUI: {objBackMenu: objLoseUI}}")
          ->Find<WorldCupResultUI>()
          ->objBackMenu);
}

}  // namespace
}  // namespace tamber
