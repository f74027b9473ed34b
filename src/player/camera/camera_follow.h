#pragma once

#include "engine/scene/component.h"

namespace engine {
class Camera;
}

namespace tamber {

class SmoothShakeEffect;

/// A framing of the chase camera. Dampings are blend rates per second.
struct CameraParam {
  float distance = 0;
  float height = 0;
  float shiftAngle = 0;
  float rotationDamping = 0;
  float distanceDamping = 0;
  float heightDamping = 0;
};

/// The chase camera. Its framing has three layers: the authored one, what level triggers put in its place,
/// and the multipliers of the runner's mode.
class CameraFollow : public engine::Component {
 public:
  static void Describe(engine::Fields<CameraFollow>& fields);
  static inline engine::Ref<CameraFollow> self;

  /// Resets all three layers and jumps behind the target.
  void Init();
  /// Takes the present framing as the authored one.
  void InitParam();
  /// Back to the authored distance, height and side offset, with the dampings of `dampings` when given.
  void RestoreCameraParam(const CameraParam* dampings = nullptr);
  void ReplaceCameraParam(const CameraParam& param);
  void SetCameraAttri(float distanceMultiplier, float heightMultiplier);
  void SetDistance(float value) { distance = value; }
  void SetHeight(float value) { height = value; }
  void SetShiftAngle(float value) { shiftAngle = value; }
  void RestoreHeight() { height = initParam.height; }
  void ResetTime() { curRopeTime = 0; }

  void ShowSmoothCameraShake(int shakeId);
  void StopSmoothCameraShake();
  void SetSmoothCameraShakeOrigianlPos();

  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::SceneObject> target;
  float distance = 10;
  float height = 5;
  /// Blends as an angle, and is then used as a sideways distance: 350 is 10 units to the left.
  float shiftAngle = 0;
  float heightDamping = 2;
  float rotationDamping = 3;
  float distanceDamping = 10;
  float disMulti = 1;
  float heightMulti = 1;
  CameraParam initParam;

 private:
  void WhenCreated() override;
  void WhenStarted() override;
  void LateStep() override;
  float HeightBlend();

  engine::Ref<SmoothShakeEffect> smoothShakeEffect;
  float currentDistance = 0;
  float currentRotationAngle = 0;
  float curRopeTime = 0;
};

/// The point that the chase camera follows, carried ahead of the runner at an eased height.
class CameraTarget : public engine::Component {
 public:
  static void Describe(engine::Fields<CameraTarget>& fields);
  static constexpr float kUsualHeight = 11;
  static inline float height = kUsualHeight;

  float damp = 5;
  float heightMulti = 1;

 private:
  void Step() override;

  float curY = 0;
};

}  // namespace tamber
