/*
 * Asks the player one question at a time in a modal panel and passes the answer to a callback.
 * Requests wait in a queue; the front one moves into the shared `shown` message, which the panel
 * reads when it is enabled. A button press or an outside hide answers it, and `answered` keeps one
 * showing from answering twice. Closing after a button press then brings up the next request.
 */
#include "ui/dialog_ui.h"

#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "online/logs/log_sender.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item_manager.h"
#include "shop/pay_config.h"
#include "ui/game_helper.h"
#include "ui/image_util.h"
#include "ui/iptv_manager.h"
#include "ui/purchase/game_helper_interface.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(DialogUI)

namespace {

constexpr std::string_view kPath = "currentUI/DialogUI";
constexpr int kPriority = 2000;
constexpr int kVideoPosition = 1;

}  // namespace

void DialogUI::Describe(Fields<DialogUI>& fields) {
  fields.Extends<IptvPanel>();
  fields.Add("DialogText", &DialogUI::DialogText);
  fields.Add("btnText", &DialogUI::btnText);
  fields.Add("ButtonCancel", &DialogUI::ButtonCancel);
  fields.Add("buttonConfirm2", &DialogUI::buttonConfirm2);
  fields.Add("imgCloseBtn", &DialogUI::imgCloseBtn);
  fields.Add("objAndroidVideoBtn", &DialogUI::objAndroidVideoBtn);
  fields.Add("m_BuyBtnPosOne", &DialogUI::m_BuyBtnPosOne);
  fields.Add("m_BuyBtnPosTwo", &DialogUI::m_BuyBtnPosTwo);
  fields.Message("OnButtonConfirmClicked", &DialogUI::OnButtonConfirmClicked);
  fields.Message("OnButtonCancelClicked", &DialogUI::OnButtonCancelClicked);
  fields.Message("OnClose", &DialogUI::OnClose);
  fields.Message("OnClickAndroidVideoBtn", &DialogUI::OnClickAndroidVideoBtn);
}

void DialogUI::ShowDialog(std::string showText, CallBack_Void_B callback, bool isPay, int payID,
                          std::string btnStr, bool showShop, int itemid, bool closeBtn) {
  msgList.push_back({std::move(showText), std::move(callback), isPay, payID, std::move(btnStr), showShop,
                     itemid, closeBtn});
  // While a dialog is open the request only waits; CloseDialog takes it up later. A callback run
  // by a button can therefore ask a new question without replacing the message being answered.
  if (!instance) showNext();
}

void DialogUI::showNext() {
  if (msgList.empty()) return;
  shown = std::move(msgList.front());
  msgList.pop_front();
  GameHelper::ShowPanelCustom(kPath, kPriority);
}

void DialogUI::CloseDialog() {
  // Hiding comes first, so that the panel is enabled afresh and reads the next message.
  GameHelper::HidePanelCustom(kPath, true);
  showNext();
}

void DialogUI::LabelButton() {
  const std::string word = GameHelperManager::Services().UseValidateUI() ? "购买" : "领取";
  if (shown.mPayId == DialogAttr::kNoPrice) btnText->text = word;
  if (shown.mPayId == DialogAttr::kOwnButtonText) btnText->text = shown.mBtnStr;
  // A price row overrides the texts chosen above. The first price that isn't zero wins, in the
  // order coins, diamonds, money: 500 coins with the buying word gives "500金币购买". A row without a
  // price leaves the text as it is.
  const PayConfigItem* row = PayConfigManager::getPayConfig(shown.mPayId);
  if (!row) return;
  if (row->priceInCoin != 0) {
    btnText->text = fmt::format("{}金币{}", row->priceInCoin, word);
  } else if (row->priceInDiamond != 0) {
    btnText->text = fmt::format("{}钻石{}", row->priceInDiamond, word);
  } else if (row->priceInMoney != 0) {
    btnText->text = FloatText(row->priceInMoney) + " 万" + word;
  }
}

void DialogUI::WhenEnabled() {
  IptvPanel::WhenEnabled();
  instance = this;
  // A dialog that something else put away is shown again for the next message.
  answered = false;
  DialogText->text = shown.msg;
  LabelButton();
  ImageUtil::SetSprite(imgCloseBtn, TovarinSDK::isOperators() ? "UI_moban_guanbi2" : "UI_moban_guanbi");
  // Despite its name, a true m_closeBtn hides the close button.
  if (shown.m_closeBtn) imgCloseBtn->Object().SetActive(false);
  const bool video = GameHelperManager::Services().IsCanPlayVideo(kVideoPosition);
  objAndroidVideoBtn->SetActive(video);
  buttonConfirm2->Object().SetLocalPosition(video ? m_BuyBtnPosTwo : m_BuyBtnPosOne);
  FocusFreeVideo(video);
}

void DialogUI::FocusFreeVideo(bool video) {
  // The confirm mostly spends, so one press of the remote's confirm goes to the free video beside it.
  objAndroidVideoBtn->Find<Control>()->focus = video ? Control::Focus::First : Control::Focus::Normal;
  buttonConfirm2->focus = video ? Control::Focus::Normal : Control::Focus::First;
  IptvManager* remote = IptvManager::Instance.Get();
  // The remote's buttons are refreshed only if this panel is its current one, and after both focus
  // values are set.
  if (!remote || remote->CurrentPanel.Get() != this) return;
  remote->RefreshButtonID();
  remote->ReSetFingerTip();
}

void DialogUI::WhenDisabled() {
  IptvPanel::WhenDisabled();
  instance = nullptr;
  // Hidden unanswered, as the start of a run hides what the menus left open: whoever asked must not wait for
  // ever. A dialog taken down with the program answers nothing.
  if (!Object().IsActiveSelf() && !std::exchange(answered, true))
    Guarded("dialog answer", [] { shown.callback(false); });
}

void DialogUI::OnButtonConfirmClicked() {
  // Going to the shop is no confirmation yet, so the callback gets false and the dialog closes.
  const bool toShop = shown.isPay && shown.isShowShop && TovarinSDK::IsCU();
  if (toShop) GameHelperManager::Services().ShowShopUI();
  Answer(!toShop);
}

void DialogUI::Answer(bool confirmed) {
  // Marked before the callback runs: if that hides the panel, WhenDisabled finds the question
  // answered and doesn't call back a second time.
  if (std::exchange(answered, true)) return;
  // A callback that fails must not leave the player behind a modal panel.
  Guarded("dialog answer", [&] { shown.callback(confirmed); });
  // The callback may have hidden this panel already, and then there is nothing left to close.
  if (instance.Get() == this) CloseDialog();
}

void DialogUI::OnClickAndroidVideoBtn() {
  LogSender::SendPageLog(false, "金币钻石不足界面", "小米视频按钮", "");
  // The handler captures nothing of the dialog, so the reward doesn't depend on it still being
  // open. Watching gives the diamonds but does not answer the question.
  GameHelperManager::Services().AndroidPlayVideo(kVideoPosition, [](bool watched) {
    if (!watched) return;
    ItemManager::instance->DealAddItem(ItemID::Diamond, 10, true);
    GameHelper::Tip("恭喜获得10钻石");
  });
}

}  // namespace tamber
