/*
 * Steps a filling bar, a spinner and a sliding graphic frame by frame. The bar and the slide are
 * armed by a Begin that stores the direction and enables the component; Step then runs until
 * arrival and disables it again. The spinner stays enabled, and sets its Speed to zero when an
 * order is fulfilled. A new start overwrites the motion in progress.
 */
#include "ui/animation/animated_widgets.h"

#include "engine/scene/registry.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(LTPbBarSprite)
ENGINE_COMPONENT(LTRotateGUI)
ENGINE_COMPONENT(LTTextSlideIn)
ENGINE_COMPONENT(LTFuncButton)

void LTPbBarSprite::Describe(Fields<LTPbBarSprite>& fields) {
  fields.Add("progress", &LTPbBarSprite::progress);
  fields.Add("_tag", &LTPbBarSprite::TAG);
  fields.Add("time", &LTPbBarSprite::time);
  fields.Add("delta", &LTPbBarSprite::delta);
}

void LTPbBarSprite::showByTime(float seconds, float from, float to) {
  time = seconds;
  Begin(true, TYPE::TIME, from, to);
}

void LTPbBarSprite::showByDelta(float step, float from, float to) {
  delta = step;
  Begin(true, TYPE::DELTA, from, to);
}

void LTPbBarSprite::hideByTime(float seconds, float from, float to) {
  if (seconds > 0) time = seconds;
  Begin(false, TYPE::TIME, from, to);
}

void LTPbBarSprite::hideByDelta(float step, float from, float to) {
  if (step > 0) delta = step;
  Begin(false, TYPE::DELTA, from, to);
}

void LTPbBarSprite::Begin(bool show, TYPE type, float from, float to) {
  onStart(show);
  isIntentToShow = show;
  mShowType = type;
  mCurTime = 0;
  // A show takes 0 as a real starting point; a hide from 0 would have nothing to empty, so there
  // it means the present fill.
  if (show ? from >= 0 : from > 0) progress->fill = curAmount = from;
  fromAmount = progress->fill;
  targetAmount = to;
  SetEnabled(true);
}

void LTPbBarSprite::Step() {
  // Arrival is tested before moving, so the end is reported in the frame after the amount gets
  // there. A DELTA step that overshot, say 0.99 + 0.02, is then set back to the target.
  if (isIntentToShow ? curAmount >= targetAmount : curAmount <= targetAmount) {
    progress->fill = targetAmount;
    // Switched off before the listeners run, so that a new start made by one of them stays
    // enabled.
    SetEnabled(false);
    return onEnd(isIntentToShow);
  }
  if (mShowType == TYPE::DELTA) {
    curAmount += isIntentToShow ? delta : -delta;
  } else {
    mCurTime += DeltaTime();
    // A time of 0 takes the first branch at once and does not reach the division.
    curAmount = mCurTime >= time ? targetAmount : Lerp(fromAmount, targetAmount, mCurTime / time);
  }
  progress->fill = curAmount;
}

void LTRotateGUI::Describe(Fields<LTRotateGUI>& fields) {
  fields.Add("Speed", &LTRotateGUI::Speed);
  fields.Add("Axis", &LTRotateGUI::Axis);
  fields.Message("RotateFree", &LTRotateGUI::RotateFree);
}

void LTRotateGUI::WhenEnabled() {
  angle = toAngle = 0;
  freeRot = true;
  Speed = origSpeed;
}

void LTRotateGUI::RotateFree() {
  freeRot = true;
  Speed = origSpeed;
  maxAngle = 360;
}

void LTRotateGUI::Order(float degrees, float newSpeed) {
  Speed = newSpeed;
  freeRot = false;
  toAngle = degrees;
  rotatedAngle = 0;
}

void LTRotateGUI::RotateTo(float degrees, float newSpeed) {
  Order(degrees, newSpeed);
  maxAngle = 360;
  greater |= (Speed > 0 && degrees < angle) || (Speed < 0 && degrees > angle);
}

float LTRotateGUI::RotateToAtLeastRound(float degrees, float newSpeed) {
  Order(degrees < 180 ? degrees + 360 : degrees, newSpeed);
  // An order of 90 becomes 450; with the limit at 360, Step would wrap the angle to 0 on the way.
  if (degrees < 180) maxAngle = 720;
  greater = false;
  return toAngle;
}

