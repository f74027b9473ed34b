/*
 * Checks what the asset store holds once a level has loaded, and the pieces around loading: the
 * device tier, the screen fade, the splash scene and the preloading table. The Loading tests use
 * the RoadTest fixture, where Open pastes chainFields, storeFields and moreObjects into the scene
 * text, so templates, resources and those strings must be set before it is called. After Open they
 * read the store's progress, parked counts and the captured log. The remaining tests need no road
 * and spawn or build what they examine themselves.
 */
#include "engine/core/environment.h"
#include "engine/io/resources.h"
#include "engine/io/xml.h"
#include "engine/render/movie.h"
#include "engine/render/overlay.h"
#include "engine/scene/scene.h"
#include "roads/loading/level_load_fade.h"
#include "roads/loading/preloading_data.h"
#include "roads/loading/quality_manager.h"
#include "roads/road_test.h"

namespace tamber {
namespace {

using testing::HasSubstr;

using Loading = RoadTest;

TEST_F(Loading, EndsWithoutASpawnPoolAndPastPiecesThatCannotBeLoaded) {
  // The fixture defines ids 0 to 19 of themes 1 to 3 only. Here 21 is broken YAML, 77 has nothing
  // behind it, and 4_1, the single row of the fourth list, has only text that does not parse.
  engine::DefineResource("scene1/Road_1_21.yaml", "{extends: [unclosed");
  engine::DefineResource("Segments/Road_4_1", "not level data");
  // 11 pieces in the table, of which 21, 77 and 4_1 fail: the bar moves after the 3rd and the 6th loaded.
  Open({R"("A:1_1:200", "A:2_1:200", "A:3_1:200", "A:21_1:200", "A:77_1:200", "A:4_1:200", "A:5_1:200",
          "A:6_1:200")",
        R"("A:1_1:200")", R"("A:1_1:200")", R"("A:1_1:200")"});

  EXPECT_TRUE(store->IsLoadingComplete());
  EXPECT_THAT(*log, HasSubstr("the scene has no spawn pool"));
  for (const char* missing :
       {"Scene1/Road_1_21 不存在！", "Scene1/Road_1_77 不存在！", "Scene4/Road_4_1 不存在！"})
    EXPECT_THAT(*log, HasSubstr(missing));
  // Eight of the eleven load, but the 7th and 8th do not complete another group of three, so the
  // bar rests at 0.3 + 0.45 * 6 / 11, about 0.545.
  EXPECT_FLOAT_EQ(store->LoadingProgress(), 0.3f + 0.45f * 6 / 11);
  for (const char* loaded : {"Road_1_6", "Road_2_1", "Road_3_1"})
    EXPECT_GE(store->ParkedCount(loaded), 1) << loaded;
  engine::TakeFaults();
}

TEST_F(Loading, TheTransitionPiecesFillTheBarToJustShortOfItsEnd) {
  // The last 0.05 of the bar is shared out over this list: four entries give steps of 0.05 / 4 =
  // 0.0125. The first stands at 0.95 itself, which is why the fourth ends one step short of 1.
  storeFields =
      R"(TranslateMapList: ["@scene1/Road_1_1", "@scene1/Road_1_2", "@scene1/Road_1_3", "@scene1/Road_1_4"])";
  Open({R"("A:1_1:200")"});
  // 0.95, 0.9625, 0.975 and last 0.9875.
  EXPECT_FLOAT_EQ(store->LoadingProgress(), 0.9875f);
  EXPECT_EQ(store->ParkedCount("Road_1_4"), 1);
}

TEST_F(Loading, ASubRunsPiecesJoinTheTableWithTheLargerCopyCount) {
  // The hit-ball list may have piece 5 twice on the road at once; the main list only once. Its own scene
  // joins whole.
  chainFields = "hitBallMapRandom: Ball";
  moreObjects = R"(- {name: Ball, MapRandom: {mapContentArrList: [
                       {SceneID: 1, mapContents: ["A:5_1:200", "A:7_1:200", "A:8_1:200", "A:5_1:200"]},
                       {SceneID: 3, mapContents: ["A:9_1:200"]}]}})";
  Open({R"("A:1_1:200", "A:2_1:200", "A:3_1:200", "A:5_1:200", "A:1_1:200")"});
  // The main list asks for one copy and the ball list, with piece 5 in its first and fourth rows,
  // for two. The larger number wins, so the sum of 3 would be wrong here.
  EXPECT_EQ(store->ParkedCount("Road_1_5"), 2);
  EXPECT_EQ(store->ParkedCount("Road_1_7"), 1);
  EXPECT_EQ(store->ParkedCount("Road_3_9"), 1);
}

