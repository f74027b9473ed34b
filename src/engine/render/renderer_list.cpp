/*
 * Keeps the enabled renderers in one array and, in the frame's visibility phase, tells objects
 * when they come into or leave view. Add and Remove keep each renderer's listIndex equal to its
 * slot. UpdateVisibility first gathers the changes against `seen`, then tells the listeners, whose
 * calls may alter the array.
 */
#include "engine/render/renderer_list.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/view.h"
#include "engine/scene/frame.h"

namespace engine {
namespace {

struct Lists {
  std::vector<Renderer*> live;
  /// Disabled while in view, on an object that stayed active.
  std::vector<Ref<Renderer>> switchedOff;
};

Lists& TheLists() {
  static Lists& lists = *new Lists;  // never freed: renderers may leave it while the program exits
  return lists;
}

std::vector<View> CameraViews() {
  std::vector<View> views;
  for (const Ref<Camera>& camera : Camera::All()) views.push_back(View::Of(*camera));
  return views;
}

bool IsInView(const Renderer& renderer, const std::vector<View>& views) {
  const SceneObject& object = renderer.Object();
  return std::ranges::any_of(views, [&](const View& view) {
    return (view.layers & MaskOf(object.layer)) &&
           view.Sees(renderer.LocalBounds(), object.WorldMatrix(view.origin));
  });
}

void Tell(const Ref<SceneObject>& object, bool visible) {
  for (const Ref<Component>& component : object->FindAll<Component>()) {
    // Checked anew for each component, as an earlier listener may have destroyed it or switched
    // the object off.
    if (!component || !object->IsActiveInTree()) continue;
    Guarded(visible ? "WhenVisible" : "WhenInvisible",
            [&] { visible ? component->WhenVisible() : component->WhenInvisible(); });
  }
}

}  // namespace

bool Renderer::IsVisible() const { return IsLive() && IsInView(*this, CameraViews()); }

const std::vector<Renderer*>& RendererList::Live() { return TheLists().live; }

void RendererList::Add(Renderer& renderer) {
  // The static makes the first Add, and no later one, register the hook.
  [[maybe_unused]] static const bool hooked = (AddFrameHook(Phase::Visibility, UpdateVisibility), true);
  if (renderer.listIndex >= 0) return;
  renderer.listIndex = static_cast<int>(Live().size());
  TheLists().live.push_back(&renderer);
}

void RendererList::Remove(Renderer& renderer) {
  if (renderer.listIndex < 0) return;
  std::vector<Renderer*>& live = TheLists().live;
  // The last renderer fills the gap: removing A from A, B, C leaves C, B. When it is itself the
  // last, this changes nothing, and its index is cleared afterwards.
  live.back()->listIndex = renderer.listIndex;
  live[renderer.listIndex] = live.back();
  live.pop_back();
  renderer.listIndex = -1;
  // A parked object starts unseen, wherever it is put next.
  if (renderer.IsEnabled()) renderer.seen = false;
  if (renderer.seen) TheLists().switchedOff.push_back(renderer);
}

void RendererList::UpdateVisibility() {
  std::vector<std::pair<Ref<Renderer>, bool>> changes;
  // The list is emptied as it is taken. One that is live again by now is left to the comparison
  // below.
  for (const Ref<Renderer>& renderer : std::exchange(TheLists().switchedOff, {})) {
    if (renderer && !renderer->IsLive()) changes.push_back({renderer, false});
  }
  const std::vector<View> views = CameraViews();
  for (Renderer* renderer : Live()) {
    // The renderer is itself one of the components, so a count of 1 means that no other is there
    // to hear.
    const bool hasListeners = renderer->Object().ComponentList().size() > 1;
    if (hasListeners && IsInView(*renderer, views) != renderer->seen)
      changes.push_back({renderer, !renderer->seen});
  }
  // Listeners switch objects on and off, so they hear only after the walk.
  for (const auto& [renderer, visible] : changes) {
    if (!renderer || renderer->seen == visible || (visible && !renderer->IsLive())) continue;
    // Set before the telling, because a listener that disables the renderer brings Remove to read
    // it.
    renderer->seen = visible;
    Tell(renderer->Object(), visible);
  }
}

}  // namespace engine
