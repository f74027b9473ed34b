/*
 * Carries the target along a straight way, and in the later classes also scales and turns it by
 * the squared part of the way covered. A start picks the way for intro or outro and Begin puts the
 * target at its origin; updates then raise the speed, move the position and snap to the
 * destination on arrival. Scale and turn read the slide's way and position, so the sliding start
 * has to run before their first update.
 */
#include "ui/animation/slide_animations.h"

#include "engine/scene/registry.h"
#include "foundation/inhouse/text_form.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(LTSlideAnima)
ENGINE_COMPONENT(LTSlideAnima2)
ENGINE_COMPONENT(LTSlideBoundAnima)
ENGINE_COMPONENT(LTSlideScaleAnima)
ENGINE_COMPONENT(LTSlideScaleRotAnima)

void LTSlideAnima::Describe(Fields<LTSlideAnima>& fields) {
  fields.Extends<LTAnimation>();
  fields.Add("startPos", &LTSlideAnima::startPos);
  fields.Add("endPos", &LTSlideAnima::endPos);
  fields.Add("startSpeed", &LTSlideAnima::startSpeed);
  fields.Add("accelerate", &LTSlideAnima::accelerate);
}

void LTSlideAnima::init(Vector3 start, Vector3 end, float firstSpeed, float acceleration) {
  startPos = start;
  endPos = end;
  startSpeed = firstSpeed;
  accelerate = acceleration;
}

void LTSlideAnima::Begin(Way next, float firstSpeed) {
  way = next;
  speed = firstSpeed;
  mCurPos = way.origin;
  target->SetLocalPosition(mCurPos);
}

void LTSlideAnima::Show() {
  // Arrival is judged by distance from the origin, so an overshooting step shows the destination
  // instead. A way without length is covered at once and stops on the first update.
  target->SetLocalPosition(way.IsCovered(mCurPos) ? way.destination : mCurPos);
  if (way.IsCovered(mCurPos)) stop();
}

void LTSlideAnima::onAnimaStart() {
  LTAnimation::onAnimaStart();
  Begin(Way::Of(IsIntro(), startPos, endPos), startSpeed);
}

void LTSlideAnima::onUpdate(float) {
  // The speed grows before the move: from 10 with accelerate 0.1 the steps are 11, 12.1 and so on,
  // while a speed of 0 stays 0.
  speed *= 1 + accelerate;
  mCurPos = target->LocalPosition() + way.Direction() * speed;
  Show();
}

void LTSlideAnima2::Describe(Fields<LTSlideAnima2>& fields) {
  fields.Extends<LTSlideAnima>();
  fields.Add("horizon", &LTSlideAnima2::horizon);
}

void LTSlideAnima2::onAnimaStart() {
  // Read before the base start, because Begin moves the target to the origin, and this object's
  // own height would be lost if it is the target.
  const float height = Object().LocalPosition().y;
  LTSlideAnima::onAnimaStart();
  if (horizon) Begin({way.origin.WithY(height), way.destination.WithY(height)}, startSpeed);
}

void LTSlideAnima2::onUpdate(float deltaTime) {
  speed += accelerate * deltaTime;
  mCurPos += way.Direction() * (speed * deltaTime);
  try {
    Show();
  } catch (const std::exception& error) {
    LogWarning((target ? TextForm(*target) : "null") + "__onUpdate Error : " + error.what());
  }
}

void LTSlideBoundAnima::Describe(Fields<LTSlideBoundAnima>& fields) {
  fields.Extends<LTSlideAnima>();
  fields.Add("boundIntro", &LTSlideBoundAnima::boundIntro);
  fields.Add("boundOutro", &LTSlideBoundAnima::boundOutro);
  fields.Add("boundFactory", &LTSlideBoundAnima::boundFactory);
}

LTSlideBoundAnima::LTSlideBoundAnima() {
  startSpeed = 0.2f;
  accelerate = 0.1f;
}

void LTSlideBoundAnima::onAnimaStart() {
  Begin(Way::Of(IsIntro(), startPos, endPos), IsIntro() ? startSpeed : 0);
}

void LTSlideBoundAnima::calc(float deltaTime) {
  constexpr float kLeastSquaredSpeed = 2;
  speed += accelerate * deltaTime;
  mCurPos += way.Direction() * (speed * deltaTime);
  // By distance alone, a point thrown back behind the origin could pass for arrival; the dot
  // product keeps it moving.
  if (!way.IsCovered(mCurPos) || Dot(mCurPos - way.origin, way.Direction()) < 0) {
    moved = true;
    return target->SetLocalPosition(mCurPos);
  }
  mCurPos = way.destination;
  target->SetLocalPosition(mCurPos);
  // Speeds up to about 1.41 end the bouncing. With the factor -0.2, arriving at 10 rebounds at -2,
  // comes back at about 2, rebounds at -0.4 and stops on the next arrival. `moved` demands a step
  // off the destination between bounces, so it cannot bounce on the spot.
  if (!(IsIntro() ? boundIntro : boundOutro) || speed * speed <= kLeastSquaredSpeed || !moved) return stop();
  moved = false;
  speed *= boundFactory;
}

void LTSlideScaleAnima::Describe(Fields<LTSlideScaleAnima>& fields) {
  fields.Extends<LTSlideAnima2>();
  fields.Add("startScale", &LTSlideScaleAnima::startScale);
  fields.Add("endScale", &LTSlideScaleAnima::endScale);
  fields.Add("revertProgress", &LTSlideScaleAnima::revertProgress);
}

void LTSlideScaleAnima::onAnimaStart() {
  LTSlideAnima2::onAnimaStart();
  scaleWay = Way::Of(IsIntro(), startScale, endScale);
  target->SetLocalScale(scaleWay.origin);
}

void LTSlideScaleAnima::onUpdate(float deltaTime) {
  const float rate = way.SquaredProgress(mCurPos);
  // Half way the rate is 0.25. With revertProgress 0.5 that gives 0.5; a rate of 0.5 gives the
  // full scale, 0.75 gives 0.5 again and 1 gives 0.
  const float grown = revertProgress <= 0 ? rate : (rate < revertProgress ? rate : 1 - rate) / revertProgress;
  target->SetLocalScale(Lerp(scaleWay.origin, scaleWay.destination, grown));
  // The slide comes last because it may stop the animation, and a scale written after that would
  // replace the final one.
  LTSlideAnima2::onUpdate(deltaTime);
}

void LTSlideScaleAnima::onAnimationEnd() {
  target->SetLocalScale(revertProgress > 0 ? scaleWay.origin : scaleWay.destination);
}

void LTSlideScaleRotAnima::Describe(Fields<LTSlideScaleRotAnima>& fields) {
  fields.Extends<LTSlideScaleAnima>();
  fields.Add("rotaTotal", &LTSlideScaleRotAnima::rotaTotal);
  fields.Add("rotaDiect", &LTSlideScaleRotAnima::rotaDiect);
}

void LTSlideScaleRotAnima::onAnimaStart() {
  target->SetLocalEuler({});
  LTSlideScaleAnima::onAnimaStart();
}

void LTSlideScaleRotAnima::onUpdate(float deltaTime) {
  target->SetLocalEuler(rotaDiect * (rotaTotal * way.SquaredProgress(mCurPos)));
  LTSlideScaleAnima::onUpdate(deltaTime);
}

void LTSlideScaleRotAnima::onAnimationEnd() {
  // The last update showed the turn from before the final step, so the upright pose has to be set
  // here.
  target->SetLocalEuler({});
  LTSlideScaleAnima::onAnimationEnd();
}

}  // namespace tamber
