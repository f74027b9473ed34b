/*
 * Fills the pool with copies of coins, builds and obstacles ahead of need, spread over frames.
 * LoadAsset runs after Init and takes its amounts from a preloading table, or loads plain name
 * lists in string mode if there is no table; LoadPreloadingData later changes to another scene's
 * table. Both feed StockBuilds and StockObstacles, which make their copies in TopUp. These
 * routines share the counter behind Pace, and the firstScene maps remember templates and the
 * number of copies made.
 */
#include "obstacles/spawn_manager.h"

#include <fmt/core.h>

#include "engine/scene/scene.h"
#include "foundation/inhouse/quarn_log.h"
#include "obstacles/obstacle_component.h"
#include "obstacles/placing.h"
#include "roads/chain/map_manager.h"
#include "roads/chain/map_random.h"
#include "roads/loading/preloading_data.h"
#include "roads/loading/quality_manager.h"

namespace tamber {

using engine::FindTemplate;
using engine::NextFrame;
using engine::Ref;
using engine::Routine;
using engine::RoutineHandle;
using engine::SceneObject;

namespace {

constexpr int kObjectsPerFrame = 30;

// Suffix 0 reads the table named after the mapRandom object; any other is appended, so "City" with
// 2 gives "City_2". Without a map or mapRandom the result is empty, and the callers then stock
// nothing from a table.
std::optional<PreloadingData> LoadTableOfSequencer(int suffix) {
  const Ref<MapManager> map = MapManager::Instance();
  if (!map || !map->mapRandom) return {};
  const std::string& name = map->mapRandom->Object().name;
  return PreloadingData::Load(suffix == 0 ? name : fmt::format("{}_{}", name, suffix));
}

Ref<SceneObject> LoadBuild(const std::string& name) {
  return name.empty() ? nullptr : FindTemplate(std::string(SpawnManager::kBuildFolder) + name);
}

}  // namespace

void SpawnManager::Init(std::function<void()> loaded) {
  callback = std::move(loaded);
  Run(LoadAsset(), "LoadAsset");
}

RoutineHandle SpawnManager::LoadPreloadingData(int sceneID) {
  return Run(LoadPreloadingDataCoroutine(sceneID));
}

Routine SpawnManager::LoadAsset() {
  for (int made = 0; made < CoinNum && !pickups.empty(); ++made) {
    PutbackSpawnObject(MakeCopy(pickups.front()));
    // The first wait comes after one copy and the next after the 31st, because `made` starts at 0.
    if (made % kObjectsPerFrame == 0) co_await NextFrame();
  }

  handledCount = 0;
  const std::optional<PreloadingData> table = LoadTableOfSequencer(QualityManager::isLow ? 1 : 0);
  if (table) {
    co_await StockBuilds(*table, QualityManager::isLow);
    co_await StockObstacles(*table, QualityManager::isLow);
  } else if (isStringMode) {
    co_await LoadByName();
  }
  co_await NextFrame();
  if (callback) callback();
}

Routine SpawnManager::LoadByName() {
  prefabs.assign(prefabNames.size(), {});
  for (int id = 1; id <= std::ssize(prefabNames); ++id) {
    prefabs[id - 1] = LoadObstacle(id);
    co_await Pace();
  }
  builds.clear();
  for (size_t slot = 0; slot < buildNames.size(); ++slot) {
    builds.push_back(LoadBuild(buildNames[slot]));
    co_await Pace();
  }
}

SpawnManager::Template SpawnManager::LoadObstacle(int id) const {
  const std::string name = ItemAt(prefabNames, int64_t{id} - 1);
  const Template prefab = name.empty() ? nullptr : FindTemplate(std::string(kObstacleFolder) + name);
  // The table alone says what a template's id is.
  if (const Ref<ObstacleComponent> obstacle = prefab ? prefab->Find<ObstacleComponent>() : nullptr)
    obstacle->obstacleID = id;
  return prefab;
}

// Nothing is released unless the new table exists. The release goes first, since after stocking it
// could destroy the copies just made.
Routine SpawnManager::LoadPreloadingDataCoroutine(int sceneID) {
  const std::optional<PreloadingData> table = LoadTableOfSequencer(sceneID);
  if (!table) co_return;
  handledCount = 0;
  co_await ReleaseLaterScenes();
  co_await StockBuilds(*table, false);
  co_await StockObstacles(*table, false);
}

Routine SpawnManager::ReleaseLaterScenes() {
  // The names are copied because each wait lets other code change the pool, which could invalidate
  // an iterator into it.
  std::vector<std::string> names;
  for (const auto& entry : objectDicPool) names.push_back(entry.first);
  for (const std::string& name : names) {
    if (CheckResouceRecycle(name)) continue;
    std::deque<Ref<SceneObject>>& parked = objectDicPool[name];
    while (!parked.empty()) {
      if (parked.front()) parked.front()->Destroy();
      parked.pop_front();
      co_await Pace();
    }
  }
}

// The table is taken by value so that it lives in the routine's frame across the waits. The new
// lists grow in locals and replace `builds` and `buildNames` together at the end, so both keep the
// same order and length.
Routine SpawnManager::StockBuilds(PreloadingData table, bool isFirstScene) {
  std::vector<Template> templates;
  std::vector<std::string> names;
  for (const auto& entry : firstSceneBuidNames) {
    names.push_back(entry.first);
    templates.push_back(entry.second.prefab);
  }
  for (const PreloadingBuildData& row : table.buildDataList) {
    ResourceLoadInfo fresh;
    const bool isKnown = firstSceneBuidNames.contains(row.buildName);
    // `fresh` ends with its row and its count is forgotten; a first-scene entry keeps its count
    // for later tables.
    ResourceLoadInfo& stock = isKnown || isFirstScene ? firstSceneBuidNames[row.buildName] : fresh;
    if (!isKnown) {
      stock.prefab = LoadBuild(row.buildName);
      names.push_back(row.buildName);
      templates.push_back(stock.prefab);
    }
    if (!stock.prefab) QuarnLog::Error("装饰物[" + row.buildName + "]不在对象池中");
    co_await TopUp(&stock, row.count);
  }
  builds = std::move(templates);
  buildNames = std::move(names);
}

// Guards the `id - 1` indexing: with 5 names, ids 1 to 5 pass, while 0 and 6 are logged and
// skipped.
bool SpawnManager::CheckObstacleRow(int id) const {
  const bool isListed = id >= 1 && id <= std::ssize(prefabNames);
  if (!isListed) QuarnLog::Error(fmt::format("障碍物[{}]不在对象池中", id));
  return isListed;
}

Routine SpawnManager::StockObstacles(PreloadingData table, bool isFirstScene) {
  prefabs.assign(prefabNames.size(), {});
  for (const auto& entry : firstSceneObstacleIDs) prefabs[entry.first - 1] = entry.second.prefab;
  for (const PreloadingObstacleData& row : table.obstacleDataList) {
    const int id = row.obstacleID;
    if (!CheckObstacleRow(id)) continue;
    ResourceLoadInfo fresh;
    const bool isKnown = firstSceneObstacleIDs.contains(id);
    ResourceLoadInfo& stock = isKnown || isFirstScene ? firstSceneObstacleIDs[id] : fresh;
    if (!isKnown) prefabs[id - 1] = stock.prefab = LoadObstacle(id);
    if (!stock.prefab) {
      QuarnLog::Error(fmt::format("障碍物[{}]在对象池中为空", id),
                      std::string(kObstacleFolder) + prefabNames[id - 1]);
    }
    co_await TopUp(&stock, row.count);
  }
}

// `count` is a total, not an increment: a stock at 4 with a row asking for 10 makes 6 copies, and
// a row asking for 3 makes none. A null prefab ends the loop at once.
Routine SpawnManager::TopUp(ResourceLoadInfo* stock, int count) {
  for (; stock->prefab && stock->count < count; ++stock->count) {
    PutbackSpawnObject(MakeCopy(stock->prefab));
    co_await Pace();
  }
}

// Waits for the next frame on calls 30, 60 and so on since the counter was last reset; the other
// calls return at once.
Routine SpawnManager::Pace() {
  ++handledCount;
  if (handledCount % kObjectsPerFrame == 0) co_await NextFrame();
}

}  // namespace tamber
