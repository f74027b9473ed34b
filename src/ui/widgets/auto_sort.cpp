/*
 * Lines up the active children of an object at even steps from an anchor. AutoSort fixes order and
 * anchor once, on creation; later each UISortItem calls its Sort when a child is enabled or
 * disabled, and only positions change.
 */
#include "ui/widgets/auto_sort.h"

#include "engine/scene/registry.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(AutoSort)
ENGINE_COMPONENT(UISortItem)

void AutoSort::Describe(Fields<AutoSort>& fields) {
  fields.Add("itemSize", &AutoSort::itemSize);
  fields.Add("direct", &AutoSort::direct);
}

Vector3 AutoSort::Direction() const {
  constexpr Vector3 kDirections[] = {Vector3::kDown, Vector3::kUp, Vector3::kRight, Vector3::kLeft};
  return kDirections[int(direct)];
}

void AutoSort::WhenCreated() {
  for (const Ref<SceneObject>& child : Object().Children()) sorts.push_back({int(sorts.size()), child});
  std::ranges::sort(sorts, {}, [this](const SortItem& item) {
    // The distance along the direction orders the children; equal ones fall back on their sibling
    // index.
    return std::pair(Dot(item.obj->LocalPosition(), Direction()), item.index);
  });
  if (!sorts.empty()) anchorPos = sorts.front().obj->LocalPosition();
}

void AutoSort::Sort() {
  int slot = 0;
  for (const SortItem& item : sorts) {
    // Only a shown child uses up a slot: with itemSize 160 and the second of three hidden, the
    // third stands 160 from the anchor.
    if (item.obj && item.obj->IsActiveSelf())
      item.obj->SetLocalPosition(anchorPos + Direction() * float(itemSize * slot++));
  }
}

void UISortItem::Sort() const {
  if (sort) sort->Sort();
}

}  // namespace tamber
