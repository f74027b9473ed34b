/*
 * Checks the obstacle pool from two sides: directly, by borrowing and returning objects, and
 * through a runner who crosses schemes laid on a road piece. The fixture writes preloading tables
 * as XML resources, which the next load of the pool turns into parked stock. Laid pieces borrow
 * obstacles as the runner nears them and give them back once they are passed or hidden. Loading,
 * showing and returning are spread over frames, so most checks follow some stepping. Obstacle ids
 * count from 1 in the order of the pool's name list.
 */
#include "engine/io/resources.h"
#include "engine/physics/collider.h"
#include "obstacles/obstacles.h"
#include "obstacles/pickups/pickup_spawn.h"
#include "obstacles/road_test.h"
#include "roads/chain/map_random.h"
#include "roads/ground/road_baking.h"
#include "roads/loading/quality_manager.h"
#include "roads/scenery/build_group_new.h"
#include "track/segment.h"

namespace tamber {
namespace {

using testing::HasSubstr;

class PoolTest : public RoadTest {
 protected:
  /// Rows are {obstacle id, count}.
  void DefineTable(const std::string& name, int birds, std::vector<std::pair<int, int>> obstacles) {
    // The name of this object picks the table that a load reads, so a table called otherwise needs
    // the object renamed before LoadPool. Further tables in the same test leave the existing
    // object alone.
    if (!map->mapRandom) map->mapRandom = SceneObject::Create("Order")->Add<MapRandom>();
    std::string rows;
    for (const auto& [id, count] : obstacles) {
      rows += fmt::format(
          "<PreloadingObstacleData><obstacleID>{}</obstacleID><count>{}</count></PreloadingObstacleData>", id,
          count);
    }
    engine::DefineResource(
        "PreloadingData/" + name + ".xml",
        fmt::format(
            "<PreloadingData><buildDataList><PreloadingBuildData><buildName>bird_model</buildName><count>{}</"
            "count>"
            "</PreloadingBuildData></buildDataList><obstacleDataList>{}</obstacleDataList></PreloadingData>",
            birds, rows));
  }

  void ChangeTheme(int theme) {
    // The theme loads in a routine, so counts may be read once it has stopped. On a timeout the
    // ASSERT leaves just this helper, and the calling test goes on.
    const engine::RoutineHandle loading = pool->LoadPreloadingData(theme);
    ASSERT_TRUE(StepUntil([&] { return !loading.IsRunning(); }));
  }

