/*
 * Runs the edit-mode piece tools on small trees written as text, and the calculator that decides
 * how many copies of each template to load ahead. The replacing and renaming tools work in steps
 * that share state: DoFind fills foundTrans, and the later steps act on it. The calculator walks
 * sequences of three pieces, finds the peak number of copies alive at once and writes XML tables,
 * which the tests read back from the data folder.
 */
#include "tools/authoring/piece_tools.h"

#include <fmt/core.h>

#include "engine/animation/clip_player.h"
#include "engine/core/environment.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/xml.h"
#include "engine/physics/collider.h"
#include "obstacles/creatures/animals.h"
#include "obstacles/hazards/monkey_jump.h"
#include "obstacles/obstacle_group.h"
#include "roads/chain/map_node.h"
#include "roads/loading/preloading_data.h"
#include "support/scene_test.h"
#include "tools/authoring/preloading_resources.h"

namespace tamber {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

// Turns playing off in the constructor, so the flag is already down when a test spawns its first
// object.
class EditMode : public testing::Test {
 protected:
  EditMode() { engine::Env().playing = false; }
};

// Each entry pairs an old name with the template that replaces it. The template carries both kinds
// of behaviour, while each old creature has just one of them, so the test can see which settings
// are copied and which component is dropped.
TEST_F(EditMode, AReplacedCreatureKeepsItsPlaceSettingsAndBox) {
  engine::DefineTemplate("new/mole", "{MonkeyWalkControl: , SongshukickCtrol: , BoxCollider: }");
  const auto bench = engine::Spawn(R"(
ChangeModelTool: {configs: [[DishuWalk, "@new/mole"], [gunshi, "@new/mole"]]}
children:
  - name: Road_1_1
    children:
      - name: Group
        position: [0, 0, 100]
        children:
          - name: DishuWalk
            position: [15, 0, 0]
            SongshukickCtrol: {speed: 33, isRoll: true}
            BoxCollider: {size: [1, 2, 3]}
            children: [{name: DishuWalk}]
          - name: DishuWalk
            position: [-15, 0, 0]
            MonkeyWalkControl: {speed: 12, inScreen: false}
          - {name: gunshi}
  - {name: DishuWalk}
)");
  ChangeModelTool& tool = *bench->Find<ChangeModelTool>();
  tool.DoFind();
  // Four objects bear the name. The one nested inside another match is not listed on its own; it
  // goes when its parent is deleted.
  EXPECT_EQ(tool.configs[0].foundTrans.size(), 3u);
  // Stays empty although an object named gunshi sits in the group.
  EXPECT_TRUE(tool.configs[1].foundTrans.empty());
  tool.DoChangeModel();
  // Running the replacement twice must not build a second tree: the road ends with two children,
  // Group and a single NewTree.
  tool.DoChangeModel();
  tool.DoDelete();

  EXPECT_EQ(bench->FindChild("Road_1_1")->ChildCount(), 2);
  EXPECT_FALSE(bench->FindDescendant("DishuWalk"));
  Ref<SceneObject> kicked, walker;
  // The two replacements are told apart by side, since the originals stood at x 15 and x -15.
  for (const Ref<SceneObject>& mole : bench->FindChild("Road_1_1/NewTree")->Children())
    (mole->Position().x > 0 ? kicked : walker) = mole;
  ASSERT_TRUE(kicked && walker);
  // The group's offset of 100 is kept in world space although the replacement now hangs under
  // NewTree.
  EXPECT_EQ(kicked->Position(), (Vector3{15, 0, 100}));
  EXPECT_TRUE(kicked->Find<SongshukickCtrol>()->isRoll && kicked->Find<SongshukickCtrol>()->speed == 33);
  // The template brought this component, but the creature it replaces had none, so it must be
  // gone. The walker shows the same the other way round.
  EXPECT_FALSE(kicked->Find<MonkeyWalkControl>());
  EXPECT_EQ(kicked->Find<engine::BoxCollider>()->Size(), (Vector3{1, 2, 3}));
  EXPECT_FALSE(walker->Find<MonkeyWalkControl>()->inScreen);
  EXPECT_EQ(walker->Find<MonkeyWalkControl>()->speed, 12);
  EXPECT_FALSE(walker->Find<SongshukickCtrol>());
}

// Here the behaviours sit on children and not on the root, so settings must be carried over
// between matching descendants. The two boxes differ in size, which would reveal a swap between
// swing and springboard.
TEST_F(EditMode, AReplacedSwingingMonkeyKeepsItsFlingItsActionAndItsSpringboard) {
  engine::DefineTemplate("new/monkey", R"(
children:
  - {name: Swing, MonkeyJump: , BoxCollider: }
  - {name: Board, StartMonkeyJump: , BoxCollider: })");
  const auto bench = engine::Spawn(R"(
ChangeModelTool: {configs: [[Monkey, "@new/monkey"]]}
children:
  - name: Road_1_2
    children:
      - name: Monkey
        children:
          - {name: Swing, MonkeyJump: {forwardSpeed: 55, action: Swap}, BoxCollider: {size: [4, 5, 6]}}
          - {name: Board, StartMonkeyJump: {upSpeed: 70}, BoxCollider: {size: [7, 8, 9]}}
)");
  ChangeModelTool& tool = *bench->Find<ChangeModelTool>();
  tool.DoFind();
  tool.DoChangeModel();
  const Ref<SceneObject> made = bench->FindChild("Road_1_2/NewTree")->Children().at(0);
  const Ref<MonkeyJump> swing = made->FindInChildren<MonkeyJump>();
  EXPECT_EQ(swing->forwardSpeed, 55);
  EXPECT_EQ(swing->action, MonkeyAction::Swap);
  EXPECT_EQ(swing->Object().Find<engine::BoxCollider>()->Size(), (Vector3{4, 5, 6}));
  const Ref<StartMonkeyJump> board = made->FindInChildren<StartMonkeyJump>();
  EXPECT_EQ(board->upSpeed, 70);
  EXPECT_EQ(board->Object().Find<engine::BoxCollider>()->Size(), (Vector3{7, 8, 9}));
}

// The outer wave is renamed, while the wave nested in it keeps its name because the search does
// not list a match inside a match. Adding clips twice must still leave one player.
TEST_F(EditMode, RenamedWavesGetTheirClipsOnce) {
  const auto bench = engine::Spawn(R"(
ChangeNameTool: {configs: [[wave, hailang b]]}
AddAnimation: {hailangB: clips/biped}
children: [{name: wave, children: [{name: wave}]}]
)");
  bench->Find<ChangeNameTool>()->DoFind();
  bench->Find<ChangeNameTool>()->DoChangeName();
  bench->Find<AddAnimation>()->Add();
  bench->Find<AddAnimation>()->Add();
  ASSERT_TRUE(bench->FindChild("hailang b/wave"));
  const auto players = bench->FindAllInChildren<engine::ClipPlayer>();
  ASSERT_EQ(players.size(), 1u);
  // A player whose default clip is not among its clips would have nothing to start with, so both
  // have to be set together.
  EXPECT_TRUE(players[0]->Has(players[0]->defaultClip));
}

// Supplies one piece shape, a sequencer with adjustable rows and a reader for the tables. The
// counts expected below depend on the two show distances set here.
class Preloading : public EditMode {
 protected:
  Preloading() {
    engine::Spawn("MapManager: {showObstacleDistance: 1800, showBuildDistance: 1200}");
    // The member initializer has already created the calculator when this body runs. Its tables
    // must go to the folder from which Counts reads.
    calculator->folder = engine::Env().dataFolder;
  }

