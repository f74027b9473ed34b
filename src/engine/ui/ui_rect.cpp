/*
 * Works out an interface rectangle from its anchors, pivot and extra size within the parent's
 * area, in coordinates whose origin is its own pivot. Once a rectangle is placed, its local
 * position includes the anchor point in the parent. A change of size therefore has to pass through
 * SetExtraSize, which moves the placed children along.
 */
#include "engine/ui/ui_rect.h"

#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"

namespace engine {

ENGINE_COMPONENT(UiRect)

void UiRect::Describe(Fields<UiRect>& fields) {
  fields.Order(-1000);
  fields.Add("anchorMin", &UiRect::anchorMin);
  fields.Add("anchorMax", &UiRect::anchorMax);
  fields.Add("pivot", &UiRect::pivot);
  fields.Add("extraSize", &UiRect::extraSize);
  fields.Add("placed", &UiRect::placed);
}

UiRect& UiRect::Of(SceneObject& object) { return *object.FindOrAdd<UiRect>(); }

Vector2 UiRect::Size() const { return Area().Size(); }

// Adds the difference, which also works when stretched: in a parent 300 wide with an extra of -20
// the size is 280, and asking for 200 makes the extra -100.
void UiRect::SetSize(Vector2 size) { SetExtraSize(extraSize + size - Size()); }

void UiRect::SetExtraSize(Vector2 extra) {
  if (extra == extraSize) return;
  // Taken before the change, as the children move by the difference between the two areas.
  const Rect before = Area();
  extraSize = extra;
  MoveChildren(before, Area());
}

// Equal anchors cancel the parent's size, so an empty area gives the same result without asking
// the parents.
Rect UiRect::Area() const { return AreaIn(IsStretched() ? ParentArea() : Rect{}); }

Rect UiRect::CanvasArea() const {
  const Rect area = Area();
  const Bounds local{{area.Center().x, area.Center().y, 0}, {area.width, area.height, 0}};
  // A turned rectangle yields the upright box around it, which is larger than itself.
  const Bounds box = local.Transformed(Object().WorldMatrix());
  return {box.Min().x, box.Min().y, box.size.x, box.size.y};
}

bool UiRect::ContainsCanvasPoint(Vector2 point) const {
  // The canvas is seen along z, so only the first two rows of the transform count.
  const Matrix4 m = Object().WorldMatrix();
  const float determinant = m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0);
  // An object flattened to nothing holds no point, and its transform has no inverse for the line
  // below.
  if (std::abs(determinant) < 1e-8f) return false;
  const Vector2 d = point - Vector2{m(0, 3), m(1, 3)};
  // The inverse of the two by two part. At a scale of 2, a point 10 to the right gives 10 * 2 / 4
  // = 5.
  return Area().Contains(Vector2{d.x * m(1, 1) - d.y * m(0, 1), d.y * m(0, 0) - d.x * m(1, 0)} / determinant);
}

Vector2 UiRect::AnchoredPosition() const {
  // Until it is placed, the local position is the anchored position itself.
  return Object().LocalPosition().XY() - (placed ? AnchorPointIn(ParentArea()) : Vector2{});
}

void UiRect::SetAnchoredPosition(Vector2 position) {
  if (placed) position += AnchorPointIn(ParentArea());
  Object().SetLocalPosition({position.x, position.y, Object().LocalPosition().z});
}

void UiRect::WhenCreated() {
  if (!placed) PlaceTree(Object());
}

void UiRect::PlaceTree(SceneObject& object) {
  if (const Ref<UiRect> rect = object.Find<UiRect>(); rect && !rect->placed) {
    // Read before the flag is set, because the getter and the setter both depend on it. This adds
    // the anchor point exactly once.
    const Vector2 anchored = rect->AnchoredPosition();
    rect->placed = true;
    rect->SetAnchoredPosition(anchored);
  }
  for (SceneObject* child : object.ChildList()) PlaceTree(*child);
}

Rect UiRect::ParentArea() const {
  const Ref<SceneObject> parent = Object().Parent();
  if (const Ref<UiRect> rect = parent ? parent->Find<UiRect>() : nullptr) return rect->Area();
  const Vector2 size = CanvasSize();
  // Without a parent rectangle the canvas counts, centred on the origin.
  return {-size.x / 2, -size.y / 2, size.x, size.y};
}

Vector2 UiRect::AnchorPointIn(const Rect& parent) const {
  return parent.Min() + Scale(parent.Size(), anchorMin + Scale(anchorMax - anchorMin, pivot));
}

Rect UiRect::AreaIn(const Rect& parent) const {
  const Vector2 size = Scale(parent.Size(), anchorMax - anchorMin) + extraSize;
  // A width of 200 with a pivot of 0.25 runs from -50 to 150.
  return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

void UiRect::MoveChildren(const Rect& before, const Rect& after) const {
  for (SceneObject* child : Object().ChildList()) {
    const Ref<UiRect> rect = child->Find<UiRect>();
    // An unplaced child does not have the anchor point in its position yet.
    if (!rect || !rect->placed) continue;
    // If the parent grows from 100 to 160 about its middle, a child anchored to the right edge
    // moves from 50 to 80, by 30.
    const Vector2 shift = rect->AnchorPointIn(after) - rect->AnchorPointIn(before);
    child->SetLocalPosition(child->LocalPosition() + Vector3{shift.x, shift.y, 0});
    // Only a stretched child changes size with its parent, so the walk ends at the others.
    if (rect->IsStretched()) rect->MoveChildren(rect->AreaIn(before), rect->AreaIn(after));
  }
}

}  // namespace engine
