/*
 * Lays out UTF-8 text with colour tags as positioned letters. Parse turns it into pieces,
 * BreakLines groups them into lines, Measure compares the result with the box, and LayOutText
 * repeats the measuring at smaller sizes before it places the letters. Widths stay in font sizes
 * until then, so a new size needs no new parsing.
 */
#include "engine/ui/text_layout.h"

#include <charconv>

#include "engine/io/text.h"
#include "engine/ui/glyphs.h"

namespace engine {
namespace {

/// How far the baseline lies under the middle of a line, in font sizes.
constexpr float kBaselineDrop = 0.36f;
// In the units of the box. Wrapping lets a line exceed the box by this much and overflow starts at
// twice that, so a line that wrapping accepted does not count as too wide.
constexpr float kTolerance = 0.5f;

// One character left after the tags are taken out.
struct Piece {
  char32_t code;
  /// In font sizes.
  float advance;
  // Empty outside any colour tag.
  std::optional<Color> color;
};

struct Line {
  // A view into the vector that LayOutText holds, which must outlive the lines.
  std::span<const Piece> pieces;
  float width = 0;
};

/// Takes a leading "<color=#rrggbb>" or "<color=#rrggbbaa>" off the text.
std::optional<Color> TakeColorTag(std::u32string_view& text) {
  constexpr std::u32string_view kOpen = U"<color=#";
  if (!text.starts_with(kOpen)) return std::nullopt;
  const size_t end = text.find(U'>');
  // Six or eight digits only; a missing bracket gives npos and fails here as well. A tag that is
  // turned down stays in the text and shows as letters.
  if (end != kOpen.size() + 6 && end != kOpen.size() + 8) return std::nullopt;
  const std::string digits = EncodeUtf8(text.substr(kOpen.size(), end - kOpen.size()));
  uint32_t value = 0;
  const char* last = digits.data() + digits.size();
  if (std::from_chars(digits.data(), last, value, 16).ptr != last) return std::nullopt;
  text.remove_prefix(end + 1);
  // With eight digits the last two are the alpha: ff000080 is the colour ff0000 at 128/255.
  return digits.size() == 6 ? Color::Hex(value) : Color::Hex(value >> 8, float(value & 255) / 255);
}

std::vector<Piece> Parse(std::string_view utf8, Font font, std::string& missing) {
  constexpr std::u32string_view kClose = U"</color>";
  const std::u32string codes = DecodeUtf8(utf8);
  std::vector<Piece> pieces;
  // A stack, so that closing a nested tag brings back the outer colour. The first entry is never
  // popped: a closing tag with nothing open is plain text.
  std::vector<std::optional<Color>> colors{std::nullopt};
  for (std::u32string_view rest = codes; !rest.empty();) {
    if (const std::optional<Color> color = TakeColorTag(rest)) {
      colors.push_back(color);
    } else if (colors.size() > 1 && rest.starts_with(kClose)) {
      colors.pop_back();
      rest.remove_prefix(kClose.size());
    } else {
      const char32_t code = rest.front() == U'\t' ? U' ' : rest.front();
      rest.remove_prefix(1);
      // Control characters have no width and are not looked up, so a line feed is not reported as
      // missing. A character without a glyph takes half a font size.
      const std::optional<float> advance = code < U' ' ? 0.f : GlyphAdvance(font, code);
      if (!advance) missing += EncodeUtf8({&code, 1});
      pieces.push_back({code, advance.value_or(0.5f), colors.back()});
    }
  }
  return pieces;
}

bool MayBreakBetween(char32_t before, char32_t after) {
  constexpr std::u32string_view kNeverFirst = U" ,.!?:;%)，。！？：；、）》】”’…", kNeverLast = U"(（《【“‘";
  constexpr char32_t kFirstIdeographic = 0x2e80;
  // A space may not begin a line, so "a b" can break only after the space.
  if (kNeverFirst.find(after) != kNeverFirst.npos || kNeverLast.find(before) != kNeverLast.npos) return false;
  return before == U' ' || before >= kFirstIdeographic || after >= kFirstIdeographic;
}

/// How many pieces go on a line of that width. Without a place to break, a word is cut.
size_t LineLength(std::span<const Piece> pieces, float limit) {
  size_t lastBreak = 0;
  float width = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    // The line feed belongs to the line it ends, so the caller steps past it.
    if (pieces[i].code == U'\n') return i + 1;
    if (i > 0 && MayBreakBetween(pieces[i - 1].code, pieces[i].code)) lastBreak = i;
    width += pieces[i].advance;
    // Needing i > 0 puts at least one piece on a line, without which BreakLines would never
    // finish. Spaces may hang over, as they are trimmed later. With advances of 0.5 and a limit of
    // 2, "ab cd" passes the limit at d and breaks after the space.
    if (limit > 0 && width > limit && i > 0 && pieces[i].code != U' ') return lastBreak > 0 ? lastBreak : i;
  }
  return pieces.size();
}

std::vector<Line> BreakLines(std::span<const Piece> pieces, float limit) {
  std::vector<Line> lines;
  while (!pieces.empty()) {
    Line line{pieces.first(LineLength(pieces, limit))};
    pieces = pieces.subspan(line.pieces.size());
    // Trailing blanks would push centred and right-aligned lines off their place. An empty line
    // stays, with no pieces.
    while (!line.pieces.empty() && line.pieces.back().code <= U' ')
      line.pieces = line.pieces.first(line.pieces.size() - 1);
    for (const Piece& piece : line.pieces) line.width += piece.advance;
    lines.push_back(line);
  }
  return lines;
}

/// Fills in everything but the letters, for the layout's font size.
std::vector<Line> Measure(std::span<const Piece> pieces, const TextStyle& style, Vector2 box,
                          TextLayout& layout) {
  const float size = float(layout.fontSize);
  const bool wraps = style.wrap && box.x > 0;
  const std::vector<Line> lines = BreakLines(pieces, wraps ? (box.x + kTolerance) / size : 0);
  layout.lineCount = int(lines.size());
  // One font size for the first line and a line height for each further one: three lines at size
  // 20 and height 1.3 take 20 * (1 + 2.6) = 72.
  layout.size = {0, lines.empty() ? 0 : size * (1 + style.lineHeight * float(lines.size() - 1))};
  for (const Line& line : lines) layout.size.x = std::max(layout.size.x, line.width * size);
  layout.overflows = (box.x > 0 && layout.size.x > box.x + 2 * kTolerance) ||
                     (box.y > 0 && layout.size.y > box.y + 2 * kTolerance);
  return lines;
}

}  // namespace

