#pragma once

#include "engine/scene/scene_object.h"

// What both kinds of decoration group do with a record.

namespace tamber {

/// A copy of a decoration from the spawn pool; none when the pool has no such template.
engine::Ref<engine::SceneObject> BorrowBuild(const std::string& name);
/// Gives it back and forgets it.
void ReturnBuild(engine::Ref<engine::SceneObject>& build);
/// Names it, puts it under `parent` at a local pose and switches it on.
void PlaceBuild(engine::SceneObject& build, const std::string& name, engine::SceneObject& parent,
                engine::Vector3 position, engine::Vector3 eulerAngles, engine::Vector3 scale);

}  // namespace tamber
