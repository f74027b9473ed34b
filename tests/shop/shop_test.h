/*
 * Prepares a game whose payments are answered by the test itself. The fixture puts a fake service
 * in place, tests start purchases through Payments(), and Reply delivers a result and steps two
 * frames so that its effects can be read. Callbacks from Record() collect the outcomes in order.
 */
#pragma once

#include <fmt/core.h>

#include "foundation/file_util.h"
#include "gameflow/flow_test.h"
#include "platform/server_data.h"
#include "shop/payment/payment_manager.h"
#include "shop/payment/payment_sdk.h"
#include "support/fake_payment.h"

namespace tamber {

/// As a remote update does it.
template <class Row>
void ReplaceTable(const std::string& name, const std::vector<Row>& rows) {
  ASSERT_TRUE(FileUtil::writeConfigToFile(name, rows, true));
  FileUtil::ReloadConfig(name);
}

/// The start scene on the shipped tables.
class ShopTest : public FlowTest {
 protected:
  using Answer = std::tuple<bool, int, int>;

  // The member initialisers run before this body, so the service already exists here although it
  // is declared further down. Tests can still adjust it before they call Boot.
  ShopTest() { PaymentService::current = service; }

  static PaymentManager& Payments() { return *PaymentManager::instance; }
  static void SetParam(const char* key, const char* value) { ServerData::Dynamicparams[key] = value; }
  static void Reply(int resultCode) {
    PaymentService::Answer(resultCode);
    engine::StepFrames(2);
  }
  static void Press(const char* panel, const char* message) {
    ASSERT_TRUE(IsShown(panel)) << panel;
    ASSERT_TRUE(GameHelper::GetPanelCustom(panel)->Send(message)) << message;
    engine::StepFrames(2);
  }
  static void NextDay() { engine::SetCalendar(engine::DateTime::Now() + engine::TimeSpan::FromDays(1)); }

  CallBack_Void_BII Record() {
    return [this](bool paid, int chargeId, int nums) { answers.emplace_back(paid, chargeId, nums); };
  }

  static constexpr const char* kDialog = "currentUI/DialogUI";
  const std::shared_ptr<FakePaymentService> service = std::make_shared<FakePaymentService>();
  std::vector<Answer> answers;
};

}  // namespace tamber
