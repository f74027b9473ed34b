#pragma once

#include "foundation/game_event.h"
#include "ui/iptv_panel.h"

namespace tamber {

class PayPriceHelper;

/// Sells honey and apples by the pack, or gives a few for a video.
class PetFoodShopUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<PetFoodShopUI>& fields);
  static void Show();
  static inline engine::Ref<PetFoodShopUI> instance;

  void OnClickBuyHoneyGift();
  void OnClickBuyAppleGift();
  void OnClickPlayVideoBtnHoney();
  void OnClickPlayVideoBtnApple();
  void OnclickHoneyZentraVideoBtn();
  void OnclickAppleZentraVideoBtn();
  void OnClose();

  engine::Ref<PayPriceHelper> m_HoneyGiftPrice, m_AppleGiftPrice;
  engine::Ref<engine::SceneObject> objHoneyBtnAdr, objHoneyBtnIos, HoneyZentraVideoBtn;
  engine::Ref<engine::SceneObject> objAppleBtnAdr, objAppleBtnIos, AppleZentraVideoBtn;

 private:
  void WhenCreated() override { instance = this; }
};

/// Offers the winged horse for a video. Its close button appears only after a short countdown.
class PetGiftUI : public IptvPanel {
 public:
  static constexpr int kPetId = 37;
  static constexpr int kVideoPosition = -16;

  static void Describe(engine::Fields<PetGiftUI>& fields);
  static void Show();
  static inline engine::Ref<PetGiftUI> instance;

  void OnCLickZentraVideoBtn();
  void OnFreeVideoButtonClick();
  void FreeVideoResult();
  void OnCloseClick();
  /// The back key, which waits for the close button, and ends the wait for a video.
  void OnClose();

  /// Runs down to 1.
  float durationTime = 5;
  /// A video is playing.
  bool isPause = false;
  engine::Ref<engine::Label> countDownText;
  engine::Ref<engine::Slider> countDownSlider;
  engine::Ref<engine::SceneObject> iosVideoBtn, ZentraVideoBtn, btnClose;

 private:
  void WhenCreated() override { instance = this; }
  void WhenEnabled() override;
  void OnVideoEnded(bool watched);
  engine::Routine CountDown();
};

/// Shows the honey and the apples that the player has, and leads to the food shop.
class PlayerHoneyAndAppleUI : public engine::Component {
 public:
  static void Describe(engine::Fields<PlayerHoneyAndAppleUI>& fields);
  void OnClickAdd() { PetFoodShopUI::Show(); }

  engine::Ref<engine::Label> textHoney, textApple;

 private:
  void WhenEnabled() override;
  void WhenDisabled() override;
  void OnItemEvent(const std::any&, const GameEvent&) { Refresh(); }
  void Refresh();
};

}  // namespace tamber
