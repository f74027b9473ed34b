/*
 * Narrows float colours to bytes and blends byte colours, computing each channel in float.
 */
#include "engine/math/color.h"

namespace engine {

Color32 Color32::From(const Color& color) {
  // Clamping first keeps the product within a byte; 0.5 gives 127.5 and rounds to 128.
  const auto byte = [](float channel) { return static_cast<uint8_t>(RoundToInt(Clamp01(channel) * 255)); };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Color32 Lerp(Color32 from, Color32 to, float t) {
  // Halfway from 0 to 255 is 127.5, cut to 127.
  const auto mix = [t](float a, float b) { return static_cast<uint8_t>(ToInt(Lerp(a, b, t))); };
  return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

}  // namespace engine