  /// Lays the scheme again ahead of the runner `passes` times and runs `length` into it each time, then lets
  /// what was lent go back.
  void RunPasses(int passes, float length) {
    for (int pass = 0; pass < passes; ++pass) {
      HideScheme();
      // Piece and origin move together because RunTo measures from origin. With the old origin the
      // distance would already be covered and a later pass would end at once.
      piece->SetPosition(Vector3{0, 0, origin = Where().z});
      piece->Find<MapNode>()->ShowObstacles(1);
      player->SetInvincible(2);
      RunTo(length);
    }
    // The last pass still has its scheme on loan; hiding it and waiting a second lets the objects
    // return before a caller counts them.
    HideScheme();
    StepSeconds(1);
  }
};

// Three returns of two objects file two: the repeated return is ignored and does not move the
// object to the back. The queue is then second, first, and lending takes from the front.
TEST_F(PoolTest, LendsTheLongestParkedAndFilesEachOnce) {
  const Ref<SceneObject> first = pool->GetSpawnObject(1), second = pool->GetSpawnObject(1);
  for (const auto& object : {second, first, second}) SpawnManager::PutbackSpawnObject(object);
  EXPECT_EQ(pool->ParkedCount("hurdle"), 2);
  EXPECT_FALSE(first->IsActiveSelf());
  EXPECT_EQ(pool->GetSpawnObject(1), second);
  EXPECT_EQ(pool->GetSpawnObject(1), first);
  const Ref<SceneObject> fresh = pool->GetSpawnObject(1);
  fresh->name = "hurdle(Clone)";
  SpawnManager::PutbackSpawnObject(fresh);
  EXPECT_EQ(fresh->name, "hurdle");
  EXPECT_EQ(pool->GetSpawnObject(1), fresh) << "filed under its template's name";
  for (const int id : {0, -1, 9999}) {
    EXPECT_FALSE(pool->GetSpawnObject(id));
    EXPECT_FALSE(pool->GetSpawnObject(SpawnType::收集物, id));
  }
}

TEST_F(PoolTest, APreloadingTableStocksWhatItListsAndHidesTheRest) {
  // Id 9999 names no obstacle and comes first, so the load has to skip it and still stock 40 bars
  // from the next row. The hurdle, id 1, is not listed, so asking for it gives nothing.
  DefineTable("Order", 2, {{9999, 1}, {2, 40}});
  LoadPool();
  EXPECT_EQ(pool->ParkedCount("bar"), 40);
  EXPECT_EQ(pool->ParkedCount("bird_model"), 2);
  EXPECT_FALSE(pool->GetSpawnObject(1));
}

TEST_F(PoolTest, OnTheLowTierOnlyTheFirstAndTheCurrentThemeStay) {
  QualityManager::isLow = true;
  DefineTable("Order_1", 3, {{1, 2}});
  DefineTable("Order_2", 5, {{2, 4}});
  DefineTable("Order_3", 2, {{3, 1}});
  LoadPool();
  ChangeTheme(2);
  // Theme 2 asks for 5 birds where 3 are parked, and the stock is filled up to 5, not raised to 8.
  // Theme 3 asks for 2 and takes none away.
  EXPECT_EQ(pool->ParkedCount("bird_model"), 5);
  EXPECT_EQ(pool->ParkedCount("bar"), 4);
  ChangeTheme(3);
  // Theme 4 has no table, so the single block of theme 3 stays parked. The 2 hurdles of theme 1
  // outlast all the changes, while the 4 bars of theme 2 are gone.
  ChangeTheme(4);
  EXPECT_EQ(pool->ParkedCount("bird_model"), 5);
  EXPECT_EQ(pool->ParkedCount("hurdle"), 2);
  EXPECT_EQ(pool->ParkedCount("bar"), 0);
  EXPECT_EQ(pool->ParkedCount("block"), 1);
  EXPECT_TRUE(pool->GetSpawnObject(1));
}

TEST_F(PoolTest, ObstaclesExistOnlyNearTheRunner) {
  Define("clingy", "{extends: obstacles/block, ObstacleRecycle: {distance: 40}}");
  LayScheme(
      "100: [block, ., clingy], 2000: [hurdle, ., {is: bar, useOwnShowDistance: true, showDistance: 500}]");
  const auto shownAt = [&](float z) {
    RunTo(z);
    std::string names;
    for (const auto& obstacle : Shown()) names += obstacle->Object().name.substr(0, 2);
    return names;
  };
  // At 130 the first two obstacles lie 30 behind. At 150 they lie 50 behind, past clingy's limit
  // of 40, while the block lasts until somewhere between 290 and 310. The hurdle at 2000 is absent
  // from 1850 away and present from 1610; the bar, with its own limit of 500, appears from 490.
  EXPECT_EQ(shownAt(130), "blcl");
  EXPECT_EQ(shownAt(150), "bl");
  EXPECT_EQ(shownAt(390), "blhu");
  EXPECT_EQ(shownAt(410), "hu");
  EXPECT_EQ(shownAt(1510), "huba");
}

TEST_F(PoolTest, AMovingObstacleIsRecycledByWhereItsMovingPartIsNotByItsRecord) {
  Define("runaway", "{extends: obstacles/block, ObstacleComponent: {type: 两点移动}}");
  // The obstacle starts at 100 and moves 1200 on, so it ends at 1300 and stays there because it
  // does not loop. At 1700 it is 400 behind the runner and has been taken back.
  LayScheme(
      "100: {is: runaway, x: 30, PointB: [0, 0, 1200], moveSpeed: 600, activeDistance: 9999, isLoop: false}");
  RunTo(700);
  ASSERT_EQ(Shown().size(), 1u) << "its record lies 600 behind, but it has run on ahead";
  EXPECT_GT(PlaceOf(First()->ObstacleTrans()).z, 1000);
  RunTo(1500);
  EXPECT_EQ(Shown().size(), 1u) << "200 behind is not yet far enough";
  RunTo(1700);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(PoolTest, AChanceIsRolledAnewForEachPass) {
  LayScheme("1500: [{is: block, chance: 0.5}, {is: bar, chance: 1}, {is: magnet, chance: 0}]");
  player->curSpeed = 0;
  int shown = 0;
  for (int pass = 0; pass < 400; ++pass) {
    HideScheme();
    piece->Find<MapNode>()->ShowObstacles(1);
    StepFrames(2);
    // The bar, with chance 1, is there on each pass and is subtracted, which leaves 1 or 0 for the
    // block.
    shown += int(Shown().size()) - 1;
    ASSERT_TRUE(Shown<PropSpawn>().empty());
  }
  // Accepts 172 to 232 blocks in 400 passes. One roll kept for all passes would give 0 or 400.
  EXPECT_NEAR(shown, 202, 30);
}

TEST_F(PoolTest, ManyPassesLeaveNoObjectsBehind) {
  LayScheme(
      R"(60: [circler, magnet, dropper], 100: [boar, gift_box, thief], coins: [{line: [0, 20, 6]}, {arc: [1, 120]}])");
  const auto countAfter = [&](int passes) {
    RunPasses(passes, 150);
    return engine::LiveObjectCount();
  };
  const int settled = countAfter(5);
  EXPECT_EQ(countAfter(40), settled);
  EXPECT_EQ(pool->ParkedCount("group_coin"), pool->CoinNum);
}

TEST_F(PoolTest, AfterTwoHundredPassesThePoolHoldsAllThatItLent) {
  Define("token", "{extends: obstacles/block, ObstacleComponent: {triggerResult: 收集}}");
  LayScheme(R"(40: [., token, .], 60: [circler, magnet, dropper], 100: [boar, gift_box, thief],
               coins: [{line: [0, 20, 6]}])");
  const auto madeAfter = [&](int passes) {
    RunPasses(passes, 130);
    return engine::FindAllInScene<PoolMember>(engine::Search::IncludeInactive);
  };
  const size_t settled = madeAfter(20).size();
  const std::vector<Ref<PoolMember>> made = madeAfter(180);
  EXPECT_EQ(made.size(), settled) << "a loan that never came back makes the pool grow";
  EXPECT_EQ(player->life, kLives);
  std::map<std::string, int> copies;
  for (const Ref<PoolMember>& member : made) {
    EXPECT_TRUE(member->parked && !member->Object().IsActiveSelf()) << member->Object().Path();
    ++copies[member->Object().name];
  }
  // Compares the members found in the scene with the pool's own count for each name: a member
  // marked as parked but not filed would make the two differ.
  for (const auto& [name, count] : copies) EXPECT_EQ(pool->ParkedCount(name), count) << name;
  EXPECT_GT(copies["token"], 0);
}

TEST_F(PoolTest, AMissingTemplateIsReportedByNameAndTheRunGoesOn) {
  const auto log = std::make_shared<std::string>();
  engine::AddLogListener(
      [log](engine::LogLevel, std::string_view text, std::string_view) { log->append(text).append("\n"); });
  Define("ghost", "{extends: obstacles/block}");
  // The name keeps its id while its template is emptied, so the scheme still resolves ghost and
  // fails when the object is to be made.
  pool->prefabs.back() = {};
  LayScheme("100: [., ghost, .], 300: [block, ., .]");
  RunTo(200);
  EXPECT_THAT(*log, HasSubstr(fmt::format("ID: {} 的障碍物不存在！", pool->GetObstacleID("ghost"))));
  EXPECT_THAT(*log, HasSubstr("ghost"));
  EXPECT_EQ(Shown().size(), 1);
  RunTo(400);
  EXPECT_EQ(player->life, kLives);

  QualityManager::isLow = false;
  // This name has no entry in prefabs, and its id is the new length of the list. Its row stands
  // before the bar's, so the one parked bar shows that loading went on after the failure.
  pool->prefabNames.push_back("phantom");
  const int phantom = int(pool->prefabNames.size());
  DefineTable("Lost", 0, {{phantom, 2}, {2, 1}});
  map->mapRandom->Object().name = "Lost";

  LoadPool();
  EXPECT_THAT(*log, HasSubstr(fmt::format("障碍物[{}]在对象池中为空", phantom)));
  EXPECT_THAT(*log, HasSubstr("障碍物/phantom"));
  EXPECT_EQ(pool->ParkedCount("bar"), 1);
}

TEST_F(PoolTest, AStaticSchemeTakesTheLightBakedForItsStoredPiece) {
  const Ref<RoadBakingReceiver> baking = SceneObject::Create("Baking")->Add<RoadBakingReceiver>();
  const auto baked = std::make_shared<RoadBakingData>();
  // buildId counts from 0 while the second argument of SetObstacleID counts from 1, so build
  // scheme 1 matches buildId 0.
  baked->buildId = 0;
  baking->roadBakingDic["Road_4_77"].push_back(baked);
  piece =
      engine::Spawn("{name: Road_4_77, Obstacles: {build: [D]}, children: [{name: D, BuildGroupNew: {}}]}");
  // The light is filed under Road_4_77, so the lookup has to get past the suffix added here.
  piece->name += "_12.5";
  Obstacles& schemes = *piece->Find<Obstacles>();
  schemes.SetObstacleID(0, 1, BuildLoadType::仅允许静态加载);
  StepFrames(2);
  ASSERT_TRUE(schemes.buildGroup);
  EXPECT_EQ(schemes.buildGroup->roadBakingData, baked);
}

TEST_F(PoolTest, AGroundPieceShowsItsChosenSchemeAndIsReleasedOnce) {
  piece = engine::Spawn(
      "{name: Road_4_77, Obstacles: {obstacle: [A, B]}, children: [{name: A, ObstacleGroup: {}}, "
      "{name: B, ObstacleGroup: {obstacleInfoList: [{obstacleID: 3, localPosition: [15, 0, 500], localScale: "
      "1}]}}]}");
  Obstacles& schemes = *piece->Find<Obstacles>();
  schemes.SetObstacleID(2, 0, {});
  StepFrames(3);
  EXPECT_FALSE(piece->FindChild("A")->IsActiveSelf());
  EXPECT_EQ(Shown().size(), 1);
  schemes.OnDisableObstacle();
  // A repeated release must not file the piece or its block again; both counts below stay at 1.
  schemes.OnDisableObstacle();
  StepFrame();
  EXPECT_EQ(pool->ParkedCount("block"), 1);
  EXPECT_EQ(AssetManager::self->ParkedCount("Road_4_77"), 1);

  ASSERT_EQ(AssetManager::self->getObject("Road_4_77"), piece);
  schemes.SetObstacleID(2, 0, {});
  schemes.OnDisableObstacle();
  EXPECT_EQ(AssetManager::self->ParkedCount("Road_4_77"), 1) << "released in the frame in which it was laid";
}

TEST_F(PoolTest, ACameraZoneForEverySchemeHangsUnderThePieceInPlayAndOneForItsOwnUnderTheScheme) {
  ObstacleGroupData stored;
  for (const auto& [name, type] : {std::pair{"own", CameraRecorderType::仅适用当前障碍方案},
                                   {"every", CameraRecorderType::适用于所有障碍方案}}) {
    CameraParameterRecorderData& zone = stored.cameraParameterRecord.emplace_back();
    zone.name = name;
    zone.type = type;
    zone.colliderRadius = 45;
    zone.localScale = Vector3::kOne;
  }
  // In play, a zone for all schemes hangs one level up, on the road piece, so hiding a single
  // scheme does not hide it.
  for (const bool isPlaying : {true, false}) {
    const Ref<SceneObject> road = SceneObject::Create("Road_4_1");
    const Ref<SceneObject> scheme = SceneObject::Create("障碍方案1", road);
    scheme->Add<ObstacleGroup>()->CreateObstacleGroup(&stored, isPlaying);
    EXPECT_EQ(road->FindChild("every") != nullptr, isPlaying) << isPlaying;
    EXPECT_EQ(scheme->FindChild("every") != nullptr, !isPlaying)
        << "out of play every zone stays with its scheme";
    ASSERT_TRUE(scheme->FindChild("own"));
    EXPECT_EQ(scheme->FindChild("own")->Find<engine::SphereCollider>()->Radius(), 45);
    road->DestroyNow();
  }
}

TEST_F(PoolTest, AnAuthoredSchemeSurvivesItsStoredForm) {
  const Ref<ObstacleGroup> authored = SceneObject::Create("scheme")->Add<ObstacleGroup>();
  const Ref<SceneObject> container = authored->CreateObstacleContainer();
  const Ref<SceneObject> boar = pool->GetSpawnObjectInEdit(pool->GetObstacleID("boar"));
  boar->SetParent(container);
  boar->SetLocalPosition({-15, 0, 900});
  // Id 0 names no obstacle, so storing is refused. The boar must survive the refusal, since the
  // next line repairs it; a successful store then destroys it.
  boar->Find<ObstacleComponent>()->obstacleID = 0;
  EXPECT_FALSE(authored->SerializeObstacles());
  boar->Find<ObstacleComponent>()->obstacleID = pool->GetObstacleID("boar");
  ASSERT_TRUE(authored->SerializeObstacles());
  EXPECT_FALSE(boar);

  const ObstacleGroupData stored = authored->TransObstacleGroupData();
  piece = SceneObject::Create("copy");
  piece->Add<ObstacleGroup>()->CreateObstacleGroup(&stored, false);
  piece->Find<ObstacleGroup>()->DeserializeObstacles();
  ASSERT_TRUE(First());
  EXPECT_EQ(First()->Object().Parent()->name, "障碍组容器1");
  EXPECT_EQ(First()->Object().LocalPosition(), (Vector3{-15, 0, 900}));
  // Neither the end point nor the clip was set in this test: both belong to the boar itself and
  // have to come through storing and rebuilding.
  EXPECT_EQ(First()->moveObstacleAttribute.PointB, (Vector3{0, 0, 30}));
  EXPECT_EQ(First()->animClip->name, "Run");
}

}  // namespace
}  // namespace tamber
