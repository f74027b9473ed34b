/*
 * Lets volumes in the level change the chase camera's framing. One component replaces or restores
 * distance, height, side offset and dampings, and also converts itself to and from a level data
 * record; the other sets multipliers and side offset. Both reach the camera through
 * CameraFollow::self and leave things alone while that is empty. They set wanted values only, and
 * the camera eases towards them in its own late step.
 */
#include "player/camera/camera_triggers.h"

#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "leveldata/records/obstacle_records.h"
#include "obstacles/obstacle_component.h"
#include "player/camera/camera_follow.h"
#include "roads/scenery/build_component.h"

namespace tamber {

ENGINE_COMPONENT(CameraParameterRecorder)
ENGINE_COMPONENT(ChangeCameraAttri)

namespace {

/// The component and its record name these alike.
template <class From, class To>
void CopyFraming(const From& from, To& to) {
  // Serves Serialize and Deserialize alike, so a framing field left out here is lost both ways.
  to.type = from.type;
  to.distance = from.distance;
  to.height = from.height;
  to.shiftAngle = from.shiftAngle;
  to.rotationDamping = from.rotationDamping;
  to.distanceDamping = from.distanceDamping;
  to.heightDamping = from.heightDamping;
  to.restoreParam = from.restoreParam;
}

}  // namespace

void CameraParameterRecorder::Describe(engine::Fields<CameraParameterRecorder>& fields) {
  fields.Add("type", &CameraParameterRecorder::type);
  fields.Add("distance", &CameraParameterRecorder::distance);
  fields.Add("height", &CameraParameterRecorder::height);
  fields.Add("shiftAngle", &CameraParameterRecorder::shiftAngle);
  fields.Add("rotationDamping", &CameraParameterRecorder::rotationDamping);
  fields.Add("distanceDamping", &CameraParameterRecorder::distanceDamping);
  fields.Add("heightDamping", &CameraParameterRecorder::heightDamping);
  fields.Add("restoreParam", &CameraParameterRecorder::restoreParam);
}

void CameraParameterRecorder::WhenTriggered(engine::Collider& other) {
  // Fires once per enabling, and needs both tag and name, so other objects with the player's tag
  // do not set it off.
  if (isActived || other.Object().tag != "Player" || other.Object().name != "Player") return;
  // Leaves isActived unset; TriggerResult does not look at that flag, so the owner may call it
  // repeatedly.
  if (Object().Find<ObstacleComponent>() || Object().Find<BuildComponent>()) return;
  isActived = true;
  TriggerResult();
}

void CameraParameterRecorder::TriggerResult() {
  const engine::Ref<CameraFollow> camera = CameraFollow::self;
  if (!camera) return;
  // Filled by position, so the order must match CameraParam; these are all floats, and a swap
  // would still compile.
  const CameraParam framing{distance, height, shiftAngle, rotationDamping, distanceDamping, heightDamping};
  if (restoreParam) {
    camera->RestoreCameraParam(&framing);
  } else {
    // The multipliers stay in force: a distance of 12 under disMulti 1.5 makes the camera settle
    // at 18.
    camera->ReplaceCameraParam(framing);
  }
}

CameraParameterRecorderData CameraParameterRecorder::Serialize() const {
  CameraParameterRecorderData data;
  data.name = Object().name;
  data.localPosition = Object().LocalPosition();
  data.localRotation = Object().LocalRotation();
  data.localScale = Object().LocalScale();
  CopyFraming(*this, data);
  return data;
}

void CameraParameterRecorder::Deserialize(const CameraParameterRecorderData& data) {
  Object().name = data.name;
  // The pose is local, so it counts from whatever parent the object has.
  Object().SetLocalPosition(data.localPosition);
  Object().SetLocalRotation(data.localRotation);
  Object().SetLocalScale(data.localScale);
  CopyFraming(data, *this);
}

void ChangeCameraAttri::Describe(engine::Fields<ChangeCameraAttri>& fields) {
  fields.Add("disMulti", &ChangeCameraAttri::disMulti);
  fields.Add("heightMulti", &ChangeCameraAttri::heightMulti);
  fields.Add("shiftAngle", &ChangeCameraAttri::shiftAngle);
}

void ChangeCameraAttri::WhenTriggered(engine::Collider& other) {
  // The tag alone is enough here, and each entry applies the values again.
  if (other.Object().tag != "Player" || !CameraFollow::self) return;
  CameraFollow::self->SetCameraAttri(disMulti, heightMulti);
  // The default of 360 blends as 0, which centres the camera.
  CameraFollow::self->shiftAngle = shiftAngle;
}

}  // namespace tamber
