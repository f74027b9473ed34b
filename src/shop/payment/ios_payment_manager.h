#pragma once

#include "engine/scene/component.h"
#include "foundation/callbacks.h"

namespace tamber {

/// Success, the charge id and the product.
using OnIOSPaySuccess = Callback<bool, int, const std::string&>;

/// The iPhone's store. The defaults are a device without one.
class AppStore {
 public:
  /// The product and how many of it.
  using Delivery = Callback<const std::string&, int>;

  virtual ~AppStore() = default;

  /// The identifiers are joined by ",".
  virtual void RequestProductData(const std::string& /*identifiers*/) {}
  virtual bool CanMakePayments() const { return false; }
  virtual void Purchase(const std::string& /*product*/, int /*quantity*/, Delivery, CallBack_Void_S failed) {
    failed("there is no store");
  }
  /// Delivers each permanent product bought earlier, and fails when there is none.
  virtual void Restore(Delivery, CallBack_Void_S failed) { failed("there is no store"); }

  /// Never null.
  static inline std::shared_ptr<AppStore> current = std::make_shared<AppStore>();
};

/// Buys the charges 1 to 6 as products of the app store, and restores them after a reinstall.
class IOSPaymentManager : public engine::Component {
 public:
  static void Describe(engine::Fields<IOSPaymentManager>& fields);
  static inline engine::Ref<IOSPaymentManager> instance;

  bool Sells(int chargeId) const { return chargeId >= 1 && chargeId <= std::ssize(productIdentifiers); }
  void startPurchaseByStore(int purchaseId, CallBack_Void_S onFail, OnIOSPaySuccess onSuccess);
  void startPurchaseByStore(const std::string& purchaseId, CallBack_Void_S onFail, OnIOSPaySuccess onSuccess);
  /// Calls back for each restored product.
  void restoreCompletedTransactions(OnIOSPaySuccess mResult);
  void DoRestoreLogic(OnIOSPaySuccess mResult);
  static bool canMakePayment() { return AppStore::current->CanMakePayments(); }
  /// -1 for an unknown product.
  int getPurchaseIdByProduct(const std::string& productIdentifier) const;
  const std::string& LastSuccessProductIdentifier() const { return successIOSProductIdentifier; }

  /// Charge 1 first.
  std::vector<std::string> productIdentifiers{"com.tovarin.plrntw.goods1", "com.tovarin.plrntw.goods2",
                                              "com.tovarin.plrntw.goods3", "com.tovarin.plrntw.goods4",
                                              "com.tovarin.plrntw.goods5", "com.tovarin.plrntw.goods6"};
  /// Shown while the store works.
  engine::Ref<engine::SceneObject> payLoadingUI;
  bool confirmWhenRestore = false;

 private:
  void WhenCreated() override;
  void ShowWaiting(bool waiting) const;
  void onStorePaySuccess(const std::string& productIdentifier, int quantity);
  void onStorePayFailed(const std::string& error);

  CallBack_Void_S onFailCallback;
  OnIOSPaySuccess onSuccessCallback, mRestoreCallback;
  bool isRestoreTransaction = false;
  std::string successIOSProductIdentifier;
};

}  // namespace tamber
