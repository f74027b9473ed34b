#pragma once

#include "engine/scene/component.h"
#include "foundation/callbacks.h"

namespace tamber {

/// The life cycle of a show-and-hide motion: an intro after an optional delay, an optional hold, an outro. A
/// kind only places its target at the start of a direction, advances it and calls `stop` on arrival. With the
/// defaults the end is reported once, and the component then switches itself off until the next start.
class LTAnimation : public engine::Component {
 public:
  enum class AnimaType { ALPHA, SCALE, POSITION, SLIDEBOUNCE, SCALEBOUND };
  enum class AnimaStatus { SHOW, INTRO, HIDE, OUTRO };
  /// All of them move as LINE does.
  enum class CURVE { LINE, LN, CONIC, COS };
  /// The animation, whether it is (or ended) on its way in, and whether this is an end rather than a start.
  using onAnimaEvent = Callback<LTAnimation&, bool, bool>;
  /// True when the start delay is over, false when the hold is.
  using onTimeReachEvent = Callback<LTAnimation&, bool>;

  static void Describe(engine::Fields<LTAnimation>& fields);

  virtual AnimaType getAnimaType() const = 0;
  /// Also switches the target on.
  virtual void startIntro(bool force = false);
  virtual void startOutro();
  virtual void stop();
  /// Arms the start delay again, which no start does.
  virtual void reset();
  void bindTarget(engine::Ref<engine::SceneObject> object) { target = object; }

  engine::Ref<engine::SceneObject> target;
  AnimaStatus mStatus = AnimaStatus::HIDE;
  CURVE mCurve = CURVE::LINE;
  /// Seconds before the intro moves, and until the outro starts by itself; 0 holds for ever.
  float timeToShow = 0, timerToEnd = 0;
  bool startOnEnable = false, startOnDisable = false;
  /// These two switch the component's own object off.
  bool hideAfterIntro = false, hideAfterFinish = false;
  bool disableAfterIntro = false;
  /// It holds after an intro too.
  bool disableAfterOutro = true;
  bool removeAnimaAfterFinished = false;
  /// For the owner.
  engine::Ref<engine::SceneObject> Tag;
  onAnimaEvent callback;
  onTimeReachEvent onTimeReach;

 protected:
  void WhenCreated() override;
  virtual void onAwake() {}
  /// Places the target for the direction in `mStatus`.
  virtual void onAnimaStart() { autoEnabled = false; }
  virtual void onUpdate(float deltaTime) = 0;
  virtual void onAnimationEnd() {}
  bool IsIntro() const { return mStatus == AnimaStatus::INTRO; }

  /// False from a start until its end has been reported, which bars the automatic starts.
  bool autoEnabled = true;

 private:
  void WhenEnabled() override;
  void WhenDisabled() override;
  void FixedStep() override;
  /// True while the countdown runs. In the step after it has run out it reports that, once.
  bool Waits(float& countdown, float length, bool show);
  void ReportEnd();

  float mStartTime = 0, mEndTime = 0;
  bool stopAtEnd = false;
};
ENGINE_ENUM(LTAnimation::CURVE, LINE, LN, CONIC, COS)

/// Starts, stops and resets its members together, and reports their combined state.
class LTAnimaGroup : public LTAnimation {
 public:
  /// The group, `intentToShow`, and how many members are in INTRO, OUTRO, SHOW and HIDE.
  using OnAnimaGroupEvent = Callback<LTAnimation&, bool, int, int, int, int>;

  static void Describe(engine::Fields<LTAnimaGroup>& fields);

  AnimaType getAnimaType() const override { return AnimaType::POSITION; }
  void startIntro(bool force = false) override;
  void startOutro() override;
  void stop() override;
  void reset() override;
  /// Stops listening to the members.
  void Destroy();

  std::vector<engine::Ref<LTAnimation>> animations;
  /// Only the group starts its members.
  bool startBaseOnGroup = false;
  bool intentToShow = false;
  OnAnimaGroupEvent onGroupEvent;

 private:
  void WhenCreated() override;
  void onUpdate(float) override {}
  void OnMemberEvent(LTAnimation& member, bool intro, bool finish);
};

/// An animation with times of its own, for an owner's lists.
struct AnimaItem {
  engine::Ref<LTAnimation> anima;
  float timerToShow = 0;
  float timerToEnd = 0;
  bool useGroupStatus = false;
};

}  // namespace tamber
