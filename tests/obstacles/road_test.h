#pragma once

#include "foundation/path_tween.h"
#include "obstacles/obstacle_component.h"
#include "obstacles/obstacle_group.h"
#include "obstacles/spawn_manager.h"
#include "player/runner_test.h"
#include "progression/prop_manager.h"
#include "roads/loading/asset_manager.h"

namespace tamber {

/// Menus that, like the game's, report the run's own prop state.
struct PropMenus : FakeMenus {
  static PropUseState& Props() { return PropManager::instance->m_PropUseState; }

  bool IsMagnet() override { return Props().isMagent; }
  bool IsDoubleCoin() override { return Props().isDoubleCoin; }
  bool IsPlaytimeDoubleCoin() override { return playtimeDoubleCoin; }
  bool IsDropBox() override { return dropBox; }
  bool IsShowSnowMan() override { return snowMan; }
  float GetPropTime(PropType) override { return 5; }
  void StartMagnet() override { Props().isMagent = true; }
  void StartDoubleCoin() override { Props().isDoubleCoin = true; }
  void GetProp(PropType type) override { helmet = type == PropType::Helmet; }
  void PlayBoxAni() override { ++boxes; }
  void KickAnimal() override { ++kicks; }
  /// As the game does: the object's own path, in a second.
  void playPathTween(Object target) override {
    if (const Ref<Path_tween> path = target->Find<Path_tween>()) path->startPathDuration(1);
  }
  void DefeatBoss() override { ++bosses; }

  bool playtimeDoubleCoin = false, dropBox = false, snowMan = false;
  int boxes = 0, kicks = 0, bosses = 0;
};

/// The game's own runner and spawn pool on a long, straight floor, with three lives.
class RoadTest : public RunnerTest {
 protected:
  static constexpr int kLives = 3;
  static constexpr float kPropSeconds = 1000;

  RoadTest() {
    auto fake = std::make_unique<PropMenus>();
    menus = props = fake.get();
    TamberGameManager::getInstance().initialize(std::move(fake));
    // Props last for the whole of a test.
    engine::Spawn("{PropManager: {}}");
    PropUseState& inUse = PropMenus::Props();
    inUse.m_MagnetTime = inUse.m_DoubleTime = kPropSeconds;
    engine::Spawn("{extends: managers/road_store, AssetManager: {enabled: false}}");
    pool = engine::Spawn("{extends: managers/spawn_pool}")->Find<SpawnManager>();
    LoadPool();
    StartOnOldRoad();
  }

  void LoadPool() {
    bool loaded = false;
    pool->Init([&loaded] { loaded = true; });
    ASSERT_TRUE(StepUntil([&] { return loaded; }));
  }

  /// An older piece with these keys, whose z counts from where the runner is. Its first scheme is shown.
  Ref<SceneObject> Lay(std::string_view keys) {
    const std::string path = fmt::format("test/piece{}", ++pieceCount);
    const Ref<SceneObject> made = engine::DefineTemplate(path, fmt::format("{{MapNode: {{}}, {}}}", keys));
    origin = Where().z;
    piece = engine::Instantiate(made, {0, 0, origin}, {});
    piece->Find<MapNode>()->ShowObstacles(1);
    StepFrames(2);
    return piece;
  }
  Ref<SceneObject> LayScheme(std::string_view rows) { return Lay(fmt::format("schemes: [{{{}}}]", rows)); }
  void HideScheme() { piece->Find<MapNode>()->HideObstacles(); }

  /// Adds an obstacle to the pool's table.
  void Define(const std::string& name, std::string_view yaml) {
    const Ref<SceneObject> made = engine::DefineTemplate("障碍物/" + name, yaml);
    engine::LoadTemplate("managers/spawn_pool")->Find<SpawnManager>()->prefabNames.push_back(name);
    pool->prefabNames.push_back(name);
    pool->prefabs.push_back(made);
  }

  void RunTo(float z) {
    ASSERT_TRUE(StepUntil([&] { return Where().z >= origin + z; })) << "stuck at " << Where().z - origin;
  }

  template <class T = ObstacleComponent>
  std::vector<Ref<T>> Shown() const {
    return piece->FindAllInChildren<T>();
  }
  Ref<ObstacleComponent> First() const { return piece->FindInChildren<ObstacleComponent>(); }
  /// From the piece's origin.
  Vector3 PlaceOf(Ref<SceneObject> object) const { return object->Position() - Vector3{0, 0, origin}; }

  PropMenus* props = nullptr;
  Ref<SpawnManager> pool;
  Ref<SceneObject> piece;
  float origin = 0;
  int pieceCount = 0;
};

}  // namespace tamber
