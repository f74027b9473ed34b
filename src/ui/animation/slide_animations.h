#pragma once

#include "ui/animation/lt_animation.h"
#include "ui/animation/way.h"

namespace tamber {

/// Slides by steps: the speed is units a step, and grows by the fraction `accelerate` in each.
class LTSlideAnima : public LTAnimation {
 public:
  static void Describe(engine::Fields<LTSlideAnima>& fields);
  AnimaType getAnimaType() const override { return AnimaType::POSITION; }
  void init(engine::Vector3 start, engine::Vector3 end, float firstSpeed, float acceleration);

  engine::Vector3 startPos, endPos;
  float startSpeed = 0, accelerate = 0;

 protected:
  void onAnimaStart() override;
  void Begin(Way next, float firstSpeed);
  /// Stops at the destination once the way is covered.
  void Show();

  Way way;
  engine::Vector3 mCurPos;
  /// Along the way.
  float speed = 0;

 private:
  void onUpdate(float deltaTime) override;
};

/// Slides in time: units a second, and a second squared.
class LTSlideAnima2 : public LTSlideAnima {
 public:
  static void Describe(engine::Fields<LTSlideAnima2>& fields);

  /// Keeps the height that the object has.
  bool horizon = false;

 protected:
  void onAnimaStart() override;
  void onUpdate(float deltaTime) override;
};

/// Falls towards its destination and may bounce there. The outro starts from rest.
class LTSlideBoundAnima : public LTSlideAnima {
 public:
  static void Describe(engine::Fields<LTSlideBoundAnima>& fields);
  LTSlideBoundAnima();
  AnimaType getAnimaType() const override { return AnimaType::SLIDEBOUNCE; }
  void calc(float deltaTime);

  bool boundIntro = false, boundOutro = false;
  /// What a bounce multiplies the speed by.
  float boundFactory = -0.2f;

 private:
  void onAnimaStart() override;
  void onUpdate(float deltaTime) override { calc(deltaTime); }

  bool moved = true;
};

/// Scales with the square of the fraction that it has slid.
class LTSlideScaleAnima : public LTSlideAnima2 {
 public:
  static void Describe(engine::Fields<LTSlideScaleAnima>& fields);

  engine::Vector3 startScale = engine::Vector3::kOne, endScale = engine::Vector3::kOne;
  /// Above 0: the progress at which the scale is reached, to shrink back from there.
  float revertProgress = 0;

 protected:
  void onAnimaStart() override;
  void onUpdate(float deltaTime) override;
  void onAnimationEnd() override;

 private:
  Way scaleWay;
};

/// Also turns on the way, and ends upright.
class LTSlideScaleRotAnima : public LTSlideScaleAnima {
 public:
  static void Describe(engine::Fields<LTSlideScaleRotAnima>& fields);

  float rotaTotal = 0;
  engine::Vector3 rotaDiect = engine::Vector3::kUp;

 private:
  void onAnimaStart() override;
  void onUpdate(float deltaTime) override;
  void onAnimationEnd() override;
};

}  // namespace tamber
