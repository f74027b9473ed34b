#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class Overlay;
class Texture;
}  // namespace engine

namespace tamber {

/// Fades a colour or a picture in over the whole screen and out again, on an object that then removes itself.
class LevelLoadFade : public engine::Component {
 public:
  /// `fadeLength` is the time each way. The colour's alpha is not used.
  static void FadeAndLoadLevel(const engine::Color& color, float fadeLength, float delay = 0);
  /// White without a texture.
  static void FadeAndLoadLevel(std::shared_ptr<engine::Texture> texture, float fadeLength, float delay = 0);

 private:
  static void Begin(std::shared_ptr<engine::Texture> texture, engine::Color color, float length, float delay);
  static std::vector<engine::Ref<LevelLoadFade>>& Fades();
  static void DrawAll(engine::Overlay& overlay);
  engine::Routine Fade(float length, float delay);

  std::shared_ptr<engine::Texture> m_FadeTexture;
  /// Its alpha is the level of the fade.
  engine::Color m_Color = engine::Color::kClear;
};

/// Opens its scene with a short fade through black.
class LoadingScene : public engine::Component {
 private:
  void WhenStarted() override { LevelLoadFade::FadeAndLoadLevel(engine::Color::kBlack, 0.5f); }
};

}  // namespace tamber
