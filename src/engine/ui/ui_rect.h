#pragma once

#include "engine/math/shapes.h"
#include "engine/scene/component.h"

namespace engine {

/// The rectangle of an interface object, y up. The object's local position is where the pivot lies, seen from
/// the parent's pivot; it turns and scales like any other object. Anchors are fractions of the parent's
/// rectangle (of the canvas without one) that the object follows when that is resized.
class UiRect : public Component {
 public:
  static void Describe(Fields<UiRect>& fields);
  /// The object's own, added when it has none.
  static UiRect& Of(SceneObject& object);

  Vector2 Size() const;
  void SetSize(Vector2 size);
  /// The size beyond the span between the anchors.
  Vector2 ExtraSize() const { return extraSize; }
  void SetExtraSize(Vector2 extra);
  /// In the object's own space.
  Rect Area() const;
  /// The upright box around it on the canvas.
  Rect CanvasArea() const;
  bool ContainsCanvasPoint(Vector2 point) const;

  /// The position measured from the anchors: `at` in a template.
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  bool IsStretched() const { return anchorMin != anchorMax; }

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};

 private:
  void WhenCreated() override;
  static void PlaceTree(SceneObject& object);
  Rect ParentArea() const;
  Vector2 AnchorPointIn(const Rect& parent) const;
  Rect AreaIn(const Rect& parent) const;
  void MoveChildren(const Rect& before, const Rect& after) const;

  Vector2 extraSize;
  /// Until the tree first comes alive, local positions are measured from the anchors.
  bool placed = false;
};

}  // namespace engine
