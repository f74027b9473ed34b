#pragma once

#include "engine/ui/widget.h"
#include "ui/animation/lt_animation.h"

namespace tamber {

/// Fades the target's graphic, or the whole target when it has none. Speeds are alpha a second.
class LTAlphaAnima : public LTAnimation {
 public:
  static void Describe(engine::Fields<LTAlphaAnima>& fields);

  AnimaType getAnimaType() const override { return AnimaType::ALPHA; }
  void reset() override;
  void setAlpha(float a) { Alpha() = a; }

  float startAlpha = 0, endAlpha = 0;
  float startSpeed = 0, accelerate = 0;
  /// Swings between the two for ever.
  bool revert = false;
  engine::Ref<engine::Graphic> widget;

 private:
  void onAnimaStart() override;
  void onUpdate(float deltaTime) override;
  float& Alpha();

  float speed = 0;
};

/// Fades in and out several times, and ends hidden with `startAtIntro`, else shown.
class LTFlickerAnima : public LTAlphaAnima {
 public:
  static void Describe(engine::Fields<LTFlickerAnima>& fields);

  int times = 3;
  bool startAtIntro = false;

 private:
  void onAnimationEnd() override;

  int curTimes = 0;
};

}  // namespace tamber
