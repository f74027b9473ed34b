#pragma once

#include "engine/physics/collider.h"

// Level data holds a box as a local pose with `colliderCenter` and `colliderSize`, in records of several
// kinds.

namespace tamber {

template <class BoxRecord>
void PlaceBox(engine::SceneObject& object, const BoxRecord& record, engine::Layer layer, bool isTrigger) {
  object.SetLocalPosition(record.localPosition);
  object.SetLocalRotation(record.localRotation);
  object.SetLocalScale(record.localScale);
  object.layer = layer;
  engine::BoxCollider& box = *object.FindOrAdd<engine::BoxCollider>();
  box.SetCenter(record.colliderCenter);
  box.SetSize(record.colliderSize);
  box.SetTrigger(isTrigger);
}

template <class BoxRecord>
BoxRecord RecordBox(const engine::SceneObject& object) {
  BoxRecord record;
  record.localPosition = object.LocalPosition();
  record.localRotation = object.LocalRotation();
  record.localScale = object.LocalScale();
  const engine::BoxCollider& box = *object.Find<engine::BoxCollider>();
  record.colliderCenter = box.Center();
  record.colliderSize = box.Size();
  return record;
}

}  // namespace tamber
