/*
 * Checks the ground the runner follows: how a cursor finds, measures and moves along a path's
 * segments, how stored level data becomes such a path, and how scenery is lent to a piece and
 * taken back. The cursor tests work on bare grounds made by GroundThrough, while most others drive
 * a chain. Those write their templates and Segments resources first and open the run afterwards,
 * so that a request for a piece finds them. OpenToyCity gives theme 1 a single row and puts the
 * test's rows in theme 4, so its runs enter Road_1_1 before the first Road_4 piece.
 */
#include "roads/ground/ground.h"

#include "engine/core/environment.h"
#include "engine/io/resources.h"
#include "leveldata/data_serializer.h"
#include "obstacles/obstacles.h"
#include "obstacles/spawn_manager.h"
#include "roads/ground/road_model.h"
#include "roads/road_test.h"
#include "roads/scenery/build_group_new.h"
#include "support/damage.h"

namespace tamber {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A ground along `points`, 25 to either side, with its nodes unturned.
Ground& GroundThrough(const std::vector<Vector3>& points) {
  Ground& ground = *SceneObject::Create("ground")->Add<Ground>();
  GroundTrackNode& path = ground.trackNodes.emplace_back();
  for (const Vector3& point : points) {
    path.nodes.emplace_back(SceneObject::Create("node", ground.Object()))->SetPosition(point);
    path.waypoints.emplace_back().halfWidth = 25;
  }
  ground.Reset(1);
  return ground;
}

TrackInfo CursorAt(Ground& ground, Vector3 point) {
  TrackInfo cursor;
  EXPECT_TRUE(ground.MoveDirection(point, cursor, false));
  return cursor;
}

TEST(TrackCursor, FindsAPointOnALongSegmentFarDownTheRoadAndNotBesideIt) {
  Ground& ground = GroundThrough({{0, 0, 500000}, {0, 30, 501200}, {0, 30, 502400}});
  // At z 500000 a float steps by 1/32, and squares of such coordinates by 16384, so a lookup on
  // absolute values could pick the wrong segment; it has to work on differences. Height does not
  // count: y 80 is still found, while 25.5 to the side is past the half width of 25 and gives -1.
  for (float z = 500001; z < 502400; z += 97.3f) {
    EXPECT_EQ(ground.GetWaypointIndex({24.5f, 80, z}), z < 501200 ? 0 : 1) << z;
    EXPECT_EQ(ground.GetWaypointIndex({25.5f, 0, z}), -1) << z;
  }
}

TEST(TrackCursor, MeasuresAndMovesAlongTheRoadAcrossAJoin) {
  Ground& first = GroundThrough({{0, 0, 0}, {0, 0, 100}, {0, 0, 300}, {0, 0, 400}});
  Ground& second = GroundThrough({{0, 0, 400}, {0, 0, 500}});
  const TrackInfo early = CursorAt(first, {5, 0, 40}), late = CursorAt(first, {0, 0, 350});
  const TrackInfo beyond = CursorAt(second, {0, 0, 470});
  EXPECT_FLOAT_EQ(late - early, 310);
  EXPECT_FLOAT_EQ(early - late, -310);
  // No link joins the two grounds yet, so there is no distance between them and the result is NaN.
  // Once nextGround and preGround are set, 470 - 40 gives 430, and the other way round -430.
  EXPECT_TRUE(std::isnan(beyond - early));
  first.nextGround = second;
  second.preGround = first;
  EXPECT_FLOAT_EQ(beyond - early, 430);
  EXPECT_FLOAT_EQ(early - beyond, -430);

  // Subtracting moves the cursor back along the road, and a negative amount moves it on: 350 - 300
  // = 50 passes two joints, and 350 + 30 gives 380.
  for (const auto& [back, z] : {std::pair(20.f, 330.f), {300.f, 50.f}, {-30.f, 380.f}}) {
    EXPECT_THAT((late - back).GetCurrentTrackPosition(), IsNear(Vector3{0, 0, z}, 0.01f));
  }
  EXPECT_FLOAT_EQ((early - -300.f).GetDistanceToEnd(), 60);
  // Going past either end gives id -1 with the part left over as a positive deltaDistance: 360
  // back from 350 is 10 too far, and 75 on is 25 past the end at 400. The linked second ground is
  // not entered.
  for (const auto& [back, leftOver] : {std::pair(360.f, 10.f), {-75.f, 25.f}}) {
    EXPECT_EQ((late - back).id, -1);
    EXPECT_FLOAT_EQ((late - back).deltaDistance, leftOver);
  }
}

TEST(TrackCursor, ASegmentOfNoLengthGivesNoNaN) {
  Ground& ground = GroundThrough({{0, 0, 0}, {0, 0, 0}, {0, 0, 100}});
  TrackInfo cursor;
  // The first two nodes coincide, so the share of the segment covered would be 0 / 0; percent has
  // to come out as 0, and the rotation has to stay finite without a direction to go by.
  ground.SetTrackInfo(0, {0, 0, 1}, cursor, false);
  EXPECT_EQ(cursor.percent, 0);
  EXPECT_TRUE(IsFinite(cursor.GetCurrentTrackRotation() * Vector3::kForward));
}

class Grounds : public RoadTest {
 protected:
  /// Two paths, at x 0 and -15, over one floor that says which of them it is.
  static void DefineFork(int id, std::string_view floor, std::string_view fields = "") {
    // The two bare {} are filled in the order they stand in the text, so fields goes into the
    // Ground and floor into the floor child, whatever the order of the parameters. The doubled
    // braces come out as the template's own single ones.
    engine::DefineTemplate("scene1/" + PieceName(1, id), fmt::format(R"(
      Ground:
        {{trackNodes: [{{nodes: [Point_A, Point_B], waypoints: [{{halfWidth: 25}}, {{halfWidth: 25}}]}},
                       {{nodes: [A2, B2], waypoints: [{{halfWidth: 25}}, {{halfWidth: 25}}]}}], {}}}
      children:
        - {{name: Point_A}}
        - {{name: Point_B, position: [0, 0, 400]}}
        - {{name: A2, position: [-15, 0, 0]}}
        - {{name: B2, position: [-15, 0, 400]}}
        - {{extends: road/floor, with: {{length: 400, width: 90}}, {}}})",
                                                                     fields, floor));
  }

