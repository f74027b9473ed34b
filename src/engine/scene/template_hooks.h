#pragma once

#include <string_view>

#include "engine/scene/scene_object.h"

namespace engine {

class Document;

/// Lets another module give templates a lower-case key of its own, as rendering does with `model`.
/// It runs on the dormant object before the node's pose, components and children are applied, and throws
/// ContentError to refuse. Call it from a static initialiser.
bool RegisterTemplateKey(std::string_view key, void (*apply)(SceneObject& object, const Document& value));

/// A root that never comes alive: a place to assemble a tree, or to keep one for Instantiate to copy.
Ref<SceneObject> CreateDormantObject(std::string name);

}  // namespace engine
