#pragma once

#include "foundation/callbacks.h"
#include "progression/pay_data.h"

namespace tamber {

/// May step in before a charge goes to the payment service. True means that it will call back.
class OnStartPayListener {
 public:
  virtual ~OnStartPayListener() = default;

  /// The callback takes whether to go on, and whether the goods count as paid already.
  virtual bool OnStart(int chargeId, Callback<bool, bool> callback) = 0;
  virtual bool OnShowGift(int chargeId, const std::string& title, const std::string& message,
                          CallBack_Void_B callback) = 0;
  virtual void ShowLittleChargeGift() = 0;
};

/// Confirms buying coins or diamonds with money.
class OnCostCurrencyListener {
 public:
  virtual ~OnCostCurrencyListener() = default;

  virtual void OnCost(int reqCode, int itemId, int requestCount, const std::string& message,
                      CallBack_Void_B onResult) = 0;
};

/// Hears the app store's answers.
class IOSInf {
 public:
  virtual ~IOSInf() = default;

  virtual void OnIOSPayFail(const std::string& message) = 0;
  virtual void OnIOSPaySuccess(int chargeId, int param1, const std::string& productIdentifier) = 0;
};

class OnConfirmPaymentListener {
 public:
  virtual ~OnConfirmPaymentListener() = default;

  virtual void OnCancel() = 0;
  virtual void OnConfirm() = 0;
};

class OnPaymentCallBack {
 public:
  virtual ~OnPaymentCallBack() = default;

  virtual void ShowConfirm(int requestCode, int chargeId, OnConfirmPaymentListener& listener,
                           const std::string& msg) = 0;
};

/// Asks through the message dialog; on iOS it offers a video or the shop instead.
class CostCurrencyListener : public OnCostCurrencyListener {
 public:
  void OnCost(int reqCode, int itemId, int requestCount, const std::string& message,
              CallBack_Void_B onResult) override;
};

/// Gives special users their own confirmation, and never takes a purchase over.
class OnStartPayListenerImp : public OnStartPayListener {
 public:
  /// What the currency about to be bought is for. The next confirmation names it.
  static void SetShowSpecialUserBuyItem(int itemId, DealReason reason);
  static void InitShowSpecialUserBuyItem() { Is_ShowSpecialUserBuyItem = false; }

  bool OnStart(int, Callback<bool, bool>) override { return false; }
  bool OnShowGift(int chargeId, const std::string& title, const std::string& message,
                  CallBack_Void_B callback) override;
  void ShowLittleChargeGift() override {}

  static inline int SpecialUser_BuyItemID = 0;
  static inline DealReason SpecialUser_PayReason = DealReason::Unlock;
  static inline bool Is_ShowSpecialUserBuyItem = false;
};

}  // namespace tamber
