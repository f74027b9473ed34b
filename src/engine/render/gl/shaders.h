#pragma once

namespace engine {

/// One variant of the engine's only shader. A software rasteriser pays for every feature at every vertex and
/// pixel, so each is compiled in only where it is used.
struct Shader {
  enum Feature : unsigned {
    Loose = 1,  ///< vertices in the view's space already, with premultiplied colours
    Sky = 2,
    Skinned = 4,
    Textured = 8,
    Lit = 16,
    Fogged = 32,
    Cutout = 64,
    Blended = 128,
    Waves = 256,
  };

  /// Throws std::runtime_error when the device refuses it.
  explicit Shader(unsigned features);

  unsigned program;
  // Uniform locations; the source says what each holds.
  int toClip, eye, fog, sky, horizon, sun, shade, rim, towardsSun, tint, emission, uvTransform, waves, bones;
};

}  // namespace engine
