#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "engine/math/shapes.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Texture;

/// In font sizes; nothing when no font has the character.
std::optional<float> GlyphAdvance(Font font, char32_t code);

/// The resource path of a face: "fonts/title".
std::string_view FontPath(Font font);

/// Throws ContentError, naming the file, when the font at that resource path is missing, is not a font, is
/// cut short or cannot draw one of the letters. The game checks its faces with the digits and its own texts
/// before it shows them, since a face that cannot draw leaves its labels blank. A face found sound is kept
/// for the text drawn later, which so does not read its file again.
void CheckFont(std::string_view path, std::u32string_view letters);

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

/// New glyphs go on the last page; once a page is full, another is added after it. All but the last
/// kGlyphPagesKept pages are leaving: a glyph drawn from one is set again on the last page as soon as a pass
/// may set a new one, and a leaving page that no text drew from for kIdleGlyphSeconds of RealTime goes with
/// its glyphs, here and on the device, at the start or end of an interface pass or when a page is added.
/// So the pages hold little beyond the glyphs that text draws, and no text shows blank when a page fills.
inline constexpr size_t kGlyphPagesKept = 1;
inline constexpr float kIdleGlyphSeconds = 3;

/// For text kept set, as in a mesh: false once one of the pages that it draws from is leaving or has left,
/// when it must be set again. Otherwise the pages count as drawn now.
bool KeepGlyphPages(std::span<const Texture* const> pages);

struct GlyphCount {
  int pages = 0;
  int glyphs = 0;
};
GlyphCount HeldGlyphs();

}  // namespace engine
