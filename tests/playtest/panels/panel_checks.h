#pragma once

#include <string>
#include <vector>

#include "engine/math/shapes.h"
#include "engine/scene/scene_object.h"
#include "playtest/playtest.h"

namespace engine {
class Label;
}

namespace tamber {

using Problems = std::vector<std::string>;

/// Unbound fields, buttons without a handler, missing sprites and glyphs, text outside its box and controls
/// off the screen.
void CheckContent(const engine::SceneObject& panel, Problems& problems);
/// Controls that the remote's arrows do not lead to from its first focus and back, or that its confirm key
/// does not press. It moves the focus, by pressing the keys.
void CheckRemoteReach(Playtest& test, const engine::SceneObject& panel, Problems& problems);
/// The canvas box of what a label draws, which may be smaller or larger than its own box.
engine::Rect InkOnCanvas(const engine::Label& label);
/// A label that the pictures and texts of that group would cover, or that would cover them.
void CheckClear(const engine::Label& label, const engine::SceneObject& group, Problems& problems);

}  // namespace tamber
