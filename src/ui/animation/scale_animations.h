#pragma once

#include "ui/animation/lt_animation.h"
#include "ui/animation/way.h"

namespace tamber {

/// Grows while it travels: the position covers the same fraction of its way as the scale.
class LTPopUpAnimation : public LTAnimation {
 public:
  static void Describe(engine::Fields<LTPopUpAnimation>& fields);
  AnimaType getAnimaType() const override { return AnimaType::SCALE; }

  engine::Vector3 startScale, endScale = engine::Vector3::kOne;
  engine::Vector3 startPos{0, -350, 0}, endPos;
  /// With `useTarget` it pops out of this object instead of `startPos`.
  engine::Ref<engine::SceneObject> mTarget;
  bool useTarget = false;
  float speed = 2, accelerata = 10;
  /// The outro goes on at the speed that the intro reached.
  bool outroSpeedAtEnd = true;

 private:
  void onAnimaStart() override;
  void onUpdate(float deltaTime) override;

  Way scaleWay, posWay;
  float mCurSpeed = 0;
};

/// Scales in, accelerating. Speeds are scale units a second.
class LTStarAnima : public LTAnimation {
 public:
  static void Describe(engine::Fields<LTStarAnima>& fields);
  AnimaType getAnimaType() const override { return AnimaType::SCALE; }

  engine::Vector3 startScale = engine::Vector3::kOne, endScale = engine::Vector3::kOne;
  float startSpeed = 0, accelerate = 0;

 private:
  void onAnimaStart() override;
  void onUpdate(float deltaTime) override;

  Way way;
  float mCurSpeed = 0;
};

/// Scales by steps: the speed is scale units a step, and grows by the fraction `accelerate` in each.
class LTScaleAnima : public LTAnimation {
 public:
  static void Describe(engine::Fields<LTScaleAnima>& fields);
  AnimaType getAnimaType() const override { return AnimaType::POSITION; }
  void init(engine::Vector3 start, engine::Vector3 end, float speed, float growth);

  engine::Vector3 startScale, endScale;
  float startSpeed = 0, accelerate = 0;
  /// The squared way divided by this is close enough to count as arrived.
  float limitRate = 1000;

 protected:
  void onAnimationEnd() override { target->SetLocalScale(way.destination); }
  void Begin(Way next);
  /// On arrival, gives the scale that the step would have reached.
  std::optional<engine::Vector3> Advance();

  Way way;
  float limit = 0;

 private:
  void onAnimaStart() override;
  void onUpdate(float deltaTime) override;

  float mCurSpeed = 0;
};

/// Scales by steps and then bounces about `endScale`, less each time.
class LTScaleBoundAnima : public LTScaleAnima {
 public:
  static void Describe(engine::Fields<LTScaleBoundAnima>& fields);
  LTScaleBoundAnima();
  AnimaType getAnimaType() const override { return AnimaType::SCALEBOUND; }
  /// Turns to the next, smaller bounce.
  void changeDest();

  float BounceFactor = 0.2f;
  /// Older panels set it; an intro always bounces.
  bool boundInIntro = true;
  /// Swells before it shrinks away.
  bool boundInOutro = true;
  float boundLimitRate = 50;
  float changeRate = 2;

 private:
  void onAnimaStart() override;
  void onUpdate(float deltaTime) override;

  float power = 0;
  /// The squared distance from `endScale` at which the bouncing ends.
  float limit2 = 0;
  bool upper = true;
  bool bounding = false;
};

}  // namespace tamber
