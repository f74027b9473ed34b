/*
 * Runs a floating tip as one routine: wait, fade in while rising, report the pause point, fade out
 * while flying off, report the end. The long showTip has to come first, since it sets the path and
 * the callback that the rest relies on. Float reads the target positions only after its waits, so
 * RestBelow can still shift them once the routine has started.
 */
#include "ui/ui_alert_item.h"

#include "engine/animation/tween.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "ui/ui_manager.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(UIAlertItem)

namespace {

constexpr float kFadeInSeconds = 0.12f, kFlyOffSeconds = 0.3f;
constexpr Vector2 kPadding{72, 36};
/// Between tips that rest one above the other.
constexpr float kLineGap = 8;

}  // namespace

void UIAlertItem::Describe(Fields<UIAlertItem>& fields) { fields.Add("tipLabel", &UIAlertItem::tipLabel); }

void UIAlertItem::WhenCreated() {
  if (!tipLabel) tipLabel = Object().Find<Label>();
  Object().SetSiblingIndex(SceneObject::kLastSibling);
}

void UIAlertItem::showTip(const std::string& tip, OnAlertTipFinish finished, float delay, float seconds,
                          Vector3 from, Vector3 to, Vector3 end) {
  tipStr = tip;
  mEvt = std::move(finished);
  delayTime = delay;
  time = seconds;
  fromPos = from;
  toPos = to;
  endPos = end;
  Object().SetLocalPosition(fromPos);
  Object().SetActive(true);
  tipLabel->text = tipStr;
  if (&tipLabel->Object() != &Object()) UiRect::Of(Object()).SetSize(tipLabel->Layout().size + kPadding);
  KeepTopOnScreen();
  Run(Float());
}

// The area is measured at the resting place, then the tip is put back. With a canvas 720 high the
// top edge is 360; a tip reaching 400 rests 40 lower.
void UIAlertItem::KeepTopOnScreen() {
  Object().SetLocalPosition(toPos);
  const float over = UiRect::Of(Object()).CanvasArea().Max().y - CanvasSize().y / 2;
  Object().SetLocalPosition(fromPos);
  if (over <= 0) return;
  toPos.y -= over;
  fromPos.y = std::min(fromPos.y, toPos.y);
  Object().SetLocalPosition(fromPos);
}

Rect UIAlertItem::RestArea() {
  const Vector3 now = Object().LocalPosition();
  Object().SetLocalPosition(toPos);
  const Rect area = UiRect::Of(Object()).CanvasArea();
  Object().SetLocalPosition(now);
  return area;
}

void UIAlertItem::RestBelow(const Rect& above) {
  const Rect rest = RestArea();
  // The smaller limit wins: the drop that clears the gap, or the room left above the bottom edge.
  // Tips may therefore overlap there.
  const float down = std::min(rest.Max().y - (above.Min().y - kLineGap), rest.Min().y + CanvasSize().y / 2);
  if (down <= 0) return;
  const Vector3 shift{0, -down, 0};
  fromPos += shift;
  toPos += shift;
  endPos += shift;
  Object().SetLocalPosition(fromPos);
}

void UIAlertItem::showTip(const std::string& tips) {
  const UIManager& manager = *UIManager::instance;
  tipStr = tips;
  delayTime = 0;
  time = manager.defaultTime;
  toPos = manager.defaultTopPos;
  endPos = manager.defaultEndPos;
  StopAllRoutines();
  Run(Float());
}

Routine UIAlertItem::Float() {
  Object().FindOrAdd<GroupAlpha>()->alpha = 0;
  co_await Seconds(delayTime);
  FadeTo(Object(), 1, kFadeInSeconds);
  // The tween runs beside the routine; the equal wait below lines the report up with its arrival,
  // 1.5 seconds for a time of 3.
  MoveTo(Object(), toPos, time / 2);
  co_await Seconds(time / 2);
  mEvt(*this, true);
  FadeTo(Object(), 0, kFlyOffSeconds);
  MoveTo(Object(), endPos, kFlyOffSeconds);
  co_await Seconds(kFlyOffSeconds);
  Object().SetActive(false);
  // Must stay last, as the listener may destroy this object.
  mEvt(*this, false);
}

}  // namespace tamber