  /// A piece 3,000 long with three trees 100 apart, one lamp that always shows, and obstacle 5 at these
  /// places.
  static void DefinePiece(int id, std::vector<float> obstacles) {
    const auto piece = engine::DefineTemplate(fmt::format("scene9/Road_9_{}", id), R"(
MapNode: {obstacleGroup: [Scheme]}
BuildGroup:
  buildCfgs:
    - infos: [{buildName: tree, localPos: [0, 0, 1400]}, {buildName: tree, localPos: [0, 0, 1500]}, {buildName: tree, localPos: [0, 0, 1600]}]
    - {isStatic: true, infos: [{buildName: lamp}]}
children: [{name: Start}, {name: End, position: [0, 0, 3000]}, {name: Scheme, ObstacleGroup: }]
)");
    // The obstacles are added to the registered template itself, so the piece has to be defined
    // before Calculate looks at it.
    for (const float z : obstacles) {
      auto& placed = piece->FindInChildren<ObstacleGroup>()->obstacleInfoList.emplace_back();
      placed.obstacleID = 5;
      placed.localPosition.z = z;
    }
  }

  // Takes the rows as quoted text and puts them into the list for scene 9. The doubled braces are
  // literal ones for fmt. The single library entry offers pieces 1 and 2.
  static Ref<MapRandom> Sequencer(std::string_view rows) {
    return engine::Spawn(fmt::format("MapRandom: {{mapLib: [{{maps: '1_1,2_1'}}], mapContentArrList: "
                                     "[{{SceneID: 9, mapContents: [{}]}}]}}",
                                     rows))
        ->Find<MapRandom>();
  }

  // Builds and obstacles share one map, obstacles under their number as text. That works while no
  // build is named like a number. A table that was not written fails at value().
  static std::map<std::string, int> Counts(const std::string& name) {
    const auto table = engine::FromXml<PreloadingData>(
        engine::ReadFile(engine::Env().dataFolder + "/" + name + ".xml").value());
    std::map<std::string, int> counts;
    for (const auto& row : table.buildDataList) counts[row.buildName] = row.count;
    for (const auto& row : table.obstacleDataList) counts[std::to_string(row.obstacleID)] = row.count;
    return counts;
  }

