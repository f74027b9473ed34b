/*
 * Checks what the shop, VIP, ticket and prompt panels show and do when their buttons are pressed.
 * A test first arranges item counts, server parameters or a replaced table, then shows a panel,
 * presses a button by the name of its method, and reads labels, counts and callbacks. Most panels
 * are reached through a static instance, which is read after Show. Shop rows and the VIP buttons
 * are chosen at showing, so a change made for them comes before the panel is opened.
 */
#include "engine/core/environment.h"
#include "engine/ui/canvas.h"
#include "gameflow/data_controller.h"
#include "gameflow/popups/alert_pic_manager.h"
#include "progression/rewards/vip_manager.h"
#include "shop/gifts/gift_manager.h"
#include "shop/gifts/month_gift_panels.h"
#include "shop/gifts/purchase_dialogs.h"
#include "shop/gifts/video_gift_panels.h"
#include "shop/panels/buy_prompts.h"
#include "shop/panels/service_widgets.h"
#include "shop/panels/shop_ui.h"
#include "shop/panels/vip_ui.h"
#include "shop/pay_config.h"
#include "shop/payment/pay_price_helper.h"
#include "shop/payment/payment_sdk.h"
#include "shop/shop_test.h"

namespace tamber {
namespace {

using namespace engine;
using testing::ElementsAre;

TEST_F(ShopTest, AReloadedGiftTableReplacesItsRowsKeepsTheGiftsItNoLongerListsAndTheLaterOfARepeatedOne) {
  Boot();
  GiftAttr first, last;
  first.itemID = last.itemID = ItemIDCustom::AppleGift;
  first.GiftContent = "9_1";
  last.GiftContent = "10_2";
  // Both rows carry one id, so the second overwrites the first. The reload with the first alone
  // brings 9_1 back, which shows that a listed gift is replaced and not kept from the earlier
  // table.
  ReplaceTable<GiftAttr>("GiftConfig", {first, last});
  EXPECT_EQ(GiftManager::Gift(ItemIDCustom::AppleGift).GiftContent, "10_2") << "the later row wins";
  ReplaceTable<GiftAttr>("GiftConfig", {first});
  EXPECT_EQ(GiftManager::Gift(ItemIDCustom::AppleGift).GiftContent, "9_1");
  // HoneyGift was in neither replaced table and is still found, so callers may go on using gifts
  // that a reload omits. An unknown id gives null.
  EXPECT_NE(GiftManager::instance->GetGiftAttrBuyItemID(ItemIDCustom::HoneyGift), nullptr);
  EXPECT_EQ(GiftManager::instance->GetGiftAttrBuyItemID(999), nullptr);
}

// Gives the ids in cell order, which is also the order in which the rows are laid out.
std::vector<int> ShownRowIds() {
  std::vector<int> ids;
  for (const auto& cell : ShopUI::instance->m_ShopItemObjList) ids.push_back(cell->cur_ItemAttr.id);
  return ids;
}

TEST_F(ShopTest, TheShopDropsOnlyTheFirstVideoRowAndKeepsTheCarrierRowOnlyForItsUsers) {
  Boot();
  // There are two candidates for each rule: rows 1 and 2 have a negative charge, which marks a
  // video row, and rows 3 and 4 hold the carrier's gift. Only the first of each pair can be left
  // out, so 2 and 4 stay; 5 to 8 are plain diamonds.
  std::vector<DiamondShopAttr> rows(8);
  for (int id = 1; id <= 8; ++id) {
    DiamondShopAttr& row = rows[id - 1];
    row.id = id;
    row.chargeId = id <= 2 ? -id : 15;
    row.itemId = id == 3 || id == 4 ? ItemIDCustom::SuperFavorableGift : ItemID::Diamond;
    row.itemCount = 10;
  }
  ReplaceTable("ShopConfig", rows);
  ShopUI::Show();
  EXPECT_THAT(ShownRowIds(), testing::ElementsAre(2, 4, 5, 6, 7, 8)) << "without video adverts";
  EXPECT_EQ(ShopUI::instance->m_PageAllCount, 1);
  Press(UIPanelNames::SHOPUI, "OnClose");

  // Set while the shop is closed, since the rows are chosen when it is shown. Row 3 returns and
  // makes seven, one more than a page of six holds.
  PaymentSDK::instance->mIsCMUserOnPC = true;
  ShopUI::Show();
  ShopUI& shop = *ShopUI::instance;
  EXPECT_THAT(ShownRowIds(), testing::ElementsAre(2, 3, 4, 5, 6, 7, 8));
  EXPECT_EQ(shop.m_PageAllCount, 2);
  EXPECT_THAT(
      shop.m_ShopItemObjList.back()->Object().LocalPosition(),
      engine::IsNear(engine::Vector3{shop.m_StartPos.x + 3 * shop.m_WidthAdd, shop.m_StartPos.y, 0}, 0.1f))
      << "the seventh row opens the second page";

  // Paging stops at both ends: a step back from page 0 stays there, and a second step forward
  // changes neither the page nor the strip's target. One page moves the strip by three column
  // widths.
  shop.OnClickPrePageBtn();
  EXPECT_EQ(shop.cur_PageIndex, 0);
  shop.OnClickNextPageBtn();
  const float lastPage = shop.m_EndItemFatherPos;
  shop.OnClickNextPageBtn();
  EXPECT_EQ(std::pair(shop.cur_PageIndex, shop.m_EndItemFatherPos), std::pair(1, lastPage));
  EXPECT_FLOAT_EQ(lastPage, -3 * shop.m_WidthAdd);
}

std::vector<std::string> TipsShown() {
  std::vector<std::string> tips;
  for (const auto& label : UIManager::instance->AlertTipPanel->FindAllInChildren<engine::Label>())
    tips.push_back(label->text);
  return tips;
}

TEST_F(ShopTest, AStartFlyerTooDearForTheCoinsOpensTheDiamondTabAsItStandsAndAddsNothing) {
  Boot();
  // The flyer costs 2000 coins, so 1999 is the nearest miss; the 2000 set further down buy one and
  // leave nothing.
  SetCount(ItemID::Coin, 1999);
  SetCount(ItemIDCustom::StartFly, 0);
  ShopUI::Show({}, true);
  ShopUI& shop = *ShopUI::instance;
  // Moves the diamond tab off its first page, so that a reset on returning to it would be noticed.
  shop.OnClickNextPageBtn();
  ASSERT_EQ(shop.cur_PageIndex, 1);
  const float strip = shop.m_EndItemFatherPos;
  shop.OnClickPropBtn();
  const size_t tipsBefore = TipsShown().size();
  Press(UIPanelNames::SHOPUI, "OnClickBuyStartFly");
  EXPECT_TRUE(shop.cur_IsShop);
  EXPECT_EQ(std::pair(shop.cur_PageIndex, shop.m_EndItemFatherPos), std::pair(1, strip));
  EXPECT_EQ(TipsShown().size(), tipsBefore) << "without a message";
  EXPECT_EQ(std::pair(Count(ItemID::Coin), Count(ItemIDCustom::StartFly)), std::pair(1999, 0));
  SetCount(ItemID::Coin, 2000);
  shop.OnClickPropBtn();
  Press(UIPanelNames::SHOPUI, "OnClickBuyStartFly");
  EXPECT_EQ(std::pair(Count(ItemID::Coin), Count(ItemIDCustom::StartFly)), std::pair(0, 1));
  EXPECT_EQ(shop.textStartFlyCount->text, "已有:1");
}

TEST_F(ShopTest, AClaimedVipRewardOfManyItemsRestsWhollyOnTheScreenOfATelevision) {
  Env().tv = true;
  Env().screenSize = {1280, 720};
  Boot();
  Own(ItemID::VIP, 1);
  // A level that gives more than the panel has cells for: the card lists every item, one under another.
  VipData level = *VipManager::instance->GetVipDataByLevel(1);
  level.dailyReward = "1_10,2_1000,3_2,20_3,8_1,4_2,1_5";
  ReplaceTable<VipData>("VipConfig", {level});
  // Makes sure the long reward is in use; with the level's usual short one the card could fit
  // without proving anything.
  ASSERT_EQ(VipManager::instance->GetVipDataByLevel(1)->dailyReward, level.dailyReward);
  VipUI::Show("主界面");
  Press(UIPanelNames::VIPUI, "GetTodayVIPReward");
  // Risen to where it rests, and not yet leaving.
  StepSeconds(0.5f);
  SceneObject& card = *AlertPicManager::instance->rectImageBG->Object().Children().front();
  ASSERT_TRUE(card.IsActiveInTree());
  const Rect area = UiRect::Of(card).CanvasArea();
  // Canvas coordinates have their origin at the centre, so the visible height runs from -half.y to
  // half.y. The area's y is its lower edge and Max its upper one.
  const Vector2 half = CanvasSize() / 2;
  EXPECT_LE(area.Max().y, half.y);
  EXPECT_GE(area.y, -half.y);
}

TEST_F(ShopTest, TheVipPanelShowsTheFirstLevelUntilBoughtThenHandsOutOneRewardADay) {
  Boot();
  SetCount(ItemID::Diamond, 0);
  VipUI::Show("主界面");
  VipUI& vip = *VipUI::instance;
  std::vector<std::string> rewards, perks;
  // Cells beyond the row's entries are hidden and skipped, so the lists hold what a player sees.
  for (const VIPRewardItem& cell : vip.m_VipRewardItems)
    if (cell.item->IsActiveSelf()) rewards.push_back(cell.number->text);
  for (const VIPPrivilage& line : vip.m_VipPrivilages)
    if (line.item->IsActiveSelf()) perks.push_back(line.message->text);
  EXPECT_THAT(rewards, ElementsAre("X10", "X1000", "X2"));
  EXPECT_THAT(perks, ElementsAre("金币收益+15%", "得分+15%", "道具时间+15%", "每日领取专属奖励"))
      << "the line beyond the row's privileges is hidden";
  EXPECT_FALSE(vip.Is_HasVip);
  EXPECT_TRUE(vip.objBuyVipBtn->IsActiveSelf() && vip.m_VipPrice->IsLive());
  EXPECT_FALSE(vip.objGetDailyRewardBtn->IsActiveSelf() || vip.objAlreadyGetBtn->IsActiveSelf());
  Press(UIPanelNames::VIPUI, "OnClose");

  // VIP is granted while the panel is closed, because the panel picks its button when it is shown.
  Own(ItemID::VIP, 1);
  VipUI::Show("主界面");
  EXPECT_TRUE(VipUI::instance->objGetDailyRewardBtn->IsActiveSelf());
  Press(UIPanelNames::VIPUI, "GetTodayVIPReward");
  Press(UIPanelNames::VIPUI, "GetTodayVIPReward");
  EXPECT_EQ(Count(ItemID::Diamond), 10) << "one reward a day";
  const VipUI& claimed = *VipUI::instance;
  EXPECT_TRUE(claimed.objAlreadyGetBtn->IsActiveSelf());
  EXPECT_FALSE(claimed.objBuyVipBtn->IsActiveSelf() || claimed.objGetDailyRewardBtn->IsActiveSelf());
  Press(UIPanelNames::VIPUI, "OnClickAlreadyBtn");
  // One reminder comes from the second claim, the other from the button that stands for a reward
  // already taken.
  EXPECT_EQ(std::ranges::count(TipsShown(), "今日的特权奖励已经领取过了！"), 2);
}

TEST_F(ShopTest, TheVipPromptClosedUnboughtAnswersNo) {
  Boot();
  std::vector<bool> answers;
  // Closing without buying still owes the caller an answer: exactly one, and false.
  VipPurchaseUI::Show("翻牌界面", [&](bool bought) { answers.push_back(bought); });
  Press(UIPanelNames::VIPPURCHASEUI, "OnClose");
  EXPECT_THAT(answers, ElementsAre(false));
  EXPECT_FALSE(IsShown(UIPanelNames::VIPPURCHASEUI));
}

TEST_F(ShopTest, TheAssetBarFollowsOnlyCoinsAndDiamonds) {
  Boot();
  SetCount(ItemID::Coin, 500);
  // Created after the coins are set, the bar shows 500 from the start. Later changes reach it
  // without a frame being stepped.
  PlayerAssetUI& bar = *Instantiate(LoadTemplate("kit/asset_bar"))->FindInChildren<PlayerAssetUI>();
  EXPECT_EQ(bar.textCoin->text, "500");
  ItemManager::instance->UseItem(ItemID::Coin, 200);
  EXPECT_EQ(bar.textCoin->text, "300");
  // A planted text: had the shield's change redrawn the bar, the true diamond count would have
  // replaced it.
  bar.textDiamond->text = "stale";
  ItemManager::instance->AddItem(ItemID::Shield, 1);
  EXPECT_EQ(bar.textDiamond->text, "stale");
}

TEST_F(ShopTest, TheRepechagePromptPrefersCoinsAndLeavesTheCupClosedAfterTheFinal) {
  Boot();
  BuyWorldCupTicketUI::Show();
  BuyWorldCupTicketUI& prompt = *BuyWorldCupTicketUI::instance;
  EXPECT_EQ(prompt.textDescribe->text, "是否花费30钻石购买1复活赛门票");
  // The row in use so far asks for 30 diamonds. This one names both prices, and the coin price
  // must win.
  PayConfigItem both;
  both.id = prompt.m_PayConfigID;
  both.priceInCoin = 500;
  both.priceInDiamond = 30;
  ReplaceTable<PayConfigItem>("pay_config", {both});
  prompt.Refresh();
  EXPECT_EQ(prompt.textDescribe->text, "是否花费500金币购买1复活赛门票");

  // At level 3 the cup is over, so closing leads to the main screen instead of the cup's.
  DataController::WorldCupPromotionLevel.Set(3);
  Press(UIPanelNames::BUYWORLDCUPTICKETUI, "OnClose");
  EXPECT_TRUE(IsShown(UIPanelNames::MAINUI));
  EXPECT_FALSE(IsShown(UIPanelNames::WORLDCUPUI) || IsShown(UIPanelNames::BUYWORLDCUPTICKETUI));
}

TEST_F(ShopTest, TheSecondConfirmationAnswersOnceAndTheBackKeyDeclines) {
  Boot();
  std::vector<bool> answers;
  DialogUISpecial::Show("", "", [&](bool buy) { answers.push_back(buy); });
  Press(UIPanelNames::DIALOGUISPECIAL, "OnClose");
  // Two showings yield two answers, false for closing and true for buying, so neither press
  // answers twice.
  DialogUISpecial::Show("购买70钻石", "", {});
  Press(UIPanelNames::DIALOGUISPECIAL, "OnClickBuyBtn");
  EXPECT_THAT(answers, ElementsAre(false, true)) << "a showing without a callback keeps the earlier one";
}

TEST_F(ShopTest, TheNoChargeDialogNamesTheShortCurrencyAndSometimesLeadsToTheWheel) {
  Boot();
  SetParam("ShowCjGifts", "1");
  int wheels = 0;
  // Two hundred closings at three in ten give about 60 wheels with a standard deviation of about
  // 6.5. The bounds of 40 and 80 lie some three deviations away, so chance seldom breaks the test.
  constexpr int kClosings = 200;
  for (int closing = 0; closing < kClosings; ++closing) {
    DialogUI_NoCharge::Show(ItemID::Coin, {});
    StepFrames(1);
    ASSERT_EQ(GameHelper::GetPanelCustom(UIPanelNames::DIALOGUI_NOCHARGE)
                  ->Find<DialogUI_NoCharge>()
                  ->textDescribe->text,
              "哎呀，" + ItemManager::instance->GetItem(ItemID::Coin)->name + "不够咧...");
    Press(UIPanelNames::DIALOGUI_NOCHARGE, "OnClose");
    if (IsShown(UIPanelNames::LOTTERYUI)) {
      ++wheels;
      // Closes the wheel before the next pass, which would otherwise count it again.
      GameHelper::HidePanelCustom(UIPanelNames::LOTTERYUI, true);
      StepFrames(1);
    }
  }
  EXPECT_GT(wheels, kClosings * 2 / 10);
  EXPECT_LT(wheels, kClosings * 4 / 10) << "about three closings in ten";

  SetCount(ItemID::Shield, 0);
  DialogUI_NoCharge::Show(ItemID::Shield, {});
  StepFrames(1);
  // No video is to be had, so the press ends in a tip: the dialog stays open and no shield is
  // added.
  Press(UIPanelNames::DIALOGUI_NOCHARGE, "OnClickFreeVideoBtn");
  EXPECT_TRUE(IsShown(UIPanelNames::DIALOGUI_NOCHARGE));
  EXPECT_EQ(TipsShown().back(), "今天视频已看完，明天再来!");
  EXPECT_EQ(Count(ItemID::Shield), 0);
  Press(UIPanelNames::DIALOGUI_NOCHARGE, "OnClose");
  EXPECT_FALSE(IsShown(UIPanelNames::LOTTERYUI)) << "not after a video was asked for";
}

TEST_F(ShopTest, OlderPanelsLoadWithTheFieldsThatNothingReads) {
  Boot();
  // Builds a panel from inline text that extends the stored one and sets fields on it. Doubled
  // braces are literal to fmt and {0} is used twice, so SuperGiftPanel with videoName: gift
  // becomes {extends: UI/currentUI/SuperGiftPanel, SuperGiftPanel: {videoName: gift}}.
  const auto spawn = [](const char* panel, const char* fields) {
    return engine::Spawn(fmt::format("{{extends: UI/currentUI/{0}, {0}: {{{1}}}}}", panel, fields));
  };
  const ShopUI& shop =
      *spawn("ShopUI", "m_SwitchBtnPosIos: [-90, 0, 0], CurShowImageName: a, DontShowImageName: b")
           ->Find<ShopUI>();
  // The -90 from the text must replace the default of -170, which a freshly made ShopUI still has.
  EXPECT_EQ(shop.m_SwitchBtnPosIos.x, -90);
  EXPECT_EQ(shop.CurShowImageName + shop.DontShowImageName, "ab");
  EXPECT_EQ(ShopUI().m_SwitchBtnPosIos.x, -170);
  EXPECT_EQ(spawn("SuperGiftPanel", "videoName: gift")->Find<SuperGiftPanel>()->videoName, "gift");
  // Here the value is a name, and the field must come out bound to an object rather than empty.
  EXPECT_TRUE(spawn("NeedBuyTipUI", "m_DescText: textDescribe")->Find<NeedBuyTipUI>()->m_DescText);
  EXPECT_TRUE(
      spawn("GiftCUPayMonthlyUI", "objPriceDesc: m_ContentDesc")->Find<GiftCUPayMonthlyUI>()->objPriceDesc);
}

}  // namespace
}  // namespace tamber
