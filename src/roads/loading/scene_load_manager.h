#pragma once

#include "engine/scene/component.h"

namespace tamber {

/// Switches the run from one theme to the next. A list runs out, the exit piece is laid again and again, a
/// trigger on it calls ChangeScene, and once the pieces are swapped the transition piece follows.
class SceneLoadManager : public engine::Component {
 public:
  static void Describe(engine::Fields<SceneLoadManager>& fields);

  /// A request for theme 3 may lead to theme 4 instead, by how often the player has seen either.
  void ChangeScene(int themeId);
  void OnSceneMapLoaded();
  void Reset() { startLoading = isLoading = false; }
  /// Loads a theme's pieces 1 to `sceneMapNum`, one a frame, in place of the store's own loader.
  void StartLoading(int themeId);

  static inline engine::Ref<SceneLoadManager> self;

  /// The list is used up and the next theme is not ready yet.
  bool startLoading = false;
  bool isLoading = false;
  std::vector<int> sceneMapNum;

 private:
  void WhenCreated() override { self = this; }
  engine::Routine LoadLevel(int themeId);
};

/// Loads a list of pieces, one a frame, in place of the store's own loader.
class LoadLevelAsset : public engine::Component {
 public:
  static void Describe(engine::Fields<LoadLevelAsset>& fields);

  engine::Ref<engine::SceneObject> CreateMap(int index);
  engine::Routine LoadMap();

  std::vector<engine::Ref<engine::SceneObject>> mapList;
};

/// The pictures and pace of a loading screen between themes.
class MapLoading : public engine::Component {
 public:
  static void Describe(engine::Fields<MapLoading>& fields);

  void SetProgress(float /*progress*/) {}

  static inline engine::Ref<MapLoading> self;

  int wawaNum = 6;
  float waitTime = 0.04f;
  std::vector<std::string> names{"loading1", "loading2", "loading3", "loading4", "loading5", "loading6"};

 private:
  void WhenCreated() override { self = this; }
};

}  // namespace tamber
