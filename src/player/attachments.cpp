/*
 * Helpers that hang, copy, remove and switch scene objects, each checking its main object first so
 * that callers may pass an empty reference.
 */
#include "player/attachments.h"

#include <fmt/core.h>

#include "engine/scene/scene.h"

namespace tamber {

using engine::Ref;
using engine::SceneObject;

Ref<SceneObject> CopyUnder(Ref<SceneObject> parent, Ref<SceneObject> prefab, std::string_view field) {
  if (prefab) return engine::Instantiate(prefab, parent);
  engine::ReportFault(fmt::format("the runner has no template for {}", field));
  return {};
}

Ref<SceneObject> Attach(Ref<SceneObject> child, Ref<SceneObject> parent, engine::Vector3 position) {
  if (!child) return {};
  // Skips needless reparenting; position and rotation are overwritten below either way.
  if (child->Parent() != parent) child->SetParent(parent, engine::Keep::LocalPose);
  child->SetLocalPosition(position);
  child->SetLocalRotation(engine::Quaternion::kIdentity);
  return child;
}

void Discard(Ref<SceneObject>& object) {
  if (object) object->Destroy();
  // Empties the caller's own variable, as the parameter is a reference.
  object = nullptr;
}

void Show(Ref<SceneObject> object, bool visible) {
  if (object) object->SetActive(visible);
}

}  // namespace tamber