  /// Straight chunks of these lengths.
  static std::shared_ptr<SegmentSequence> Straight(const std::vector<float>& lengths) {
    const auto segment = std::make_shared<SegmentSequence>();
    segment->chunks.emplace_back();
    for (const float length : lengths) {
      const auto chunk = segment->chunks[0].emplace_back(TrackChunk::GetStraightChunk(length, nullptr));
      for (TrackWaypoint& waypoint : *chunk->waypoints) {
        waypoint.halfWidth = 25;
        waypoint.leftSegment = {-10, 0};
        waypoint.rightSegment = {10, 0};
      }
    }
    return segment;
  }

  static void Store(int id, Segment& segment) {
    engine::DefineResource(fmt::format("Segments/Road_4_{}.bytes", id),
                           DataSerializer::Serialize(segment, SegmentFactory::Instance()));
  }

  /// The first theme's one piece leads straight on to the toy city's rows.
  void OpenToyCity(const std::string& rows) {
    // Appended, so entries that a test has already put in moreObjects stay; the text needs its own
    // line and indent to stand as a further list item.
    moreObjects += "\n        - {extends: track/materials}";
    Open({R"("A:1_1:200")", "", "", rows});
  }
};

TEST_F(Grounds, EnteringAGroundTakesThePathUnderfootAndHandsTheChoiceOn) {
  DefineFork(11, "BuildPathSelect: {pathId: 2}", "keepRoadID: true");
  DefineFork(12, "");
  Open({R"("A:11_1:200", "A:12_1:200", "A:1_1:200", "A:2_1:200")"});
  EXPECT_THAT(RunThrough(1), ElementsAre("Road_1_11"));
  StepFrames(2);
  EXPECT_EQ(player->characterState, kNewRoad);
  EXPECT_EQ(chain->curGround->roadID, 2);
  EXPECT_EQ(chain->trackInfo.start.x, -15);

  // This floor names no path, so the choice handed on stands.
  EXPECT_THAT(RunThrough(1), ElementsAre("Road_1_12"));
  EXPECT_EQ(chain->curGround->roadID, 2);
  EXPECT_EQ(chain->trackInfo.ground, chain->curGround);
  EXPECT_NEAR(chain->trackInfo.GetCurrentTrackPosition().z, Where().z, 0.1f);

  EXPECT_THAT(RunThrough(2), ElementsAre("Road_1_1", "Road_1_2"));
  EXPECT_EQ(player->characterState, kOldRoad);
  EXPECT_EQ(store->ParkedCount("Road_1_12"), 1);
}

