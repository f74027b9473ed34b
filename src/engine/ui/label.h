#pragma once

#include "engine/ui/text_layout.h"
#include "engine/ui/widget.h"

namespace engine {

class Texture;

/// Text in its rectangle; just assign `text`. In a rectangle without a size it is as large as it needs.
class Label : public Graphic, public TextStyle {
 public:
  static void Describe(Fields<Label>& fields);

  const TextLayout& Layout() const;
  void Paint(Painter& painter) const override;

  std::string text;
  int outline = 0;
  /// Also the colour of the shadow.
  Color outlineColor = Color::Hex(0x3a1e2c);
  /// How far a shadow drops.
  float shadow = 0;

 private:
  struct Cached {
    std::string text;
    TextStyle style;
    Vector2 box;
    TextLayout layout;
  };

  mutable std::optional<Cached> cached;
};

/// Text that stands in the world, in its object's xy plane, seen from -z. One font unit is one local unit.
class WorldLabel : public Component, public TextStyle {
 public:
  static void Describe(Fields<WorldLabel>& fields);

  std::string text;
  Color color = Color::kWhite;
  int outline = 0;
  Color outlineColor = Color::Hex(0x3a1e2c);

 private:
  void LateStep() override;
  void Rebuild();

  std::string shownText;
  Color shownColor;
  /// The pages of letters that the mesh draws from.
  std::vector<const Texture*> shownPages;
};

}  // namespace engine
