#pragma once

#include <cstdint>

#include "engine/math/vector.h"

namespace engine {

/// Channels 0..1, alpha not premultiplied. Authored as "#rrggbb", "#rrggbbaa" or [r, g, b, a].
struct Color {
  static void Describe(Fields<Color>& fields);
  static const Color kWhite, kBlack, kClear, kGray, kRed, kGreen, kBlue, kYellow;
  static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    return {(rgb >> 16 & 255) / 255.f, (rgb >> 8 & 255) / 255.f, (rgb & 255) / 255.f, alpha};
  }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  bool operator==(const Color&) const = default;

  float r = 0, g = 0, b = 0, a = 1;
};

inline constexpr Color Color::kWhite{1, 1, 1}, Color::kBlack{0, 0, 0}, Color::kClear{0, 0, 0, 0};
inline constexpr Color Color::kGray{0.5f, 0.5f, 0.5f}, Color::kYellow{1, 0.92f, 0.016f};
inline constexpr Color Color::kRed{1, 0, 0}, Color::kGreen{0, 1, 0}, Color::kBlue{0, 0, 1};

/// One byte a channel, as meshes and images hold colours.
struct Color32 {
  static void Describe(Fields<Color32>& fields);
  /// Clamps, and rounds ties to even.
  static Color32 From(const Color& color);

  constexpr Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
  bool operator==(const Color32&) const = default;

  uint8_t r = 0, g = 0, b = 0, a = 0;
};

constexpr Color Lerp(const Color& from, const Color& to, float t) {
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}
/// Truncates each channel.
Color32 Lerp(Color32 from, Color32 to, float t);

}  // namespace engine
