/*
 * Moves an alpha between two ends at a changing speed, on one graphic or on a whole group. The
 * base class calls onAnimaStart and onUpdate; arrival either calls stop or, with revert, turns
 * round at once. The flicker adds its turns in onAnimationEnd until the count is full.
 */
#include "ui/animation/alpha_animations.h"

#include "engine/scene/registry.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(LTAlphaAnima)
ENGINE_COMPONENT(LTFlickerAnima)

void LTAlphaAnima::Describe(Fields<LTAlphaAnima>& fields) {
  fields.Extends<LTAnimation>();
  fields.Add("startAlpha", &LTAlphaAnima::startAlpha);
  fields.Add("endAlpha", &LTAlphaAnima::endAlpha);
  fields.Add("startSpeed", &LTAlphaAnima::startSpeed);
  fields.Add("accelerate", &LTAlphaAnima::accelerate);
  fields.Add("revert", &LTAlphaAnima::revert);
  fields.Add("widget", &LTAlphaAnima::widget).Optional();
}

float& LTAlphaAnima::Alpha() {
  if (!widget) widget = target->Find<Graphic>();
  return widget ? widget->displayAlpha : target->FindOrAdd<GroupAlpha>()->alpha;
}

void LTAlphaAnima::reset() {
  LTAnimation::reset();
  setAlpha(startAlpha);
}

void LTAlphaAnima::onAnimaStart() {
  LTAnimation::onAnimaStart();
  // An outro turns round the speed the intro ended with, while accelerate keeps its sign: after an
  // intro from 0.5 up to 1.5, it sets off at -1.5 and slows.
  speed = IsIntro() ? startSpeed : -speed;
  setAlpha(IsIntro() ? startAlpha : endAlpha);
}

void LTAlphaAnima::onUpdate(float deltaTime) {
  speed += accelerate * deltaTime;
  const auto [minAlpha, maxAlpha] = std::minmax(startAlpha, endAlpha);
  const float alpha = Alpha() + deltaTime * speed;
  setAlpha(Clamp(alpha, minAlpha, maxAlpha));
  // The unclamped value decides, and landing exactly on an end counts as arrival.
  if (alpha > minAlpha && alpha < maxAlpha) return;
  if (!revert) return stop();
  if (IsIntro()) {
    startOutro();
  } else {
    startIntro();
  }
}

void LTFlickerAnima::Describe(Fields<LTFlickerAnima>& fields) {
  fields.Extends<LTAlphaAnima>();
  fields.Add("times", &LTFlickerAnima::times);
  fields.Add("startAtIntro", &LTFlickerAnima::startAtIntro);
}

void LTFlickerAnima::onAnimationEnd() {
  const bool shown = mStatus == AnimaStatus::SHOW;
  // One flicker ends with the direction that it does not start with.
  if (shown != startAtIntro) {
    ++curTimes;
    if (curTimes >= times) {
      // Cleared so that the next start counts its flickers from zero.
      curTimes = 0;
      return;
    }
  }
  if (shown) {
    startOutro();
  } else {
    startIntro();
  }
}

}  // namespace tamber
