/*
 * Draws a tinted rectangle over the interface whose alpha follows a timed action, and changes
 * scenes with or without such a fade. A static fade call reaches the shared component, which
 * restarts its action and enables itself. Step then feeds the action the frame's time, and
 * DrawCover copies the resulting alpha into the tint when the overlay is drawn. Given a loading
 * scene, the scene loader hangs the load of the target on the end of a fade.
 */
#include "foundation/inhouse/quarn_camera_fade.h"

#include "engine/core/environment.h"
#include "engine/render/overlay.h"
#include "engine/render/texture.h"
#include "engine/scene/registry.h"

namespace tamber {

using FadeType = QuarnCameraFadeType;

void QuarnCameraFadeAction::Fade(FadeType type, float durationVal, QuarnCameraFadeDelegate fadeDelegateVal) {
  fadeType = type;
  duration = durationVal;
  fadeDelegate = std::move(fadeDelegateVal);
  // Update returns at once while progress is 1, so a finished action runs again only after this
  // reset.
  progress = timeCurr = 0;
  enabled = true;
  OnFade();
}

void QuarnCameraFadeAction::Update(float deltaTime) {
  if (progress >= 1) return;
  timeCurr += deltaTime;
  OnUpdateProgress();
  if (progress < 1 || !fadeDelegate) return;
  // Cleared before the callback runs, so that a fade begun inside it can set the flag again and
  // keep it. An In fade stays enabled, and its later updates return at the top.
  if (fadeType == FadeType::Out || fadeType == FadeType::InOut) enabled = false;
  fadeDelegate(fadeType);
  // The callback may have begun the next fade.
  if (!enabled) fadeDelegate = {};
}

void QuarnCameraFadeAction::OnUpdateProgress() {
  // A length of zero or less goes straight to 1 and avoids the division.
  progress = duration > 0 ? engine::Clamp01(timeCurr / duration) : 1;
  if (fadeType == FadeType::In) OnUpdate(progress);
  if (fadeType == FadeType::Out) OnUpdate(1 - progress);
  // Rises and falls at double speed: progress 0.25 gives 0.5, 0.5 gives full cover and 0.75 gives
  // 0.5 again.
  if (fadeType == FadeType::InOut) OnUpdate(progress <= 0.5f ? 2 * progress : 2 - 2 * progress);
}

void QuarnCameraFadeAlpha::OnFade() {
  to = 1;
  from = 0;
}

ENGINE_COMPONENT(QuarnCameraFade)

void QuarnCameraFade::FadeIn(float durationVal, QuarnCameraFadeDelegate done) {
  instance()->Fade(FadeType::In, durationVal, std::move(done));
}

void QuarnCameraFade::FadeOut(float durationVal, QuarnCameraFadeDelegate done) {
  instance()->Fade(FadeType::Out, durationVal, std::move(done));
}

void QuarnCameraFade::FadeInOut(float durationVal, QuarnCameraFadeDelegate done) {
  instance()->Fade(FadeType::InOut, durationVal, std::move(done));
}

void QuarnCameraFade::Fade(FadeType fadeTypeVal, float durationVal, QuarnCameraFadeDelegate fadeDelegate) {
  if (!fadeAction) Init();
  fadeAction->Fade(fadeTypeVal, durationVal, std::move(fadeDelegate));
  // DrawCover is static and finds the component through this, so nothing is drawn before the first
  // fade.
  shown = this;
  SetEnabled(true);
}

void QuarnCameraFade::Init() {
  // Init can run more than once; the static registers the overlay source only the first time.
  [[maybe_unused]] static const bool hooked =
      (engine::AddOverlaySource(engine::OverlayOrder::OverInterface, DrawCover), true);
  Object().KeepAcrossScenes();
  // Must come before SetTexture, which writes into the action.
  SetAction();
  SetTexture();
  SetRect();
  SetEnabled(false);
}

void QuarnCameraFade::SetTexture(const engine::Color& textureColorVal) {
  SetTexture(engine::Texture::FromColor(textureColorVal));
}

void QuarnCameraFade::SetRect() { SetRect(engine::Env().screenSize.x, engine::Env().screenSize.y); }

void QuarnCameraFade::SetRect(float widthVal, float heightVal) {
  guiRect.width = widthVal;
  guiRect.height = heightVal;
}

void QuarnCameraFade::Step() {
  // Held, because the fade's callback may replace it.
  const std::shared_ptr<QuarnCameraFadeAction> action = fadeAction;
  if (action && action->enabled) {
    action->Update(engine::DeltaTime());
  } else {
    SetEnabled(false);
  }
}

void QuarnCameraFade::DrawCover(engine::Overlay& overlay) {
  if (!shown || !shown->IsLive()) return;
  const QuarnCameraFadeAction& action = *shown->fadeAction;
  shown->guiColor.a = action.alpha;
  overlay.AddRect(action.texture, shown->guiRect, shown->guiColor);
}

void QuarnSceneLoader::LoadScene(std::string loadingSceneNameVal, std::string lastSceneNameVal) {
  // After requests for A and then B, the previous scene is A and the current one B.
  scenePreName = std::exchange(sceneCurrName, std::move(lastSceneNameVal));
  loadingSceneName = std::move(loadingSceneNameVal);
  m_progress = 0;
  oper.reset();
  if (loadingSceneName.empty()) return StartloadSceneAsync();
  engine::LoadScene(loadingSceneName);
  // The target is read when the fade ends, not now, so a newer request made meanwhile decides what
  // is loaded.
  QuarnCameraFade::FadeInOut([](FadeType type) { instance().StartloadSceneAsync(type); });
}

void QuarnSceneLoader::StartloadSceneAsync(FadeType) { oper = engine::LoadScene(sceneCurrName); }

float QuarnSceneLoader::progress() {
  if (!oper) return m_progress;
  // A report of 0.3 after 0.4 still gives 0.4. Once the load is done the handle is dropped and
  // later calls return the stored 1.
  m_progress = oper->done ? 1 : std::max(m_progress, oper->progress);
  if (oper->done) oper.reset();
  return m_progress;
}

}  // namespace tamber
