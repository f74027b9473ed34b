#pragma once

#include <deque>
#include <map>
#include <optional>

#include "engine/scene/component.h"
#include "shop/payment/charge_tables.h"
#include "shop/payment/pay_listeners.h"
#include "shop/payment/pay_records.h"

namespace tamber {

class PaymentSDK;

/// The one way to buy with real money. One purchase is pending at a time, and a request meanwhile is ignored.
/// A purchase that starts calls back exactly once, after ITEM and MULTIPLE goods have been granted; any other
/// goods are the caller's to grant.
class PaymentManager : public engine::Component, public OnConfirmPaymentListener {
 public:
  static void Describe(engine::Fields<PaymentManager>& fields);
  static inline engine::Ref<PaymentManager> instance;

  // The tables (payment_manager_tables.cpp). A row's address holds until its table is reloaded.
  void Initialize();
  void ChargesForItemsConfigLoadResult();
  void ChagesConfigLoadResult();
  void OnCfgUpgrade(const std::string& cfgName);
  static bool CreateDefaultChargeItemsCfg();
  static bool CreateDefaultItemChargeCfg();

  const chargeConfig* getChargeItem(int chargeId) const;
  /// Leaves the offer in `curInfo`. An item without a row takes the last row, and too large a count the
  /// largest offer.
  const ChargeItem* findNearestChargeItem(int itemId, int nums, ChargeType type);
  const ChargeItem* getChargeItemInfo(int itemId, int nums) {
    return findNearestChargeItem(itemId, nums, ChargeType::ALL);
  }
  const std::optional<ChargeItem>& getNearChargeItem() const { return curItem; }
  const std::optional<ChargeItemContent>& getNearChargeItemContent() const { return curInfo; }
  /// Of the first offer that is large enough.
  const chargeConfig* getChargeConfig(ChargeType type, int itemId, int nums);
  const ChargeItem* FindChargeItemByTag(std::string_view tag) const;
  bool HasChargeForTag(std::string_view tag) const { return FindChargeItemByTag(tag) != nullptr; }
  const chargeConfig* FindChargeConfig(ChargeType type, int itemId, int nums, std::string_view tag) const;
  /// Whether an offer sells exactly that.
  bool HasChargeInfo(ChargeType type, int itemId, int count);
  // In yuan; -1 without a charge.
  static float FindItemBuyMoney(int itemId, int count);
  static float FindItemUpgradeMoney(int itemId, int level);
  static float FindItemQuickUpgradeMoney(int itemId);
  static float FindGiftMoney(std::string_view giftTag);

  // Requests (payment_manager.cpp). PayCodes lists the request codes.
  bool CheckCanPay() const { return !isStartPaying; }
  void StartBuyItem(int request, int itemId, int nums, CallBack_Void_BII callback);
  /// Always true.
  bool StartBuyItem(int requestCode, int itemId, int nums);
  bool StartUpgrade(int requestCode, int toLv, int id, CallBack_Void_BII callback = {});
  bool StartOneUpgrade(int requestCode, int itemId, CallBack_Void_BII callback = {});
  /// False also while the currency confirmation is being asked.
  bool StartPay(int requestCode, int itemId, int nums, ChargeType type, CallBack_Void_BII callback = {});
  /// Buys the first offer of the tag's row.
  bool StartPayByTag(int requestCode, std::string_view tag, int nums, CallBack_Void_BII callback = {});
  void StartPayment(int chargeId, int requestCode, CallBack_Void_BII callback = {});
  /// A large payment does not count as pending.
  void StartLargePayment(int chargeId, CallBack_Void_BII onPaid, const std::string& channel);
  void StartLargePayment(std::string_view tag, CallBack_Void_BII onPaid, const std::string& channel);
  bool HasLargeCharge(std::string_view tag) const;

  /// Whether a month card is offered in place of a charge of that price.
  bool IsNeedShowMonthGiftUI(float money) const;
  /// Whether the special users' confirmation comes first.
  bool IsNeedShowChargeGiftUI(bool isGiftCharge) const;
  static bool ShowPriceInfoInPayConfirm();

  void SetPaymentListener(std::shared_ptr<OnStartPayListener> listener) {
    mPayListener = std::move(listener);
  }
  void RegisterCostCurrencyCallback(std::shared_ptr<OnCostCurrencyListener> listener) {
    mCostCurrencyCallback = std::move(listener);
  }
  void RegisterIOSCallback(std::shared_ptr<IOSInf> listener) { mIOSCallback = std::move(listener); }
  void RegisterCallBack(std::shared_ptr<OnPaymentCallBack> listener) {
    mPaymentCallBack = std::move(listener);
  }