TEST_F(Grounds, AnOlderGroundLoadsWithThePipeSpeedThatNothingReads) {
  DefineFork(11, "", "pipeMoveSpeed: 2");
  Open({R"("A:11_1:200")"});
  EXPECT_THAT(RunThrough(1), ElementsAre("Road_1_11"));
  EXPECT_EQ(chain->curGround->pipeMoveSpeed, 2);
}

TEST_F(Grounds, TheLaneIsTakenFromTheOffsetOnTheTrack) {
  Open({R"("A:1_1:200")"});
  Ground& ground = GroundThrough({{0, 0, 0}, {100, 0, 0}});
  TrackInfo cursor;
  ground.SetTrackInfo(0, {}, cursor, false);
  // This road runs along +x, so its left is +z and its right is -z, and the lane cannot be read
  // off world x. The border between the middle and a side lane lies between 7.4 and 7.6: z 7.6
  // gives -1, and z -40 is held at 1 however far out it is.
  for (const auto& [z, lane] : {std::pair(7.4f, 0), {7.6f, -1}, {-7.6f, 1}, {-40.f, 1}}) {
    ground.ResetTrackID({50, 9, z}, cursor);
    EXPECT_EQ(player->curPath, lane) << z;
  }
}

TEST_F(Grounds, AGroundStandingInForAMissingPieceRunsWithoutARow) {
  for (int id = 1; id <= 9; ++id) DefineFork(id, "");
  Open({R"("A:11_1:200", "A:77_1:200", "A:12_1:200", "A:13_1:200")"});
  RunThrough(2);
  EXPECT_EQ(chain->curGround->roadID, 1);
  EXPECT_THAT(RunThrough(1), ElementsAre("Road_1_12"));
  EXPECT_EQ(engine::TakeFaults(), 1);
}

TEST_F(Grounds, LevelDataBecomesOneUnbrokenPathThatTheRunnerFollowsThroughASplineSection) {
  const auto segment = Straight({200, 300, 200});
  segment->chunks[0][1]->useSpline = true;
  Store(91, *segment);
  OpenToyCity(R"("A:91_1:200", "A:91_1:200")");
  EXPECT_THAT(RunThrough(2), ElementsAre("Road_1_1", "Road_4_91"));

  const Ground& ground = *chain->curGround;
  EXPECT_EQ(ground.moveSpeed, 260) << "the theme's ground template sets the pace walkers are timed by";
  // The piece starts at z 600, after 200 and one piece of 400, and its chunks add 700, which makes
  // 1300. The third model starts after the first two chunks, at 600 + 200 + 300 = 1100.
  EXPECT_THAT(ground.EndPoint()->Position(), IsNear(Vector3{0, 0, 1300}, 0.01f));
  EXPECT_THAT(ground.trackDistance, testing::Each(testing::Gt(1))) << "chunks share their joints";
  EXPECT_THAT(ground.Object().FindChild("model/track1/model3")->Position(),
              IsNear(Vector3{0, 0, 1100}, 0.01f));
  EXPECT_FALSE(ground.Object().Find<Obstacles>());

  // The spline chunk covers z 800 to 1100, so 950 is inside it and 1150 is back on plain road.
  RunTo(950);
  EXPECT_EQ(player->characterState, kNewGuideLine);
  RunTo(1150);
  EXPECT_EQ(player->characterState, kNewRoad);
  EXPECT_THAT(RunThrough(2), ElementsAre("Road_4_91", "Road_1_1"));
}

/// Authoring that hands out a segment made here.
struct HeldSegment : engine::Component, SegmentSource {
  std::shared_ptr<Segment> GetSegment() override { return segment; }
  std::shared_ptr<Segment> segment;
};

