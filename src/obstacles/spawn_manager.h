#pragma once

#include <deque>
#include <map>

#include "engine/scene/component.h"
#include "leveldata/records/scheme_enums.h"

namespace tamber {

struct PreloadingData;

/// Marks an object that belongs to the spawn pool.
class PoolMember : public engine::Component {
 public:
  bool parked = false;
  int timesReturned = 0;
};

/// One loan of a pooled object. It reads as none once anybody has given the object back, so its holder never
/// touches an object that has since been lent to someone else.
class Lease {
 public:
  Lease() = default;
  explicit Lease(engine::Ref<engine::SceneObject> object);

  engine::Ref<engine::SceneObject> Get() const;
  explicit operator bool() const { return bool(Get()); }
  /// Gives the object back, unless that has happened, and forgets it.
  void Return();

 private:
  engine::Ref<PoolMember> member;
  int timesReturned = 0;
};

/// A template with the number of copies made of it.
struct ResourceLoadInfo {
  engine::Ref<engine::SceneObject> prefab;
  int count = 0;
};

/// The start or end of a road piece, as the preload calculator takes it.
struct SegmentPointInfo {
  engine::Vector3 localPosition;
  engine::Quaternion localRotation;
};

/// The one pool of obstacles, decorations ("builds"), pickups and props, keyed by template name. A parked
/// object is an inactive child of the manager; the one parked longest is lent first. Ids count from 1.
class SpawnManager : public engine::Component {
 public:
  using Template = engine::Ref<engine::SceneObject>;

  static constexpr int kCoinID = 1;
  static constexpr engine::Vector3 kParkingPoint{0, 1000, 0};
  static constexpr std::string_view kObstacleFolder = "障碍物/";
  static constexpr std::string_view kBuildFolder = "装饰物/";

  static void Describe(engine::Fields<SpawnManager>& fields);
  /// On the scene object "SpawnManager"; none outside the game scene.
  static engine::Ref<SpawnManager> Instance();

  // Lending. The caller places and activates what it gets; none when there is no such template.
  engine::Ref<engine::SceneObject> GetSpawnObjectByPrefab(Template prefab, bool isBuild = false);
  engine::Ref<engine::SceneObject> GetSpawnObject(SpawnType type, int spawnID);
  /// An obstacle.
  engine::Ref<engine::SceneObject> GetSpawnObject(int ID);
  /// The obstacle in the slot that has the kind's number.
  engine::Ref<engine::SceneObject> GetSpawnObject(SpawnType type);
  /// Without a pool the object is destroyed instead.
  static void PutbackSpawnObject(engine::Ref<engine::SceneObject> obj);
  int ParkedCount(const std::string& name) const;

  // The tables.
  Template GetBuildPrefab(std::string_view name) const;
  Template GetPrefab(SpawnType type, int spawnID) const;
  /// 0 for an unknown name.
  int GetObstacleID(std::string_view name) const;
  /// Whether a template belongs to the first theme, whose copies outlast a change of theme.
  bool CheckResouceRecycle(const std::string& name) const;

  // Loading, spread over frames.
  void Init(std::function<void()> loaded);
  /// On the low tier: swaps everything but the first theme's objects for those of another theme.
  engine::RoutineHandle LoadPreloadingData(int sceneID);

  // Authoring. These make fresh copies, and also work before Init.
  engine::Ref<engine::SceneObject> GetSpawnObjectInEdit(SpawnType type, int spawnID) const;
  engine::Ref<engine::SceneObject> GetSpawnObjectInEdit(int ID) const;
  Template GetBuildPrefabInEditor(const std::string& name) const;
  engine::Ref<engine::SceneObject> GetBuildObjectInEdit(const std::string& name) const;
  /// Gives each pickup template the id of its slot.
  void UpdateObstacleID();

  static inline engine::Ref<SpawnManager> instance;

  /// Obstacles by id. Slots may be empty.
  std::vector<Template> prefabs;
  std::vector<std::string> prefabNames;
  /// The coin first.
  std::vector<Template> pickups;
  std::vector<Template> props;
  std::vector<Template> builds;
  std::vector<std::string> buildNames;
  int CoinNum = 50;
  /// Without a preloading table, loads every named template instead of using `prefabs` and `builds`.
  bool isStringMode = false;

  /// Filled on the low tier only.
  std::map<std::string, ResourceLoadInfo> firstSceneBuidNames;
  std::map<int, ResourceLoadInfo> firstSceneObstacleIDs;

 private:
  void WhenCreated() override { instance = this; }
  static engine::Ref<engine::SceneObject> MakeCopy(Template prefab);
  Template LoadObstacle(int id) const;
  bool CheckObstacleRow(int id) const;

  engine::Routine LoadAsset();
  engine::Routine LoadByName();
  engine::Routine LoadPreloadingDataCoroutine(int sceneID);
  engine::Routine ReleaseLaterScenes();
  /// `isFirstScene` records the rows as the first theme's.
  engine::Routine StockBuilds(PreloadingData table, bool isFirstScene);
  engine::Routine StockObstacles(PreloadingData table, bool isFirstScene);
  /// Makes copies until `stock` counts that many.
  engine::Routine TopUp(ResourceLoadInfo* stock, int count);
  /// Counts one object made or destroyed, and now and then lets a frame pass.
  engine::Routine Pace();

  std::map<std::string, std::deque<engine::Ref<engine::SceneObject>>> objectDicPool;
  std::function<void()> callback;
  int handledCount = 0;
};

}  // namespace tamber
