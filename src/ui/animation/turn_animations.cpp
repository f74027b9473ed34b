/*
 * Turns the target, or leads it round a centre, from an angle that each class advances by speed
 * times frame time. Starts set the speed and in most classes the angle; updates then advance the
 * angle, handle the limits and write the pose to the target. The card flip builds on the plain
 * turn through a hook that runs before the pose is written, so it can still change the angle. The
 * classes differ at a limit: some stop there, others turn round and go on.
 */
#include "ui/animation/turn_animations.h"

#include "engine/scene/registry.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(LTRotateAnima)
ENGINE_COMPONENT(CardAnima)
ENGINE_COMPONENT(LTRotateRevertAnima)
ENGINE_COMPONENT(LTShakeAnima)
ENGINE_COMPONENT(LTRoundAnima)

void LTRotateAnima::Describe(Fields<LTRotateAnima>& fields) {
  fields.Extends<LTAnimation>();
  fields.Add("rotateAngle", &LTRotateAnima::rotateAngle);
  fields.Add("direct", &LTRotateAnima::direct);
  fields.Add("startSpeed", &LTRotateAnima::startSpeed);
  fields.Add("accelerate", &LTRotateAnima::accelerate);
}

void LTRotateAnima::onAnimaStart() {
  LTAnimation::onAnimaStart();
  // The outro needs the speed left by the intro, so that value must survive between the two runs.
  mCurSpeed = IsIntro() ? startSpeed : -mCurSpeed;
  mCurAngle = 0;
}

void LTRotateAnima::onUpdate(float deltaTime) {
  mCurSpeed += accelerate * deltaTime;
  mCurAngle += deltaTime * mCurSpeed;
  const float turned = std::abs(mCurAngle);
  // Passing the limit either way sets the positive angle, which the stop test below relies on.
  // With rotateAngle 180, an outro step to -184 shows 180, the same pose as -180.
  if (turned > rotateAngle) mCurAngle = rotateAngle;
  Turned(turned);
  target->SetLocalEuler(direct * mCurAngle);
  if (mCurAngle >= rotateAngle) stop();
}

void CardAnima::onAnimaStart() {
  LTRotateAnima::onAnimaStart();
  // Without this, a second flip would never report its half.
  pastHalf = false;
}

void CardAnima::Turned(float turned) {
  if (turned > rotateAngle) mHalfEvent(2);
  if (pastHalf || turned < rotateAngle / 2) return;
  // In an intro with rotateAngle 180, a step to 95 is put back to 90 and shown so; the next step
  // goes on from 90. The hook runs after the limit check, so this angle is the one written.
  mCurAngle = rotateAngle / 2;
  mHalfEvent(1);
  pastHalf = true;
}

void LTRotateRevertAnima::Describe(Fields<LTRotateRevertAnima>& fields) {
  fields.Extends<LTAnimation>();
  fields.Add("startAngle", &LTRotateRevertAnima::startAngle);
  fields.Add("endAngle", &LTRotateRevertAnima::endAngle);
  fields.Add("loop", &LTRotateRevertAnima::loop);
  fields.Add("direct", &LTRotateRevertAnima::direct);
  fields.Add("startSpeed", &LTRotateRevertAnima::startSpeed);
  fields.Add("accelerate", &LTRotateRevertAnima::accelerate);
}

void LTRotateRevertAnima::onAnimaStart() {
  LTAnimation::onAnimaStart();
  // The angle is not reset, so a new run swings on from where the last one ended.
  mCurSpeed = startSpeed;
}

void LTRotateRevertAnima::onUpdate(float deltaTime) {
  mCurSpeed += accelerate * deltaTime;
  mCurAngle += deltaTime * mCurSpeed;
  if (mCurAngle > endAngle) {
    // The status is switched directly, since startOutro does nothing in this class.
    mStatus = AnimaStatus::OUTRO;
    mCurSpeed = -startSpeed;
    mCurAngle = endAngle;
  } else if (mCurAngle < startAngle && loop) {
    mStatus = AnimaStatus::INTRO;
    mCurSpeed = startSpeed;
    mCurAngle = startAngle;
  } else if (mCurAngle < startAngle) {
    stop();
  }
  target->SetLocalEuler(direct * mCurAngle);
}

void LTShakeAnima::Describe(Fields<LTShakeAnima>& fields) {
  fields.Extends<LTAnimation>();
  fields.Add("startSpeed", &LTShakeAnima::startSpeed);
  fields.Add("minAngle", &LTShakeAnima::minAngle);
  fields.Add("maxAngle", &LTShakeAnima::maxAngle);
  fields.Add("direction", &LTShakeAnima::direction);
  fields.Add("angleAfterOutro", &LTShakeAnima::angleAfterOutro);
  fields.Add("timeBeteenTimes", &LTShakeAnima::timeBeteenTimes);
  fields.Add("timeBetween", &LTShakeAnima::timeBetween);
}

void LTShakeAnima::Show(float angle) const {
  if (target) target->SetLocalRotation(Quaternion::AngleAxis(angle, direction));
}

void LTShakeAnima::startOutro() {
  // There is no outro motion: the animation stops at once, and the resting angle is written last
  // so that it stays.
  stop();
  Show(angleAfterOutro);
}