TEST_F(Grounds, ATemplateBuildsItsGroundFromItsAuthoringOnceAndOnlyAnEditorUndoesIt) {
  engine::Instantiate(engine::LoadTemplate("track/materials"));
  for (const bool playing : {true, false}) {
    engine::Env().playing = playing;
    const Ref<SceneObject> piece = SceneObject::Create("piece");
    const Ref<SceneObject> authoring = SceneObject::Create("authoring", *piece);
    authoring->SetLocalPosition({0, 0, 30});
    authoring->Add<HeldSegment>()->segment = Straight({200, 300});
    RoadModelGenerator& generator = *piece->Add<RoadModelGenerator>();
    StepFrames(1);
    // Asks for the model once more after a frame has passed; whichever of the two built it, the
    // counts below have to show a single build.
    generator.CreateRoadModel();
    const auto models = [&] {
      return std::ranges::count_if(piece->ChildList(),
                                   [](const SceneObject* child) { return child->name == "model"; });
    };
    ASSERT_EQ(models(), 1) << playing;
    EXPECT_EQ(piece->FindChild("model")->LocalPosition(), (Vector3{0, 0, 30}));
    EXPECT_EQ(piece->FindChild("model/track1")->ChildCount(), 2) << "one model for each chunk, built once";
    ASSERT_TRUE(piece->Find<Ground>());
    EXPECT_EQ(piece->Find<Ground>()->trackChunks.size(), 1u);
    EXPECT_EQ(bool(authoring), !playing) << "play keeps no authoring";

    // In play the authoring is gone, so there is nothing to build from again and the delete is
    // refused. In the editor it is kept, so the ground, the model and the end points go, and the
    // next CreateRoadModel starts over.
    generator.DeleteRoadMode();
    if (playing) {
      EXPECT_TRUE(generator.isCreated && piece->Find<Ground>()) << "play undoes nothing";
      continue;
    }
    EXPECT_FALSE(generator.isCreated || piece->Find<Ground>() || piece->FindChild("model") ||
                 piece->FindChild("Point_A") || piece->FindChild("Point_B"));
    EXPECT_TRUE(authoring->IsActiveSelf());
    generator.CreateRoadModel();
    EXPECT_EQ(models(), 1);
    EXPECT_EQ(piece->Find<Ground>()->trackChunks.size(), 1u) << "built afresh";
  }
  // The loop ends with playing at false, and Env() outlives this test's objects, so play mode is
  // put back here.
  engine::Env().playing = true;
}

TEST_F(Grounds, ASegmentWithABadChunkIsAMissingPieceAndLeavesNothingBehind) {
  const auto tooShort = Straight({200, 200}), badArc = Straight({200, 200});
  tooShort->chunks[0][1]->waypoints->pop_back();
  badArc->chunks[0][1]->waypointInterpolatorType = WaypointInterpolatorType(3);
  Store(91, *tooShort);
  Store(92, *badArc);
  OpenToyCity(R"("A:91_1:200", "A:92_1:200")");
  // The first chunk of both segments is well formed, so building may be under way when the second
  // is refused; the object count has to come back to what it was before the two requests.
  const int objects = engine::LiveObjectCount();
  EXPECT_FALSE(AssetManager::GetRoadSystemObj(4, "Road_4_91") ||
               AssetManager::GetRoadSystemObj(4, "Road_4_92"));
  EXPECT_EQ(engine::LiveObjectCount(), objects);
  EXPECT_THAT(*log, HasSubstr("Chunk waypoints length < 2"));
}

TEST_F(Grounds, APieceWhoseLevelDataIsCutShortIsToldOfOnceAndTheRoadGoesOnWithoutIt) {
  const std::string whole = engine::ReadResource("Segments/Road_4_1", ".bytes").value();
  engine::DefineResource("Segments/Road_4_1.bytes", engine::CutTo(whole, whole.size() / 2));
  // Each row that names it, and each stand-in drawn for it from the pieces 1 to 9, asks for it again.
  moreObjects = "- {name: SpawnManager, SpawnManager: {isStringMode: true}}";
  OpenToyCity(R"("A:1_1:300", "A:2_1:300", "A:1_1:300", "A:3_1:300", "A:1_1:300", "A:1_1:300")");
  const std::vector<std::string> entered = RunThrough(8);
  EXPECT_EQ(entered.size(), 8u) << "the run stopped after " << testing::PrintToString(entered);
  EXPECT_THAT(entered, testing::Not(testing::Contains("Road_4_1")));
  EXPECT_TRUE(Master::IsRunning());

  const auto linesNaming = [&](std::string_view text) {
    int count = 0;
    for (size_t at = log->find(text); at != std::string::npos; at = log->find(text, at + 1)) ++count;
    return count;
  };
  // Later requests for the piece have to stay quiet: one line for the file, none for the piece,
  // and one fault for the whole run.
  EXPECT_EQ(linesNaming("Segments/Road_4_1.bytes"), 1);
  EXPECT_EQ(linesNaming("missing road piece"), 0);
  EXPECT_EQ(engine::TakeFaults(), 1);
}