void LTRotateGUI::Step() {
  const float step = Speed * DeltaTime();
  angle += step;
  angle = angle < 0 ? 360 : angle > maxAngle ? 0 : angle;
  if (!freeRot && Speed != 0) {
    // rotatedAngle counts from the order and lags this frame's step: turning from 0 to 90 by 10 a
    // frame, it holds 90 in the tenth frame, when angle is already 100 and is set to 90.
    const bool reached = Speed > 0 ? rotatedAngle >= toAngle : rotatedAngle <= toAngle;
    greater &= reached;
    if (reached && !greater) {
      Speed = 0;
      angle = toAngle;
    }
    rotatedAngle += step;
  }
  Object().SetLocalRotation(Quaternion::AngleAxis(angle, Axis));
}

void LTTextSlideIn::Describe(Fields<LTTextSlideIn>& fields) {
  fields.Add("startAlpha", &LTTextSlideIn::startAlpha);
  fields.Add("endAlpha", &LTTextSlideIn::endAlpha);
  fields.Add("startPos", &LTTextSlideIn::startPos);
  fields.Add("endPos", &LTTextSlideIn::endPos);
  fields.Add("resetOnEnable", &LTTextSlideIn::resetOnEnable);
  fields.Add("startOnEnable", &LTTextSlideIn::startOnEnable);
  fields.Add("timeToStart", &LTTextSlideIn::timeToStart);
  fields.Add("timeCount", &LTTextSlideIn::timeCount);
  fields.Add("startSpeed", &LTTextSlideIn::startSpeed);
  fields.Add("maxSpeed", &LTTextSlideIn::maxSpeed);
  fields.Add("slideAcceleration", &LTTextSlideIn::slideAcceleration);
  fields.Add("mSlideMode", &LTTextSlideIn::mSlideMode);
  fields.Message("startIntro", &LTTextSlideIn::startIntro);
  fields.Message("startOutro", &LTTextSlideIn::startOutro);
}

void LTTextSlideIn::WhenCreated() {
  startTime = timeToStart;
  widget = Object().Find<Graphic>();
  if (timeCount <= 0 || mSlideMode == SLIDEMODE::ACCELERATE) return;
  // DISTANCE solves distance = startSpeed * t + a * t * t / 2 for a: 100 units in 5 seconds from a
  // speed of 10 give 2 * (100 - 50) / 25 = 4.
  slideAcceleration =
      mSlideMode == SLIDEMODE::TIME
          ? (maxSpeed - startSpeed) / timeCount
          : 2 * (Distance(startPos, endPos) - startSpeed * timeCount) / (timeCount * timeCount);
}

void LTTextSlideIn::WhenEnabled() {
  // Begin enables the component itself; without this test that could reset the slide, start it a
  // second time or switch it off again.
  if (starting) return;
  if (resetOnEnable) reset();
  if (startOnEnable) {
    startIntro();
  } else {
    SetEnabled(false);
  }
}

void LTTextSlideIn::reset() {
  startTime = timeToStart;
  mStatus = STATUS::Hide;
}

void LTTextSlideIn::Begin(STATUS direction) {
  starting = true;
  SetEnabled(true);
  starting = false;
  mStatus = direction;
  speed = direction == STATUS::Intro ? startSpeed : -maxSpeed;
  deltaTime = 0;
  Show(0);
}

void LTTextSlideIn::Step() {
  if (mStatus != STATUS::Intro && mStatus != STATUS::Outro) return;
  if (startTime > 0) {
    startTime -= DeltaTime();
    return;
  }
  deltaTime += DeltaTime();
  const float progress = std::abs(Progress());
  // Drawn before mStatus settles, because Show reads the direction from it.
  Show(progress);
  if (progress < 1) return;
  mStatus = mStatus == STATUS::Intro ? STATUS::Show : STATUS::Hide;
  SetEnabled(false);
}

float LTTextSlideIn::Progress() {
  if (mSlideMode == SLIDEMODE::TIME) {
    speed *= 1 + slideAcceleration;
    return timeCount > 0 ? deltaTime * speed / timeCount : 1;
  }
  const float distance = Distance(startPos, endPos);
  return distance > 0 ? deltaTime * (startSpeed + slideAcceleration * deltaTime / 2) / distance : 1;
}

void LTTextSlideIn::Show(float progress) {
  const float shown = mStatus == STATUS::Intro ? progress : 1 - progress;
  Object().SetLocalPosition(Lerp(startPos, endPos, shown));
  if (widget) widget->displayAlpha = Lerp(startAlpha, endAlpha, shown);
}

}  // namespace tamber
