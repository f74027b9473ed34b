#pragma once

#include "engine/scene/component.h"

namespace tamber {

/// Grants the orders that were completed on the platform's side, such as one paid for just before a crash.
class MissionOrderLogic : public engine::Component {
 public:
  static constexpr const char* kObjectName = "MissionOrderLogic";
  static void Describe(engine::Fields<MissionOrderLogic>& fields);

  /// A native message: `{"15": 2, "26": "1"}` gives order ids and their counts.
  void MissionOrders(const std::string& data);
};

}  // namespace tamber
