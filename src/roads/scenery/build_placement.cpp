/*
 * Wraps the spawn pool for decorations, so that callers hold an empty reference both when nothing
 * could be borrowed and after they have given a copy back.
 */
#include "roads/scenery/build_placement.h"

#include "obstacles/spawn_manager.h"

namespace tamber {

using namespace engine;

Ref<SceneObject> BorrowBuild(const std::string& name) {
  const Ref<SpawnManager> pool = SpawnManager::Instance();
  return pool ? pool->GetSpawnObjectByPrefab(pool->GetBuildPrefab(name)) : nullptr;
}

void ReturnBuild(Ref<SceneObject>& build) {
  // The caller's reference is emptied before the pool gets the object, so returning the same slot
  // twice does nothing.
  if (build) SpawnManager::PutbackSpawnObject(std::exchange(build, {}));
}

void PlaceBuild(SceneObject& build, const std::string& name, SceneObject& parent, Vector3 position,
                Vector3 eulerAngles, Vector3 scale) {
  build.name = name;
  build.SetParent(parent, Keep::LocalPose);
  build.SetLocalPosition(position);
  build.SetLocalEuler(eulerAngles);
  build.SetLocalScale(scale);
  build.SetActive(true);
}

}  // namespace tamber
