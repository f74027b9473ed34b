/*
 * Moves a death volume between its scene object and its stored record, and works out where the
 * runner comes back. Serialize and Deserialize must cover the same values, or a stored piece loses
 * them on the way.
 */
#include "obstacles/hazards/dead_trigger.h"

#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "leveldata/records/build_records.h"
#include "obstacles/placing.h"

namespace tamber {

using engine::BoxCollider;
using engine::Fields;
using engine::Layer;
using engine::Vector3;

ENGINE_COMPONENT(DeadTrigger)

void DeadTrigger::Describe(Fields<DeadTrigger>& fields) {
  fields.Add("resurrectPosition", &DeadTrigger::resurrectPosition);
}

DeadTriggerData DeadTrigger::Serialize() const {
  // The object must already carry a BoxCollider; Deserialize adds one through AddTriggerBox.
  const BoxCollider& box = *Object().Find<BoxCollider>();
  DeadTriggerData data;
  data.name = Object().name;
  RecordPose(Object(), data);
  data.colliderCenter = box.Center();
  data.colliderSize = box.Size();
  data.resurrectPosition = resurrectPosition;
  return data;
}

void DeadTrigger::Deserialize(const DeadTriggerData& data) {
  Object().name = data.name;
  Object().layer = Layer::Obstacle;
  ApplyPose(Object(), data);
  AddTriggerBox(Object(), data.colliderCenter, data.colliderSize);
  resurrectPosition = data.resurrectPosition;
}

Vector3 DeadTrigger::GetResurrectPosition() const {
  // The offset is turned with the volume before it is added, so the point keeps its place beside a
  // rotated volume.
  return Object().Position() + Object().DirectionToWorld(resurrectPosition);
}

}  // namespace tamber
