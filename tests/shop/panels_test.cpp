#include "gameflow/data_controller.h"
#include "shop/gifts/gift_manager.h"
#include "shop/gifts/purchase_dialogs.h"
#include "shop/panels/buy_prompts.h"
#include "shop/panels/service_widgets.h"
#include "shop/pay_config.h"
#include "shop/shop_test.h"

namespace tamber {
namespace {

using namespace engine;
using testing::ElementsAre;

TEST_F(ShopTest, AReloadedGiftTableTakesItsLastRowAndKeepsTheGiftsItNoLongerLists) {
  Boot();
  GiftAttr first, last;
  first.itemID = last.itemID = ItemIDCustom::AppleGift;
  first.GiftContent = "9_1";
  last.GiftContent = "10_2";
  ReplaceTable<GiftAttr>("GiftConfig", {first, last});
  EXPECT_EQ(GiftManager::Gift(ItemIDCustom::AppleGift).GiftContent, "10_2");
  EXPECT_NE(GiftManager::instance->GetGiftAttrBuyItemID(ItemIDCustom::HoneyGift), nullptr);
  EXPECT_EQ(GiftManager::instance->GetGiftAttrBuyItemID(999), nullptr);
}

TEST_F(ShopTest, TheAssetBarFollowsOnlyCoinsAndDiamonds) {
  Boot();
  SetCount(ItemID::Coin, 500);
  PlayerAssetUI& bar = *Instantiate(LoadTemplate("kit/asset_bar"))->FindInChildren<PlayerAssetUI>();
  EXPECT_EQ(bar.textCoin->text, "500");
  ItemManager::instance->UseItem(ItemID::Coin, 200);
  EXPECT_EQ(bar.textCoin->text, "300");
  bar.textDiamond->text = "stale";
  ItemManager::instance->AddItem(ItemID::Shield, 1);
  EXPECT_EQ(bar.textDiamond->text, "stale");
}

TEST_F(ShopTest, TheRepechagePromptPrefersCoinsAndLeavesTheCupClosedAfterTheFinal) {
  Boot();
  BuyWorldCupTicketUI::Show();
  BuyWorldCupTicketUI& prompt = *BuyWorldCupTicketUI::instance;
  EXPECT_EQ(prompt.textDescribe->text, "是否花费30钻石购买1复活赛门票");
  PayConfigItem both;
  both.id = prompt.m_PayConfigID;
  both.priceInCoin = 500;
  both.priceInDiamond = 30;
  ReplaceTable<PayConfigItem>("pay_config", {both});
  prompt.Refresh();
  EXPECT_EQ(prompt.textDescribe->text, "是否花费500金币购买1复活赛门票");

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
  DialogUISpecial::Show("购买70钻石", "", {});
  Press(UIPanelNames::DIALOGUISPECIAL, "OnClickBuyBtn");
  EXPECT_THAT(answers, ElementsAre(false, true)) << "a showing without a callback keeps the earlier one";
}

}  // namespace
}  // namespace tamber
