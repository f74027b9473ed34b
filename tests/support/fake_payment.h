#pragma once

#include <string>
#include <vector>

#include "shop/payment/payment_sdk.h"

namespace tamber {

/// Records the charges, and answers only when the test does.
class FakePaymentService : public PaymentService {
 public:
  void Pay(int chargeId, const std::string&) override { charges.push_back(chargeId); }
  bool HasNetwork() const override { return network; }
  std::string CarrierSymbol() const override { return sim; }
  std::string SpecialUserCode() const override { return specialCode; }

  std::vector<int> charges;
  bool network = true;
  std::string sim, specialCode;
};

}  // namespace tamber
