#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/math/color.h"

namespace engine {

/// Each falls back on the other for a character that it lacks.
enum class Font { Body, Title };
ENGINE_ENUM(Font, Body, Title)

/// Where text sits in its box. A side that is not named is centred.
enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
ENGINE_ENUM(Align, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight)

/// The point of a rectangle that an alignment names, as fractions from the bottom left.
Vector2 AlignFractions(Align align);

struct TextStyle {
  bool operator==(const TextStyle&) const = default;

  Font font = Font::Body;
  int fontSize = 28;
  Align align = Align::Center;
  bool wrap = true;
  /// Text that does not fit its box gets smaller, down to half its size.
  bool shrink = true;
  /// From baseline to baseline, in font sizes.
  float lineHeight = 1.3f;
};

/// Text set in lines. Positions count from the aligned point of the box, y up.
struct TextLayout {
  struct Letter {
    char32_t code;
    /// The pen on the baseline.
    Vector2 position;
    /// From a `<color=#rrggbb>` tag.
    std::optional<Color> color;
  };

  std::vector<Letter> letters;
  int fontSize = 0;
  int lineCount = 0;
  Vector2 size;
  bool overflows = false;
  /// The characters that no font has, as UTF-8.
  std::string missing;
};

/// A side of `box` that is 0 sets no limit.
TextLayout LayOutText(std::string_view text, const TextStyle& style, Vector2 box);

}  // namespace engine
