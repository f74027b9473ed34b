#pragma once

#include "engine/scene/scene_object.h"

namespace tamber {

/// A copy of an authored template under `parent`, in the template's own local pose. Without the template it
/// is a fault that names the field, and none.
engine::Ref<engine::SceneObject> CopyUnder(engine::Ref<engine::SceneObject> parent,
                                           engine::Ref<engine::SceneObject> prefab, std::string_view field);

/// Hangs `child` at a local position under `parent`, facing as that does. It gives `child` back, which may be
/// none.
engine::Ref<engine::SceneObject> Attach(engine::Ref<engine::SceneObject> child,
                                        engine::Ref<engine::SceneObject> parent,
                                        engine::Vector3 position = {});

/// Destroys it, if it exists, and forgets it at once.
void Discard(engine::Ref<engine::SceneObject>& object);

/// Switches it on or off, if it exists.
void Show(engine::Ref<engine::SceneObject> object, bool visible);

}  // namespace tamber
