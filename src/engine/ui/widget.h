#pragma once

#include "engine/math/color.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Painter;

/// What an interface object hands down to everything under it.
struct Inherited {
  void ClipTo(const Rect& area);

  Color tint = Color::kWhite;
  /// On the canvas.
  Rect clip;
  int order = 0;
  bool takesPointer = true;
  /// Only what is drawn grows by `zoom` and then moves by `shift`; poses and hit tests stay as they are.
  float zoom = 1;
  Vector2 shift;
};

/// A component that takes part in drawing the interface or in its hit tests.
class Widget : public Component {
 public:
  UiRect& GetRect() const;

  virtual void HandDown(Inherited& /*state*/) const {}
  virtual void Paint(Painter& /*painter*/) const {}

 private:
  mutable Ref<UiRect> rect;
};

/// A widget that is seen: a picture or a label. Disabling it hides it but not the object's children.
class Graphic : public Widget {
 public:
  static void Describe(Fields<Graphic>& fields);

  Color Shade() const { return color.WithAlpha(Clamp01(color.a) * displayAlpha); }

  /// Channels above 1 count as 1.
  Color color = Color::kWhite;
  /// Multiplies the colour's own alpha, for fades that leave the colour alone.
  float displayAlpha = 1;
};

/// Fades its object and everything under it.
class GroupAlpha : public Widget {
 public:
  static void Describe(Fields<GroupAlpha>& fields);
  void HandDown(Inherited& state) const override;

  float alpha = 1;
  bool takesPointer = true;
};

/// Cuts what is under it, pointer included, to its own rectangle.
class ClipMask : public Widget {
 public:
  void HandDown(Inherited& state) const override;
};

/// Lifts its object and everything under it out of the tree order: higher orders lie on top, the rest is 0.
class DrawOrder : public Widget {
 public:
  static void Describe(Fields<DrawOrder>& fields);
  void HandDown(Inherited& state) const override { state.order = order; }

  int order = 1;
};

}  // namespace engine
