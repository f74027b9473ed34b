#pragma once

#include <map>

#include "engine/core/clock.h"
#include "engine/ui/label.h"
#include "foundation/callbacks.h"
#include "shop/payment/charge_tables.h"

namespace tamber {

/// The carrier: none, China Telecom, China Unicom, China Mobile. The stored keys begin with these names.
enum class MonthGiftTypeEnum { 无, 电信, 联通, 移动 };
ENGINE_ENUM(MonthGiftTypeEnum, 无, 电信, 联通, 移动)

/// Not bought, claimable, claimed today.
enum class MonthGiftStatusType { 未订购, 可领取, 已领取 };

/// The purchase in whose place the card is offered.
struct MonthGiftCallbackParam {
  int reqCode = 0;
  int chargeId = 0;
  bool isGiftCharge = false;
  std::string title;
  int monthPriceType = 0;
  MonthGiftTypeEnum giftType = MonthGiftTypeEnum::无;
  /// True buys the card; false goes on with the purchase.
  CallBack_Void_B OnPlayerCallback;
  CallBack_Void doNotShowMonthUICallback;
};

/// The purchase that is taken up again after the card was declined or failed.
struct MonthGiftCallOriChargeParam {
  int reqCode = 0;
  chargeConfig oriCInfo, monthCInfo;
  MonthGiftTypeEnum giftType = MonthGiftTypeEnum::无;
  /// True pays it; false ends it as failed.
  CallBack_Void_B OnPlayerCallback;
};

/// The state of the month card, which gives a reward each day. Each carrier has a card of its own, and the
/// device's carrier decides which one counts. MonthGiftMgr grants the rewards and shows the dialogs.
class MonthGiftManager {
 public:
  /// Success, and whether it was a purchase rather than a claim.
  using Result = Callback<bool, bool>;

  static void Initialize(Result reward, Callback<const MonthGiftCallbackParam&> upsell);

  static MonthGiftTypeEnum MonthGiftType();
  static MonthGiftStatusType MonthGiftStatus();
  static bool GetIsMonthGiftHasBuy() { return MonthGiftStatus() != MonthGiftStatusType::未订购; }
  /// Whether the card may be offered, or is held.
  static bool GetHasMonthGift();
  /// The price tier: the bought card's, else the one that the server names.
  static int MonthGiftPriceUse();
  static int AlreadyBuyMontyGiftPriceType();
  /// A negative tier ends the card.
  static void SetAlreadyBuyMontyGiftPriceType(int tier);
  static int VIPStatusFromServer();
  static void SetVIPStatusFromServer(int status);
  static int GetMonthGiftGetTimes();
  static void SetMonthGiftHasGetTimes(MonthGiftTypeEnum type, int times);
  static engine::DateTime LastMonthGiftGetTime();
  /// Starts a card that was paid for on the platform's side, with nothing claimed yet.
  static void Deliver(MonthGiftTypeEnum type, int chargeId, int tier);

  /// A negative index means the tier in use. -1 when the carrier has no card.
  static int GetMonthGiftChargeId(MonthGiftTypeEnum type, int index = -1);
  static void SetMonthGiftChargeId(MonthGiftTypeEnum type, int chargeId) {
    chargeIdMaps[type].push_back(chargeId);
  }
  static void SetMonthGiftChargeId(MonthGiftTypeEnum type, std::vector<int> chargeIds) {
    chargeIdMaps[type] = std::move(chargeIds);
  }
  static bool IsMonthGiftCharge(int chargeId);

  /// Buys the card, or claims today's reward. While another purchase is pending nobody is answered.
  static void OnBuyMonthGiftButtonClick(Result callback = {});
  static void CallGameMonthUI(const MonthGiftCallbackParam& param) { OnMonthGiftUIShowCallback(param); }
  static void CallBuyOriChargeConfirm(int reqCode, MonthGiftTypeEnum type, const chargeConfig& requested,
                                      const chargeConfig& card, CallBack_Void_B callback);
  static void Register_CancelMontyCharge_ConfirmOriCharge_Callback(
      Callback<const MonthGiftCallOriChargeParam&> callback) {
    mCallOriChargeCallback = std::move(callback);
  }

  // Texts that say the card's status, and buttons that show while it may be offered.
  static void AddMonthGiftUIText(engine::Ref<engine::Label> text);
  static void AddMonthGiftUIButton(engine::Ref<engine::SceneObject> button);
  static void RemoveMonthGiftUIText(engine::Ref<engine::Label> text) { std::erase(monthGiftBtnTexts, text); }
  static void RemoveMonthGiftUIButton(engine::Ref<engine::SceneObject> button) {
    std::erase(monthGiftBtns, button);
  }

  static inline Result OnMonthGiftRewardCallback;
  static inline Callback<const MonthGiftCallbackParam&> OnMonthGiftUIShowCallback;
  static inline Callback<const MonthGiftCallOriChargeParam&> mCallOriChargeCallback;

 private:
  static void Buy(Result callback);
  static void Conclude(bool success, bool isBuy, const Result& callback);
  static void SetMontyGiftGet();
  static void RefreshTexts();

  static inline std::map<MonthGiftTypeEnum, std::vector<int>> chargeIdMaps;
  static inline std::vector<engine::Ref<engine::SceneObject>> monthGiftBtns;
  static inline std::vector<engine::Ref<engine::Label>> monthGiftBtnTexts;
};

}  // namespace tamber
