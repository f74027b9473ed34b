/*
 * Narrows the state that an interface object passes down: each HandDown here combines its own
 * value with the Inherited it receives, so nested fades multiply and nested clips intersect.
 */
#include "engine/ui/widget.h"

#include "engine/scene/registry.h"

namespace engine {

ENGINE_COMPONENT(GroupAlpha)
ENGINE_COMPONENT(ClipMask)
ENGINE_COMPONENT(DrawOrder)

UiRect& Widget::GetRect() const {
  if (!rect) rect = UiRect::Of(Object());
  return *rect;
}

void Graphic::Describe(Fields<Graphic>& fields) {
  fields.Add("color", &Graphic::color);
  fields.Add("displayAlpha", &Graphic::displayAlpha);
}

void GroupAlpha::Describe(Fields<GroupAlpha>& fields) {
  fields.Add("alpha", &GroupAlpha::alpha);
  fields.Add("takesPointer", &GroupAlpha::takesPointer);
}

void GroupAlpha::HandDown(Inherited& state) const {
  state.tint.a *= Clamp01(alpha);
  state.takesPointer &= takesPointer;
}

void ClipMask::HandDown(Inherited& state) const { state.ClipTo(GetRect().CanvasArea()); }

void Inherited::ClipTo(const Rect& area) {
  const Vector2 min{std::max(clip.x, area.x), std::max(clip.y, area.y)};
  const Vector2 max{std::min(clip.Max().x, area.Max().x), std::min(clip.Max().y, area.Max().y)};
  // Areas that don't overlap would give a negative span, hence the floor of 0: x from 0 to 10
  // against 20 to 30 gives min 20, max 10 and width 0.
  clip = {min.x, min.y, std::max(max.x - min.x, 0.f), std::max(max.y - min.y, 0.f)};
}

void DrawOrder::Describe(Fields<DrawOrder>& fields) { fields.Add("order", &DrawOrder::order); }

}  // namespace engine