// Relies on the order of Align, three to a row from the top: Bottom is 7, so x is (7 % 3) / 2 =
// 0.5 and y is 1 - (7 / 3) / 2 = 0.
Vector2 AlignFractions(Align align) { return {float(int(align) % 3) / 2, 1 - float(int(align) / 3) / 2}; }

TextLayout LayOutText(std::string_view text, const TextStyle& style, Vector2 box) {
  TextLayout layout{.fontSize = std::max(style.fontSize, 1)};
  const std::vector<Piece> pieces = Parse(text, style.font, layout.missing);
  std::vector<Line> lines = Measure(pieces, style, box, layout);
  // Goes down one size at a time and wraps afresh at each. If the text is still too big at half
  // size, overflows stays set.
  while (layout.overflows && style.shrink && layout.fontSize > std::max(style.fontSize / 2, 1)) {
    --layout.fontSize;
    lines = Measure(pieces, style, box, layout);
  }

  const float size = float(layout.fontSize);
  const Vector2 side = AlignFractions(style.align);
  // The first term is the top of the text above the aligned point: 0 for Top, half the height for
  // Center, all of it for Bottom. The baseline lies 0.86 sizes lower, so Top at size 50 starts at
  // -43.
  float baseline = layout.size.y * (1 - side.y) - size * (0.5f + kBaselineDrop);
  for (const Line& line : lines) {
    float x = -line.width * size * side.x;
    for (const Piece& piece : line.pieces) {
      if (piece.code > U' ') layout.letters.push_back({piece.code, {x, baseline}, piece.color});
      x += piece.advance * size;
    }
    baseline -= size * style.lineHeight;
  }
  return layout;
}

}  // namespace engine