void LTShakeAnima::onAnimaStart() {
  LTAnimation::onAnimaStart();
  mCurSpeed = startSpeed;
  // Takes up the rocking from the present pose: with the axis (0, 1, 0), Euler angles of (0, 15,
  // 0) give 15. This presumes an axis of length 1.
  mCurAngle = Dot(target->LocalEuler(), direction);
}

void LTShakeAnima::onUpdate(float deltaTime) {
  // A rest shows angle 0 but keeps the current angle, so the rocking resumes from the limit where
  // it paused.
  if (mTimeBetween > 0) {
    mTimeBetween -= deltaTime;
    return Show(0);
  }
  mCurAngle += deltaTime * mCurSpeed;
  if (mCurAngle < minAngle || mCurAngle > maxAngle) {
    mCurSpeed = -mCurSpeed;
    // Left outside the limits, the angle could fail the test again after a shorter frame and flip
    // the speed back outwards.
    mCurAngle = Clamp(mCurAngle, minAngle, maxAngle);
    // The counter begins at 0, so the first turning point rests. With timeBeteenTimes 2, the next
    // two pass without a rest and the third rests again.
    if (mTimeBetweenTimes > 0) {
      --mTimeBetweenTimes;
    } else {
      mTimeBetween = timeBetween;
      mTimeBetweenTimes = timeBeteenTimes;
    }
  }
  Show(mCurAngle);
}

void LTRoundAnima::Describe(Fields<LTRoundAnima>& fields) {
  fields.Extends<LTAnimation>();
  fields.Add("origon", &LTRoundAnima::origon);
  fields.Add("radio", &LTRoundAnima::radio);
  fields.Add("minRadio", &LTRoundAnima::minRadio);
  fields.Add("maxRadio", &LTRoundAnima::maxRadio);
  fields.Add("radioAccelerate", &LTRoundAnima::radioAccelerate);
  fields.Add("stopBaseOnRadio", &LTRoundAnima::stopBaseOnRadio);
  fields.Add("rotateSpeed", &LTRoundAnima::rotateSpeed);
  fields.Add("accelerate", &LTRoundAnima::accelerate);
  fields.Add("startAngle", &LTRoundAnima::startAngle);
  fields.Add("angleCount", &LTRoundAnima::angleCount);
  fields.Add("isClockwise", &LTRoundAnima::isClockwise);
  fields.Add("xRate", &LTRoundAnima::xRate);
  fields.Add("yRate", &LTRoundAnima::yRate);
  fields.Add("AngleToRadio", &LTRoundAnima::AngleToRadio);
  fields.Add("tag1", &LTRoundAnima::tag1).Optional();
  fields.Add("tag2", &LTRoundAnima::tag2).Optional();
  fields.Add("useTag", &LTRoundAnima::useTag);
}

void LTRoundAnima::onAwake() {
  if (!useTag) return;
  // With useTag both tags must be set. Ends at (0, 0) and (200, 0) give the centre (100, 0) and
  // the radius 100, replacing the configured values.
  const Vector2 a = tag1->LocalPosition().XY(), b = tag2->LocalPosition().XY();
  origon = (a + b) / 2;
  radio = Distance(a, b) / 2;
}

void LTRoundAnima::Rewind(float angle) {
  mCurAngle = angle;
  rotatedAngle = 0;
  mCurSpeed = rotateSpeed;
  mCurRadio = radio;
}

void LTRoundAnima::reset() {
  LTAnimation::reset();
  Rewind(startAngle);
}

void LTRoundAnima::onAnimaStart() {
  LTAnimation::onAnimaStart();
  Rewind(IsIntro() ? startAngle : 0);
  // A step of no time places the target on the circle before the first update.
  setPosition(0);
}

void LTRoundAnima::setPosition(float deltaTime) {
  // The end is noticed one call late: a step to 365 of 360 still shows the exact end angle below,
  // and the next call stops.
  if (rotatedAngle >= angleCount) return stop();
  mCurSpeed += accelerate * deltaTime;
  const float radius = mCurRadio + radioAccelerate * (IsIntro() ? deltaTime : -deltaTime);
  mCurRadio = radius > maxRadio ? maxRadio : std::max(radius, minRadio);
  // Any clamping counts as reaching the limit, so with stopBaseOnRadio a starting radius outside
  // the range stops on the first call.
  if (mCurRadio != radius && stopBaseOnRadio) stop();

  // Positive angles run counter-clockwise with y up, so a clockwise intro counts down and its
  // outro counts up.
  const float turn = deltaTime * mCurSpeed, sense = isClockwise == IsIntro() ? -1 : 1;
  rotatedAngle += turn;
  mCurAngle += sense * turn;
  if (rotatedAngle > angleCount) mCurAngle = startAngle + (IsIntro() ? sense * angleCount : 0);
  const float a = mCurAngle * AngleToRadio;
  target->SetLocalPosition({origon.x + xRate * mCurRadio * std::cos(a),
                            origon.y + yRate * mCurRadio * std::sin(a), target->LocalPosition().z});
}

}  // namespace tamber
