#pragma once

#include <memory>

#include "engine/math/color.h"
#include "engine/math/shapes.h"
#include "foundation/callbacks.h"
#include "foundation/inhouse/quarn_instance.h"

namespace engine {
class Overlay;
class Texture;
}  // namespace engine

namespace tamber {

/// In covers the screen and leaves it covered; Out uncovers it.
enum class QuarnCameraFadeType { In = 1, Out = 2, InOut = 3 };
using QuarnCameraFadeDelegate = Callback<QuarnCameraFadeType>;

/// Turns time into how far the cover is drawn, 0..1. A subclass says what that looks like.
class QuarnCameraFadeAction {
 public:
  virtual ~QuarnCameraFadeAction() = default;

  /// A fade without length ends on its first update.
  void Fade(QuarnCameraFadeType type, float durationVal, QuarnCameraFadeDelegate fadeDelegateVal);
  void Update(float deltaTime);

  float duration = 1;
  QuarnCameraFadeType fadeType = QuarnCameraFadeType::InOut;
  QuarnCameraFadeDelegate fadeDelegate;
  /// Only a fade that uncovers and has a callback clears it.
  bool enabled = false;
  float alpha = 0;
  std::shared_ptr<engine::Texture> texture;
  float progress = 0;
  float timeCurr = 0;

 protected:
  virtual void OnFade() = 0;
  virtual void OnUpdate(float progressVal) = 0;

 private:
  void OnUpdateProgress();
};

class QuarnCameraFadeAlpha : public QuarnCameraFadeAction {
 public:
  float to = 1;
  float from = 0;

 private:
  void OnFade() override;
  void OnUpdate(float progressVal) override { alpha = engine::Lerp(from, to, progressVal); }
};

/// A cover over the whole picture that fades in scaled time and survives changes of scene.
class QuarnCameraFade : public QuarnInstanceMono<QuarnCameraFade> {
 public:
  static constexpr float kDefaultSeconds = 0.5f;

  static void FadeIn(QuarnCameraFadeDelegate done) { FadeIn(kDefaultSeconds, std::move(done)); }
  static void FadeOut(QuarnCameraFadeDelegate done) { FadeOut(kDefaultSeconds, std::move(done)); }
  static void FadeInOut(QuarnCameraFadeDelegate done) { FadeInOut(kDefaultSeconds, std::move(done)); }
  static void FadeIn(float durationVal, QuarnCameraFadeDelegate done);
  static void FadeOut(float durationVal, QuarnCameraFadeDelegate done);
  static void FadeInOut(float durationVal, QuarnCameraFadeDelegate done);
  void Fade(QuarnCameraFadeType fadeTypeVal, float durationVal, QuarnCameraFadeDelegate fadeDelegate);

  void Init();
  void SetAction() { fadeAction = std::make_shared<QuarnCameraFadeAlpha>(); }
  void SetTexture(const engine::Color& textureColorVal = engine::Color::kBlack);
  void SetTexture(std::shared_ptr<engine::Texture> textureVal) {
    fadeAction->texture = std::move(textureVal);
  }
  /// The whole screen.
  void SetRect();
  void SetRect(float widthVal, float heightVal);

  /// The tint, whose alpha is replaced by the action's.
  engine::Color guiColor = engine::Color::kWhite;
  engine::Rect guiRect;
  std::shared_ptr<QuarnCameraFadeAction> fadeAction;

 private:
  static void DrawCover(engine::Overlay& overlay);

  void OnInstance() override { Init(); }
  void Step() override;

  static inline engine::Ref<QuarnCameraFade> shown;
};

/// Changes the scene, at once or by way of a loading scene and a fade.
class QuarnSceneLoader : public QuarnInstanceEasy<QuarnSceneLoader> {
 public:
  void LoadScene(std::string lastSceneNameVal) { LoadScene({}, std::move(lastSceneNameVal)); }
  void LoadScene(std::string loadingSceneNameVal, std::string lastSceneNameVal);
  /// The argument only lets it serve as a fade's callback.
  void StartloadSceneAsync(QuarnCameraFadeType fadeType = QuarnCameraFadeType::InOut);

  /// The targets of the latest request and of the one before.
  const std::string& lastScene() const { return sceneCurrName; }
  const std::string& preScene() const { return scenePreName; }
  /// 0..1; it never falls during a load.
  float progress();

 private:
  std::string scenePreName;
  std::string sceneCurrName;
  std::string loadingSceneName;
  float m_progress = 0;
  std::shared_ptr<engine::SceneLoad> oper;
};

}  // namespace tamber
