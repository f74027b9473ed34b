#pragma once

#include "engine/scene/component.h"
#include "leveldata/records/scheme_enums.h"

namespace tamber {

struct CameraParameterRecorderData;

/// Replaces or restores the chase camera's framing: when the runner enters it, or, on an obstacle or a piece
/// of scenery, when that calls TriggerResult.
class CameraParameterRecorder : public engine::Component {
 public:
  static void Describe(engine::Fields<CameraParameterRecorder>& fields);

  void TriggerResult();
  CameraParameterRecorderData Serialize() const;
  void Deserialize(const CameraParameterRecorderData& data);

  CameraRecorderType type = CameraRecorderType::仅适用当前障碍方案;
  float distance = 10;
  float height = 5;
  float shiftAngle = 0;
  float rotationDamping = 3;
  float distanceDamping = 10;
  float heightDamping = 3;
  /// Only the dampings apply; the rest returns to the camera's own.
  bool restoreParam = false;

 private:
  void WhenEnabled() override { isActived = false; }
  void WhenTriggered(engine::Collider& other) override;

  bool isActived = false;
};

/// Sets the chase camera's multipliers and side offset when the runner enters it.
class ChangeCameraAttri : public engine::Component {
 public:
  static void Describe(engine::Fields<ChangeCameraAttri>& fields);

  float disMulti = 1;
  float heightMulti = 1;
  float shiftAngle = 360;

 private:
  void WhenTriggered(engine::Collider& other) override;
};

}  // namespace tamber
