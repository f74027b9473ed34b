#pragma once

#include <functional>
#include <memory>

#include "engine/math/shapes.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Texture;

/// In font sizes; nothing when no font has the character.
std::optional<float> GlyphAdvance(Font font, char32_t code);

struct TextInk {
  Font font = Font::Body;
  Color color = Color::kWhite;
  int outline = 0;
  Color outlineColor = Color::kBlack;
  float shadow = 0;
};

using GlyphSink = std::function<void(const std::shared_ptr<Texture>& page, const Rect& area,
                                     const Rect& region, const Color& color)>;

/// Until the next call, a `limited` pass of the interface draws only so many glyphs that it has not drawn
/// before, each costing a few tenths of a millisecond, and leaves out the letters that need more: the passes
/// after it add them.
void LimitNewGlyphs(bool limited);

/// Gives the quads of set text from the back to the front: shadows, outlines, letters.
void EmitGlyphs(const TextLayout& layout, Vector2 origin, const TextInk& ink, const GlyphSink& sink);

}  // namespace engine
