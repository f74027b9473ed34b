/*
 * Draws one cell of the diamond shop from a row of its table and carries out a click on it.
 * RefreshItem must run first, because the other methods work on the row it stores in cur_ItemAttr.
 * A buy click goes to a video, to the month gift, to a gift deal or to a plain payment, depending
 * on the row's flags. After a successful purchase OnBought switches off the button of a row that
 * sells once.
 */
#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/scene/registry.h"
#include "gameflow/data_controller.h"
#include "gameflow/flow_steps.h"
#include "progression/inventory/item_manager.h"
#include "progression/roles/role_manager.h"
#include "progression/roles/shoes_manager.h"
#include "shop/adverts/video_services.h"
#include "shop/gifts/gift_manager.h"
#include "shop/gifts/month_gift_mgr.h"
#include "shop/panels/shop_ui.h"
#include "shop/payment/payment_manager.h"
#include "shop/payment/payment_sdk.h"
#include "ui/game_helper.h"
#include "ui/image_util.h"
#include "ui/purchase/game_helper_interface.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(ShopItemUI)

namespace {

constexpr int kAndroidVideoRow = 15;
// The texts "钻石X10" and "恭喜获得10钻石！" in this code spell the number out, so they have to change
// along with it.
constexpr int kVideoDiamonds = 10;
/// The shop, as the older numbering of the analytics records has it.
constexpr auto kShopPosition = PayPosCustom(12);

// Rows without the tip flag show their content directly. Flagged rows show giftContent on iOS;
// elsewhere they show a short text, and OnClickItem tells the real content.
std::string ContentText(const DiamondShopAttr& row) {
  if (row.isClickShowTip != 1) return row.content;
  if (DataController::IsIos()) return row.giftContent;
  return row.IsVideo() ? "钻石X10" : "点击查看";
}

void PlayVideo(CallBack_Void_B callback) {
  ZentraSDKAssist::AndroidPlayVideo(IosVideoType::商店界面, ItemID::Diamond, kVideoDiamonds,
                                    std::move(callback));
}

}  // namespace

void DiamondShopAttr::Describe(Fields<DiamondShopAttr>& fields) {
  // The one field a row cannot leave out. A missing flag keeps its default, and a count must be at
  // least 0.
  fields.Add("id", &DiamondShopAttr::id).Key();
  fields.Add("chargeId", &DiamondShopAttr::chargeId).Optional();
  fields.Add("title", &DiamondShopAttr::title).Optional();
  fields.Add("content", &DiamondShopAttr::content).Optional();
  fields.Add("giftContent", &DiamondShopAttr::giftContent).Optional();
  fields.Add("price", &DiamondShopAttr::price).Optional();
  fields.Add("imageName", &DiamondShopAttr::imageName).Optional();
  fields.Add("itemId", &DiamondShopAttr::itemId).Optional();
  fields.Add("itemCount", &DiamondShopAttr::itemCount).AtLeast("0").Optional();
  fields.Add("isClickShowTip", &DiamondShopAttr::isClickShowTip).Optional();
  fields.Add("isBuyOnce", &DiamondShopAttr::isBuyOnce).Optional();
  fields.Add("isGift", &DiamondShopAttr::isGift).Optional();
  fields.Add("isMonthGift", &DiamondShopAttr::isMonthGift).Optional();
}

void ShopItemUI::Describe(Fields<ShopItemUI>& fields) {
  fields.Add("textTitle", &ShopItemUI::textTitle);
  fields.Add("imgContent", &ShopItemUI::imgContent);
  fields.Add("textContent", &ShopItemUI::textContent);
  fields.Add("textPrice", &ShopItemUI::textPrice);
  fields.Add("m_BuyButton", &ShopItemUI::m_BuyButton);
  fields.Message("OnClickItem", &ShopItemUI::OnClickItem);
  fields.Message("OnClickBuyButton", &ShopItemUI::OnClickBuyButton);
}

