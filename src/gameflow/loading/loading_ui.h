#pragma once

#include <memory>

#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/picture.h"
#include "foundation/callbacks.h"

namespace tamber {

/// The start-up loading screen. It loads the game scene, shows the progress that the scene's road loader
/// reports, and gives way to the main menu. There is no time-out.
class LoadingUI : public engine::Component {
 public:
  static void Describe(engine::Fields<LoadingUI>& fields);
  static inline engine::Ref<LoadingUI> instance;

  void SetProgressValue(float value) { m_Slider->SetValue(value); }
  /// Loads the atlases over some frames.
  void StartLoadImages(CallBack_Void callBack) { Run(LoadImages(std::move(callBack))); }
  void OnLoadComplete();

  engine::Ref<engine::Slider> m_Slider;
  engine::Ref<engine::Picture> imgBG;
  /// "Ios" is for screens shaped like a tablet's, and "Spring" for the New-Year party.
  engine::SpritePtr m_AdrLoading, m_IosLoading, m_AdrLoadingSpring, m_IosLoadingSpring;

 private:
  void WhenCreated() override;
  void WhenEnabled() override;
  void WhenStarted() override;
  engine::Routine loadScene();
  engine::Routine LoadImages(CallBack_Void callBack);

  std::shared_ptr<engine::SceneLoad> async;
};

/// Covers everything while the platform SDK answers a request.
class LoadWaitUI : public engine::Component {
 public:
  static void Describe(engine::Fields<LoadWaitUI>& fields);
  static void Show();
  static void Hide();
  void OnClose() { Hide(); }
};

}  // namespace tamber
