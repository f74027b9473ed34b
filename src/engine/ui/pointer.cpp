#include "engine/ui/pointer.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/containers.h"

namespace engine {
namespace {

/// Pixels that a press may wander and still be a tap; beyond them a scroll list around it takes over. A swipe
/// in a run goes farther.
constexpr float kDragThreshold = 14;
constexpr float kUnitsPerWheelNotch = 80;

struct Press {
  Ref<SceneObject> target;
  Vector2 start;
  /// The farthest that it has wandered from its start.
  float reach = 0;
};

Press press;

template <class Call>
void TellAreas(Ref<SceneObject> object, Call call) {
  if (!object) return;
  for (const Ref<PointerArea>& area : object->FindAll<PointerArea>()) {
    if (area && area->IsLive()) Guarded("pointer", [&] { call(*area); });
  }
}

/// Whether every pointer area of the object was on show before the press that hits it was made. A press made
/// while the object was still hidden was meant for what lay there before: a panel that pops up under a finger
/// takes nothing from it.
bool WasOnShowBefore(const SceneObject& object, int pressFrame) {
  return std::ranges::all_of(object.FindAll<PointerArea>(), [&](const Ref<PointerArea>& area) {
    return !area || area->ShownSince() <= pressFrame;
  });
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
  press.reach = std::max(press.reach, moved.Length());
  if (list && !list->IsHeld() && list->MaxOffset() > 0 &&
      std::abs(list->horizontal ? moved.x : moved.y) > kDragThreshold) {
    Release(pixel);
    if (list) Begin(list->Object(), press.start);
  }
  TellAreas(press.target, [&](PointerArea& area) { area.WhenHeld(pixel); });
}

/// A tap is a press and a release on the same object with no swipe between them.
void Lift(Vector2 pixel) {
  const Ref<SceneObject> target = press.target;
  const float reach = std::max(press.reach, (pixel - press.start).Length());
  const bool tapped = reach <= kDragThreshold && HitTest(pixel) == target;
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

void PointerArea::WhenEnabled() { shownSince = FrameCount(); }

void DeliverPointer() {
  const Vector2 pixel = input::PointerPosition();
  if (input::Wheel() != 0) TurnWheel(pixel);
  if (input::PointerWentDown()) {
    const Ref<SceneObject> hit = HitTest(pixel);
    Begin(hit && WasOnShowBefore(*hit, input::PointerEdgeFrame()) ? hit : nullptr, pixel);
  } else if (press.target) {
    if (input::PointerIsHeld() && !input::PointerWentUp()) {
      Hold(pixel);
    } else {
      Lift(pixel);
    }
  }
}

}  // namespace engine
