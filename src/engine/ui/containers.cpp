/*
 * Sizes, places, scrolls and scales interface objects by their rectangles. A Lineup measures its
 * children, arranging a nested Lineup first, then sets its own size and their positions. A
 * ScrollList stores no offset but reads it from where its content stands, and dragging, flinging
 * and revealing all move the content through ScrollTo, which clamps. The held frames of a press
 * leave behind the speed that LateStep spends after the release.
 */
#include "engine/ui/containers.h"

#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"

namespace engine {

ENGINE_COMPONENT(Lineup)
ENGINE_COMPONENT(ScrollList)
ENGINE_COMPONENT(FitToCanvas)

namespace {

/// Of a flung list's speed, in each frame.
constexpr float kSpeedKept = 0.94f;
constexpr float kRevealMargin = 24;

/// What a child covers around its own position, in its parent's units.
Rect Footprint(SceneObject& child) {
  // A nested lineup settles its size first, so that the outer one does not measure an outdated
  // rectangle.
  if (const Ref<Lineup> inner = child.Find<Lineup>()) inner->Arrange();
  const Ref<UiRect> rect = child.Find<UiRect>();
  Rect area = rect ? rect->Area() : Rect{};
  if (const Ref<Label> label = child.Find<Label>()) {
    // Text stands in for a missing width or height. With a fraction of 0.5, text 100 wide covers
    // -50 to 50.
    const Vector2 size = label->Layout().size, side = AlignFractions(label->align);
    if (area.width == 0) area = {-size.x * side.x, area.y, size.x, area.height};
    if (area.height == 0) area = {area.x, -size.y * side.y, area.width, size.y};
  }
  return area;
}

}  // namespace

void Lineup::Describe(Fields<Lineup>& fields) {
  fields.Add("columns", &Lineup::columns);
  fields.Add("gap", &Lineup::gap);
  fields.Add("padding", &Lineup::padding);
}

void Lineup::Arrange() {
  std::vector<std::pair<SceneObject*, Rect>> items;
  Vector2 largest;
  for (SceneObject* child : Object().ChildList()) {
    if (!child->IsActiveSelf()) continue;
    const Rect& area = items.emplace_back(child, Footprint(*child)).second;
    largest = {std::max(largest.x, area.width), std::max(largest.y, area.height)};
  }

  // Middles, measured right and down from the top left.
  std::vector<Vector2> middles;
  Vector2 pen, extent;
  for (const auto& [child, area] : items) {
    // One row keeps each child's width, one column each child's height. In a row with gap 10 and
    // padding 5, children 100 and 50 wide get middles 50 and 135, an extent of 160 and a total
    // width of 170.
    const Vector2 cell{columns <= 0 ? area.width : largest.x, columns == 1 ? area.height : largest.y};
    middles.push_back(pen + cell / 2);
    extent = {std::max(extent.x, pen.x + cell.x), pen.y + cell.y};
    pen.x += cell.x + gap.x;
    if (columns > 0 && middles.size() % size_t(columns) == 0) pen = {0, pen.y + cell.y + gap.y};
  }

  GetRect().SetSize(extent + Vector2{padding, padding} * 2);
  // Read after SetSize, since the places below count from the new edges.
  const Rect own = GetRect().Area();
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& [child, area] = items[i];
    // Middles count down while positions count up. Taking off the footprint's centre allows for a
    // child whose pivot is not its middle.
    const Vector2 place =
        Vector2{own.x + padding + middles[i].x, own.Max().y - padding - middles[i].y} - area.Center();
    if (place != child->LocalPosition().XY())
      child->SetLocalPosition({place.x, place.y, child->LocalPosition().z});
  }
}

void ScrollList::Describe(Fields<ScrollList>& fields) {
  fields.Add("content", &ScrollList::content);
  fields.Add("horizontal", &ScrollList::horizontal);
}

float ScrollList::Offset() const {
  const Rect view = GetRect().Area(), area = content->Area();
  const Vector3 position = content->Object().LocalPosition();
  return horizontal ? view.x - (position.x + area.x) : position.y + area.Max().y - view.Max().y;
}

float ScrollList::MaxOffset() const {
  // Zero when the content is shorter than the view, which pins it to the beginning.
  const Vector2 spare = content->Size() - GetRect().Size();
  return std::max(horizontal ? spare.x : spare.y, 0.f);
}

void ScrollList::ScrollTo(float offset) {
  const float change = Clamp(offset, 0.f, MaxOffset()) - Offset();
  if (change == 0) return;
  SceneObject& moved = content->Object();
  moved.SetLocalPosition(moved.LocalPosition() + (horizontal ? Vector3::kLeft : Vector3::kUp) * change);
}

void ScrollList::Reveal(const UiRect& item) {
  // The whole entry that holds the item, where that fits.
  Ref<SceneObject> entry = item.Object();
  while (entry && entry->Parent().Get() != &content->Object()) entry = entry->Parent();
  const float length = horizontal ? GetRect().Size().x : GetRect().Size().y;
  // The item comes second, so it wins where its entry is longer than the view. Its area is read
  // after the first pass has moved the content.
  for (const UiRect* shown : {entry ? static_cast<const UiRect*>(&UiRect::Of(*entry)) : &item, &item}) {
    const Rect area = shown->CanvasArea();
    const float a = Along(area.Min()), b = Along(area.Max());
    // In a view 300 long, an item from 280 to 340 gives 340 + 24 - 300, a scroll of 64. When both
    // ends stick out, the beginning wins.
    const float before = std::min(a, b) - kRevealMargin, beyond = std::max(a, b) + kRevealMargin - length;
    ScrollTo(Offset() + (before < 0 ? before : std::max(beyond, 0.f)));
  }
  speed = 0;
}

void ScrollList::HandDown(Inherited& state) const { state.ClipTo(GetRect().CanvasArea()); }

void ScrollList::WhenPressed(Vector2 pixel) {
  lastAlong = Along(ScreenToCanvas(pixel));
  speed = 0;
}

void ScrollList::WhenHeld(Vector2 pixel) {
  const float along = Along(ScreenToCanvas(pixel));
  const float change = std::exchange(lastAlong, along) - along;
  // Averaging smooths the fling, and a pointer that rests before the release halves the speed each
  // frame until little is left.
  speed = (speed + change) / 2;
  ScrollTo(Offset() + change);
}

void ScrollList::LateStep() {
  if (!content || IsHeld()) return;
  // Even at speed zero this clamps again, which brings the content back after a change of size.
  ScrollTo(Offset() + speed);
  speed = std::abs(speed) < 0.1f ? 0 : speed * kSpeedKept;
}

float ScrollList::Along(Vector2 point) const {
  const Rect seen = GetRect().CanvasArea();
  // An area scaled to nothing would divide by zero below.
  if (seen.width <= 0 || seen.height <= 0) return 0;
  const Vector2 size = GetRect().Size();
  return horizontal ? (point.x - seen.x) * size.x / seen.width
                    : (seen.Max().y - point.y) * size.y / seen.height;
}

void FitToCanvas::Describe(Fields<FitToCanvas>& fields) { fields.Add("margin", &FitToCanvas::margin); }

void FitToCanvas::WhenEnabled() {
  const Vector2 room = CanvasSize(), needed = GetRect().Size() + margin * 2;
  // Room of 800 by 600 for a needed 1000 by 600 gives 0.8. The margin is scaled along with the
  // object.
  const float scale = std::min({1.f, room.x / std::max(needed.x, 1.f), room.y / std::max(needed.y, 1.f)});
  Object().SetLocalScale(Vector3::kOne * scale);
}

}  // namespace engine
