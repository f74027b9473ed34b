#pragma once

#include <fmt/core.h>

#include "gameflow/master.h"
#include "gameflow/tamber_game_inf.h"
#include "player/player_control.h"
#include "roads/chain/map_manager.h"
#include "roads/chain/map_random.h"
#include "roads/chain/piece_name.h"
#include "roads/loading/asset_manager.h"
#include "support/scene_test.h"

namespace tamber {

using engine::IsNear;
using engine::Ref;
using engine::SceneObject;
using engine::StepFrames;
using engine::StepSeconds;
using engine::StepUntil;
using engine::Vector3;

/// A small game scene: the game's own runner and managers, on bare pieces 400 long that stand in for the
/// pieces 0 to 19 of the first three themes. The start piece ends at z 200.
class RoadTest : public testing::Test {
 protected:
  RoadTest() {
    engine::AddLogListener([log = log](engine::LogLevel, std::string_view text, std::string_view) {
      log->append(text).append("\n");
    });
    for (int theme = 1; theme <= 3; ++theme) {
      for (int id = 0; id < 20; ++id) DefinePiece(theme, id);
    }
    engine::DefineTemplate("test/start", R"(
      MapNode: {}
      children: [{name: End, position: [0, 0, 200]}, {extends: road/floor, with: {length: 350}, position: [0, 0, -150]}])");
  }

  static void DefinePiece(int theme, int id, std::string_view more = "") {
    engine::DefineTemplate(
        fmt::format("scene{}/{}", theme, PieceName(theme, id)),
        fmt::format("{{extends: road/piece, with: {{theme: {}, id: {}, length: 400}}, {}}}", theme, id,
                    more));
  }

  /// Each list is the rows of one scene. Returns once the run has begun.
  void Open(const std::vector<std::string>& lists) {
    std::string rows;
    for (size_t i = 0; i < lists.size(); ++i)
      rows += fmt::format("{{SceneID: {}, mapContents: [{}]}}, ", i + 1, lists[i]);
    engine::DefineTemplate("scenes/roads", fmt::format(R"(
      extends: Player/Rig
      children:
        - {{name: Managers, SceneLoadManager: {{}}, MapManager: {{mapRandom: Main, startScene: "@test/start", {}}}}}
        - {{name: Main, MapRandom: {{mapContentArrList: [{}]}}}}
        - {{name: Store, AssetManager: {{{}}}}}
        {})",
                                                       chainFields, rows, storeFields, moreObjects));
    engine::LoadSceneNow("roads");
    chain = MapManager::Instance();
    store = AssetManager::self;
    player = PlayerControl::self;
    ASSERT_TRUE(StepUntil([] { return Master::IsRunning(); }, 5));
  }

  static std::string PoolName(Ref<SceneObject> piece) {
    std::string name = piece->name;
    DropTimeSuffix(name);
    return name;
  }

  /// Runs on until that many more pieces have been entered, and gives their names.
  std::vector<std::string> RunThrough(int count) {
    std::vector<std::string> entered;
    for (int passed = chain->passMapCount; count-- > 0; ++passed) {
      if (!StepUntil([&] { return chain->passMapCount > passed; }, 15)) break;
      entered.push_back(PoolName(chain->curMap));
    }
    return entered;
  }

  void RunTo(float z) {
    ASSERT_TRUE(StepUntil([&] { return Where().z >= z; })) << "stuck at " << Where().z;
  }
  Vector3 Where() const { return player->Object().Position(); }

  // YAML that a test may add before Open.
  std::string chainFields, storeFields, moreObjects;
  std::shared_ptr<std::string> log = std::make_shared<std::string>();
  Ref<MapManager> chain;
  Ref<AssetManager> store;
  Ref<PlayerControl> player;
};

}  // namespace tamber
