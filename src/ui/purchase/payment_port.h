#pragma once

#include <memory>

#include "engine/core/environment.h"
#include "foundation/callbacks.h"

namespace tamber {

/// What the panels need of the payment manager. A start gives true only when exactly one answer will follow.
/// The defaults are a game without payment, which refuses everything.
class PaymentPort {
 public:
  virtual ~PaymentPort() = default;

  virtual bool StartBuyItem(int /*reqCode*/, int /*itemId*/, int /*count*/, CallBack_Void_BII) {
    return false;
  }
  virtual bool StartUpgrade(int /*reqCode*/, int /*toLevel*/, int /*itemId*/, CallBack_Void_BII) {
    return false;
  }
  virtual bool StartOneUpgrade(int /*reqCode*/, int /*itemId*/, CallBack_Void_BII) { return false; }
  virtual bool isHaveInternet() { return !engine::Env().offline; }

  /// Never null.
  static inline std::shared_ptr<PaymentPort> current = std::make_shared<PaymentPort>();
};

}  // namespace tamber
