/*
 * Makes live objects out of templates, finds them by name and swaps one scene for another. A scene
 * is itself a template under "scenes/". LoadScene only records a request; AdvanceSceneLoad takes
 * it one step further per call, first building templates, then waiting for mayActivate, and
 * LoadSceneNow makes the swap. The request, the current name and the list behind the indices share
 * one static record.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/scene/lifecycle.h"
#include "engine/scene/template_builder.h"
#include "engine/scene/template_hooks.h"

namespace engine {

namespace {

constexpr float kProgressWhenReady = 0.9f;
constexpr int kSourceNodesPerFrame = 400;

struct Scenes {
  std::vector<std::string> list;
  std::string current;
  std::string next;
  std::shared_ptr<SceneLoad> load;
};

Scenes& TheScenes() {
  static Scenes& scenes = *new Scenes;
  return scenes;
}

Ref<SceneObject> LoadSceneTemplate(std::string_view name) {
  return LoadTemplate("scenes/" + std::string(name));
}

SceneObject& NamedCopy(const Ref<SceneObject>& original) {
  SceneObject& copy = Lifecycle::Copy(*original);
  copy.name += "(Clone)";
  return copy;
}

Ref<SceneObject> BringToLife(SceneObject& copy, SceneObject* parent) {
  Lifecycle::Link(copy, parent);
  Lifecycle::Refresh(copy);
  return copy;
}

/// In tree order; stops when `visit` gives true.
template <class Visit>
bool VisitActive(const std::vector<SceneObject*>& objects, const Visit& visit) {
  return std::ranges::any_of(objects, [&](SceneObject* object) {
    return object->IsActiveInTree() && (visit(*object) || VisitActive(object->ChildList(), visit));
  });
}

}  // namespace

Ref<SceneObject> CreateDormantObject(std::string name) {
  return Lifecycle::NewDormantObject(std::move(name));
}

Ref<SceneObject> Instantiate(Ref<SceneObject> original, Ref<SceneObject> parent) {
  return BringToLife(NamedCopy(original), parent.Get());
}

Ref<SceneObject> Instantiate(Ref<SceneObject> original, Vector3 position, const Quaternion& rotation) {
  SceneObject& copy = NamedCopy(original);
  // The pose is set before BringToLife, so that callbacks run there find the object in place.
  copy.SetLocalPosition(position);
  copy.SetLocalRotation(rotation);
  return BringToLife(copy, nullptr);
}

Ref<SceneObject> FindObject(std::string_view name) {
  if (name.starts_with('/')) name.remove_prefix(1);
  const size_t slash = name.find('/');
  Ref<SceneObject> found;
  // For "a/b/c" each active object named "a", at any depth, is asked for its child "b/c". If that
  // is missing or inactive, the search goes on to the next "a".
  const bool exists = VisitActive(Lifecycle::Roots(), [&](SceneObject& object) {
    if (object.name != name.substr(0, slash)) return false;
    found = slash == name.npos ? object : object.FindChild(name.substr(slash + 1));
    return found && found->IsActiveInTree();
  });
  // `found` may still hold an inactive object that was passed over, so `exists` decides.
  return exists ? found : nullptr;
}

std::vector<Ref<SceneObject>> RootObjects() { return {Lifecycle::Roots().begin(), Lifecycle::Roots().end()}; }

int LiveObjectCount() { return Lifecycle::ObjectCount(); }

std::shared_ptr<SceneLoad> LoadScene(std::string_view name) {
  TheScenes().next = name;
  // A new request replaces one still under way, whose SceneLoad is then no longer advanced.
  return TheScenes().load = std::make_shared<SceneLoad>();
}

std::shared_ptr<SceneLoad> LoadScene(int index) {
  const auto& list = TheScenes().list;
  // An index outside the list becomes its own digits: 7 in a list of three asks for the scene "7".
  return LoadScene(index >= 0 && index < std::ssize(list) ? list[index] : std::to_string(index));
}

void AdvanceSceneLoad() {
  const std::shared_ptr<SceneLoad> load = TheScenes().load;
  if (!load) return;
  const std::string name = TheScenes().next;
  if (load->progress < kProgressWhenReady) {
    // A few of the templates that the scene names a frame, so that the frames go on while it loads.
    if (BuildSomeTemplatesUsedBy("scenes/" + name, kSourceNodesPerFrame)) return;
    // A missing scene raises no fault here; LoadTemplate reports it when LoadSceneNow asks again.
    FindTemplate("scenes/" + name);
    load->progress = kProgressWhenReady;
  } else if (load->mayActivate) {
    // Cleared before the swap, because a callback of the new scene may call LoadScene, and
    // clearing afterwards would drop that request. `name` is a copy for the same reason.
    TheScenes().load = nullptr;
    *load = {.progress = 1, .done = true};
    LoadSceneNow(name);
  }
}

void LoadSceneNow(std::string_view name) {
  const Ref<SceneObject> source = LoadSceneTemplate(name);
  // Checked before anything is destroyed, so a scene that cannot be loaded leaves the old one
  // standing.
  if (!source) return;
  Lifecycle::DestroyScene(/*evenKept=*/false);
  TheScenes().current = name;

  SceneObject& holder = Lifecycle::Copy(*source);
  // A copy of the list, since linking each root to no parent takes it out of the holder's own. The
  // emptied holder can then be destroyed without them, and one Refresh wakes all roots together.
  const std::vector<SceneObject*> roots = holder.ChildList();
  for (SceneObject* root : roots) Lifecycle::Link(*root, nullptr);
  holder.DestroyNow();
  Lifecycle::Refresh(roots);
}

void SetSceneList(std::vector<std::string> names) { TheScenes().list = std::move(names); }

const std::string& CurrentSceneName() { return TheScenes().current; }

int CurrentSceneIndex() {
  const auto& list = TheScenes().list;
  const auto found = std::ranges::find(list, CurrentSceneName());
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

}  // namespace engine
