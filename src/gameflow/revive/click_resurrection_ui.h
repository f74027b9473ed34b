#pragma once

#include "engine/animation/motion.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "ui/iptv_panel.h"

namespace tamber {

/// Tap to revive: enough taps in a few seconds, or the paid offer made on the way, bring the runner back.
class ClickResurrectionUI : public IptvPanel {
 public:
  /// The charge of the paid offer.
  static constexpr int kOfferCharge = 37;

  static void Describe(engine::Fields<ClickResurrectionUI>& fields);
  static inline engine::Ref<ClickResurrectionUI> instance;

  static void Show();
  void fillBtn();
  void onClose() { onFailed(); }

  float limitTime = 5;
  float limitClickTimes = 30;
  int ClickCount = 0;

  engine::Ref<engine::Label> timerlabel, RoleTypeLabel, fillamountPercent;
  engine::Ref<engine::Slider> fillcontent;
  engine::Ref<engine::Picture> warningMask, fillContent_Front;
  engine::Ref<engine::Motion> heart_TW_Scale;
  engine::Ref<engine::SceneObject> m_DribbletGiftLab, m_DribbletGiftBuyLab;

 private:
  void WhenCreated() override { instance = this; }
  void Step() override;

  void Refresh();
  void ShowOffer(bool show);
  void BuyOffer();
  void ShowCountdown();
  static void PayCallBack(bool success, int death);
  static void onSuccess(int death);
  void onFailed();

  float timer = 0;
  bool isStartTiming = false;
  int m_ShowDeadGiftBoxClickCount = 0;
  float changeCurveTimeBetween = 1;
};

}  // namespace tamber
