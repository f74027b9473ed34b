/*
 * Asks the player to confirm a purchase or tells them that a currency is short, and reports the
 * answer through a callback. For the confirming dialogs, Ask opens the panel and stores the
 * question, a button records the choice, and OnClose hides the panel and answers.
 * DialogUI_NoCharge instead keeps its item and callback in static members, because they must be in
 * place before its panel opens. Its close may also lead on to the lottery.
 */
#include "shop/gifts/purchase_dialogs.h"

#include "engine/core/environment.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "events/daily/lottery_ui.h"
#include "gameflow/data_controller.h"
#include "gameflow/flow_steps.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item_manager.h"
#include "shop/adverts/video_services.h"
#include "shop/gifts/month_gift_mgr.h"
#include "shop/panels/shop_ui.h"
#include "shop/payment/payment_sdk.h"
#include "ui/game_helper.h"
#include "ui/music_manager.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(DialogUISpecial)
ENGINE_COMPONENT(DialogUI_MonthGift)
ENGINE_COMPONENT(DialogUI_NoCharge)

namespace {

// What one video is worth, depending on the currency that is short.
constexpr int kVideoDiamonds = 10, kVideoCoins = 2000;
constexpr int kLotteryPercent = 30;

}  // namespace

void PurchaseDialog::Describe(Fields<PurchaseDialog>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textTitle", &PurchaseDialog::textTitle);
  fields.Add("textDescribe", &PurchaseDialog::textDescribe);
  fields.Message("OnClickBuyBtn", &PurchaseDialog::OnClickBuyBtn);
  fields.Message("OnClickCancelBtn", &PurchaseDialog::OnClickCancelBtn);
  fields.Message("OnClose", &PurchaseDialog::OnClose);
}

PurchaseDialog& PurchaseDialog::Ask(const char* path, const std::string& title, const std::string& describe,
                                    CallBack_Void_B callback) {
  PurchaseDialog& dialog = *GameHelper::ShowPanelCustom<PurchaseDialog>(path, GameHelper::Above(1000));
  // Only the pointer is kept, for OnClose to hide the right panel, so the path must outlive the
  // dialog. The panel names passed in here are constants.
  dialog.path = path;
  dialog.textTitle->text = title;
  dialog.textDescribe->text = describe;
  if (callback) dialog.m_CallBack = std::move(callback);
  // Clears the answer of an earlier showing, so that closing without a choice counts as "no".
  dialog.is_Buy = false;
  return dialog;
}

void PurchaseDialog::OnClickBuyBtn() {
  Click("特殊用户二次确认界面", "确定按钮");
  // Must be set before OnClose, which hands this value to the callback.
  is_Buy = true;
  OnClose();
}

void PurchaseDialog::OnClickCancelBtn() {
  is_Buy = false;
  OnClose();
}

void PurchaseDialog::OnClose() {
  MusicManager::PlayButtonClick();
  // Hidden before the callback runs, so that a callback which opens this dialog again does not
  // have its new question closed at once.
  GameHelper::HidePanelCustom(path, false);
  m_CallBack(is_Buy);
}

void DialogUISpecial::Show(const std::string& title, const std::string& describe, CallBack_Void_B callback) {
  Ask(UIPanelNames::DIALOGUISPECIAL, title, describe, std::move(callback));
}

void DialogUI_MonthGift::Describe(Fields<DialogUI_MonthGift>& fields) {
  fields.Extends<PurchaseDialog>();
  fields.Add("textInfoButton", &DialogUI_MonthGift::textInfoButton);
  fields.Message("OnClickInfoButton", &DialogUI_MonthGift::OnClickInfoButton);
}

void DialogUI_MonthGift::Show(const std::string& title, const std::string& describe,
                              CallBack_Void_B callback) {
  // The cast relies on the panel under this path being a DialogUI_MonthGift; it is not checked at
  // run time.
  auto& dialog = static_cast<DialogUI_MonthGift&>(
      Ask(UIPanelNames::DIALOGUI_MONTHGIFT, title, describe, std::move(callback)));
  // Without a manager the button simply keeps the text it has.
  if (MonthGiftMgr::instance)
    dialog.textInfoButton->text = MonthGiftMgr::instance->cur_GiftDesc().InfoButton();
}

