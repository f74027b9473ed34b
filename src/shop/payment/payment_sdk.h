#pragma once

#include "engine/scene/component.h"
#include "foundation/callbacks.h"

namespace tamber {

/// The platform's payment service, and what it knows of the device. The defaults are a device without one.
class PaymentService {
 public:
  virtual ~PaymentService() = default;
  /// Sends a result code the way that the service does: as a native message, between two frames.
  static void Answer(int resultCode);

  /// Answers once. The channel is empty but for a large payment.
  virtual void Pay(int chargeId, const std::string& channel);
  virtual bool HasNetwork() const { return false; }
  /// The SIM card's: "CU", "CM" or "CT".
  virtual std::string CarrierSymbol() const { return {}; }
  virtual std::string SpecialUserCode() const { return {}; }

  /// Never null.
  static inline std::shared_ptr<PaymentService> current = std::make_shared<PaymentService>();
};

/// Takes the payment service's native message, on an object of its own name.
class JavaInterface : public engine::Component {
 public:
  static constexpr const char* kObjectName = "JavaInterface";
  static void Describe(engine::Fields<JavaInterface>& fields);

  void handleResult(const std::string& result);

  static inline engine::Ref<JavaInterface> self;
  /// The result code, -1 and -1.
  static inline Callback<int, int, int> onPayResultHandle;

 private:
  void WhenCreated() override { self = this; }
};

/// The game's door to the payment service and to the device facts that purchases depend on. The "OnPC"
/// switches are the editor's answers.
class PaymentSDK : public engine::Component {
 public:
  static void Describe(engine::Fields<PaymentSDK>& fields);
  static inline engine::Ref<PaymentSDK> instance;

  void initPaymentSDK(CallBack_Void_B callback);
  /// On the iPhone the app store takes the charges that are among its products.
  void startPayment(int chargeId);
  void StartLargePayment(int chargeId, const std::string& channel);
  static bool HasLargeCharge();
  void OnIOSPaySuccess(bool result, int chargeId, const std::string& productIdentifier);
  void OnIOSPayFail(const std::string& message);

  /// The game's one network test.
  static bool isHaveInternet();
  static bool useGameCenter();
  std::string BwcCode() const;
  bool IsSpecialUser() const;
  bool NeedShowSmallGiftPush() const;
  bool MonthlyStatus() const;
  // The SIM card is China Telecom's, China Mobile's or China Unicom's.
  bool isCTCard() const { return mIsCTCardOnPC; }
  bool IsCMUser() const { return mIsCMUserOnPC; }
  bool isCUCard();
  const std::string& GetPhoneCardSymbol() const { return phoneCardSymbl; }

  static int isLimit();
  static void SetIsLimit(int value);
  /// True once, when a day's payments first reach `limitPrice`.
  bool checkLimit();
  void getFreeVersion();

  static void exitGame();
  static bool haveMoreGame() { return false; }
  static void startMoreGame() {}
  static bool isMusic() { return true; }
  static std::string getAbout();
  static std::string getHelp();

  bool isCM = false;
  bool _testIsHaveInternetOnPC = true;
  int limitPrice = 30;
  bool isFreeVersion = false;
  bool mIsCTCardOnPC = false, mIsCMUserOnPC = false, mIsCUCardOnPC = false;
  bool mIsSpecialUserPC = false, mNeedShowSmallGiftPushPC = false, mIsMonthlyStatusPC = false;
  /// The carrier has yet to be logged.
  bool noticeCardCU = true;
  std::string phoneCardSymbl;
  std::string _bwcCode;

 private:
  void WhenCreated() override { instance = this; }
  void ReadDevice();
};

}  // namespace tamber
