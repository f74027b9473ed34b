/*
 * Carries out a theme change. ChangeScene raises isLoading and has the asset manager swap the
 * pieces; a loader that has stored its last piece calls OnSceneMapLoaded, which clears the flags
 * and shows the transition piece. The two loaders here spread their work over frames.
 */
#include "roads/loading/scene_load_manager.h"

#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "roads/chain/map_manager.h"
#include "roads/chain/piece_name.h"
#include "roads/loading/asset_manager.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(SceneLoadManager)
ENGINE_COMPONENT(LoadLevelAsset)
ENGINE_COMPONENT(MapLoading)

namespace {

constexpr int kSnowTheme = 3;

/// The player sees the toy city first, the snow second, and from then on either.
int ThirdTheme(int timesEntered) {
  // 0 gives the toy city, 1 the snow, and from 2 on a random draw decides.
  const bool toyCity = timesEntered == 0 || (timesEntered >= 2 && Random().Int(0, 2) == 1);
  return toyCity ? kToyCityTheme : kSnowTheme;
}

}  // namespace

void SceneLoadManager::Describe(Fields<SceneLoadManager>& fields) {
  fields.Add("sceneMapNum", &SceneLoadManager::sceneMapNum);
}

void SceneLoadManager::ChangeScene(int themeId) {
  MapManager& chain = *MapManager::Instance();
  const int current = chain.themeId;
  // The exit trigger can fire repeatedly, so requests during a load are dropped. A request for
  // snow while in the toy city is dropped too, because that one request stands for both themes.
  if (isLoading || themeId == current || (themeId == kSnowTheme && current == kToyCityTheme)) return;
  if (themeId == kSnowTheme) themeId = ThirdTheme(chain.playFlyTimer);
  isLoading = true;
  chain.RecyclePreMap();
  AssetManager::self->RemoveAndLoadSceneMap(current, themeId);
  // The old id is needed for the removal above, so the chain takes the new one last.
  chain.themeId = themeId;
}

void SceneLoadManager::OnSceneMapLoaded() {
  // The flags are cleared before the transition piece is laid, so ChangeScene no longer turns
  // requests away as loading.
  Reset();
  MapManager::Instance()->ShowTranslateMap();
}

void SceneLoadManager::StartLoading(int themeId) {
  startLoading = true;
  Run(LoadLevel(themeId));
}

Routine SceneLoadManager::LoadLevel(int themeId) {
  // Themes count from 1 and the list from 0: theme 3 reads entry 2. A theme without an entry makes
  // at() throw.
  for (int id = 1; id <= sceneMapNum.at(themeId - 1); ++id) {
    const Ref<SceneObject> piece = AssetManager::GetRoadSystemObj(themeId, PieceName(themeId, id));
    co_await NextFrame();
    AssetManager::self->addObject(piece);
  }
  OnSceneMapLoaded();
}

void LoadLevelAsset::Describe(Fields<LoadLevelAsset>& fields) {
  fields.Add("mapList", &LoadLevelAsset::mapList);
}

Ref<SceneObject> LoadLevelAsset::CreateMap(int index) {
  return Instantiate(mapList.at(index), {1000, 0, 0}, Quaternion::kIdentity);
}

Routine LoadLevelAsset::LoadMap() {
  for (int index = 0; index < int(mapList.size()); ++index) {
    AssetManager::self->addObject(CreateMap(index));
    co_await NextFrame();
  }
  SceneLoadManager::self->OnSceneMapLoaded();
}

void MapLoading::Describe(Fields<MapLoading>& fields) {
  fields.Add("wawaNum", &MapLoading::wawaNum);
  fields.Add("waitTime", &MapLoading::waitTime);
  fields.Add("names", &MapLoading::names);
}

}  // namespace tamber
