/*
 * Simulates the payment service and the app store behind one shared price page. Both look the
 * charge up in PaymentManager, ask the player and turn the choice into a result code. The service
 * then sends the code as a native message, while the store calls back the functions it was given
 * and remembers what was bought, so that it can be restored. Orders listed in the settings are
 * delivered separately, shortly after the service is installed.
 */
#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/io/text.h"
#include "shop/panels/service_widgets.h"
#include "shop/payment/ios_payment_manager.h"
#include "shop/payment/mission_order_logic.h"
#include "shop/payment/pay_price_helper.h"
#include "shop/payment/payment_manager.h"
#include "shop/payment/payment_sdk.h"
#include "standins/commerce/commerce.h"
#include "standins/device.h"
#include "standins/settings.h"
#include "standins/simulated_page.h"
#include "standins/stored_state.h"

namespace tamber::standins {

namespace {

/// By then the game has loaded the tables that an order needs.
constexpr float kOrderDelaySeconds = 2;

/// The game's panels may say "claim" or "free", so this page is where the player is sure to see the price.
void AskToPay(const std::string& title, int chargeId, std::function<void(int resultCode)> done) {
  const chargeConfig* charge = PaymentManager::instance->getChargeItem(chargeId);
  // An unknown charge fails at once and shows no page, so `done` may run before this function
  // returns.
  if (!charge) return done(PaymentResultCode::PAYMENT_FAILED);
  const std::string text = fmt::format("{}\n<color=#e8402c>价格：{}</color>\n不会扣除任何真实费用",
                                       charge->Goods(), MoneyText(charge->money));
  ShowSimulatedPage({title, text, {"确认支付", "取消"}, [done](int choice) {
                       // Confirming gives whatever result the settings name, which can be a
                       // failure too. Any other choice is a cancellation.
                       done(choice == 0 ? Settings::Int("payment.result")
                                        : PaymentResultCode::PAYMENT_OPERATORE_CANCEL);
                     }});
}

// Being offline hides the SIM card and the user code, but switching off the "device.network"
// setting does not.
std::string UnlessOffline(std::string_view key) { return engine::Env().offline ? "" : Settings::Text(key); }

class SimulatedPayment : public PaymentService {
 public:
  void Pay(int chargeId, const std::string&) override {
    AskToPay("模拟支付", chargeId, [](int resultCode) {
      // The qualifier is needed, here and in `HasNetwork` below: inside the class the plain names
      // find the members of PaymentService, and `HasNetwork` would call itself.
      standins::Answer("startPayment", JavaInterface::kObjectName, "handleResult",
                       std::to_string(resultCode));
    });
  }
  bool HasNetwork() const override { return standins::HasNetwork(); }
  std::string CarrierSymbol() const override { return UnlessOffline("device.sim"); }
  std::string SpecialUserCode() const override { return UnlessOffline("device.special_user"); }
};

class SimulatedStore : public AppStore {
 public:
  bool CanMakePayments() const override { return Settings::Flag("store.can_pay"); }

  void Purchase(const std::string& product, int quantity, Delivery delivered,
                CallBack_Void_S failed) override {
    const int chargeId = IOSPaymentManager::instance->getPurchaseIdByProduct(product);
    if (!CanMakePayments()) return Soon([failed] { failed("this device may not pay"); });
    AskToPay("模拟应用商店", chargeId, [=](int resultCode) {
      if (resultCode != PaymentResultCode::PAYMENT_SUCCESS)
        return Soon([failed] { failed("the payment was not made"); });
      // Recorded before the delivery and under the charge's id, which is the key that `Restore`
      // looks up.
      StoredState(kAccount).Set(std::to_string(chargeId), product);
      Soon([=] { delivered(product, quantity); });
    });
  }

  void Restore(Delivery delivered, CallBack_Void_S failed) override {
    Soon([=] {
      const StoredState bought(kAccount);
      bool any = false;
      // Only charges listed as permanent come back. With "3, 7" in the settings and just 7 bought,
      // 3 is skipped, 7 is delivered with quantity 1, and `failed` is not called. Trimming allows
      // the space after the comma.
      for (const std::string& chargeId : engine::Split(Settings::Text("store.permanent"), ',')) {
        const engine::Json& product = bought[engine::Trim(chargeId)];
        if (product.IsNull()) continue;
        delivered(product.Text(), 1);
        any = true;
      }
      if (!any) failed("there is nothing to restore");
    });
  }

 private:
  static constexpr std::string_view kAccount = "app_store";

  static void Soon(std::function<void()> call) {
    Later(Settings::Float("server.delay_seconds"), std::move(call));
  }
};

void DeliverOrders() {
  const std::string orders = Settings::Text("payment.orders");
  StoredState state("orders");
  // The whole list is compared as text, so an unchanged list is sent once and an edited one is
  // sent again in full. Without a network nothing is recorded, and a later start can still deliver
  // it.
  if (orders.empty() || !HasNetwork() || state["delivered"].Text() == orders) return;
  state.Set("delivered", orders);
  Answer("MissionOrders", MissionOrderLogic::kObjectName, "MissionOrders", orders);
}

}  // namespace

void InstallPaymentService() {
  PaymentService::current = std::make_shared<SimulatedPayment>();
  ServiceUI::host = Settings::Text("payment.service_host");
  Later(kOrderDelaySeconds, DeliverOrders);
}

void InstallAppStore() { AppStore::current = std::make_shared<SimulatedStore>(); }

}  // namespace tamber::standins
