/*
 * Moves a target's scale along a way from an origin to a destination, and calls stop on arrival.
 * An update raises the speed, moves on from the target's present scale and puts it exactly on the
 * destination at the end. The kinds built on Advance move by the step instead of by seconds. The
 * bounce chains several ways before it stops, steered by bounding, upper and power.
 */
#include "ui/animation/scale_animations.h"

#include "engine/scene/registry.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(LTPopUpAnimation)
ENGINE_COMPONENT(LTStarAnima)
ENGINE_COMPONENT(LTScaleAnima)
ENGINE_COMPONENT(LTScaleBoundAnima)

void LTPopUpAnimation::Describe(Fields<LTPopUpAnimation>& fields) {
  fields.Extends<LTAnimation>();
  fields.Add("startScale", &LTPopUpAnimation::startScale);
  fields.Add("endScale", &LTPopUpAnimation::endScale);
  fields.Add("startPos", &LTPopUpAnimation::startPos);
  fields.Add("endPos", &LTPopUpAnimation::endPos);
  fields.Add("mTarget", &LTPopUpAnimation::mTarget).Optional();
  fields.Add("useTarget", &LTPopUpAnimation::useTarget);
  fields.Add("speed", &LTPopUpAnimation::speed);
  fields.Add("accelerata", &LTPopUpAnimation::accelerata);
  fields.Add("outroSpeedAtEnd", &LTPopUpAnimation::outroSpeedAtEnd);
}

void LTPopUpAnimation::onAnimaStart() {
  LTAnimation::onAnimaStart();
  // With outroSpeedAtEnd an outro carries on at the speed the intro had reached.
  if (IsIntro() || !outroSpeedAtEnd) mCurSpeed = speed;
  const Vector3 source =
      useTarget && mTarget ? mTarget->WorldMatrix().Inverse().TransformVector(mTarget->Position()) : startPos;
  scaleWay = Way::Of(IsIntro(), startScale, endScale);
  posWay = Way::Of(IsIntro(), source, endPos);
  target->SetLocalPosition(posWay.origin);
  target->SetLocalScale(scaleWay.origin);
}

void LTPopUpAnimation::onUpdate(float deltaTime) {
  mCurSpeed += accelerata * deltaTime;
  const Vector3 scale = target->LocalScale() + scaleWay.Direction() * (mCurSpeed * deltaTime);
  const bool arrived = scaleWay.IsCovered(scale);
  target->SetLocalScale(arrived ? scaleWay.destination : scale);
  // The position follows the scale: a squared progress of 0.25 has the root 0.5 and puts the
  // target half way.
  target->SetLocalPosition(
      Lerp(posWay.origin, posWay.destination, std::sqrt(scaleWay.SquaredProgress(scale))));
  if (arrived) stop();
}

void LTStarAnima::Describe(Fields<LTStarAnima>& fields) {
  fields.Extends<LTAnimation>();
  fields.Add("startScale", &LTStarAnima::startScale);
  fields.Add("endScale", &LTStarAnima::endScale);
  fields.Add("startSpeed", &LTStarAnima::startSpeed);
  fields.Add("accelerate", &LTStarAnima::accelerate);
}

void LTStarAnima::onAnimaStart() {
  LTAnimation::onAnimaStart();
  if (!IsIntro()) return;
  way = {startScale, endScale};
  mCurSpeed = startSpeed;
  target->SetLocalScale(startScale);
}

void LTStarAnima::onUpdate(float deltaTime) {
  mCurSpeed += accelerate * deltaTime;
  const Vector3 scale = target->LocalScale() + way.Direction() * (mCurSpeed * deltaTime);
  target->SetLocalScale(way.IsCovered(scale) ? way.destination : scale);
  if (way.IsCovered(scale)) stop();
}

void LTScaleAnima::Describe(Fields<LTScaleAnima>& fields) {
  fields.Extends<LTAnimation>();
  fields.Add("startScale", &LTScaleAnima::startScale);
  fields.Add("endScale", &LTScaleAnima::endScale);
  fields.Add("startSpeed", &LTScaleAnima::startSpeed);
  fields.Add("accelerate", &LTScaleAnima::accelerate);
  fields.Add("limitRate", &LTScaleAnima::limitRate);
}