  // Results and records (payment_manager_results.cpp). Amounts are yuan.
  /// The payment service's answer. One that no request is waiting for is ignored.
  void OnPayHandleResult(int resultCode, int cid1, int _price);
  void OnCancel(int code);
  void OnCancel() override { OnCancel(PaymentResultCode::PAYMENT_NORESULT); }
  void OnConfirm() override;

  /// Since the game was installed, today, and since it was started.
  float getChargeCount() const { return totalPay; }
  float getChargePriceCountForToday() const { return curDayPayTotal; }
  float getChargeCountForGame() const { return curGamePayTotal; }
  static int GetPaySuccessTimes(int chargeId);
  /// Adds one.
  static void SetPaySuccessTimes(int chargeId);
  const std::optional<PayInfo>& getChargeInfo() const { return oldPayInfo; }
  void addSusuivalCount();
  bool checkIsSusuivalFree();

  /// True once the pay totals are loaded, when `onResult` is called too.
  static inline bool isInited = false;
  static inline CallBack_Void onResult;
  /// True when a purchase starts, false when it ends.
  static inline CallBack_Void_B OnPayEvent;
  /// True with the charge id when it goes to the service; false and -1 when a purchase ends.
  static inline Callback<bool, int> OnPayTriggerEvent;
  /// Request code, result code, charge id, and whether the goods were granted here.
  Callback<int, int, int, bool> onPayResult;

  engine::Ref<PaymentSDK> paymentSdk;
  std::string chargesFileName = "chargeItems";
  std::string chargesForItemFileName = "item_charge";
  std::shared_ptr<OnStartPayListener> mPayListener;
  std::shared_ptr<OnCostCurrencyListener> mCostCurrencyCallback;
  std::shared_ptr<IOSInf> mIOSCallback;
  std::shared_ptr<OnPaymentCallBack> mPaymentCallBack;

 private:
  class Port;

  /// All that a result needs, copied at the start so that no reload or lookup can change what is paid for.
  struct Purchase {
    int requestCode = PayCodes::kUsual;
    CallBack_Void_BII payCallback;
    std::optional<ChargeItem> row;
    ChargeItemContent offer{.chargeId = -1};
    /// None when the table lacks the offer's charge.
    std::optional<chargeConfig> charge;
  };
  enum class Outcome { Refused, Confirming, Started };

  void WhenCreated() override;
  void WhenDestroyed() override;

  ChargeItem* PickRow(ChargeType type, int itemId);

  Purchase PurchaseOf(int requestCode, CallBack_Void_BII callback, ChargeItemContent offer,
                      const ChargeItem* row = nullptr) const;
  Outcome RequestGoods(int requestCode, int itemId, int nums, ChargeType type, CallBack_Void_BII callback);
  bool NeedsCurrencyConfirmation(int requestCode, int itemId, ChargeType type) const;
  void ConfirmCurrency(const Purchase& purchase, int itemId, int nums);
  void Begin(const Purchase& purchase, bool force = false);
  void MarkPending(const Purchase& purchase);
  /// True when the listener will answer.
  bool AskStartListener(const Purchase& purchase);
  void ShowMonthGiftUI(const Purchase& purchase);
  void ContinueWithoutMonthGift(const Purchase& purchase);
  bool ShowChargeGiftUI(const Purchase& purchase);
  void HandToService(const Purchase& purchase);
  void HandLargeToService(const Purchase& purchase, const std::string& channel);

  void Cancel(const Purchase& purchase, int resultCode);
  void Finish(Purchase purchase, int resultCode);
  bool SavePayRecord(const Purchase& purchase, bool isSuccess);
  void LoadPayLog();
  void MigrateOldPayFile();
  void checkCurDay();
  void StoreTotals() const;

  std::map<int, chargeConfig> configs;
  std::map<int, ChargeItem> chargeIdToInfoMap;
  std::map<ChargeType, std::vector<int>> chargeTypeToChageIdMap;
  std::map<std::string, int, std::less<>> tagsToChargeIdMap;
  std::optional<ChargeItem> curItem;
  std::optional<ChargeItemContent> curInfo;

  bool isStartPaying = false;
  Purchase pending;
  /// Those that the service has yet to answer, oldest first.
  std::deque<Purchase> atService;
  LastPaymentRecord mLastRecord;

  float totalPay = 0, curDayPayTotal = 0, curGamePayTotal = 0;
  std::string curDateStr;
  std::optional<PayInfo> oldPayInfo;
  int susuivalCount = 0;
};

}  // namespace tamber
