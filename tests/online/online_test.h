#pragma once

#include <fmt/core.h>

#include "engine/io/json.h"
#include "gameflow/flow_test.h"
#include "platform/platform_test.h"

namespace tamber {

/// The started game on a phone that notes every call and answers none by itself.
class OnlineTest : public FlowTest {
 protected:
  void SetUp() override {
    engine::SetNativeHost(phone);
    PaymentService::current = service;
    Boot();
    phone->Take();
  }

  /// The calls since the last look that begin so, as "name(a,b)" whatever their class.
  std::vector<std::string> TakeCalls(std::string_view start = {}) {
    std::vector<std::string> calls = phone->Take();
    for (std::string& call : calls) call.erase(0, call.rfind('.', call.find('(')) + 1);
    std::erase_if(calls, [&](const std::string& call) { return !call.starts_with(start); });
    return calls;
  }

  static void Answer(std::string method, std::string text) {
    engine::PostNativeMessage(TovarinManager::kObjectName, std::move(method), std::move(text));
    engine::StepFrames(2);
  }

  static std::string Entry(int uid, int score, std::string_view rank) {
    return fmt::format(R"({{"uid":{0},"nickname":"n{0}","score":"{1}","rank":{2}}})", uid, score, rank);
  }

  const std::shared_ptr<RecordingHost> phone = std::make_shared<RecordingHost>();
  const std::shared_ptr<PatientService> service = std::make_shared<PatientService>();
};

}  // namespace tamber