TEST_F(Grounds, SceneryStreamsInAndOutAndReturnsOnThePiecesNextUse) {
  engine::DefineTemplate("装饰物/post", "{}");
  engine::DefineTemplate("装饰物/arch", "tag: Finish");
  const auto segment = Straight({2000});
  BuildGroupData& scheme = *segment->builds.emplace_back(std::make_shared<BuildGroupData>());
  for (const auto& [name, z] : {std::pair("post", 100.f), {"arch", 100.f}, {"post", 1900.f}}) {
    BuildInfoData& record = scheme.buildList.emplace_back();
    record.buildName = name;
    record.localPosition = {40, 0, z};
    record.localScale = Vector3::kOne;
  }
  Store(91, *segment);
  moreObjects = "- {name: SpawnManager, SpawnManager: {isStringMode: true, buildNames: [post, arch]}}";
  OpenToyCity(R"("A:91_1:300")");

  // Theme 4 has one row, so the run comes round through Road_1_1 to the same piece, and slots
  // emptied during the last use have to fill again.
  for (int use = 0; use < 3; ++use) {
    ASSERT_THAT(RunThrough(2), ElementsAre("Road_1_1", "Road_4_91"));
    const auto& builds = chain->curMap->FindInChildren<BuildGroupNew>()->builds;
    // On entry the post and the arch at 100 are near and the post at 1900 is too far. After 700
    // more the first post has gone back and the last, now about 1200 ahead, has come. The arch
    // stays although it was passed: its Finish tag sets it apart from the posts.
    EXPECT_TRUE(builds[0] && builds[1] && !builds[2]);
    RunTo(Where().z + 700);
    EXPECT_TRUE(!builds[0] && builds[1] && builds[2]);
  }
}

TEST_F(Grounds, StoredSceneryTurnsByItsEulerAnglesAndItsMotionReachesTheLentDecoration) {
  engine::DefineTemplate("装饰物/balloon", "BuildComponent: {}");
  const auto segment = Straight({2000});
  segment->buildLoadType = BuildLoadType::仅允许静态加载;
  BuildInfoData& record =
      segment->builds.emplace_back(std::make_shared<BuildGroupData>())->buildList.emplace_back();
  record.buildName = "balloon";
  record.localPosition = {40, 0, 600};
  record.localRotation = {0, 90, 0};
  record.localScale = Vector3::kOne;
  record.buildCompInfo = std::make_shared<BuildComponentInfoData>();
  record.buildCompInfo->target = {0, 50, 0};
  record.buildCompInfo->speed = 100;
  record.buildCompInfo->activeDis = 300;
  Store(91, *segment);
  moreObjects = "- {name: SpawnManager, SpawnManager: {isStringMode: true, buildNames: [balloon]}}";
  OpenToyCity(R"("A:91_1:300")");
  ASSERT_THAT(RunThrough(2), ElementsAre("Road_1_1", "Road_4_91"));
  const Ref<SceneObject> balloon = chain->curMap->FindInChildren<BuildGroupNew>()->builds.at(0);
  ASSERT_TRUE(balloon);
  EXPECT_THAT(balloon->Forward(), IsNear(Vector3::kRight, 1e-4f)) << "Euler degrees: a quarter turn about up";
  const Vector3 start = balloon->Position();
  // activeDis is 300, so at 400 away nothing may move, and by 100 away the move is done. target
  // counts from the balloon's own place, which is why it ends 50 above start.
  RunTo(start.z - 400);
  EXPECT_EQ(balloon->Position(), start) << "still too far";
  RunTo(start.z - 100);
  EXPECT_THAT(balloon->Position(), IsNear(start + Vector3{0, 50, 0}, 0.01f));
}

// A scheme shown all at once names each template that the pool lacks; streaming leaves the slot empty
// quietly.
class MissingScenery : public Grounds, public testing::WithParamInterface<BuildLoadType> {};

