#pragma once

#include "engine/physics/collider.h"

namespace tamber {

/// For any record with a local position, rotation and scale.
void ApplyPose(engine::SceneObject& object, const auto& record) {
  object.SetLocalPosition(record.localPosition);
  object.SetLocalRotation(record.localRotation);
  object.SetLocalScale(record.localScale);
}

void RecordPose(const engine::SceneObject& object, auto& record) {
  record.localPosition = object.LocalPosition();
  record.localRotation = object.LocalRotation();
  record.localScale = object.LocalScale();
}

/// It reshapes the object's box when there already is one.
inline void AddTriggerBox(engine::SceneObject& object, engine::Vector3 center, engine::Vector3 size) {
  const engine::Ref<engine::BoxCollider> box = object.FindOrAdd<engine::BoxCollider>();
  box->SetTrigger(true);
  box->SetCenter(center);
  box->SetSize(size);
}

/// The entry at a position from 0; empty outside the list.
template <class T>
T ItemAt(const std::vector<T>& list, int64_t index) {
  return index >= 0 && index < std::ssize(list) ? list[index] : T();
}

}  // namespace tamber
