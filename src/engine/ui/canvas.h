#pragma once

#include "engine/math/shapes.h"
#include "engine/scene/component.h"

namespace engine {

/// The root of an interface tree, drawn over the cameras in tree order. It stands at the world's origin, so
/// world positions under it are canvas units from the middle of the screen. Objects under it that are no
/// interface objects but have renderers (models, particles) are drawn in their turn, between the flat layers.
class Canvas : public Component {
 public:
  static void Describe(Fields<Canvas>& fields);
  static const std::vector<Canvas*>& Live();

  /// The canvas is the smallest area of the screen's shape that holds this. Zero is the screen's own size.
  Vector2 referenceSize;

 private:
  void WhenEnabled() override;
  void WhenDisabled() override;
};

Vector2 CanvasSize();
Vector2 ScreenToCanvas(Vector2 pixel);
Vector2 CanvasToScreen(Vector2 point);
/// 0..1 across the screen.
Vector2 CanvasToViewport(Vector2 point);

/// The topmost object that takes the pointer at a pixel, or none.
Ref<SceneObject> HitTest(Vector2 pixel);
/// Whether that object is a button, or inside one.
bool IsOverButton(Vector2 pixel);

}  // namespace engine
