#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/math/shapes.h"

namespace engine {

// Debug overlays without objects. Each call shows its thing for this frame alone, above every canvas, so make
// it from a Step. Areas are pixels from the top left of the screen.

void ImmediateLabel(const Rect& area, std::string text, Color color = Color::kWhite, int fontSize = 20);
void ImmediateBox(const Rect& area, std::string text = {});
/// True in the frame in which the pointer goes down on it.
bool ImmediateButton(const Rect& area, std::string text);

}  // namespace engine
