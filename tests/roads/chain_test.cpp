/*
 * Plays short runs on a test road and checks which pieces the runner enters, where they are laid,
 * and what the pools hold afterwards. A test puts its templates and the storeFields, chainFields
 * and moreObjects texts in place first, so that they are there when Open builds the run from one
 * list of rows per theme. RunThrough then drives the runner on and returns the names of the pieces
 * entered, while chain and store show the state behind them: curMap underfoot, nextMap already
 * laid ahead, and parked copies counted by name. PreloadingTable needs no run and reads its
 * resources directly.
 */
#include <set>

#include "engine/core/environment.h"
#include "engine/io/resources.h"
#include "foundation/player_utils.h"
#include "obstacles/creatures/animals.h"
#include "obstacles/creatures/vehicles.h"
#include "obstacles/spawn_manager.h"
#include "roads/loading/preloading_data.h"
#include "roads/loading/quality_manager.h"
#include "roads/loading/scene_load_manager.h"
#include "roads/road_test.h"
#include "roads/scenery/build_group.h"

namespace tamber {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

using Chain = RoadTest;

TEST_F(Chain, JoinsEndToStartTakesEachRowsSpeedAndRecyclesThePieceBehind) {
  // A row reads letter:piece_scheme:speed, so "A:2_1:250" asks for piece 2 with scheme 1 at speed
  // 250, the speed the player has once Road_1_2 is underfoot.
  Open({R"("A:1_1:200", "A:2_1:250", "A:3_1:250", "A:4_1:250", "A:5_1:250")"});
  const Ref<SceneObject> start = chain->curMap, first = chain->nextMap;
  EXPECT_THAT(RunThrough(2), ElementsAre("Road_1_1", "Road_1_2"));
  EXPECT_EQ(PoolName(chain->nextMap), "Road_1_" + std::to_string(store->id)) << "the last id asked for";
  // The start piece ends at z 200 and these pieces are 400 long, so after two entries the third
  // one is laid at 200 + 2 * 400 = 1000.
  EXPECT_THAT(chain->nextMap->Position(), IsNear(Vector3{0, 0, 1000}, 0.01f));
  EXPECT_EQ(player->curSpeed, 250);
  EXPECT_FALSE(start);
  EXPECT_EQ(store->ParkedCount("Road_1_1"), 0);

  chain->ChangeMap(chain->curMap->name);
  EXPECT_EQ(chain->passMapCount, 2) << "a piece advances the chain once";
  RunThrough(2);
  EXPECT_FALSE(first->IsActiveSelf());
  EXPECT_EQ(store->ParkedCount("Road_1_2"), 1) << "filed without its time suffix";
  RunThrough(1);
  EXPECT_EQ(chain->nextMap, first) << "the parked copy is laid again";
}

TEST_F(Chain, GroundHandOversWithinOneFrameAdvanceTheChainOnce) {
  Open({R"("A:1_1:200", "A:2_1:200", "A:3_1:200", "A:4_1:200")"});
  const int passed = chain->passMapCount;
  chain->ChangeMap(TimeSuffix());
  chain->ChangeMap(TimeSuffix());
  EXPECT_EQ(chain->passMapCount, passed + 1);
  StepFrames(1);
  chain->ChangeMap(TimeSuffix());
  EXPECT_EQ(chain->passMapCount, passed + 2) << "the next frame's hand-over advances again";
}

TEST_F(Chain, ASecondExitTurnsTheRoadAndARoadStartIsArmedForEachUse) {
  // End stands far out at x 900 and End2 straight ahead at z 400, so a join at the wrong exit
  // shows in x. Seven uses of this one piece through End2 lead to 200 + 7 * 400 = 3000 with x
  // still 0, and each entry needs the RoadStart to fire again.
  engine::DefineTemplate("scene1/Road_1_1", R"(
    extends: road/piece
    with: {id: 1, length: 400}
    MapNode: {transitionType: 1}
    children: [{name: End2, position: [0, 0, 400], rotation: [0, 0, 0]}]
    edit: {End: {position: [900, 0, 0]}, Start: {without: [SplineStart], RoadStart: {type: 2}}})");
  Open({R"("A:1_1:200")"});
  EXPECT_THAT(RunThrough(7), testing::SizeIs(7));
  EXPECT_THAT(chain->nextMap->Position(), IsNear(Vector3{0, 0, 3000}, 0.01f));

  const Ref<SceneObject> turned = store->getObject("Road_1_2");
  chain->nextMap->FindChild("End")->SetLocalEuler({0, 90, 0});
  turned->FindChild("Start")->SetLocalPosition({0, 0, -50});
  // End sits at world x 900 and faces along +x after its quarter turn. The new piece's Start lies
  // 50 behind its origin, so laying Start on End puts the origin 50 further along x, at 950.
  chain->AddMapAtMap(chain->nextMap, turned, 1);
  EXPECT_THAT(turned->Position(), IsNear(Vector3{950, 0, 3000}, 0.01f));
}

TEST_F(Chain, AfterTwoHundredPiecesThePoolsHoldWhatTheyLent) {
  engine::DefineTemplate("装饰物/post", "{}");
  engine::DefineTemplate("障碍物/stone", "ObstacleComponent: {}");
  engine::DefineTemplate("test/coin", "{}");
  for (int id = 1; id <= 3; ++id) {
    DefinePiece(1, id, R"(
      BuildGroup: {buildCfgs: [{infos: [[post, [40, 0, 100]], [post, [-40, 0, 300]]]}]},
      MapNode: {obstacleGroup: [Scheme]},
      ObjectUtil: {coin: Coins},
      children: [
        {name: Scheme, ObstacleGroup: {obstacleInfoList: [{obstacleID: 1, localPosition: [60, 0, 200]}]}},
        {name: Coins, children: [{SplineFollower: {Duration: 6, points: [[60, 5, 0], [60, 5, 100]]}}]}])");
  }
  // An older piece as authored, whose creature borrows its model from the pool.
  const std::string bird =
      "children: [{name: Bird, position: [60, 40, 150], BirdControl: {modelNameInSpawnManager: post, "
      "activeDis: "
      "100}}]";
  DefinePiece(1, 4, bird);
  // Or with its creatures listed by the piece.
  DefinePiece(1, 5, "BuildGroup: {birdCtrlList: [Bird]}, " + bird);
  storeFields = R"(PropCoin: "@test/coin", PreLoadCoinNum: 31)";
  moreObjects =
      "- {name: SpawnManager, SpawnManager: {isStringMode: true, prefabNames: [stone], buildNames: [post]}}";
  Open({R"("A:1_1:300", "A:2_1:300", "A:4_1:300", "A:2_1:300", "A:5_1:300", "A:3_1:300")"});

  // Forty pieces take the six rows round more than six times, which lets the pools grow to their
  // full need. Counting objects earlier would mistake that growth for a leak; from here on, one
  // object lost per piece would show as 160 more.
  RunThrough(40);
  const int objects = engine::LiveObjectCount();
  EXPECT_LT(store->ParkedCoinCount(), 31);
  ASSERT_THAT(RunThrough(160), testing::SizeIs(160));
  EXPECT_EQ(engine::LiveObjectCount(), objects);

  chain->DestroyAll();
  StepSeconds(1.1f);
  EXPECT_EQ(store->ParkedCoinCount(), 31);
  const SpawnManager& pool = *SpawnManager::Instance();
  EXPECT_GT(pool.ParkedCount("post"), 0);
  EXPECT_GT(pool.ParkedCount("stone"), 0);
  // Parked pieces are children of the store. Decorations and obstacles belong to SpawnManager, so
  // one still hanging under a parked piece was not handed back.
  for (const Ref<SceneObject>& piece : store->Object().Children()) {
    EXPECT_FALSE(piece->FindDescendant("post") || piece->FindDescendant("stone")) << piece->name;
  }
  for (const Ref<SceneObject>& root : engine::RootObjects()) EXPECT_FALSE(root->name.starts_with("Road_"));
}

TEST_F(Chain, AMissingPieceIsReportedByNameAndAnotherTakesItsPlace) {
  Open({R"("A:77_1:200", "A:11_1:200", "A:78_1:200", "A:12_1:200")"});
  EXPECT_THAT(RunThrough(4), ElementsAre(MatchesRegex("Road_1_[1-9]"), "Road_1_11",
                                         MatchesRegex("Road_1_[1-9]"), "Road_1_12"));
  EXPECT_THAT(*log, HasSubstr("Scene1/Road_1_77 不存在！"));
  EXPECT_THAT(*log, HasSubstr("missing road piece Road_1_78"));
  // The next piece is laid ahead, so by the fourth entry the list has wrapped and asked for row 77
  // again: 77, 78 and 77 make three.
  EXPECT_EQ(engine::TakeFaults(), 3);
}

TEST_F(Chain, APieceReturnedTwiceIsDestroyedAndNeverHandedOut) {
  Open({R"("A:1_1:200")"});
  const Ref<SceneObject> piece = store->getObject("Road_1_15");
  piece->name += "(Clone)";
  store->addObject(piece);
  EXPECT_EQ(store->ParkedCount("Road_1_15"), 1);
  store->addObject(piece);
  EXPECT_FALSE(piece);
  // The pool counted this copy as parked before it was destroyed, so a new request must give a
  // live object and not the dead entry.
  EXPECT_TRUE(store->getObject("Road_1_15"));
}

TEST_F(Chain, AStartPieceIsDestroyedAndAnObjectWithoutAThemeIsOnlyParked) {
  Open({R"("A:1_1:200")"});
  const Ref<SceneObject> start = SceneObject::Create("startScene");
  const Ref<SceneObject> loose = SceneObject::Create("Plain");
  store->addObject(start);
  store->addObject(loose);
  StepFrames(1);
  EXPECT_FALSE(start);
  ASSERT_TRUE(loose);
  EXPECT_FALSE(loose->IsActiveSelf());
  EXPECT_EQ(loose->Position(), AssetManager::initLocation);
  EXPECT_EQ(store->ParkedCount("Plain"), 0);
}

TEST_F(Chain, TheLastTutorialPieceLeadsOnToTheSequence) {
  storeFields = R"(GuideMapList: ["@scene1/Road_1_7", "@scene1/Road_1_8"])";
  Open({R"("A:1_1:200", "A:2_1:200")"});
  store->guideMapId = 0;
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) names.push_back(store->GetGuideMap()->name);
  EXPECT_THAT(names, ElementsAre("Road_1_7", "Road_1_8", MatchesRegex("Road_1_[12]")));
  EXPECT_EQ(store->guideMapId, 2);
}