void LTScaleAnima::init(Vector3 start, Vector3 end, float speed, float growth) {
  startScale = start;
  endScale = end;
  mCurSpeed = startSpeed = speed;
  accelerate = growth;
  limit = way.SquaredLength() / limitRate;
}

void LTScaleAnima::Begin(Way next) {
  way = next;
  mCurSpeed = startSpeed;
  target->SetLocalScale(way.origin);
}

// Takes one step whatever its duration: with startSpeed 0.2 and accelerate 0.1 the first speeds
// are 0.22 and 0.242. On arrival the target is put on the destination, but the result is the scale
// computed before that.
std::optional<Vector3> LTScaleAnima::Advance() {
  mCurSpeed *= 1 + accelerate;
  const Vector3 scale = target->LocalScale() + way.Direction() * mCurSpeed;
  const bool arrived = (scale - way.destination).SquaredLength() <= limit || way.IsCovered(scale);
  target->SetLocalScale(arrived ? way.destination : scale);
  return arrived ? std::optional(scale) : std::nullopt;
}

void LTScaleAnima::onAnimaStart() {
  LTAnimation::onAnimaStart();
  Begin(Way::Of(IsIntro(), startScale, endScale));
}

void LTScaleAnima::onUpdate(float) {
  if (Advance()) stop();
}

void LTScaleBoundAnima::Describe(Fields<LTScaleBoundAnima>& fields) {
  fields.Extends<LTScaleAnima>();
  fields.Add("BounceFactor", &LTScaleBoundAnima::BounceFactor);
  fields.Add("boundInIntro", &LTScaleBoundAnima::boundInIntro);
  fields.Add("boundInOutro", &LTScaleBoundAnima::boundInOutro);
  fields.Add("boundLimitRate", &LTScaleBoundAnima::boundLimitRate);
  fields.Add("changeRate", &LTScaleBoundAnima::changeRate);
}

LTScaleBoundAnima::LTScaleBoundAnima() {
  startSpeed = 0.2f;
  accelerate = 0.1f;
}

void LTScaleBoundAnima::onAnimaStart() {
  LTAnimation::onAnimaStart();
  power = 1;
  // An outro with a bounce swells first: for an endScale of 1 and a BounceFactor of 0.2 it heads
  // for 1.2 before it shrinks.
  bounding = !IsIntro() && boundInOutro;
  Begin(bounding ? Way{endScale, endScale * (1 + BounceFactor)} : Way::Of(IsIntro(), startScale, endScale));
  // Squared lengths are compared, so a limitRate of 100 ends a way within a tenth of its length.
  limit = way.SquaredLength() / limitRate;
  limit2 = (way.destination * (1 - BounceFactor)).SquaredLength() / boundLimitRate;
}

void LTScaleBoundAnima::onUpdate(float) {
  const std::optional<Vector3> reached = Advance();
  if (!reached) return;
  const bool settled = bounding && (way.destination - endScale).SquaredLength() <= limit2;
  // An intro stops once its swings have settled. An outro stops on an arrival outside the bounce,
  // at the end of its way to startScale; when its swings settle, it is sent on that way below.
  if (IsIntro() ? settled : !bounding) return stop();
  bounding = !settled;
  if (bounding) return changeDest();
  way = {endScale, startScale};
  target->SetLocalScale(*reached);
}

// Turns to the other side of endScale, with swings that shrink at each lower turn. With
// BounceFactor 0.2, changeRate 1 and power 1, a lower turn raises power to 2 and aims at 0.9 times
// endScale, the next upper one at 1.1, and the lower one after that at about 0.933.
void LTScaleBoundAnima::changeDest() {
  if (!upper) power += 1;
  const float swing = BounceFactor / (power * changeRate);
  Begin({way.destination, endScale * (upper ? 1 + swing : 1 - swing)});
  // Worked out again for each swing, as the tolerance of a longer way could end a shorter one too
  // soon.
  limit = way.SquaredLength() / limitRate;
  upper = !upper;
}

}  // namespace tamber