TEST_F(Loading, CoinsArePreloadedThirtyAFrameAndThePoolGrowsOnlyWhenEmpty) {
  engine::DefineTemplate("test/coin", "{}");
  storeFields = R"(PropCoin: "@test/coin", PreLoadCoinNum: 31)";
  Open({R"("A:1_1:200")"});
  StepFrames(3);
  EXPECT_EQ(store->ParkedCoinCount(), 31);

  // A fresh preload waits after coin 0, after coin 30 and once more at the end.
  const engine::RoutineHandle preload = store->Run(store->InitCoin());
  // Run carries the routine to its first wait before it returns, and the pool starts over, so the
  // count drops from 31 to 1 at once. The next frame makes coins 1 to 30.
  EXPECT_EQ(store->ParkedCoinCount(), 1);
  StepFrames(1);
  EXPECT_EQ(store->ParkedCoinCount(), 31);
  StepFrames(1);
  EXPECT_TRUE(preload.IsRunning());
  StepFrames(1);
  EXPECT_FALSE(preload.IsRunning());

  std::vector<Ref<SceneObject>> lent;
  // One more than the 31 parked, so the last request finds the pool empty and must be met with a
  // new coin.
  for (int i = 0; i < 32; ++i) lent.push_back(store->GetCoin());
  EXPECT_EQ(store->ParkedCoinCount(), 0);
  EXPECT_TRUE(std::ranges::all_of(lent, [](const auto& coin) { return coin->IsActiveSelf(); }));
  for (const Ref<SceneObject>& coin : lent) {
    // The changed name shows that PutbackCoin restores the plain one, besides hiding the coin and
    // moving it to initLocation.
    coin->name = "coin(Clone)_3";
    store->PutbackCoin(coin);
  }
  store->PutbackCoin(lent[0]);
  EXPECT_EQ(store->ParkedCoinCount(), 32) << "a coin given back twice is parked once";
  for (const Ref<SceneObject>& coin : lent) {
    EXPECT_EQ(coin->name, "coin");
    EXPECT_FALSE(coin->IsActiveSelf());
    EXPECT_EQ(coin->Position(), AssetManager::initLocation);
  }
}

TEST_F(Loading, TheArenaIsReplacedAndAbsentPickupTemplatesAreReported) {
  engine::DefineTemplate("test/arena", "{name: Arena}");
  storeFields = R"(worldCupRoadTemplate: "@test/arena")";
  Open({R"("A:1_1:200")"});
  store->CreateWorldCupRoad();
  const Ref<SceneObject> first = store->worldCupRoad;
  store->CreateWorldCupRoad();
  // The replaced arena's handle is read only after a frame, which gives its removal time to take
  // effect.
  StepFrames(1);
  EXPECT_FALSE(first);
  ASSERT_TRUE(store->worldCupRoad);
  EXPECT_TRUE(store->worldCupRoad->IsActiveSelf());
  store->DestroyWorldCupRoad();
  EXPECT_FALSE(store->worldCupRoad);

  // The store was given only the arena template, so each of these queries has to answer no.
  EXPECT_FALSE(store->CanCreateMoonCakeObj() || store->CanCreateShoesObj() || store->IsCreateSnowMan() ||
               store->IsCreateWater() || store->IsCreateFertilize());
}

// Reported memory decides first: 1199 MB is low, 1200 is not. At -1 the width decides instead, 480
// being low and 500 not. The debug flag forces the low tier even at 4000 MB.
TEST(QualityTier, IsLowOnLittleMemoryOrANarrowScreenThatDoesNotReportIt) {
  struct Device {
    int megabytes;
    float width;
    bool debugLow, low;
  };
  for (const Device& device :
       {Device{1199, 720, false, true}, Device{1200, 720, false, false}, Device{-1, 480, false, true},
        Device{-1, 500, false, false}, Device{4000, 720, true, true}}) {
    // The flag is static and outlives the manager that set it, so each row starts from a known
    // false.
    QualityManager::isLow = false;
    engine::Env().memoryMegabytes = device.megabytes;
    engine::Env().screenSize.x = device.width;
    engine::Spawn(fmt::format("QualityManager: {{isDebugLow: {}}}", device.debugLow));
    StepFrames(1);
    EXPECT_EQ(QualityManager::isLow, device.low) << device.megabytes << " MB, " << device.width << " wide";
  }
  QualityManager::isLow = false;
  engine::Env().platform = engine::Platform::IPhone;
  engine::Env().memoryMegabytes = 512;
  engine::Spawn("QualityManager: {}");
  StepFrames(1);
  EXPECT_FALSE(QualityManager::isLow) << "an iPhone always has the full tier";
}

