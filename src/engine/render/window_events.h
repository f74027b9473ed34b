#pragma once

#include "engine/input/input.h"
#include "engine/math/shapes.h"

namespace engine {

/// Translates the desktop's events into the game's input: the mouse is one touch and a gamepad is a TV
/// remote.
class WindowEvents {
 public:
  /// `picture` is where the game shows in the window, in the mouse's units from the top left.
  void Pump(const Rect& picture);

 private:
  void MoveStick(int axis, float tilt);
  void SetFocus(bool focused);

  /// The arrow that each axis of the stick holds down.
  std::optional<Key> stickKeys[2];
  bool paused = false;
};

}  // namespace engine