TEST_F(Chain, AFlightOverTheSnowDrawsOneOfItsFirstThreePiecesWithoutTheSequence) {
  Open({R"("A:7_1:200")"});
  chain->themeId = 3;
  Master::gameMode = GameMode::Fly;
  std::set<std::string> drawn;
  for (int i = 0; i < 30; ++i) drawn.insert(store->GetNormalMap()->name);
  EXPECT_THAT(drawn, ElementsAre("Road_3_1", "Road_3_2", "Road_3_3"));
}

TEST_F(Chain, SpecialRowsSkipByChanceAndByRole) {
  // Without the menus the progress is 1, so the first pass reads the second probability.
  Open({R"({type: 特殊, mapID: 0, obstacleID: 1, info: "0,1,0"}, "A:1_1:200", "A:2_1:200",
           {type: 特殊, mapID: 1, obstacleID: 0, decorationID: 1, info: "0"}, "A:3_1:200",
           {type: 特殊, mapID: 4, obstacleID: 1}, "A:4_1:200", {type: 特殊, mapID: 5, obstacleID: 1}, "A:5_1:200")"});
  // First pass: a chance of 1 drops Road_1_1, Road_1_2 runs, the special row with chance 0,
  // obstacleID 0 and decorationID 1 drops Road_1_3, the mapID 4 row drops Road_1_4, and the mapID
  // 5 row lets Road_1_5 through. On the second pass the first row's chance is 0, so Road_1_1 runs
  // as well.
  EXPECT_THAT(RunThrough(5), ElementsAre("Road_1_2", "Road_1_5", "Road_1_1", "Road_1_2", "Road_1_5"));
}

TEST_F(Chain, RoleRowsServeTheLeadsAndLomasEachTheirOwnPiece) {
  Open({R"("A:1_1:200")"});
  chain->mapRandom->mapContentArrList[0].mapContents = {
      MapContent::FromText("A:1_1:200"),
      {.type = MapType::特殊, .mapID = int(SpecialRow::LeadsOnly), .obstacleID = 1},
      MapContent::FromText("A:2_2:200"),
      {.type = MapType::特殊, .mapID = int(SpecialRow::AntagonistOnly), .obstacleID = 1},
      MapContent::FromText("A:3_2:200"),
      MapContent::FromText("A:4_2:200")};
  struct Case {
    int roleId;
    bool isWorldCupTutorial;
    std::vector<std::pair<int, int>> pieceAndScheme;
  };
  // Until the world cup's lesson is done, the row after a role row takes scheme 1, or 4 for Lomas.
  const Case cases[] = {{1, true, {{2, 1}, {4, 1}}},
                        {6, true, {{3, 4}, {4, 2}}},
                        {1, false, {{2, 2}, {4, 2}}},
                        {6, false, {{3, 2}, {4, 2}}}};
  // Take role 6 with the lesson still to do: the LeadsOnly row drops piece 2, the AntagonistOnly
  // row lets piece 3 through with scheme 4 in place of 2, and piece 4, which follows no role row,
  // keeps 2. For role 1 the second role row drops piece 3, so piece 4 comes right after it and
  // gets scheme 1.
  for (const auto& [roleId, isWorldCupTutorial, expected] : cases) {
    store->roleId = roleId;
    chain->isWorldCupTutorial = isWorldCupTutorial;
    chain->mapRandom->ResetMapRandom();
    chain->mapRandom->SkipMap(0);
    std::vector<std::pair<int, int>> served;
    for (size_t i = 0; i < expected.size(); ++i) {
      ASSERT_TRUE(chain->AddNextMapConfig(*chain->mapRandom, false));
      served.emplace_back(chain->nextMapConfig->mapID, chain->nextMapConfig->obstacleID);
    }
    EXPECT_EQ(served, expected) << roleId << " " << isWorldCupTutorial;
  }
}

TEST_F(Chain, SpecialRowsThatLeadNowhereDoNotHangTheRun) {
  // The only row is a special one that skips 0 rows, so going round the list finds no piece
  // however long it goes on. The search has to give up, log it, and still supply a piece for each
  // entry.
  Open({R"({type: 特殊, mapID: 0, obstacleID: 0, info: "1"})"});
  EXPECT_THAT(RunThrough(3), testing::SizeIs(3));
  EXPECT_THAT(*log, HasSubstr("lead to no piece"));
}

TEST_F(Chain, TheRopeTutorialComesInOneRunAndTheSwimTutorialInTheNext) {
  storeFields =
      R"(ropeRoadList: ["@scene1/Road_1_11", "@scene1/Road_1_12"], swimRoadList: ["@scene1/Road_1_13"])";
  Open({R"("A:1_1:200", {type: 特殊, mapID: 2, obstacleID: 1, decorationID: 1}, "A:2_1:200",
           {type: 特殊, mapID: 3, obstacleID: 1, decorationID: 1}, "A:3_1:200", "A:4_1:200", "A:5_1:200")"});
  // The rope row puts its two pieces in place of Road_1_2. The swim row drops Road_1_3 but holds
  // its own piece back until the second run.
  EXPECT_THAT(RunThrough(4), ElementsAre("Road_1_1", "Road_1_11", "Road_1_12", "Road_1_4"));
  EXPECT_EQ(chain->PlayEndlessTimer(), 2);

  chain->DestroyAll();
  chain->Init();
  player->StartGame();
  EXPECT_EQ(chain->passMapCount, 0);
  EXPECT_THAT(RunThrough(4), ElementsAre("Road_1_1", "Road_1_2", "Road_1_13", "Road_1_4"));
}

TEST_F(Chain, AFlightSwapsAPieceThatMayBendForTheStraightOne) {
  Open({R"("A:3_1:200", "A:7_1:200", "A:8_1:200", "A:9_1:200")"});
  for (const char* expected : {"Road_1_3", "Road_1_0", "Road_1_0"}) {
    // Has to be called before the runner reaches the next piece, since it swaps the one already
    // laid ahead; the last entry below goes without the call and meets Road_1_9 as listed.
    chain->CheckNextMapForFly();
    EXPECT_THAT(RunThrough(1), ElementsAre(expected));
  }
  EXPECT_THAT(RunThrough(1), ElementsAre("Road_1_9"));
}

class Themes : public RoadTest {
 protected:
  void OpenThemes(std::string_view moreStoreFields = "") {
    engine::DefineTemplate("scene1/Road_1_20",
                           "{extends: road/exit, with: {theme: 1, next: 2, length: 400}}");
    engine::DefineTemplate("scene2/Road_2_20",
                           "{extends: road/exit, with: {theme: 2, next: 3, length: 400}}");
    storeFields = R"(SceneTranslateList: ["@scene1/Road_1_20", "@scene2/Road_2_20"],
                     TranslateMapList: ["@scene2/Road_2_11", "@scene3/Road_3_11"])";
    // The extra text goes straight on inside the same field list, so a caller has to begin it with
    // a comma, as the boss test does.
    storeFields += moreStoreFields;
    PlayerUtils::Save("PlayFlyTimer", 1);
    Open({R"("A:1_1:200")", R"("A:1_1:200", "A:2_1:200")", R"("A:1_1:200", "A:2_1:200")"});
  }
};

TEST_F(Themes, AFinishedListLeadsThroughItsExitAndATransitionIntoTheNextTheme) {
  OpenThemes();
  // The exit is entered twice before the transition piece: one row, two exits and Road_2_11, then
  // two rows, two exits and Road_3_11, then the third theme's first row, ten in all.
  EXPECT_THAT(RunThrough(10), ElementsAre("Road_1_1", "Road_1_20", "Road_1_20", "Road_2_11", "Road_2_1",
                                          "Road_2_2", "Road_2_20", "Road_2_20", "Road_3_11", "Road_3_1"));
  EXPECT_EQ(chain->themeId, 3);
  EXPECT_EQ(PlayerUtils::GetInt("PlayFlyTimer"), 2);
}

TEST_F(Themes, TheLowTierKeepsOnlyTheFirstThemeAndTheCurrentOne) {
  // The memory figure has to stand before QualityManager is spawned and gets its first frame, and
  // the tier has to be settled before OpenThemes fills the store.
  engine::Env().memoryMegabytes = 1199;
  engine::Spawn("QualityManager: {}");
  StepFrames(1);
  OpenThemes();
  EXPECT_EQ(store->ParkedCount("Road_2_2"), 0);
  RunThrough(3);
  EXPECT_EQ(store->ParkedCount("Road_2_2"), 1);
  RunThrough(5);
  EXPECT_EQ(store->ParkedCount("Road_2_1"), 0);
  EXPECT_EQ(store->ParkedCount("Road_3_2"), 1);
  EXPECT_EQ(store->ParkedCount("Road_1_1"), 1);
}

TEST_F(Themes, TheFirstSwitchOfARunUnloadsTheThemeThatIsLoadedWhateverTheCallerSays) {
  engine::Env().memoryMegabytes = 1199;
  engine::Spawn("QualityManager: {}");
  StepFrames(1);
  OpenThemes();
  store->RemoveAndLoadSceneMap(1, 2);
  ASSERT_TRUE(StepUntil([&] { return store->ParkedCount("Road_2_2") == 1; }));
  // A new run: the store still holds the second theme, though the caller names the first.
  store->Reset();
  store->RemoveAndLoadSceneMap(1, 3);
  ASSERT_TRUE(StepUntil([&] { return store->ParkedCount("Road_3_2") == 1; }));
  EXPECT_EQ(store->ParkedCount("Road_2_2"), 0);
}

TEST_F(Themes, TheToyCityIsSeenBeforeTheSnowAndNeverLeadsToIt) {
  OpenThemes();
  chain->playFlyTimer = 0;
  SceneLoadManager::self->ChangeScene(3);
  EXPECT_EQ(chain->themeId, 4);
  // With this count a switch from theme 1 to 3 succeeds, so what holds the run in theme 4 here is
  // the theme it is already in.
  chain->playFlyTimer = 1;
  SceneLoadManager::self->ChangeScene(3);
  EXPECT_EQ(chain->themeId, 4);
}

TEST_F(Themes, TheSnowComesOnTheSecondEntryAndASwitchUnderWayRefusesAnother) {
  engine::DefineTemplate("scene1/Road_1_30", "{}");
  OpenThemes(R"(, BossMapList: ["@scene1/Road_1_30"])");
  // A boss piece takes a frame to go, so the switch is still under way after the call.
  const Ref<SceneObject> boss = store->getObject("Road_1_30");
  chain->playFlyTimer = 1;
  SceneLoadManager::self->ChangeScene(3);
  EXPECT_EQ(chain->themeId, 3);
  EXPECT_TRUE(SceneLoadManager::self->isLoading);
  // Refused while isLoading is set; the same call goes through below once the boss piece is gone
  // and the flag has dropped.
  SceneLoadManager::self->ChangeScene(2);
  EXPECT_EQ(chain->themeId, 3);
  StepFrames(2);
  EXPECT_FALSE(boss);
  EXPECT_FALSE(SceneLoadManager::self->isLoading);
  SceneLoadManager::self->ChangeScene(2);
  EXPECT_EQ(chain->themeId, 2);
}

TEST_F(Chain, TheWorldCupSubRunPlaysItsListOnceAndReturnsTheRunnerAtFullSpeed) {
  chainFields = "dribbleMapRandom: Dribble";
  moreObjects =
      R"(- {name: Dribble, MapRandom: {mapContentArrList: [{mapContents: ["A:11_1:220", "A:12_1:220"]}]}})";
  Open({R"("A:1_1:260", "A:2_1:260", "A:3_1:260")"});
  RunThrough(1);
  const Ref<SceneObject> left = chain->curMap;
  chain->EnterWorldCupScene();
  // The sub-run is laid high above the road, which stays in place underneath, so the old piece is
  // still there to return to.
  EXPECT_GT(Where().y, 5000);
  EXPECT_TRUE(player->football);
  EXPECT_TRUE(chain->PauseBuildLogic(left->Position()));
  ASSERT_TRUE(StepUntil([&] { return !chain->nextMap; }));
  EXPECT_EQ(PoolName(chain->curMap), "Road_1_12");

  chain->EndWorldCupScene();
  EXPECT_EQ(chain->curMap, left);
  EXPECT_EQ(player->curSpeed, 260);
  EXPECT_EQ(store->ParkedCount("Road_1_11") + store->ParkedCount("Road_1_12"), 2);
  EXPECT_THAT(RunThrough(2), ElementsAre("Road_1_2", "Road_1_3"));
}

TEST_F(Chain, APenaltyMatchStartedOverALiveRoadLeavesItsChainAlone) {
  Open({R"("A:1_1:200", "A:2_1:200", "A:3_1:200")"});
  const Ref<SceneObject> ahead = chain->nextMap;
  // The match marks itself as the sub-run without entering one, and so has no chain to advance.
  chain->SetWorldCupDribbleMode();
  // Fifty past the next piece's Start a hand-over would normally have happened. With the mode set
  // it is logged and skipped, so curMap and nextMap keep their places for the later ChangeMap.
  RunTo(ahead->FindChild("Start")->Position().z + 50);
  EXPECT_EQ(chain->passMapCount, 0);
  EXPECT_EQ(chain->nextMap, ahead);
  EXPECT_THAT(*log, HasSubstr("the world-cup sub-run, which has no chain"));

  chain->isWorldCupMode = false;
  chain->ChangeMap(TimeSuffix());
  EXPECT_EQ(chain->curMap, ahead) << "the road goes on once the match has gone";
}

TEST_F(Chain, ARunOrAMatchBegunOverALiveRoadTakesThatRoadAway) {
  const auto startPieces = [] {
    const std::vector<Ref<SceneObject>> roots = engine::RootObjects();
    return std::ranges::count_if(roots,
                                 [](const Ref<SceneObject>& root) { return root->name == kStartPieceName; });
  };
  Open({R"("A:1_1:200", "A:2_1:200", "A:3_1:200")"});
  const Ref<SceneObject> ahead = chain->nextMap;
  ASSERT_TRUE(ahead);

  // Init over a live road has to clear the old one first, or two start pieces would stand among
  // the roots.
  chain->Init();
  StepFrames(1);
  EXPECT_EQ(startPieces(), 1);
  EXPECT_FALSE(ahead->IsActiveInTree()) << "the old run's next piece is back in the store";

  // A match begun over this run ends.
  chain->isWorldCupScene = true;
  chain->DestroyAll();
  StepFrames(1);
  EXPECT_EQ(startPieces(), 0);
  EXPECT_FALSE(chain->curMap);
}

TEST(PreloadingTable, ReadsAMarkedFileAndRefusesABrokenOne) {
  // The text opens with the three bytes of a UTF-8 byte order mark, ahead of the XML declaration,
  // and the reader has to pass over them.
  engine::DefineResource("PreloadingData/good.xml",
                         "\xEF\xBB\xBF"
                         R"(<?xml version="1.0" encoding="utf-8"?>
    <PreloadingData xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><buildDataList/><obstacleDataList>
      <PreloadingObstacleData><obstacleID>3</obstacleID><count>7</count></PreloadingObstacleData>
    </obstacleDataList></PreloadingData>)");
  engine::DefineResource("PreloadingData/bad.xml", "<PreloadingData><buildDataList>");
  EXPECT_EQ(PreloadingData::Load("good.xml").value().obstacleDataList.at(0).count, 7);
  EXPECT_FALSE(PreloadingData::Load("bad") || PreloadingData::Load("absent"));
}

TEST_F(Chain, AnOlderPieceListsItsCreaturesByKind) {
  // Both lists come empty and tuitujiCtrlList is not given at all; they are filled from the
  // piece's children. Kind decides, not the parent: Bird sits under Tigers and still goes to
  // birdCtrlList, and the inactive Dozer counts too.
  DefinePiece(1, 1, R"(
    BuildGroup: {tigerCtrlList: [], birdCtrlList: []},
    children: [{name: Tigers, children: [{name: Tiger, TigerControl: {}}, {name: Bird, BirdControl: {}}]},
               {name: Dozer, TuitujiControl: {}, active: false}])");
  chainFields = "MapCountPerScene: 12";  // older scenes carry it; no rule reads it
  Open({R"("A:1_1:300", "A:2_1:300")"});

  const Ref<SceneObject> piece = store->getObject("Road_1_1");
  const BuildGroup& group = *piece->Find<BuildGroup>();
  ASSERT_EQ(std::tuple(group.tigerCtrlList.size(), group.birdCtrlList.size(), group.tuitujiCtrlList.size()),
            std::tuple(1u, 1u, 1u));
  EXPECT_EQ(group.tigerCtrlList[0]->Object().name, "Tiger");
  EXPECT_TRUE(group.ballCtrlList.empty() && group.songshukickCtrlList.empty());
}

}  // namespace
}  // namespace tamber