void DialogUI_MonthGift::OnClickInfoButton() { MonthGiftMgr::OnClickInfoButton(); }

void DialogUI_NoCharge::Describe(Fields<DialogUI_NoCharge>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("textDescribe", &DialogUI_NoCharge::textDescribe);
  fields.Add("IOSButton", &DialogUI_NoCharge::IOSButton);
  fields.Add("NormalButton", &DialogUI_NoCharge::NormalButton);
  fields.Message("OnClickFreeVideoBtn", &DialogUI_NoCharge::OnClickFreeVideoBtn);
  fields.Message("OnClickShopBtn", &DialogUI_NoCharge::OnClickShopBtn);
  fields.Message("OnClose", &DialogUI_NoCharge::OnClose);
}

void DialogUI_NoCharge::Show(int buyItemId, CallBack_Void_B callback) {
  // Both are set before the panel is shown, because WhenEnabled reads the item for its text.
  // Unlike in PurchaseDialog::Ask, an empty callback replaces the earlier one.
  m_BuyItemId = buyItemId;
  m_CallBack = std::move(callback);
  GameHelper::ShowPanelCustom(UIPanelNames::DIALOGUI_NOCHARGE, GameHelper::Above(1000));
}

void DialogUI_NoCharge::WhenEnabled() {
  IptvPanel::WhenEnabled();
  // Each showing starts without a request for a video, or the callback would hear the answer of
  // the last one.
  Is_LookVideo = false;
  textDescribe->text = "哎呀，" + ItemManager::instance->GetItem(m_BuyItemId)->name + "不够咧...";
  for (const Ref<SceneObject>& button : IOSButton) button->SetActive(DataController::IsIos());
  for (const Ref<SceneObject>& button : NormalButton) button->SetActive(!DataController::IsIos());
}

void DialogUI_NoCharge::OnClickFreeVideoBtn() {
  // Set before any check, so the callback hears "yes" even if the player only got the tip or broke
  // off the video.
  Is_LookVideo = true;
  if (m_BuyItemId != ItemID::Diamond && m_BuyItemId != ItemID::Coin)
    return GameHelper::Tip(kNoMoreVideosToday);
  const bool coins = m_BuyItemId == ItemID::Coin;
  const int count = coins ? kVideoCoins : kVideoDiamonds;
  // In the editor the reward is added without a video, and the dialog stays open.
  if (Env().IsEditor()) return ItemManager::instance->AddItem(m_BuyItemId, count);
  IosFreeVideoManager::PlayVideo(0, m_BuyItemId, count, WhileAlive([this, coins](bool watched) {
                                   // A coin video closes the dialog whatever its outcome, a
                                   // diamond video only once it was watched.
                                   if (watched || coins) OnClose();
                                 }));
}

// The dialog is not closed here, so its callback waits until OnClose.
void DialogUI_NoCharge::OnClickShopBtn() { ShopUI::Show(); }

bool DialogUI_NoCharge::LeadsToLottery() const {
  // A draw of 0 to 29 passes. The cheap tests come first, so nothing is drawn on iOS or after a
  // request for a video.
  return !DataController::IsIos() && !Is_LookVideo && Random().Int(0, 100) < kLotteryPercent &&
         PaymentSDK::isHaveInternet() && TovarinSDK::IsShowLottery() && !ShopUI_NoCharge::isActivie &&
         DataController::instance->showEgg;
}

void DialogUI_NoCharge::OnClose() {
  GameHelper::HidePanelCustom(UIPanelNames::DIALOGUI_NOCHARGE, true);
  m_CallBack(Is_LookVideo);
  // Tested after the callback, so a shop panel that the callback has just opened can still hold
  // the lottery back.
  if (LeadsToLottery()) LotteryUI::Show();
}

}  // namespace tamber