void ShopItemUI::RefreshItem(const DiamondShopAttr& row) {
  // Stored before anything else, since IsSoldOut below reads it and later clicks have no other
  // access to the row.
  cur_ItemAttr = row;
  textTitle->text = row.title;
  ImageUtil::SetSprite(imgContent, row.imageName);
  textContent->text = ContentText(row);
  textPrice->text = row.price;
  m_BuyButton->interactable = !IsSoldOut();
  // For a gift row of shoes or roles, the lines below replace the answer of IsSoldOut: the button
  // works as long as something is left to unlock.
  if (row.isGift != 1) return;
  if (row.itemId == ItemIDCustom::ShoesGift)
    m_BuyButton->interactable = !ShoesManager::instance->IsAllShoesUnLock();
  if (row.itemId == ItemIDCustom::RoleGift)
    m_BuyButton->interactable = !RoleManager::instance->IsAllRoleUnLock();
}

bool ShopItemUI::IsSoldOut() const {
  // Both parts are needed: a row that may be bought again stays open however often its charge was
  // paid.
  return cur_ItemAttr.isBuyOnce == 1 && PaymentManager::GetPaySuccessTimes(cur_ItemAttr.chargeId) > 0;
}

bool ShopItemUI::IsCanShowMonthGift() const {
  if (!MonthGiftMgr::IsShowMonthGiftBtn() || MonthGiftManager::GetIsMonthGiftHasBuy()) return false;
  PaymentSDK& device = *PaymentSDK::instance;
  // Tested first, so for such a user only the CMPayMonthly row can appear, whatever isCUCard says.
  if (device.mIsCMUserOnPC) return cur_ItemAttr.itemId == ItemIDCustom::CMPayMonthly;
  return device.isCUCard() && cur_ItemAttr.itemId == ItemIDCustom::CUPayMonthly;
}

void ShopItemUI::OnClickItem() {
  const DiamondShopAttr& row = cur_ItemAttr;
  if (row.isClickShowTip == 1) GameHelper::Tip("花费" + row.price + "即可获得\n" + row.content);
}

void ShopItemUI::OnClickBuyButton() {
  // Comes before the test for sold out, so on Android this row plays its video whatever isBuyOnce
  // says.
  if (Env().IsAndroid() && cur_ItemAttr.id == kAndroidVideoRow) {
    return PlayVideo([](bool) { GameHelper::Tip("恭喜获得10钻石！"); });
  }
  if (IsSoldOut()) return GameHelper::Tip("已购买");
  if (cur_ItemAttr.IsVideo()) return PlayVideo({});
  Buy();
}

// Reports the intent first and then takes one of three ways. The month gift goes before the gift
// flag, so a row with both is handled as a month gift.
void ShopItemUI::Buy() {
  const DiamondShopAttr& row = cur_ItemAttr;
  GameHelper::onPayIntent({PayReason::Buy, row.itemId, -1, -1, kShopPosition});
  if (IsMonthGift()) {
    LogClick("商店界面", "购买按钮");
    MonthGiftManager::OnBuyMonthGiftButtonClick();
  } else if (row.isGift == 1) {
    GameHelper::dealPay(GiftManager::Gift(row.itemId), DealReason::Unlock, PayPosCustom::商店界面,
                        {this, &ShopItemUI::OnBought}, PayCodes::PAY_SHOP);
  } else if (PaymentManager::instance->CheckCanPay()) {
    GameHelperManager::Services().IsShowIOSPaymentLoading(true);
    // The wait indicator must go even if the shop has closed by then.
    CallBack_Void_BII answer = [](bool, int, int) {
      GameHelperManager::Services().IsShowIOSPaymentLoading(false);
    };
    // Second in line: the indicator is gone before the result is told.
    answer += {this, &ShopItemUI::OnPayBuyItemsCallBack};
    PaymentManager::instance->StartBuyItem(PayCodes::PAY_SHOP, row.itemId, row.itemCount, answer);
  }
}

void ShopItemUI::OnBought() {
  // Changes only the button on view. The next RefreshItem decides again from the count of
  // successful payments.
  if (cur_ItemAttr.isBuyOnce == 1) m_BuyButton->interactable = false;
}

void ShopItemUI::OnPayBuyItemsCallBack(bool success, int, int) {
  if (!success) return GameHelper::Tip("购买失败");
  // A row with 60 of an item named A gives "购买成功!恭喜获得60A".
  GameHelper::Tip(fmt::format("购买成功!恭喜获得{}{}", cur_ItemAttr.itemCount,
                              ItemManager::instance->GetItem(cur_ItemAttr.itemId)->name));
  OnBought();
}

}  // namespace tamber
