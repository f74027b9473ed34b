#pragma once

#include "engine/ui/controls.h"
#include "foundation/callbacks.h"

namespace tamber {

/// Fills or empties a picture over a time, or by an amount each frame. It is enabled only meanwhile.
class LTPbBarSprite : public engine::Component {
 public:
  enum class TYPE { TIME, DELTA };
  /// True when it fills.
  using OnShowEvent = CallBack_Void_B;
  using OnEndEvent = CallBack_Void_B;

  static void Describe(engine::Fields<LTPbBarSprite>& fields);

  /// A negative `from` goes on from where the bar is.
  void showByTime(float seconds, float from, float to);
  void showByDelta(float step, float from, float to);
  /// So does a `from` of 0 here, and without a positive pace the last one stays.
  void hideByTime(float seconds, float from, float to);
  void hideByDelta(float step, float from, float to);
  void setSprite(engine::Ref<engine::Picture> picture) { progress = picture; }

  engine::Ref<engine::Picture> progress;
  std::string TAG;
  float time = 1;
  float delta = 0.02f;
  OnShowEvent onStart;
  OnEndEvent onEnd;

 private:
  void WhenCreated() override { progress->fill = 0; }
  void Step() override;
  void Begin(bool show, TYPE type, float from, float to);

  TYPE mShowType = TYPE::TIME;
  bool isIntentToShow = false;
  float curAmount = 0, fromAmount = 0, targetAmount = 0;
  float mCurTime = 0;
};

/// A spinner that turns freely, or by an ordered number of degrees. Enabling it resumes the free turn.
class LTRotateGUI : public engine::Component {
 public:
  static void Describe(engine::Fields<LTRotateGUI>& fields);

  void RotateFree();
  void RotateTo(float degrees) { RotateTo(degrees, Speed); }
  void RotateTo(float degrees, float newSpeed);
  /// Adds a whole turn to an angle below 180, and gives the result.
  float RotateToAtLeastRound(float degrees, float newSpeed);

  /// Degrees a second.
  float Speed = 100;
  engine::Vector3 Axis = engine::Vector3::kForward;
  float angle = 0;

 private:
  void WhenCreated() override { origSpeed = Speed; }
  void WhenEnabled() override;
  void Step() override;
  void Order(float degrees, float newSpeed);

  float origSpeed = 0, toAngle = 0, rotatedAngle = 0, maxAngle = 360;
  bool freeRot = true;
  /// The target lay behind the spinner when it was ordered.
  bool greater = false;
};

/// Slides a graphic in while fading it in. It is enabled only while it slides or waits.
class LTTextSlideIn : public engine::Component {
 public:
  enum class STATUS { Intro, Outro, Hide, Show };
  /// TIME grows the speed by a factor each frame; DISTANCE takes exactly `timeCount` seconds; ACCELERATE uses
  /// the authored acceleration.
  enum class SLIDEMODE { TIME, DISTANCE, ACCELERATE };

  static void Describe(engine::Fields<LTTextSlideIn>& fields);

  /// Arms the start delay again.
  void reset();
  void startIntro() { Begin(STATUS::Intro); }
  void startOutro() { Begin(STATUS::Outro); }

  float startAlpha = 0, endAlpha = 1;
  engine::Vector3 startPos, endPos;
  bool resetOnEnable = true, startOnEnable = false;
  float timeToStart = 0, timeCount = 0;
  float startSpeed = 0, maxSpeed = 0, slideAcceleration = 0;
  SLIDEMODE mSlideMode = SLIDEMODE::TIME;
  STATUS mStatus = STATUS::Hide;

 private:
  void WhenCreated() override;
  void WhenEnabled() override;
  void Step() override;
  void Begin(STATUS direction);
  float Progress();
  void Show(float progress);

  engine::Ref<engine::Graphic> widget;
  float startTime = 0, deltaTime = 0, speed = 0;
  /// Tells a start's own enabling from the object being switched on.
  bool starting = false;
};
ENGINE_ENUM(LTTextSlideIn::SLIDEMODE, TIME, DISTANCE, ACCELERATE)

/// A button for one of the service functions below.
class LTFuncButton : public engine::Button {};

/// None, change the nickname, redeem a code, the mailbox, customer service.
enum class LTFuncType { 无, 修改昵称, 兑换码功能, 邮箱功能, 打开客服 };

}  // namespace tamber
