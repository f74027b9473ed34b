/*
 * Puts the questions that can come up before a money purchase. OnCost settles whether coins or
 * diamonds may be bought: it answers at once, asks in a dialog, or on iOS shows another dialog and
 * declines. OnShowGift builds a confirmation from the charge. SetShowSpecialUserBuyItem leaves
 * static state that the next such confirmation uses up, so it has to be called before that
 * purchase starts.
 */
#include "shop/payment/pay_listeners.h"

#include <fmt/core.h>

#include "engine/io/text.h"
#include "gameflow/data_controller.h"
#include "progression/inventory/item_manager.h"
#include "shop/gifts/purchase_dialogs.h"
#include "shop/payment/payment_manager.h"
#include "ui/dialog_ui.h"
#include "ui/game_helper.h"

namespace tamber {

namespace {

struct CostQuestion {
  std::string text;
  std::string button = "购买";
};

/// "钻石不足，是否花费6 万购买60钻石" breaks before the price, which the button repeats.
CostQuestion LayOut(const std::string& message) {
  constexpr std::string_view kBeforePrice = "费";
  const size_t found = message.find(kBeforePrice);
  // Without the word the message stays on one line and the button keeps its default text.
  if (found == message.npos) return {message};
  // The size is counted in bytes, so the cut falls behind the whole multi-byte character.
  const std::string rest = message.substr(found + kBeforePrice.size());
  const size_t unit = rest.find(" 万");
  return {message.substr(0, found + kBeforePrice.size()) + "\n" + rest,
          (unit == rest.npos ? "" : rest.substr(0, unit + 1)) + "购买"};
}

}  // namespace

void CostCurrencyListener::OnCost(int reqCode, int itemId, int, const std::string& message,
                                  CallBack_Void_B onResult) {
  const engine::Ref<DataController> hub = DataController::instance;
  // This comes before the other checks, so with the confirmation switched off even an empty
  // message is approved. Without a DataController the question is still asked.
  if (hub && !hub->IsShowCostCurrencyConfirm()) return onResult(true);
  if (message.empty()) return;
  if (reqCode == PayCodes::PAY_SHOP) return onResult(true);
  if (!DataController::IsIos()) {
    const CostQuestion question = LayOut(message);
    GameHelper::ShowDialogPanel(question.text, onResult, true, DialogAttr::kOwnButtonText, question.button,
                                true, itemId);
  } else if (hub && (itemId == ItemID::Diamond || itemId == ItemID::Coin || hub->Is_NoCharge)) {
    // Nothing is charged here: the answer is false, on which PaymentManager cancels the purchase.
    DialogUI_NoCharge::Show(itemId);
    onResult(false);
  }
}

void OnStartPayListenerImp::SetShowSpecialUserBuyItem(int itemId, DealReason reason) {
  SpecialUser_BuyItemID = itemId;
  SpecialUser_PayReason = reason;
  Is_ShowSpecialUserBuyItem = true;
}

bool OnStartPayListenerImp::OnShowGift(int chargeId, const std::string& title, const std::string&,
                                       CallBack_Void_B callback) {
  const chargeConfig* charge = PaymentManager::instance->getChargeItem(chargeId);
  // False promises that the callback stays unused, and the payment manager then goes to the
  // service itself.
  if (!charge) return false;
  if (DataController::instance) DataController::instance->IsShowIOSPaymentLoading(false);
  const std::string price = DataController::GetChinesePrice(charge->money);
  std::string text = fmt::format("花费{0}购买{1}", price, charge->Goods());
  // Reads and clears the flag in one step, so the item is named in a single confirmation and the
  // next one has the plain text again.
  if (std::exchange(Is_ShowSpecialUserBuyItem, false)) {
    // The currency that ran short is read from the charge's description. If it mentions both, 钻石
    // wins; if neither, the word is left out.
    const auto names = [&](std::string_view word) { return engine::Contains(charge->desc, word); };
    text = fmt::format("兑换{0}{1}不足\n花费{2}购买{3}",
                       ItemManager::instance->GetItem(SpecialUser_BuyItemID)->name,
                       names("钻石")   ? "钻石"
                       : names("金币") ? "金币"
                                       : "",
                       price, charge->desc);
  }
  DialogUISpecial::Show(title, text, std::move(callback));
  return true;
}

}  // namespace tamber
