/*
 * Turns input into callbacks for left and right. TouchListener polls keys and touch on each step
 * while its panel is on top, and UISliderListener compares where a press began and ended.
 */
#include "ui/widgets/swipe_listeners.h"

#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "ui/ui_manager.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(TouchListener)
ENGINE_COMPONENT(UISliderListener)

void TouchListener::Describe(Fields<TouchListener>& fields) {
  fields.Add("angleValue", &TouchListener::angleValue);
  fields.Add("length", &TouchListener::length);
  fields.Add("ownerContainer", &TouchListener::ownerContainer).Optional();
}

void TouchListener::Step() {
  if (UIManager::instance->GetTopPanel().Get() != (ownerContainer ? ownerContainer.Get() : &Object())) {
    // Makes the first step back on top forget the touch, so a finger already down must begin anew
    // before it can swipe.
    lockPos = true;
    return;
  }
  if (input::WentDown(Key::A)) {
    mOnSliderListener(false);
  } else if (input::WentDown(Key::D)) {
    mOnSliderListener(true);
  }

  const std::optional<Touch> touch = input::CurrentTouch();
  if (std::exchange(lockPos, false) || !touch) return mouse.reset();
  if (touch->phase == Touch::Phase::Began) mouse = touch->position;
  if (!mouse) return;
  const Vector2 moved = touch->position - *mouse;
  // With the default limits a move of (-30, 10) passes: 30 is at least 20, and 10 / 31.6 is 0.32,
  // below 0.6. It reports true.
  if (std::abs(moved.x) < length || std::abs(moved.Normalized().y) >= angleValue) return;
  // One report per touch: mouse is set again only when another begins.
  mouse.reset();
  mOnSliderListener(moved.x < 0);
}

void UISliderListener::WhenReleased(Vector2 pixel) {
  constexpr float kLeastPixels = 5;
  if (std::abs(pixel.x - pos.x) > kLeastPixels) OnSlideEvent(pixel.x > pos.x);
}

}  // namespace tamber
