#pragma once

#include <optional>
#include <string_view>

#include "engine/render/texture.h"

namespace engine {

/// Decodes a PNG of 8-bit samples that is not interlaced (grey, grey and alpha, RGB or RGBA) a row at a
/// time: beside the pixels it makes, it holds two rows of the file, where decoding the file whole holds all
/// of it inflated too, which is as large again. Rows come from the bottom up, their alpha not premultiplied.
/// Nothing for a PNG of another kind. The chunks must be known to lie within the bytes. Throws ContentError,
/// naming `source`, when the picture is damaged.
std::optional<DecodedPixels> DecodePngByRows(std::string_view png, std::string_view source);

}  // namespace engine
