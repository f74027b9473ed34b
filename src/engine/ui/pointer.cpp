#include "engine/ui/pointer.h"

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/containers.h"

namespace engine {
namespace {

/// Pixels that a press may wander before the scroll list around it takes over.
constexpr float kDragThreshold = 14;
constexpr float kUnitsPerWheelNotch = 80;

struct Press {
  Ref<SceneObject> target;
  Vector2 start;
};

Press press;

template <class Call>
void TellAreas(Ref<SceneObject> object, Call call) {
  if (!object) return;
  for (const Ref<PointerArea>& area : object->FindAll<PointerArea>()) {
    if (area && area->IsLive()) Guarded("pointer", [&] { call(*area); });
  }
}

void Begin(Ref<SceneObject> target, Vector2 pixel) {
  press = {target, pixel};
  TellAreas(target, [&](PointerArea& area) { area.WhenPressed(pixel); });
}

void Release(Vector2 pixel) {
  TellAreas(std::exchange(press.target, {}), [&](PointerArea& area) { area.WhenReleased(pixel); });
}

void Hold(Vector2 pixel) {
  const Ref<ScrollList> list = press.target->FindInParents<ScrollList>();
  const Vector2 moved = pixel - press.start;
  if (list && !list->IsHeld() && list->MaxOffset() > 0 &&
      std::abs(list->horizontal ? moved.x : moved.y) > kDragThreshold) {
    Release(pixel);
    if (list) Begin(list->Object(), press.start);
  }
  TellAreas(press.target, [&](PointerArea& area) { area.WhenHeld(pixel); });
}

void Lift(Vector2 pixel) {
  const Ref<SceneObject> target = press.target;
  const bool tapped = HitTest(pixel) == target;
  Release(pixel);
  if (tapped) TellAreas(target, [](PointerArea& area) { area.WhenTapped(); });
}

void TurnWheel(Vector2 pixel) {
  const Ref<SceneObject> hit = HitTest(pixel);
  if (const Ref<ScrollList> list = hit ? hit->FindInParents<ScrollList>() : nullptr) {
    list->ScrollTo(list->Offset() - input::Wheel() * kUnitsPerWheelNotch);
  }
}

}  // namespace

bool PointerArea::IsHeld() const { return press.target.Get() == &Object(); }

void DeliverPointer() {
  const Vector2 pixel = input::PointerPosition();
  if (input::Wheel() != 0) TurnWheel(pixel);
  if (input::PointerWentDown()) {
    Begin(HitTest(pixel), pixel);
  } else if (press.target) {
    input::PointerIsHeld() && !input::PointerWentUp() ? Hold(pixel) : Lift(pixel);
  }
}

}  // namespace engine
