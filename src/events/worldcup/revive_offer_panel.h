#pragma once

#include "engine/ui/label.h"
#include "foundation/callbacks.h"
#include "ui/iptv_panel.h"

namespace tamber {

class PayPriceHelper;

/// Closes a panel unless a match or the trophy has put it away already.
void PutAwayIfOpen(const char* panel, bool destroy);

/// A panel that offers a beaten team its place back, for a price and a limited time.
class ReviveOfferPanel : public IptvPanel {
 public:
  static constexpr int kRevivePayId = 104;
  static void Describe(engine::Fields<ReviveOfferPanel>& fields);

  /// Seconds left. It stops at 1.
  float durationTime = 10;
  /// The countdown is on hold.
  bool isPause = false;
  engine::Ref<engine::Label> countDownText;
  engine::Ref<PayPriceHelper> revivePrice;

 protected:
  void StartCountDown();
  void StopCountDown();
  void StoreTimeLeft() const;
  /// Once paid, the same stage starts again and `closePanels` runs, if this panel still shows the offer.
  void BuyRevive(CallBack_Void closePanels);

 private:
  virtual void WhenCounted() {}
  virtual void WhenTimeIsUp() = 0;

  engine::Routine CountDown();
  void SetCountDownText();
};

}  // namespace tamber
