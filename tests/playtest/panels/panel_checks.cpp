#include "playtest/panels/panel_checks.h"

#include <optional>

#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/containers.h"
#include "engine/ui/movie_picture.h"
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

bool IsShowingMovie(const Picture& picture) {
  const auto* movie = dynamic_cast<const MoviePicture*>(&picture);
  return movie && !movie->Playing().empty();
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
      picture && !picture->sprite && !picture->solid && !IsShowingMovie(*picture)) {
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

constexpr Key kArrows[] = {Key::Left, Key::Right, Key::Up, Key::Down};

std::vector<float> ScrollOffsets(const SceneObject& panel) {
  std::vector<float> offsets;
  for (const Ref<ScrollList>& list : panel.FindAllInChildren<ScrollList>()) offsets.push_back(list->Offset());
  return offsets;
}

/// The remote's focus, as a player sees it, after setting it on `control` directly.
void FocusOn(IptvManager& remote, const Ref<Control>& control) {
  const auto& list = remote.CurrentPanel->buttonList;
  remote.curButtonID = int(std::ranges::find(list, control) - list.begin());
  remote.setFingerTip();
}

/// Where one press of the arrow leads from `from`. Up and Down may first scroll a list of plain rows, which
/// takes a press for each page.
Ref<Control> Arrow(Playtest& test, IptvManager& remote, const Ref<Control>& from, Key arrow) {
  FocusOn(remote, from);
  for (int press = 0; press < kMostScrolls; ++press) {
    const std::vector<float> before = ScrollOffsets(remote.CurrentPanel->Object());
    test.Press(arrow);
    if (remote.Focused() != from || ScrollOffsets(remote.CurrentPanel->Object()) == before) break;
  }
  return remote.Focused();
}

/// The arrows' moves among the controls met from the first focus, in the order they were met.
struct FocusMap {
  struct Move {
    size_t from;
    Key arrow;
    size_t to;
  };
  std::vector<Ref<Control>> stops;
  std::vector<Move> moves;

  size_t Index(const Ref<Control>& control) {
    const auto found = std::ranges::find(stops, control);
    if (found != stops.end()) return size_t(found - stops.begin());
    stops.push_back(control);
    return stops.size() - 1;
  }
  /// Whether the first stop can be reached again from each stop.
  std::vector<bool> LeadBack() const {
    std::vector<bool> back(stops.size(), false);
    if (!stops.empty()) back[0] = true;
    for (bool grew = true; std::exchange(grew, false);) {
      for (const auto& [from, arrow, to] : moves) {
        if (back[to] && !back[from]) grew = back[from] = true;
      }
    }
    return back;
  }
};

FocusMap MapFocus(Playtest& test, IptvManager& remote) {
  FocusMap map;
  remote.RefreshButtonID();
  remote.setFingerTip();
  if (!remote.Focused()) return map;
  map.Index(remote.Focused());
  for (size_t next = 0; next < map.stops.size(); ++next) {
    for (const Key arrow : kArrows) {
      const Ref<Control> reached = Arrow(test, remote, map.stops[next], arrow);
      if (reached) map.moves.push_back({next, arrow, map.Index(reached)});
    }
  }
  return map;
}

Vector2 Way(Key arrow) {
  switch (arrow) {
    case Key::Left:
      return {-1, 0};
    case Key::Right:
      return {1, 0};
    case Key::Up:
      return {0, 1};
    default:
      return {0, -1};
  }
}

std::string_view ArrowName(Key arrow) {
  constexpr std::string_view kNames[] = {"Left", "Right", "Up", "Down"};
  return kNames[std::ranges::find(kArrows, arrow) - std::begin(kArrows)];
}

/// An arrow that stays although a control lies plainly that way, or that passes such a control by for one far
/// off to the side. A control lies plainly that way when it is in line with the focused one: ahead of it, and
/// across the arrow the middle of either lies within the other. The rows of a list move as it scrolls, so
/// they count for neither.
void CheckMoves(const FocusMap& map, Problems& problems) {
  const auto area = [&](size_t stop) { return map.stops[stop]->GetRect().CanvasArea(); };
  const auto scrolls = [&](size_t stop) {
    return bool(map.stops[stop]->Object().FindInParents<ScrollList>());
  };
  for (const auto& [from, arrow, to] : map.moves) {
    if (scrolls(from) || scrolls(to)) continue;
    const Vector2 way = Way(arrow), across{way.y, way.x};
    const auto offset = [&](size_t stop) { return area(stop).Center() - area(from).Center(); };
    const auto along = [&](size_t stop) { return Dot(offset(stop), way); };
    const auto aside = [&](size_t stop) { return std::abs(Dot(offset(stop), across)); };
    // Either one's middle lies within the other's breadth across the arrow.
    const auto inLine = [&](size_t stop) {
      const auto covers = [&](size_t one, size_t other) {
        const Vector2 ends{Dot(area(one).Min(), across), Dot(area(one).Max(), across)};
        const float middle = Dot(area(other).Center(), across);
        return std::min(ends.x, ends.y) <= middle && middle <= std::max(ends.x, ends.y);
      };
      return covers(stop, from) || covers(from, stop);
    };
    const auto plainly = [&](size_t stop) {
      return stop != from && !scrolls(stop) && along(stop) > 0 && inLine(stop);
    };
    std::optional<size_t> ahead;
    for (size_t stop = 0; stop < map.stops.size(); ++stop) {
      if (plainly(stop) && (!ahead || along(stop) < along(*ahead))) ahead = stop;
    }
    if (!ahead) continue;
    const std::string& name = map.stops[from]->Object().Path();
    if (to == from) {
      problems.push_back(fmt::format("{}: {} leads nowhere, though {} lies that way", name, ArrowName(arrow),
                                     map.stops[*ahead]->Object().Path()));
    } else if (!plainly(to) && aside(to) > 2 * along(to)) {
      problems.push_back(fmt::format("{}: {} leads aside to {}, though {} lies that way", name,
                                     ArrowName(arrow), map.stops[to]->Object().Path(),
                                     map.stops[*ahead]->Object().Path()));
    }
  }
}

/// Whether the confirm key operates the control as a tap would. The control's own handlers are set aside
/// meanwhile, so that nothing opens or is bought.
bool ConfirmPresses(Playtest& test, IptvManager& remote, const Ref<Control>& control) {
  FocusOn(remote, control);
  const Action action = std::exchange(control->action, {});
  int presses = 0;
  bool pressed = false;
  if (const Ref<Button> button = control.As<Button>()) {
    const Signal<> clicked = std::exchange(button->clicked, {});
    button->clicked.Add([&] { ++presses; });
    test.Press(Key::RemoteCenter);
    button->clicked = clicked;
    pressed = presses == 1;
  } else if (const Ref<Toggle> toggle = control.As<Toggle>()) {
    const std::vector<Ref<Toggle>> toggles = remote.CurrentPanel->Object().FindAllInChildren<Toggle>();
    std::vector<bool> states;
    for (const Ref<Toggle>& each : toggles) states.push_back(each->IsOn());
    const Signal<bool> changed = std::exchange(toggle->changed, {});
    const int listener = Button::AnyClicked().Add([&] { ++presses; });
    const bool was = toggle->IsOn();
    test.Press(Key::RemoteCenter);
    Button::AnyClicked().Remove(listener);
    pressed = presses == 1 && toggle->IsOn() == (toggle->exclusive || !was);
    toggle->changed = changed;
    // Those that were on last, so that a tab's siblings end as they were.
    for (const bool on : {false, true}) {
      for (size_t i = 0; i < toggles.size(); ++i) {
        if (toggles[i] && states[i] == on) toggles[i]->SetOnQuietly(on);
      }
    }
  }
  if (control) control->action = action;
  return pressed;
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

void CheckRemoteReach(Playtest& test, const SceneObject& panel, Problems& problems) {
  IptvManager& remote = *IptvManager::Instance;
  const bool focused = remote.CurrentPanel && remote.CurrentPanel->Object().IsInside(panel);
  const FocusMap map = focused ? MapFocus(test, remote) : FocusMap();
  const std::vector<bool> back = map.LeadBack();
  CheckMoves(map, problems);
  for (const Ref<Control>& control :
       (focused ? remote.CurrentPanel->Object() : panel).FindAllInChildren<Control>()) {
    if (control->focus == Control::Focus::Never || control.As<Slider>()) continue;
    if (!remote.CheckUIComponentVisible(control->Object().Position()) &&
        !control->Object().FindInParents<ScrollList>())
      continue;
    const auto stop = std::ranges::find(map.stops, control);
    const auto report = [&](std::string_view what) {
      problems.push_back(fmt::format("{}: the remote {}", control->Object().Path(), what));
    };
    if (stop == map.stops.end()) {
      report("cannot reach it");
    } else if (!back[size_t(stop - map.stops.begin())]) {
      report("cannot leave it for the first focus");
    } else if (!ConfirmPresses(test, remote, control)) {
      report("cannot press it");
    }
  }
}

}  // namespace tamber
