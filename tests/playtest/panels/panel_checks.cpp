#include "playtest/panels/panel_checks.h"

#include <optional>

#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/containers.h"
#include "ui/iptv_manager.h"

namespace tamber {

using namespace engine;

namespace {

/// Shadows and rounded corners may overhang the screen by this much.
constexpr float kOverhang = 6;
/// Presses of one arrow that may go to scrolling before the focus moves.
constexpr int kMostScrolls = 40;

bool IsUnbound(const Type& type, void* value);

const Field* FirstUnbound(const Type& type, void* record, const Field* after = nullptr) {
  for (const Field& field : type.fields) {
    if (after && &field <= after) continue;
    if (!field.FindMark("optional") && IsUnbound(field.type(), field.In(record))) return &field;
  }
  return nullptr;
}

bool IsUnbound(const Type& type, void* value) {
  if (type.kind == Type::Kind::Reference) return !type.target(value);
  if (type.kind == Type::Kind::Record) return FirstUnbound(type, value) != nullptr;
  if (type.kind != Type::Kind::List) return false;
  for (size_t i = 0; i < type.size(value); ++i) {
    if (IsUnbound(type.element(), type.at(value, i))) return true;
  }
  return type.size(value) == 0 && type.element().kind == Type::Kind::Reference;
}

bool IsOffScreen(const SceneObject& object, const Rect& area) {
  if (object.FindInParents<ScrollList>() || object.FindInParents<ClipMask>()) return false;
  const Vector2 limit = CanvasSize() / 2 + Vector2{kOverhang, kOverhang};
  return area.x < -limit.x || area.y < -limit.y || area.Max().x > limit.x || area.Max().y > limit.y;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
}

/// A button may also work by being held, through another pointer area on its object.
bool LacksHandler(const Button& button) {
  if (!button.action.message.empty()) return !button.action.Receiver(button.Object());
  return button.IsLive() && !button.HasHandler() && button.Object().FindAll<PointerArea>().size() == 1;
}

void CheckComponent(Component& component, Problems& problems) {
  const auto report = [&](const std::string& what) {
    problems.push_back(component.Object().Path() + ": " + what);
  };
  const Type& type = component.GetType();
  for (const Field* field = nullptr; (field = FirstUnbound(type, RecordOf(component), field));) {
    report(fmt::format("the field {}.{} is unbound", type.name, field->name));
  }
  if (const auto* button = dynamic_cast<Button*>(&component); button && LacksHandler(*button)) {
    report("the button has no handler");
  }
  if (!component.IsLive()) return;
  if (const auto* picture = dynamic_cast<Picture*>(&component);
      picture && !picture->sprite && !picture->solid) {
    report("the picture has no sprite");
  }
  if (const auto* control = dynamic_cast<Control*>(&component)) {
    if (IsOffScreen(control->Object(), control->GetRect().CanvasArea()))
      report("the control is off the screen");
  }
  if (const auto* label = dynamic_cast<Label*>(&component); label && !label->text.empty()) {
    if (!label->Layout().missing.empty()) report("no font has " + label->Layout().missing);
    if (label->Layout().overflows) report(fmt::format("\"{}\" is outside its box", label->text));
    if (IsOffScreen(label->Object(), InkOnCanvas(*label)))
      report(fmt::format("\"{}\" is off the screen", label->text));
  }
}

std::vector<Ref<Control>> ReachedControls(IptvManager& remote) {
  remote.RefreshButtonID();
  if (!remote.Focused()) return {};
  std::vector<int> reached{remote.curButtonID};
  std::vector<Ref<Control>> controls;
  for (size_t next = 0; next < reached.size(); ++next) {
    controls.push_back(remote.CurrentPanel->buttonList[reached[next]]);
    for (const auto move : {&IptvManager::Left, &IptvManager::Right, &IptvManager::Up, &IptvManager::Down}) {
      remote.curButtonID = reached[next];
      remote.setFingerTip();
      // Up and Down may first scroll a list of plain rows to its end.
      for (int press = 0; press < kMostScrolls && remote.curButtonID == reached[next]; ++press)
        (remote.*move)();
      if (std::ranges::count(reached, remote.curButtonID) == 0) reached.push_back(remote.curButtonID);
    }
  }
  return controls;
}

}  // namespace

Rect InkOnCanvas(const Label& label) {
  const Rect box = label.GetRect().Area();
  const Vector2 size = label.Layout().size;
  const Vector2 middle = box.Min() + Scale(box.Size() - size, AlignFractions(label.align)) + size / 2;
  const Bounds ink =
      Bounds{{middle.x, middle.y, 0}, {size.x, size.y, 0}}.Transformed(label.Object().WorldMatrix());
  return {ink.Min().x, ink.Min().y, ink.size.x, ink.size.y};
}

void CheckClear(const Label& label, const SceneObject& group, Problems& problems) {
  if (!label.IsLive() || label.text.empty()) return;
  const Rect ink = InkOnCanvas(label);
  for (const Ref<Component>& component : group.FindAllInChildren<Component>()) {
    if (!component->IsLive()) continue;
    std::optional<Rect> drawn;
    if (const auto* other = dynamic_cast<Label*>(&*component); other && !other->text.empty())
      drawn = InkOnCanvas(*other);
    if (const auto* picture = dynamic_cast<Picture*>(&*component); picture && picture->sprite)
      drawn = picture->GetRect().CanvasArea();
    if (drawn && Overlap(ink, *drawn))
      problems.push_back(fmt::format("\"{}\" runs into {}", label.text, component->Object().Path()));
  }
}

void CheckContent(const SceneObject& panel, Problems& problems) {
  for (const Ref<Component>& component : panel.FindAllInChildren<Component>(Search::IncludeInactive)) {
    if (component->Object().Find<UiRect>()) CheckComponent(*component, problems);
  }
}

void CheckRemoteReach(const SceneObject& panel, Problems& problems) {
  IptvManager& remote = *IptvManager::Instance;
  const bool focused = remote.CurrentPanel && remote.CurrentPanel->Object().IsInside(panel);
  const std::vector<Ref<Control>> reached = focused ? ReachedControls(remote) : std::vector<Ref<Control>>();
  for (const Ref<Control>& control :
       (focused ? remote.CurrentPanel->Object() : panel).FindAllInChildren<Control>()) {
    if (control->focus == Control::Focus::Never || control.As<Slider>()) continue;
    if (!remote.CheckUIComponentVisible(control->Object().Position()) &&
        !control->Object().FindInParents<ScrollList>())
      continue;
    if (std::count(reached.begin(), reached.end(), control) == 0) {
      problems.push_back(control->Object().Path() + ": the remote cannot reach it");
    }
  }
}

}  // namespace tamber
