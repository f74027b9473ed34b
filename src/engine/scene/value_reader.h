#pragma once

// Private to engine/scene.

#include "engine/scene/scene_object.h"

namespace engine {

class Document;
struct Type;

/// ReadValue, with the object from which references are looked up by name. `scope` may be null.
void ReadValueIn(SceneObject* scope, const Type& type, void* value, const Document& node);
void ReadField(SceneObject* scope, const Type& recordType, void* record, const Document& entry);

}  // namespace engine
