#pragma once

#include "engine/scene/component.h"

namespace engine {

/// The template at a resource path, loaded once and kept. A fault and none when it is missing or malformed.
Ref<SceneObject> LoadTemplate(std::string_view path);
/// For paths that may rightly be absent: none without a fault.
Ref<SceneObject> FindTemplate(std::string_view path);
/// Builds a template ahead of its use, so that the frame that asks for it finds it built. What goes wrong is
/// left for that frame to report.
void BuildTemplateAhead(std::string_view path);
/// A template from YAML text, which `path` then also names. Throws ContentError.
Ref<SceneObject> DefineTemplate(std::string_view path, std::string_view yaml);
/// Reads every template afresh from its file when it is next asked for, for tests that change the files.
void ForgetTemplates();

/// A deep copy of a template or a live object, named "<name>(Clone)", with the original's local pose.
/// References inside the copied tree point into the copy. Its components are created before this returns.
/// Throws when `original` is none.
Ref<SceneObject> Instantiate(Ref<SceneObject> original, Ref<SceneObject> parent = {});
Ref<SceneObject> Instantiate(Ref<SceneObject> original, Vector3 position, const Quaternion& rotation);

/// Searches among active objects, in tree order. A name may be a path "a/b".
Ref<SceneObject> FindObject(std::string_view name);
/// Templates aside.
std::vector<Ref<SceneObject>> RootObjects();
int LiveObjectCount();

template <class T>
std::vector<Ref<T>> FindAllInScene(Search search = Search::ActiveOnly) {
  std::vector<Ref<T>> found;
  for (const Ref<SceneObject>& root : RootObjects()) {
    if (search == Search::ActiveOnly && !root->IsActiveInTree()) continue;
    for (const Ref<T>& component : root->FindAllInChildren<T>(search)) found.push_back(component);
  }
  return found;
}

template <class T>
Ref<T> FindInScene(Search search = Search::ActiveOnly) {
  const std::vector<Ref<T>> found = FindAllInScene<T>(search);
  return found.empty() ? Ref<T>() : found.front();
}

/// A change of scene under way. It happens between two frames: the old scene's objects are destroyed, except
/// those kept across scenes, and the children of "scenes/<name>" come alive together as root objects.
struct SceneLoad {
  float progress = 0;
  bool done = false;
  /// While false the load waits at progress 0.9.
  bool mayActivate = true;
};

std::shared_ptr<SceneLoad> LoadScene(std::string_view name);
std::shared_ptr<SceneLoad> LoadScene(int index);
/// Outside a frame only.
void LoadSceneNow(std::string_view name);
/// Gives the scenes their indices.
void SetSceneList(std::vector<std::string> names);
const std::string& CurrentSceneName();
/// -1 for a scene that is not in the list.
int CurrentSceneIndex();

}  // namespace engine
