/*
 * Runs App Store purchases and restores through a single manager that outlives scene changes. A
 * purchase stores its callbacks, clears isRestoreTransaction and calls the store, whose answer
 * comes back to onStorePaySuccess or onStorePayFailed; these use the flag to choose the callback.
 * A restore sets the flag, may ask the player first, and then answers through its own handlers.
 * There is one slot for each callback, so a new request replaces what the previous one stored.
 */
#include "shop/payment/ios_payment_manager.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "platform/ios/ios_sdk_manager.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(IOSPaymentManager)

namespace {

struct RestoreQuestion {
  const char *title, *text, *yes, *no;
};

constexpr RestoreQuestion kChinese{"恢复功能说明",
                                   "当游戏卸载又重新安装时，\n点击”恢复“按钮，\n可以恢复该苹果账号上购买过的"
                                   "永久性物品\n(如角色、宠物、VIP等），\n"
                                   "但不包含钻石、金币等消耗性物品和游戏进度。",
                                   "恢复", "关闭"};
constexpr RestoreQuestion kEnglish{"Restore purchase description",
                                   "When the game is uninstalled and reinstalled, click this button to "
                                   "restore the non expendable billing point.",
                                   "Confirm", "Cancel"};

}  // namespace

void IOSPaymentManager::Describe(Fields<IOSPaymentManager>& fields) {
  // The order is part of the data: a product's position, counted from 1, is its purchase id.
  fields.Add("productIdentifiers", &IOSPaymentManager::productIdentifiers);
  fields.Add("payLoadingUI", &IOSPaymentManager::payLoadingUI).Optional();
  fields.Add("confirmWhenRestore", &IOSPaymentManager::confirmWhenRestore);
}

void IOSPaymentManager::WhenCreated() {
  // A second instance removes itself, so the first keeps its callbacks and stays the one that
  // instance points to.
  if (instance) return Object().Destroy();
  instance = this;
  Object().KeepAcrossScenes();
  std::vector<std::string> products = productIdentifiers;
  // Empty entries are removed from the copy only, because they still take up an id. With "a", "",
  // "b" the store is asked for "a,b", while "b" keeps id 3.
  std::erase(products, "");
  AppStore::current->RequestProductData(Join(products, ","));
}

void IOSPaymentManager::ShowWaiting(bool waiting) const {
  if (payLoadingUI) payLoadingUI->SetActive(waiting);
}

int IOSPaymentManager::getPurchaseIdByProduct(const std::string& productIdentifier) const {
  const auto found = std::ranges::find(productIdentifiers, productIdentifier);
  // Index 0 gives id 1, and an unknown product gives -1. A product listed twice gives the lower
  // id.
  return found == productIdentifiers.end() ? -1 : int(found - productIdentifiers.begin()) + 1;
}

void IOSPaymentManager::startPurchaseByStore(int purchaseId, CallBack_Void_S onFail,
                                             OnIOSPaySuccess onSuccess) {
  // Checked before the list is indexed, and before the waiting display is turned on, so a refused
  // id has nothing to hide again. Id 1 reads element 0.
  if (!Sells(purchaseId)) return onFail("计费点ID索引越界");
  startPurchaseByStore(productIdentifiers[purchaseId - 1], std::move(onFail), std::move(onSuccess));
}

void IOSPaymentManager::startPurchaseByStore(const std::string& purchaseId, CallBack_Void_S onFail,
                                             OnIOSPaySuccess onSuccess) {
  ShowWaiting(true);
  // The flag and both callbacks are in place before Purchase is called, so the answer finds them
  // however soon it comes.
  isRestoreTransaction = false;
  onFailCallback = std::move(onFail);
  onSuccessCallback = std::move(onSuccess);
  LogInfo("startPurchaseByStore " + purchaseId);
  AppStore::current->Purchase(purchaseId, 1, {this, &IOSPaymentManager::onStorePaySuccess},
                              {this, &IOSPaymentManager::onStorePayFailed});
}

void IOSPaymentManager::onStorePaySuccess(const std::string& productIdentifier, int) {
  ShowWaiting(false);
  LogInfo("hideShotLoading " + productIdentifier);
  successIOSProductIdentifier = productIdentifier;
  const int chargeId = getPurchaseIdByProduct(productIdentifier);
  LogInfo(fmt::format("purchaseId:{}", chargeId));
  if (chargeId != -1)
    (isRestoreTransaction ? mRestoreCallback : onSuccessCallback)(true, chargeId, productIdentifier);
}

void IOSPaymentManager::onStorePayFailed(const std::string& error) {
  ShowWaiting(false);
  LogInfo(fmt::format("PayFailed:{} , {} , {} , {}", error, BoolText(isRestoreTransaction),
                      BoolText(bool(mRestoreCallback)), BoolText(bool(onFailCallback))));
  // A failed restore is reported as false with id -1 and the error text; a failed purchase passes
  // on the error text alone.
  if (isRestoreTransaction) return mRestoreCallback(false, -1, error);
  onFailCallback(error);
}

void IOSPaymentManager::restoreCompletedTransactions(OnIOSPaySuccess mResult) {
  LogError("restoreCompletedTransactions:" + BoolText(bool(mResult)));
  // Stays set until the next startPurchaseByStore clears it.
  isRestoreTransaction = true;
  if (!confirmWhenRestore) return DoRestoreLogic(std::move(mResult));
  // Any language name that begins with "Chinese" gets the Chinese text, and all others get the
  // English one.
  const RestoreQuestion& question = Env().language.starts_with("Chinese") ? kChinese : kEnglish;
  IOSSDKManager::ShowIOSAlertView(question.title, question.text, question.yes, question.no,
                                  WhileAlive([this, mResult](const std::string& button) {
                                    // Button "0" starts the restore. Any other answer reports
                                    // false with id -1 and no text, and the store is not called.
                                    button == "0" ? DoRestoreLogic(mResult) : mResult(false, -1, "");
                                  }));
}

void IOSPaymentManager::DoRestoreLogic(OnIOSPaySuccess mResult) {
  // Stored before Restore is called, because both handlers read the member and not a copy of their
  // own.
  mRestoreCallback = std::move(mResult);
  ShowWaiting(true);
  const auto restored = [this](const std::string& product, int) {
    ShowWaiting(false);
    // A product outside productIdentifiers still arrives as true, but with id -1, so the receiver
    // has to look at the id too.
    mRestoreCallback(true, getPurchaseIdByProduct(product), product);
  };
  const auto failed = [this](const std::string&) {
    ShowWaiting(false);
    mRestoreCallback(false, -1, "");
  };
  AppStore::current->Restore(WhileAlive(restored), WhileAlive(failed));
}

}  // namespace tamber
