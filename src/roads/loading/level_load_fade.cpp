/*
 * Draws full-screen fades. Begin gives each fade its own object and routine and lists it in Fades.
 * The routine moves the alpha, and DrawAll, registered once with the overlay, paints the listed
 * fades that are not fully clear.
 */
#include "roads/loading/level_load_fade.h"

#include "engine/core/environment.h"
#include "engine/render/overlay.h"
#include "engine/scene/registry.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(LevelLoadFade)
ENGINE_COMPONENT(LoadingScene)

void LevelLoadFade::FadeAndLoadLevel(const Color& color, float fadeLength, float delay) {
  Begin(nullptr, color, fadeLength, delay);
}

void LevelLoadFade::FadeAndLoadLevel(std::shared_ptr<Texture> texture, float fadeLength, float delay) {
  Begin(std::move(texture), Color::kWhite, fadeLength, delay);
}

void LevelLoadFade::Begin(std::shared_ptr<Texture> texture, Color color, float length, float delay) {
  const Ref<LevelLoadFade> fade = SceneObject::Create("Fade")->Add<LevelLoadFade>();
  fade->m_FadeTexture = std::move(texture);
  fade->m_Color = color.WithAlpha(0);
  // References to fades that have removed themselves are dropped here, so the list does not grow
  // with use.
  std::erase(Fades(), nullptr);
  Fades().push_back(fade);
  fade->Run(fade->Fade(length, delay));
}

std::vector<Ref<LevelLoadFade>>& LevelLoadFade::Fades() {
  static std::vector<Ref<LevelLoadFade>> fades = [] {
    // Runs on the first call only, as part of initialising the static, so DrawAll is registered
    // once.
    AddOverlaySource(OverlayOrder::OverInterface, DrawAll);
    return std::vector<Ref<LevelLoadFade>>();
  }();
  return fades;
}

void LevelLoadFade::DrawAll(Overlay& overlay) {
  const Rect screen{0, 0, Env().screenSize.x, Env().screenSize.y};
  for (const Ref<LevelLoadFade>& fade : Fades()) {
    if (fade && fade->m_Color.a > 0) overlay.AddRect(fade->m_FadeTexture, screen, fade->m_Color);
  }
}

Routine LevelLoadFade::Fade(float length, float delay) {
  if (delay > 0) co_await Seconds(delay);
  // Two passes: from = 0 takes the alpha from 0 to 1, from = 1 takes it back. With a length of 0
  // neither inner loop runs, so nothing divides by zero.
  for (float from = 0; from <= 1; ++from) {
    for (float time = 0; time < length;) {
      time += DeltaTime();
      m_Color.a = Lerp(from, 1 - from, time / length);
      co_await NextFrame();
    }
  }
  Object().Destroy();
}

}  // namespace tamber