  Ref<PreloadingResources> calculator = SceneObject::Create("Calculator")->Add<PreloadingResources>();
};

TEST_F(Preloading, CountsThePeakOfCopiesAliveAtOnce) {
  // An obstacle lives from 1,800 before the runner to 300 behind, so these two overlap and the next piece's
  // do not.
  DefinePiece(1, {1000, 1500});
  calculator->Calculate(Sequencer("'A:1_1:200'"), "main");
  // The obstacle at 1000 lives from -800 to 1300 and the one at 1500 from -300 to 1800, so two
  // overlap. The next piece's first stands at 4000 and appears at 2200. The three trees overlap
  // likewise, and the lamp stands on all three pieces at once.
  EXPECT_EQ(Counts("main"), (std::map<std::string, int>{{"5", 2}, {"lamp", 3}, {"tree", 3}}));
}

// Both lists are written in descending order, zebra before apple and 7 before 3, so a table sorted
// by name or number would fail.
TEST_F(Preloading, TheTablesListTemplatesInTheOrderTheyWereFirstMet) {
  engine::DefineTemplate("scene9/Road_9_3", R"(
MapNode: {obstacleGroup: [Scheme]}
BuildGroup: {buildCfgs: [{isStatic: true, infos: [{buildName: zebra}, {buildName: apple}]}]}
children:
  - {name: Start}
  - {name: End, position: [0, 0, 3000]}
  - name: Scheme
    ObstacleGroup: {obstacleInfoList: [{obstacleID: 7, localPosition: [0, 0, 1000]}, {obstacleID: 3, localPosition: [0, 0, 1500]}]}
)");
  calculator->Calculate(Sequencer("'A:3_1:200'"), "main");
  const auto table =
      engine::FromXml<PreloadingData>(engine::ReadFile(engine::Env().dataFolder + "/main.xml").value());
  ASSERT_EQ(table.buildDataList.size(), 2u);
  EXPECT_EQ(table.buildDataList[0].buildName, "zebra");
  EXPECT_EQ(table.buildDataList[1].buildName, "apple");
  ASSERT_EQ(table.obstacleDataList.size(), 2u);
  EXPECT_EQ(table.obstacleDataList[0].obstacleID, 7);
  EXPECT_EQ(table.obstacleDataList[1].obstacleID, 3);
}

// Of the starts in each case, the first row gives three plain pieces. Those at the second and
// third rows run into the odd row and are dropped, which makes 2 complaints. The grouped row also
// starts a triple of its own, which makes 3.
TEST_F(Preloading, ASpecialOrGroupedRowDropsEveryTripleItIsIn) {
  DefinePiece(1, {1000, 1500});
  // A special row never starts a triple; wherever either kind is a member, the triple is dropped with a
  // complaint.
  const struct {
    const char* rows;
    int complaints;
  } cases[] = {{"'A:1_1:200', 'A:1_1:200', 'A:1_1:200', 'Boss:200'", 2},
               {"'A:1_1:200', 'A:1_1:200', 'A:1_1:200', 'Z:1:200'", 3}};
  for (const auto& [rows, complaints] : cases) {
    int heard = 0;
    // The listener writes to a local by reference, so it must be removed before that local goes
    // out of scope.
    const int listener =
        engine::AddLogListener([&](engine::LogLevel, std::string_view text, std::string_view) {
          if (text.find("存在不可用类型") != std::string_view::npos) ++heard;
        });
    calculator->Calculate(Sequencer(rows), "main");
    engine::RemoveLogListener(listener);
    EXPECT_EQ(heard, complaints) << rows;
    // The one surviving triple is the same piece three times, so the counts equal those of a
    // single plain row.
    EXPECT_EQ(Counts("main"), (std::map<std::string, int>{{"5", 2}, {"lamp", 3}, {"tree", 3}})) << rows;
  }
}

// The row draws from the library, so the order of pieces is open. The peak comes from piece 2
// followed by piece 1: obstacles at 2700, 2800, 2900, 3100 and 3200 are all alive between 1400 and
// 3000, which makes 5.
TEST_F(Preloading, TriesEveryLibraryEntryAndCapsOnlyTheTablesOfScenes) {
  DefinePiece(1, {100, 200});
  DefinePiece(2, {2700, 2800, 2900});
  const Ref<MapRandom> sequencer = Sequencer("'R:1:200'");
  calculator->maxLoadCount = 2;
  calculator->Calculate(sequencer, "main");
  calculator->CalculateSteps(sequencer, "main");
  EXPECT_EQ(Counts("main")["5"], 5);
  // The table for a scene is cut to maxLoadCount, here 2, while the main table above keeps the
  // full 5.
  EXPECT_EQ(Counts("main_1")["5"], 2);
}

}  // namespace
}  // namespace tamber
