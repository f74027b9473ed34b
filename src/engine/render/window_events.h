#pragma once

#include <functional>

#include "engine/input/input.h"
#include "engine/math/shapes.h"

struct SDL_KeyboardEvent;

namespace engine {

/// Translates the desktop's events into the game's input: the mouse is one touch and a gamepad is a TV
/// remote.
class WindowEvents {
 public:
  /// `picture` is where the game shows in the window, in the mouse's units from the top left.
  void Pump(const Rect& picture);

  /// Called for F11 and Alt+Return.
  std::function<void()> switchScreen;

 private:
  /// True for the keys that switch the screen, whose release is kept from the game too.
  bool SwitchesScreen(const SDL_KeyboardEvent& key);
  void MoveStick(int axis, float tilt);
  void SetFocus(bool focused);

  /// The arrow that each axis of the stick holds down.
  std::optional<Key> stickKeys[2];
  std::optional<int> switchKeyHeld;
  bool paused = false;
};

}  // namespace engine
