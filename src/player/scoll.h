#pragma once

#include "engine/scene/component.h"

namespace tamber {

/// The run's input: swipes and keys become gestures, a double tap the helmet, and a press the rope's grip.
class Scoll : public engine::Component {
 public:
  static void Describe(engine::Fields<Scoll>& fields);

  /// A button is under that screen position. The rest of the interface lets touches through to the run.
  static bool CheckUIEventSystem(engine::Vector2 screenPosition);
  /// A touch began on the interface in this frame.
  static bool IsTouchOnUI();
  /// Once a frame: true in the frame of a double tap's second press.
  bool IsDoubleKeyDown();

  engine::Vector2 mouseUp{0, 1};
  /// The cosine that parts vertical swipes from horizontal ones.
  float angleValue = 0.7f;
  /// The shortest swipe, in pixels.
  float length = 20;

 private:
  void Step() override;
  static void ReadRopeGrip();
  static void ReadKeys();
  /// The remote's arrows, as the run screen would pass them on.
  static void ReadRemote();
  void ReadSwipe();

  /// Where the current touch began; zero without one.
  engine::Vector2 mouse;
  /// The current touch has not given its one gesture yet.
  bool active = true;

  bool isDoubleState = false;
  int mCount = 0;
  float mDeltime = 0;
  engine::Vector2 beginPos, endPos;
};

}  // namespace tamber
