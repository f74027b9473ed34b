#pragma once

#include <array>
#include <cstdint>

#include "bake/job.h"

namespace tamber::bake {

/// Pixels in rows from the top left, with straight alpha.
struct Image {
  using Pixel = std::array<uint8_t, 4>;

  Image(int width, int height) : width(width), height(height), pixels(static_cast<size_t>(width) * height) {}

  static Image FromPng(std::string_view png);
  /// Draws an SVG file at its own size.
  static Image FromSvg(const Path& file);
  std::string ToPng() const;

  Pixel& At(int x, int y) { return pixels[y * width + x]; }
  const Pixel& At(int x, int y) const { return pixels[y * width + x]; }

  /// Spreads colour under the clear pixels around each shape, so that filtering draws no dark fringe.
  void BleedColours();

  int width;
  int height;
  std::vector<Pixel> pixels;
};

}  // namespace tamber::bake
