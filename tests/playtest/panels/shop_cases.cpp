/*
 * Lists the shop, gift and VIP panels as named cases, each of which opens one panel in one
 * particular state. A case that needs a certain save, count or server setting puts it in place
 * first and then calls the panel's static Show. One that needs a click or a claim calls the
 * handler on the panel's instance afterwards. The Playtest argument matters only where a picture
 * depends on time having passed.
 */
#include "engine/io/preferences.h"
#include "gameflow/common_define.h"
#include "gameflow/popups/alert_pic_manager.h"
#include "platform/server_data.h"
#include "playtest/panels/panel_cases.h"
#include "progression/inventory/item_manager.h"
#include "progression/rewards/vip_manager.h"
#include "shop/adverts/promotion.h"
#include "shop/adverts/video_services.h"
#include "shop/gifts/gift_panels.h"
#include "shop/gifts/month_gift_panels.h"
#include "shop/gifts/purchase_dialogs.h"
#include "shop/gifts/video_gift_panels.h"
#include "shop/panels/buy_prompts.h"
#include "shop/panels/light_tamber_panel.h"
#include "shop/panels/service_widgets.h"
#include "shop/panels/shop_ui.h"
#include "shop/panels/vip_ui.h"

namespace tamber {
namespace {

// Turns the page through the button's own handler, which needs the instance and so comes after
// Show.
void ShowShopsSecondPage(Playtest&) {
  ShopUI::Show();
  ShopUI::instance->OnClickNextPageBtn();
}

// The price range is shared by the whole process, so it is replaced only while GiftVipUI::Show
// runs and then put back. Cases that run later in the same process find the value that stood
// before.
void ShowMonthCardWording(Playtest&) {
  std::string& range = ServerData::Dynamicparams["monthGiftPriceRange"];
  const std::string before = std::exchange(range, "6,30");
  GiftVipUI::Show();
  range = before;
}

// Lights four cells by writing one preference for each, the key being the panel's prefix followed
// by the cell's number.
void ShowHalfLitRole(Playtest&) {
  for (const char* cell : {"1", "3", "4", "8"}) {
    engine::Prefs().SetInt(std::string(LightTamberPanel::ChristTamber) + cell, 1);
  }
  // Agrees with the four cells set above; change the two together. Both are written before Show,
  // so the panel finds them as it opens.
  CommonDefine::CurrentUnlockRoleCount.Set(4);
  LightTamberPanel::Show();
}

// A name is the panel's own, with a suffix after a dot where the same panel is shown in a further
// state.
const PanelCases kCases{
    {"ShopUI", [](Playtest&) { ShopUI::Show(); }},
    {"ShopUI.gifts", ShowShopsSecondPage},
    {"ShopUI.props", [](Playtest&) { ShopUI::Show({}, false); }},
    {"ShopUI_NoCharge", [](Playtest&) { ShopUI_NoCharge::Show(); }},
    {"NeedBuyTipUI", [](Playtest&) { NeedBuyTipUI::Show(103, 203, {}); }},
    {"ChooseBuyTipUI",
     [](Playtest&) {
       ChooseBuyTipUI::Show({ItemIDCustom::Hammer, "锤子不够了，买一些继续砸蛋吧！", 130, 1, 131, 5});
     }},
    {"ChooseBuyTipUI.bought",
     [](Playtest&) {
       ChooseBuyTipUI::Show({ItemIDCustom::whiteCard, "哎呀，卡片不足，是否花费钻石购买？", 130, 1, 131, 5});
       // The diamonds arrive between Show and the click, so the prompt opens with the count as it
       // was, and the purchase then has 1000 to draw on.
       ItemManager::instance->SetItemCount(ItemID::Diamond, 1000);
       ChooseBuyTipUI::instance->OnClickCheapBtn();
     }},
    {"CUUserPanel", [](Playtest&) { CUUserPanel::Show(); }},
    {"BuyWorldCupTicketUI", [](Playtest&) { BuyWorldCupTicketUI::Show(); }},
    {"ServiceUI", [](Playtest&) { ServiceUI::Show(); }},
    {"DialogUISpecial", [](Playtest&) { DialogUISpecial::Show("购买70钻石", "花费六万购买70钻石", {}); }},
    {"DialogUI_MonthGift",
     [](Playtest&) {
       DialogUI_MonthGift::Show(
           "订购超值月卡",
           "购买超值月卡即可获赠购买70钻石，\n费用10 万每月，每天可领取大量道具奖励，点击确认立即购买", {});
     }},
    {"DialogUI_NoCharge", [](Playtest&) { DialogUI_NoCharge::Show(ItemID::Diamond); }},
    {"GiftRoleUI", [](Playtest&) { GiftRoleUI::Show(); }},
    {"GiftShoesUI", [](Playtest&) { GiftShoesUI::Show(); }},
    {"GiftVipUI", [](Playtest&) { GiftVipUI::Show(); }},
    {"GiftVipUI.card", ShowMonthCardWording},
    {"GiftSpecialRoleUI", [](Playtest&) { GiftSpecialRoleUI::Show(SpecialRoleID::KVD); }},
    {"GiftSpecialRoleUI.dynamic",
     [](Playtest&) { GiftSpecialRoleUI::Show(SpecialRoleID::DynamicTamberGift); }},
    {"GiftLimitUI", [](Playtest&) { GiftLimitUI::Show(); }},
    {"GiftWorldCupRoleUI", [](Playtest&) { GiftWorldCupRoleUI::Show(); }},
    {"SuperGiftPanel", [](Playtest&) { SuperGiftPanel::Show(); }},
    {"SuperGiftPanel.film",
     [](Playtest& test) {
       SuperGiftPanel::Show();
       // So that the picture is caught with the lid up and the treasure in the air.
       test.Step(48);
     }},
    {"IosVideoGiftUI", [](Playtest&) { IosVideoGiftUI::Show(IosVideoType::视频礼包); }},
    {"GiftCMPayMonthlyUI", [](Playtest&) { GiftCMPayMonthlyUI::Show(); }},
    {"GiftCUPayMonthlyUI", [](Playtest&) { GiftCUPayMonthlyUI::Show(); }},
    {"GiftCMPayMonthlyInfoUI", [](Playtest&) { GiftCMPayMonthlyInfoUI::Show(); }},
    {"GiftCUPayMonthlyInfoUI", [](Playtest&) { GiftCUPayMonthlyInfoUI::Show(); }},
    {"VipUI", [](Playtest&) { VipUI::Show("主界面"); }},
    {"VipUI.claimed",
     [](Playtest&) {
       // The item is owned before its level is raised, and both come before Show, so the panel
       // opens for a VIP of level 1.
       ItemManager::instance->SetItemCount(ItemID::VIP, 1);
       ItemManager::instance->UpgradeItemTo(ItemID::VIP, 1);
       VipUI::Show("主界面");
       // Claims through the open panel, so this has to follow Show.
       VipUI::instance->GetTodayVIPReward();
       // Again, so that the picture is caught while it rests.
       UIMangerExtendsion::ShowAlertPicTip(VipManager::instance->GetVipDataByLevel(1)->dailyReward, 0.5f);
     }},
    {"VipPurchaseUI", [](Playtest&) { VipPurchaseUI::Show("主界面"); }},
    {"LightTamberPanel", ShowHalfLitRole},
    {"PromotionDetailUI", [](Playtest&) { PromotionDetailUI::OpenUI(PromotionPos::选人界面, nullptr); }},
};

}  // namespace
}  // namespace tamber
