#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

namespace tamber {

using Problems = std::vector<std::string>;

/// Unbound fields, buttons without a handler, missing sprites and glyphs, text outside its box and controls
/// off the screen.
void CheckContent(const engine::SceneObject& panel, Problems& problems);
/// Controls that the remote's arrows never arrive at. It moves the focus.
void CheckRemoteReach(const engine::SceneObject& panel, Problems& problems);

}  // namespace tamber
