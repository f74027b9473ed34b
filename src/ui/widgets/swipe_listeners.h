#pragma once

#include "engine/ui/controls.h"
#include "foundation/callbacks.h"

namespace tamber {

/// Hears sideways swipes anywhere on the screen, and the keys A and D, while its panel is on top.
class TouchListener : public engine::Component {
 public:
  /// True asks for the next thing to the right, which a finger moving left does.
  using OnSliderEvent = CallBack_Void_B;

  static void Describe(engine::Fields<TouchListener>& fields);

  /// The panel that must be on top; by default the listener's own object.
  void RegisterOwnerContainer(engine::Ref<engine::SceneObject> panel) { ownerContainer = panel; }

  /// A movement is sideways while its cosine to the vertical stays below this.
  float angleValue = 0.6f;
  /// In pixels.
  float length = 20;
  OnSliderEvent mOnSliderListener;

 private:
  void Step() override;

  engine::Ref<engine::SceneObject> ownerContainer;
  /// Where the touch began, while it may still become a swipe.
  std::optional<engine::Vector2> mouse;
  bool lockPos = false;
};

/// Reports a press on its rectangle that ends to the right (true) or to the left of where it began.
class UISliderListener : public engine::PointerArea {
 public:
  using UISliderHandler = CallBack_Void_B;

  UISliderHandler OnSlideEvent;

 private:
  void WhenPressed(engine::Vector2 pixel) override { pos = pixel; }
  void WhenReleased(engine::Vector2 pixel) override;

  engine::Vector2 pos;
};

}  // namespace tamber