TEST(ScreenFade, RisesOverItsLengthFallsOverItAgainAndGoes) {
  // Gives -1 when nothing is drawn at all, which keeps a finished or waiting fade apart from one
  // drawn with alpha 0.
  const auto alpha = [] {
    const engine::Overlay overlay = engine::CollectOverlay();
    return overlay.Vertices().empty() ? -1 : int(overlay.Vertices().front().color.a);
  };
  // The alpha given with the colour is not the fade's.
  LevelLoadFade::FadeAndLoadLevel(engine::Color{0, 0, 0, 0.2f}, 0.5f);
  StepSeconds(0.25f);
  EXPECT_NEAR(alpha(), 128, 12);
  StepSeconds(0.25f);
  EXPECT_NEAR(alpha(), 255, 12);
  StepSeconds(0.25f);
  EXPECT_NEAR(alpha(), 128, 12);
  // Slightly more than the remaining quarter second: 1.05 s in all, past the end at 0.5 + 0.5 s,
  // so the fade object must be gone too.
  StepSeconds(0.3f);
  EXPECT_EQ(alpha(), -1);
  EXPECT_FALSE(engine::FindObject("Fade"));

  // With a delay of 1 s the peak comes at 1.5 s and the end at 2 s; the checks fall at 0.9, 1.5
  // and 2.1 s.
  LevelLoadFade::FadeAndLoadLevel(engine::Color::kWhite, 0.5f, 1);
  StepSeconds(0.9f);
  EXPECT_EQ(alpha(), -1) << "nothing shows during the delay";
  StepSeconds(0.6f);
  EXPECT_NEAR(alpha(), 255, 12);
  StepSeconds(0.6f);
  EXPECT_EQ(alpha(), -1);
}

TEST(Splash, PlaysTheOpeningMovieAndThenOpensTheNextScene) {
  // The order gives the scenes their indexes, splash 0 and next 1, which the last check relies on.
  engine::SetSceneList({"splash", "next"});
  engine::DefineTemplate("scenes/splash", "children: [{name: Splash, StartLoading: {}}]");
  engine::DefineTemplate("scenes/next", "children: [{name: Arrived}]");
  engine::LoadSceneNow("splash");
  StepFrames(2);
  EXPECT_TRUE(engine::IsMoviePlaying());
  StepSeconds(1.5f);
  EXPECT_FALSE(engine::FindObject("Arrived"));
  EXPECT_TRUE(StepUntil([] { return bool(engine::FindObject("Arrived")); }, 3));
  EXPECT_FALSE(engine::IsMoviePlaying());
  EXPECT_EQ(engine::CurrentSceneIndex(), 1);
}

TEST(PreloadingTable, AnEmptySceneryListIsStillWrittenBeforeTheObstacles) {
  PreloadingData table;
  table.obstacleDataList.push_back({4, 2});
  const std::string text = engine::ToXml(table);
  // The scenery tag is searched without its closing bracket, since an empty element may be written
  // in the self-closing form.
  const size_t scenery = text.find("<buildDataList"), obstacles = text.find("<obstacleDataList>");
  ASSERT_NE(scenery, std::string::npos);
  EXPECT_LT(scenery, obstacles);

  // Load must get past the UTF-8 byte order mark put in front of the text.
  engine::DefineResource("PreloadingData/written.xml", "\xEF\xBB\xBF" + text);
  const std::optional<PreloadingData> read = PreloadingData::Load("written");
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->buildDataList.empty());
  ASSERT_EQ(read->obstacleDataList.size(), 1u);
  EXPECT_EQ(read->obstacleDataList[0].obstacleID, 4);
  EXPECT_EQ(read->obstacleDataList[0].count, 2);
}

}  // namespace
}  // namespace tamber
