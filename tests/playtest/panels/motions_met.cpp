#include "playtest/panels/motions_met.h"

#include <typeindex>

#include "ui/animation/alpha_animations.h"
#include "ui/animation/animated_widgets.h"
#include "ui/animation/scale_animations.h"
#include "ui/animation/slide_animations.h"
#include "ui/animation/turn_animations.h"

namespace tamber {

namespace {

struct Kind {
  std::string_view name;
  std::type_index type;
};

template <class T>
Kind KindOf(std::string_view name) {
  return {name, typeid(T)};
}

/// The kinds themselves, not their bases: a flicker does not count as a fade.
const Kind kKinds[] = {
    KindOf<LTAnimaGroup>("LTAnimaGroup"),
    KindOf<CardAnima>("CardAnima"),
    KindOf<LTAlphaAnima>("LTAlphaAnima"),
    KindOf<LTFlickerAnima>("LTFlickerAnima"),
    KindOf<LTPopUpAnimation>("LTPopUpAnimation"),
    KindOf<LTRotateAnima>("LTRotateAnima"),
    KindOf<LTRotateRevertAnima>("LTRotateRevertAnima"),
    KindOf<LTRoundAnima>("LTRoundAnima"),
    KindOf<LTScaleAnima>("LTScaleAnima"),
    KindOf<LTScaleBoundAnima>("LTScaleBoundAnima"),
    KindOf<LTShakeAnima>("LTShakeAnima"),
    KindOf<LTSlideAnima>("LTSlideAnima"),
    KindOf<LTSlideAnima2>("LTSlideAnima2"),
    KindOf<LTSlideBoundAnima>("LTSlideBoundAnima"),
    KindOf<LTSlideScaleAnima>("LTSlideScaleAnima"),
    KindOf<LTSlideScaleRotAnima>("LTSlideScaleRotAnima"),
    KindOf<LTStarAnima>("LTStarAnima"),
    KindOf<LTRotateGUI>("LTRotateGUI"),
};

/// Started at some time: a kind that was never started stands in HIDE and switched off.
bool HasRun(const LTAnimation& animation) {
  return animation.IsEnabled() || animation.mStatus != LTAnimation::AnimaStatus::HIDE;
}

}  // namespace

void MotionsMet::Note(const engine::SceneObject& panel) {
  const auto meet = [this](const engine::Component& component) {
    const auto kind = std::ranges::find(kKinds, std::type_index(typeid(component)), &Kind::type);
    if (kind != std::end(kKinds)) met.emplace(kind->name);
  };
  for (const engine::Ref<LTAnimation>& animation : panel.FindAllInChildren<LTAnimation>()) {
    if (HasRun(*animation)) meet(*animation);
  }
  for (const engine::Ref<LTRotateGUI>& spinner : panel.FindAllInChildren<LTRotateGUI>()) {
    if (spinner->IsLive()) meet(*spinner);
  }
}

engine::Json MotionsMet::Report() const {
  engine::Json report = engine::Json::Array();
  for (const Kind& kind : kKinds) {
    if (met.contains(std::string(kind.name))) report.Append(std::string(kind.name));
  }
  return report;
}

std::set<std::string> MotionsMet::Missing() const {
  std::set<std::string> missing;
  for (const Kind& kind : kKinds) {
    if (!met.contains(std::string(kind.name))) missing.emplace(kind.name);
  }
  return missing;
}

}  // namespace tamber
