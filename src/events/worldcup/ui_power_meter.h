#pragma once

#include "engine/animation/tween.h"
#include "engine/ui/picture.h"

namespace tamber {

/// The swinging marker whose place, at the player's tap, is the chance that the shot scores. Places are
/// measured from the bar's left end.
class UIPowerMeter : public engine::Component {
 public:
  static void Describe(engine::Fields<UIPowerMeter>& fields);

  /// The chance of scoring now. It rises to the sweet spot, is 0.9 just past it, and then falls.
  float Ratio() const;
  void test() const;

  engine::Ref<engine::Picture> m_engerImage, m_scroll;
  /// The labels at the start, the sweet spot and the end.
  std::vector<engine::Ref<engine::SceneObject>> m_tips;
  engine::Ref<engine::SceneObject> GuideFinger;
  /// Those three percentages for each stage.
  std::string hard_level = "10_90_50_10_80_40_10_60_30";
  /// Seconds a sweep, by stage.
  std::vector<float> m_speed;
  /// Where the sweet spot may lie, as fractions of the bar.
  float ratioMin = 0.62f, ratioMax = 0.65f;
  /// The marker stops at the sweet spot and calls the HUD's guide callback.
  bool isGuide = false;

 private:
  void WhenStarted() override;
  void WhenEnabled() override;
  void WhenDisabled() override;
  void Step() override;

  void InitTextPos();
  void SetHardLevel(const std::string& levels);
  void AddShootProb(int roleLevel);
  void SetRatioString();
  void DoAction(float target);
  float MarkerX() const { return m_scroll->Object().LocalPosition().x; }

  /// The widths of the bar and the marker, and the sweet spot's place.
  float m_length = 0, m_scrollR = 0, m_middleLength = 0;
  std::vector<float> m_ratio;
  float move_speed = 1;
  engine::Tween myTweener;
};

}  // namespace tamber
