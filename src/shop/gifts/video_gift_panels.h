#pragma once

#include "ui/iptv_panel.h"

namespace engine {
class MoviePicture;
}

namespace tamber {

/// Props for a video. It cannot be closed by its button until a countdown has run, once in a start of the
/// game.
class SuperGiftPanel : public IptvPanel {
 public:
  static constexpr std::string_view kTakenDayKey = "SupergiftDateTime";
  static void Describe(engine::Fields<SuperGiftPanel>& fields);
  static inline engine::Ref<SuperGiftPanel> instance;
  static void Show();

  void RefreshPage();
  void OnClickZentraVideoBtn();
  void OnFreeVideoClick();
  void FreeVideoResult(bool ok);
  void OnCloseClick();

  float durationTime = 5;
  engine::Ref<engine::SceneObject> countDown, closeBtn, iosVideoBtn, ZentraVideoBtn;
  /// The screen, shown after a moment, and the picture that its film plays in.
  engine::Ref<engine::SceneObject> objTV;
  engine::Ref<engine::MoviePicture> player;
  /// The film, a file of the content folder without its extension.
  std::string videoName;
  engine::Ref<engine::Label> countDownText;
  engine::Ref<engine::Slider> countDownSlider;

 private:
  void WhenCreated() override;
  engine::Routine CountDown();
  engine::Routine ShowTrailer();
};

/// 30 diamonds for one video a day.
class IosVideoGiftUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<IosVideoGiftUI>& fields);
  /// Takes an IosVideoType. Nothing happens once today's gift is taken.
  static void Show(int from);
  static bool GetIsTodayBuy();
  static void SaveTodayIsBuy(bool taken);

  void OnClickPlayVideoBtn();
  void OnClose();

 private:
  void OnVideo(bool watched);

  int m_FromPos = 0;
};

}  // namespace tamber
