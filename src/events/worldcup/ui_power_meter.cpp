/*
 * Sweeps a marker back and forth along a bar and turns its place into the chance that a shot
 * scores. Start-up measures the bar, draws a sweet spot and parses the stage percentages; from
 * then on the end of one sweep launches the next. Ratio() reads the marker's current position, so
 * asking for the chance does not disturb the sweep. In guide mode Step() pauses the marker once it
 * reaches the sweet spot.
 */
#include "events/worldcup/ui_power_meter.h"

#include "engine/io/text.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "engine/ui/label.h"
#include "events/worldcup/world_cup_manager.h"
#include "foundation/log.h"
#include "gameflow/data_controller.h"
#include "gameflow/hud/game_ui.h"
#include "progression/inventory/item_manager.h"
#include "progression/roles/role_manager.h"

namespace tamber {

ENGINE_COMPONENT(UIPowerMeter)

namespace {

// Indexes both m_tips and the three percentages inside a stage, so the order must match the two
// lists.
enum Tip { kStartTip, kSweetTip, kEndTip, kTipCount };

constexpr float kLeastChance = 0.1f, kChancePastSweetSpot = 0.9f, kUsualSweetChance = 0.8f;
constexpr float kPercentPerRoleLevel = 5;

/// Where the stage's percentages begin; nothing outside the three stages.
std::optional<int> FirstOfStage(const std::vector<float>& percentages) {
  const int stage = DataController::WorldCupPromotionLevel();
  // Nine percentages make three stages: stage 2 begins at index 6, while stage 3, the champion's,
  // yields nothing. The division ignores an incomplete last group.
  if (stage < 0 || stage >= std::ssize(percentages) / kTipCount) return {};
  return stage * kTipCount;
}

}  // namespace

void UIPowerMeter::Describe(engine::Fields<UIPowerMeter>& fields) {
  fields.Add("m_engerImage", &UIPowerMeter::m_engerImage);
  fields.Add("m_scroll", &UIPowerMeter::m_scroll);
  fields.Add("m_tips", &UIPowerMeter::m_tips);
  fields.Add("GuideFinger", &UIPowerMeter::GuideFinger);
  fields.Add("hard_level", &UIPowerMeter::hard_level);
  fields.Add("m_speed", &UIPowerMeter::m_speed);
  fields.Add("ratioMin", &UIPowerMeter::ratioMin);
  fields.Add("ratioMax", &UIPowerMeter::ratioMax);
}

// The order matters: the measured sizes feed the sweet spot, the parsed percentages feed the
// labels, and SetRatioString() picks the sweep time that DoAction() uses.
void UIPowerMeter::WhenStarted() {
  m_length = m_engerImage->GetRect().Size().x;
  m_scrollR = m_scroll->GetRect().Size().x;
  InitTextPos();
  SetHardLevel(hard_level);
  SetRatioString();
  DoAction(m_length);
}

void UIPowerMeter::WhenEnabled() {
  // Until WhenStarted() has measured the bar there is nothing to sweep. Later enables draw a new
  // sweet spot and start the sweep again.
  if (m_length <= 0) return;
  InitTextPos();
  DoAction(m_length);
}

void UIPowerMeter::WhenDisabled() {
  myTweener.Stop();
  if (GuideFinger) GuideFinger->SetActive(false);
  if (m_scroll) m_scroll->Object().SetLocalPosition(m_scroll->Object().LocalPosition().WithX(m_scrollR / 2));
}

void UIPowerMeter::Step() {
  const engine::Ref<GameUI> hud = GameUI::instnce;
  if (!isGuide || !hud || !hud->_callBackGuide || MarkerX() < m_middleLength) return;
  GuideFinger->SetActive(true);
  myTweener.SetPaused(true);
  // The callback is emptied before it runs, so it fires once and may install a successor.
  std::exchange(hud->_callBackGuide, {})();
}

void UIPowerMeter::InitTextPos() {
  m_middleLength = engine::Random().Float(ratioMin, ratioMax) * m_length;
  const engine::Vector3 first = m_tips.at(kStartTip)->LocalPosition();
  const float places[kTipCount] = {m_scrollR, m_middleLength, m_length - m_scrollR / 2};
  for (int tip = 0; tip < kTipCount; ++tip) m_tips.at(tip)->SetLocalPosition(first.WithX(places[tip]));
}

void UIPowerMeter::SetHardLevel(const std::string& levels) {
  m_ratio.clear();
  for (const std::string& number : engine::Split(levels, '_'))
    m_ratio.push_back(engine::ParseFloat(number).value());
  const int role = RoleManager::instance->cur_RoleId();
  if (WorldCupManager::IsWorldCupRole(role)) AddShootProb(ItemManager::LevelOf(role));
}

void UIPowerMeter::AddShootProb(int roleLevel) {
  // At role level 2, percentages of 10, 90 and 50 become 20, 100 and 60.
  for (float& percent : m_ratio) percent = std::min(percent + kPercentPerRoleLevel * float(roleLevel), 100.f);
}

void UIPowerMeter::SetRatioString() {
  const std::optional<int> first = FirstOfStage(m_ratio);
  if (!first) return Log::d("wrong!");
  for (int tip = 0; tip < kTipCount; ++tip)
    m_tips.at(tip)->FindInChildren<engine::Label>()->text = engine::FloatText(m_ratio[*first + tip]) + "%";
  move_speed = m_speed.at(*first / kTipCount);
}

void UIPowerMeter::DoAction(float target) {
  engine::SceneObject& marker = m_scroll->Object();
  // A twentieth of the marker's width lies below the half-width threshold, so the targets
  // alternate between the two ends.
  const float next = target > m_scrollR / 2 ? m_scrollR / 20 : m_length;
  myTweener = engine::MoveTo(marker, marker.LocalPosition().WithX(target), move_speed)
                  .With(engine::Ease::Linear)
                  .Then(WhileAlive([this, next] { DoAction(next); }));
}

float UIPowerMeter::Ratio() const {
  const std::optional<int> first = FirstOfStage(m_ratio);
  const float sweet = first ? m_ratio[*first + kSweetTip] / 100 : kUsualSweetChance;
  const float x = MarkerX();
  // With a sweet chance of 0.9, a marker halfway between m_scrollR and the sweet spot gives 0.5.
  if (x <= m_middleLength)
    return engine::Lerp(kLeastChance, sweet, engine::InverseLerp(m_scrollR, m_middleLength, x));
  // The fall is half the climb: a sweet chance of 0.9 ends at 0.5 on the bar's far end, and 0.8
  // ends at 0.55.
  return kChancePastSweetSpot - (sweet - kLeastChance) / 2 * engine::InverseLerp(m_middleLength, m_length, x);
}

void UIPowerMeter::test() const { Log::d("Ratio=" + engine::FloatText(Ratio())); }

}  // namespace tamber
