#pragma once

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "support/scene_test.h"

namespace engine {

inline void PressKey(Key key, int frames = 1) {
  input::FeedKey(key, true);
  StepFrames(frames);
  input::FeedKey(key, false);
  StepFrames(1);
}

/// Between two points of the canvas, with a pause before lifting so that nothing is flung.
inline void Drag(Vector2 from, Vector2 to) {
  input::FeedPointerButton(true, CanvasToScreen(from));
  StepFrames(1);
  input::FeedPointerMove(CanvasToScreen(to));
  StepFrames(from == to ? 1 : 20);
  input::FeedPointerButton(false, CanvasToScreen(to));
  StepFrames(1);
}

inline void TapAt(Vector2 point) { Drag(point, point); }

}  // namespace engine
