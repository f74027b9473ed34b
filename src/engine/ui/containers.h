#pragma once

#include "engine/ui/controls.h"

namespace engine {

/// Keeps its active children in a row, a column or a grid, and its own rectangle tight around them, so its
/// pivot says which way it grows.
class Lineup : public Widget {
 public:
  static void Describe(Fields<Lineup>& fields);

  /// It also happens by itself at the end of every frame.
  void Arrange();

  /// 0 is one row. In a grid every cell is as large as the largest child.
  int columns = 0;
  Vector2 gap;
  float padding = 0;

 private:
  void WhenEnabled() override { Arrange(); }
  void LateStep() override { Arrange(); }
};

/// Shows a part of `content`, a child that the pointer drags and flings. At rest the content begins at the
/// list's top, or at its left.
class ScrollList : public PointerArea {
 public:
  static void Describe(Fields<ScrollList>& fields);

  /// From the beginning, in the list's own units.
  float Offset() const;
  float MaxOffset() const;
  void ScrollTo(float offset);
  /// Scrolls just far enough to show a descendant.
  void Reveal(const UiRect& item);

  void HandDown(Inherited& state) const override;
  void WhenPressed(Vector2 pixel) override;
  void WhenHeld(Vector2 pixel) override;

  Ref<UiRect> content;
  bool horizontal = false;

 private:
  void LateStep() override;
  /// A canvas point's distance from the list's beginning.
  float Along(Vector2 point) const;

  float lastAlong = 0;
  float speed = 0;
};

/// Scales its object down, never up, until its rectangle fits the canvas.
class FitToCanvas : public Widget {
 public:
  static void Describe(Fields<FitToCanvas>& fields);

  /// Room to keep on each side.
  Vector2 margin;

 private:
  void WhenEnabled() override;
};

}  // namespace engine