TEST_P(MissingScenery, LeavesItsSlotEmptyAndOnlyAStaticSchemeReportsIt) {
  engine::DefineTemplate("装饰物/post", "{}");
  const auto segment = Straight({2000});
  segment->buildLoadType = GetParam();
  BuildGroupData& scheme = *segment->builds.emplace_back(std::make_shared<BuildGroupData>());
  for (const char* name : {"ghost", "post"}) {
    BuildInfoData& record = scheme.buildList.emplace_back();
    record.buildName = name;
    record.localPosition = {40, 0, 900};
    record.localScale = Vector3::kOne;
  }
  BuildPathSelectData& select = scheme.buildPathSelect.emplace_back();
  select.buildName = "phantom";
  select.localPosition = {0, 0, 100};
  Store(91, *segment);
  moreObjects = "- {name: SpawnManager, SpawnManager: {isStringMode: true, buildNames: [post]}}";
  OpenToyCity(R"("A:91_1:300")");
  ASSERT_THAT(RunThrough(2), ElementsAre("Road_1_1", "Road_4_91"));
  // The post at 900 is then about 700 ahead, near enough for streaming to have it out, so one
  // check of the slots serves both load types.
  RunTo(Where().z + 200);
  const bool reported = GetParam() == BuildLoadType::仅允许静态加载;
  EXPECT_EQ(log->find("建筑对象\"ghost\"不存在!") != std::string::npos, reported);
  EXPECT_EQ(log->find("建筑对象\"phantom\"不存在!") != std::string::npos, reported);
  const auto& builds = chain->curMap->FindInChildren<BuildGroupNew>()->builds;
  // Slot 0 is the phantom path select, 1 the ghost and 2 the post; a record that fails keeps its
  // slot, so the indexes of later ones do not shift.
  ASSERT_EQ(builds.size(), 3u);
  EXPECT_TRUE(!builds[0] && !builds[1] && builds[2]) << "path selects first, then scenery";
}

INSTANTIATE_TEST_SUITE_P(BothLoadTypes, MissingScenery,
                         testing::Values(BuildLoadType::允许动态加载, BuildLoadType::仅允许静态加载));

TEST_F(Grounds, AStreamedToyCityPieceKeepsItsFloorWhileItsVergeComesAndGoes) {
  moreObjects =
      "- {name: SpawnManager, SpawnManager: {isStringMode: true, buildNames: [toy_quilt, toy_pins]}}";
  OpenToyCity(R"("A:4_1:300")");
  ASSERT_THAT(RunThrough(2), ElementsAre("Road_1_1", "Road_4_4"));
  EXPECT_EQ(chain->curGround->buildLoadType, BuildLoadType::允许动态加载);
  const auto shown = [&](const std::string& name) {
    int count = 0;
    for (const Ref<SceneObject>& build : chain->curMap->FindInChildren<BuildGroupNew>()->builds)
      count += build && build->name == name;
    return count;
  };
  const float start = Where().z;
  const int pins = shown("toy_pins");
  ASSERT_GT(pins, 0);
  RunTo(start + 1500);
  EXPECT_LT(shown("toy_pins"), pins) << "those passed go back to the pool";
  EXPECT_EQ(shown("toy_quilt"), 1);
}

TEST_F(Grounds, TheDoorRidesAheadThroughTheToyCityAndRestsBeyondItsExit) {
  Store(91, *Straight({1200}));
  engine::DefineTemplate("scene4/Road_4_99", "{extends: road/exit, with: {theme: 4, next: 1, length: 1200}}");
  engine::DefineTemplate("test/door", "ToySceneDoor: {end: ., startOffset: 50, endOffset: 20}");
  chainFields = R"(toysCityDoor: "@test/door")";
  storeFields =
      R"(SceneTranslateList: [~, ~, ~, "@scene4/Road_4_99"], TranslateMapList: [~, ~, ~, ~, "@scene1/Road_1_11"])";
  OpenToyCity(R"("A:91_1:300", "A:91_1:300")");
  RunThrough(1);
  chain->themeId = 4;
  const Ref<SceneObject> door = chain->toysDoorObj;

  // The two grounds end at 3000, and the two exits at 5400.
  for (const float z : {500, 1500, 2500, 3500, 4300}) {
    RunTo(z);
    // The door keeps 1000 ahead while that point is still on the road: with the runner at 4300 it
    // stands at 5300, short of the end at 5400.
    EXPECT_NEAR(door->Position().z - Where().z, 1000, 6) << z;
  }
  RunTo(5400);
  // Here 1000 ahead would be 6400, so the door rests at the end plus endOffset, 5400 + 20. At 5540
  // the runner is 120 past it and it is gone.
  EXPECT_NEAR(door->Position().z, 5420, 0.1f);
  RunTo(5540);
  EXPECT_FALSE(door);
}

}  // namespace
}  // namespace tamber
