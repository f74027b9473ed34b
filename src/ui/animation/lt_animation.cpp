/*
 * Runs the shared life cycle of the animations in fixed steps. A start sets the direction, lets
 * the kind place its target and enables the component; FixedStep then waits out the delay, calls
 * onUpdate until the kind calls stop, waits out the hold and reports the end. The group passes
 * starts, stops and resets on to its members, and derives its status from theirs through their
 * callbacks.
 */
#include "ui/animation/lt_animation.h"

#include "engine/scene/registry.h"

namespace tamber {

using namespace engine;
using enum LTAnimation::AnimaStatus;

ENGINE_COMPONENT(LTAnimaGroup)

void LTAnimation::Describe(Fields<LTAnimation>& fields) {
  // Panels start their animations as they are created.
  fields.Order(-2);
  fields.Add("mCurve", &LTAnimation::mCurve);
  fields.Add("timeToShow", &LTAnimation::timeToShow);
  fields.Add("timerToEnd", &LTAnimation::timerToEnd);
  fields.Add("startOnEnable", &LTAnimation::startOnEnable);
  fields.Add("startOnDisable", &LTAnimation::startOnDisable);
  fields.Add("hideAfterIntro", &LTAnimation::hideAfterIntro);
  fields.Add("hideAfterFinish", &LTAnimation::hideAfterFinish);
  fields.Add("disableAfterIntro", &LTAnimation::disableAfterIntro);
  fields.Add("disableAfterOutro", &LTAnimation::disableAfterOutro);
  fields.Add("removeAnimaAfterFinished", &LTAnimation::removeAnimaAfterFinished);
  fields.Add("Tag", &LTAnimation::Tag).Optional();
}

void LTAnimation::WhenCreated() {
  target = Object();
  mStartTime = timeToShow;
  onAwake();
}

void LTAnimation::WhenEnabled() {
  if (!startOnEnable || !autoEnabled) return;
  reset();
  startIntro();
}

void LTAnimation::WhenDisabled() {
  if (startOnDisable && autoEnabled) startOutro();
}

void LTAnimation::startIntro(bool) {
  // Called before mStatus changes, so listeners learn the new direction from the flags.
  callback(*this, true, false);
  mEndTime = timerToEnd;
  stopAtEnd = timerToEnd > 0;
  if (!target) target = Object();
  target->SetActive(true);
  mStatus = INTRO;
  onAnimaStart();
  SetEnabled(true);
}

void LTAnimation::startOutro() {
  callback(*this, false, false);
  if (!target) target = Object();
  mStatus = OUTRO;
  onAnimaStart();
  SetEnabled(true);
}

void LTAnimation::stop() {
  // The status settles first, because an onAnimationEnd may read it and start the other direction.
  // The component is not disabled here, so that a later FixedStep can report the end.
  if (mStatus == INTRO) mStatus = SHOW;
  if (mStatus == OUTRO) mStatus = HIDE;
  if (target) onAnimationEnd();
  if (removeAnimaAfterFinished) Remove();
}

void LTAnimation::reset() {
  if (!target) target = Object();
  stopAtEnd = timerToEnd > 0;
  mEndTime = timerToEnd;
  mStartTime = timeToShow;
}

void LTAnimation::FixedStep() {
  if (Waits(mStartTime, timeToShow, true)) return;
  if (mStatus == INTRO || mStatus == OUTRO) return onUpdate(kStepSeconds);
  if (!Waits(mEndTime, timerToEnd, false)) ReportEnd();
}

// The countdown is 0 when it has run out and -1 once that is reported. For a length of two steps,
// two calls return true, and the third reports and returns false. A length of 0 neither waits nor
// reports.
bool LTAnimation::Waits(float& countdown, float length, bool show) {
  if (countdown > 0) {
    countdown = std::max(countdown - kStepSeconds, 0.f);
    return true;
  }
  if (countdown == 0 && length > 0) {
    countdown = -1;
    onTimeReach(*this, show);
  }
  return false;
}

void LTAnimation::ReportEnd() {
  callback(*this, mStatus == SHOW, true);
  // A listener that started the next direction must not find it switched off.
  if (mStatus == INTRO || mStatus == OUTRO) return;
  // An intro with a hold goes on to its outro here, so the switches below wait for the end of that
  // outro.
  if (mStatus == SHOW && stopAtEnd) return startOutro();
  if (mStatus == SHOW ? hideAfterIntro : hideAfterFinish) Object().SetActive(false);
  if (disableAfterOutro || (mStatus == SHOW && disableAfterIntro)) SetEnabled(false);
  // Set last, so that a WhenDisabled set off by the switches above cannot start an outro.
  autoEnabled = true;
}

void LTAnimaGroup::Describe(Fields<LTAnimaGroup>& fields) {
  fields.Extends<LTAnimation>();
  fields.Order(-3);
  fields.Add("animations", &LTAnimaGroup::animations);
  fields.Add("startBaseOnGroup", &LTAnimaGroup::startBaseOnGroup);
}

void LTAnimaGroup::WhenCreated() {
  for (const Ref<LTAnimation>& item : animations) {
    item->callback += {this, &LTAnimaGroup::OnMemberEvent};
    if (!startBaseOnGroup) continue;
    item->startOnEnable = item->startOnDisable = false;
    item->disableAfterOutro = true;
  }
}

void LTAnimaGroup::Destroy() {
  for (const Ref<LTAnimation>& item : animations) {
    if (item) item->callback -= {this, &LTAnimaGroup::OnMemberEvent};
  }
}

void LTAnimaGroup::startIntro(bool force) {
  LTAnimation::startIntro();
  // Set before the members start, since their callbacks lead to OnMemberEvent, which passes it on.
  intentToShow = true;
  for (const Ref<LTAnimation>& item : animations) {
    if (item) item->startIntro(force);
  }
}

void LTAnimaGroup::startOutro() {
  LTAnimation::startOutro();
  intentToShow = false;
  for (const Ref<LTAnimation>& item : animations) {
    if (item) item->startOutro();
  }
}

void LTAnimaGroup::stop() {
  LTAnimation::stop();
  for (const Ref<LTAnimation>& item : animations) {
    if (item) item->stop();
  }
}

void LTAnimaGroup::reset() {
  LTAnimation::reset();
  for (const Ref<LTAnimation>& item : animations) {
    if (item) item->reset();
  }
}

void LTAnimaGroup::OnMemberEvent(LTAnimation&, bool, bool) {
  // Without a listener nothing is counted, and the group keeps the status that its own last start
  // or stop left.
  if (!onGroupEvent) return;
  const auto count = [this](AnimaStatus status) {
    return int(
        std::ranges::count_if(animations, [=](const auto& item) { return item && item->mStatus == status; }));
  };
  const int intros = count(INTRO), outros = count(OUTRO), show = count(SHOW);
  // One moving member outranks the settled ones: one in INTRO and two in SHOW make INTRO, while
  // one in SHOW and two in HIDE make SHOW.
  mStatus = intros > 0 ? INTRO : outros > 0 ? OUTRO : show > 0 ? SHOW : HIDE;
  onGroupEvent(*this, intentToShow, intros, outros, show, count(HIDE));
}

}  // namespace tamber
