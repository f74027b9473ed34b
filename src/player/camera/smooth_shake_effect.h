#pragma once

#include "engine/scene/component.h"

namespace tamber {

enum class SmoothShakeDirect { Center, Left, Right, Up, Down, Front, Back };
ENGINE_ENUM(SmoothShakeDirect, Center, Left, Right, Up, Down, Front, Back)

/// One stroke of a shake: to `shakeOffset` units from rest, at `shakeSpeed` units a second.
struct SmoothShakeAttribute {
  static void Describe(engine::Fields<SmoothShakeAttribute>& fields);

  SmoothShakeDirect shakeDirect = SmoothShakeDirect::Center;
  float shakeSpeed = 0;
  float shakeOffset = 0;
};

/// A preset: its strokes, `loopTimer` times over.
struct SmoothShakeInfo {
  static void Describe(engine::Fields<SmoothShakeInfo>& fields);

  std::vector<SmoothShakeAttribute> shakeAttributes;
  int loopTimer = 0;
};

/// Moves an object about its local rest position along a preset path.
class SmoothShakeEffect : public engine::Component {
 public:
  static void Describe(engine::Fields<SmoothShakeEffect>& fields);

  /// Presets count from 1.
  void ShowEffect(int id);
  void StopEffect();
  void SetOriginalPos();
  engine::Vector3 GetShakePoint(const SmoothShakeAttribute& stroke) const;
  engine::Vector3 GetCenterPoint() const { return m_originalPos; }

  engine::Ref<engine::SceneObject> shakeTarget;
  std::vector<SmoothShakeInfo> shakeList;

 private:
  void WhenCreated() override { SetOriginalPos(); }
  void LateStep() override;
  void StartStroke(size_t stroke);

  engine::Vector3 m_originalPos;
  bool isShowEffect = false;
  SmoothShakeInfo curShakeInfo;
  /// Loops completed.
  int timer = 0;
  size_t index = 0;
  engine::Vector3 shakePoint;
};

}  // namespace tamber
