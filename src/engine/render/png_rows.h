#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

class ContentError;

/// Reads a PNG of 8-bit samples that is not interlaced (grey, grey and alpha, RGB or RGBA) a few rows at a
/// time, from the top down, holding two rows of the file beside the pixels that it makes: where decoding the
/// file whole holds all of it inflated too, which is as large again. The pixels' alpha is not premultiplied.
/// The chunks must be known to lie within the bytes, which must outlive it.
class PngRows {
 public:
  /// Nothing for a PNG of another kind. Throws ContentError, naming `source`, when it has no pixels.
  static std::optional<PngRows> Open(std::string_view png, std::string_view source);
  PngRows(PngRows&&) noexcept;
  PngRows& operator=(PngRows&&) noexcept;
  ~PngRows();

  int Width() const;
  int Height() const;
  /// Rows not read yet, from the top.
  int RowsLeft() const { return Height() - rowsRead; }
  /// The next `count` rows, which go to `to` from the bottom up, as a band of the picture's pixels. Throws
  /// ContentError when the picture is damaged.
  void Read(int count, Color32* to);

 private:
  struct State;
  PngRows();
  ContentError Damaged() const;

  std::string source;
  std::unique_ptr<State> state;
  std::vector<uint8_t> rows;
  int rowsRead = 0;
};

/// The whole picture, its rows from the bottom up. Nothing for a PNG of another kind. Throws ContentError,
/// naming `source`, when the picture is damaged.
std::optional<DecodedPixels> DecodePngByRows(std::string_view png, std::string_view source);

}  // namespace engine
