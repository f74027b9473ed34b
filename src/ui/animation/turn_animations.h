#pragma once

#include "ui/animation/lt_animation.h"

namespace tamber {

/// Turns from 0 to `rotateAngle`. The outro turns the other way, at the speed that the intro reached.
class LTRotateAnima : public LTAnimation {
 public:
  static void Describe(engine::Fields<LTRotateAnima>& fields);
  AnimaType getAnimaType() const override { return AnimaType::SCALE; }

  float rotateAngle = 0;
  /// How much of the angle goes to each axis.
  engine::Vector3 direct = engine::Vector3::kForward;
  float startSpeed = 0, accelerate = 0;

 protected:
  void onAnimaStart() override;
  /// Between a step's turn and its showing; `turned` is how far it would be without the limit.
  virtual void Turned(float /*turned*/) {}

  float mCurAngle = 0;

 private:
  void onUpdate(float deltaTime) override;

  float mCurSpeed = 0;
};

/// A card's flip, which stands exactly half way for one step so that the owner can swap back for face.
class CardAnima : public LTRotateAnima {
 public:
  /// 1 half way, 2 when the flip would pass its end.
  using OnHalfEvent = CallBack_Void_I;

  void SetHalfEvent(OnHalfEvent handler) { mHalfEvent = std::move(handler); }

 private:
  void onAnimaStart() override;
  void Turned(float turned) override;

  OnHalfEvent mHalfEvent;
  bool pastHalf = false;
};

/// Swings up to `endAngle` and back to `startAngle`. It ignores a request for the outro.
class LTRotateRevertAnima : public LTAnimation {
 public:
  static void Describe(engine::Fields<LTRotateRevertAnima>& fields);
  AnimaType getAnimaType() const override { return AnimaType::SCALE; }
  void startOutro() override {}

  float startAngle = -20, endAngle = 20;
  bool loop = false;
  engine::Vector3 direct = engine::Vector3::kForward;
  /// The acceleration keeps its sign in both swings.
  float startSpeed = 50, accelerate = 100;

 private:
  void onAnimaStart() override;
  void onUpdate(float deltaTime) override;

  float mCurSpeed = 0, mCurAngle = 0;
};

/// Rocks between two angles, with rests, until it is asked for its outro.
class LTShakeAnima : public LTAnimation {
 public:
  static void Describe(engine::Fields<LTShakeAnima>& fields);
  AnimaType getAnimaType() const override { return AnimaType::POSITION; }
  void startOutro() override;

  float startSpeed = 10;
  float minAngle = -20, maxAngle = 20, angleAfterOutro = 0;
  engine::Vector3 direction = engine::Vector3::kUp;
  /// How many turning points pass between two rests, and a rest's seconds.
  int timeBeteenTimes = 0;
  float timeBetween = 0;

 private:
  void onAnimaStart() override;
  void onUpdate(float deltaTime) override;
  void Show(float angle) const;

  float mCurSpeed = 0, mCurAngle = 0, mTimeBetween = 0;
  int mTimeBetweenTimes = 0;
};

/// Circles about `origon` while the radius ("radio") grows in the intro and shrinks in the outro.
class LTRoundAnima : public LTAnimation {
 public:
  static void Describe(engine::Fields<LTRoundAnima>& fields);
  AnimaType getAnimaType() const override { return AnimaType::POSITION; }
  void reset() override;
  void setPosition(float deltaTime);

  engine::Vector2 origon;
  float radio = 1, minRadio = 100, maxRadio = 300, radioAccelerate = 100;
  bool stopBaseOnRadio = false;
  float rotateSpeed = 100, accelerate = 0;
  float startAngle = 0, angleCount = 360;
  bool isClockwise = true;
  float xRate = 1, yRate = 1;
  /// Radians in a degree.
  float AngleToRadio = engine::kDegreesToRadians;
  /// With `useTag` these two mark the ends of a diameter.
  engine::Ref<engine::SceneObject> tag1, tag2;
  bool useTag = false;

 private:
  void onAwake() override;
  void onAnimaStart() override;
  void onUpdate(float deltaTime) override { setPosition(deltaTime); }
  void Rewind(float angle);

  float mCurAngle = 0, rotatedAngle = 0, mCurSpeed = 0, mCurRadio = 0;
};

}  // namespace tamber
