#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/vector.h"

namespace engine {

/// Printable keys have their lower-case ASCII code. A TV remote sends the arrows, Escape and a confirm key.
enum class Key {
  Backspace = 8,
  Tab = 9,
  RemoteCenter = 10,
  Return = 13,
  Escape = 27,
  Space = 32,
  A = 'a',
  D = 'd',
  R = 'r',
  S = 's',
  W = 'w',
  Delete = 127,
  Up = 273,
  Down = 274,
  Right = 275,
  Left = 276,
  JoystickButton0 = 330,
  FirstJoystickButton0 = 350,
};

/// The one finger on the screen, for which the mouse stands in.
struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended };

  Phase phase = Phase::Began;
  Vector2 position;
  /// Since the last frame.
  Vector2 delta;
  int id = 0;
};

/// What the player does in this frame. It is latched at the start of the frame, so everyone sees the same.
/// Positions are in the pixels of Env().screenSize, y up.
namespace input {

/// A press and a release between two frames show as both, and as held for that one frame. In the phone
/// variant the arrows also count as W, A, S and D.
bool WentDown(Key key);
bool IsHeld(Key key);
bool WentUp(Key key);

/// The pointer takes one edge a frame, so the quickest tap still goes down in one frame and up in the next,
/// each at its own position.
bool PointerWentDown();
bool PointerIsHeld();
bool PointerWentUp();
Vector2 PointerPosition();
/// The frame after which the edge that this frame reports was made. It is older than the last frame when the
/// edge waited behind others, as the second tap of a double tap that came during a stall does.
int PointerEdgeFrame();
/// From the frame in which the pointer goes down to the one in which it goes up.
std::optional<Touch> CurrentTouch();

/// UTF-8.
const std::string& TypedText();
/// In notches; positive is away from the player.
float Wheel();
/// -1..1: the stick, or the left and right arrows, A and D, eased over a third of a second.
float HorizontalAxis();

// The window and the playtests feed events here; they show from the next frame on.
/// Repeats of a held key are ignored.
void FeedKey(Key key, bool down);
void FeedPointerMove(Vector2 position);
void FeedPointerButton(bool down, Vector2 position);
void FeedText(std::string_view utf8);
void FeedWheel(float notches);
void FeedStick(float horizontal);
/// Lets go of everything, for a window that loses the focus.
void FeedReleaseAll();

}  // namespace input
}  // namespace engine
