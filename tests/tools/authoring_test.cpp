/*
 * Exercises the authoring side of the level tools on small roads built in memory. A road is
 * serialized into a resource, opened as a tree of scene objects, moved about, stepped through
 * frames and saved to bytes again, so the checks compare what an author sees with what would be
 * stored. The later tests cover aids drawn for the current frame, baking under a receiver, the
 * track generator and two gizmos. Edits and previews take effect while frames run, so a step has
 * to come between a change and its check.
 */
#include "engine/core/environment.h"
#include "engine/io/resources.h"
#include "engine/render/aids.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "leveldata/data_serializer.h"
#include "leveldata/records/build_records.h"
#include "roads/ground/road_baking.h"
#include "support/scene_test.h"
#include "tools/authoring/drawing_aids.h"
#include "tools/authoring/track_previews.h"
#include "tools/workbench.h"
#include "track/track_chunk_behavior.h"
#include "track/track_generator.h"
#include "track/waypoint_modifier.h"

namespace tamber {
namespace {

using engine::IsNear;
using engine::Ref;
using engine::SceneObject;
using Editor = SegmentGeneratorEditorBehavior;

/// Straight chunks in a row, and one empty decoration scheme.
std::shared_ptr<SegmentSequence> StraightRoad(int chunks, float length) {
  // The generated segment has one track holding one chunk, so the loop adds chunks - 1 more.
  // Asking for 1 adds nothing.
  const auto segment = SegmentSequence::GenerateStraightSegment(length, nullptr);
  while (std::ssize(segment->chunks[0]) < chunks)
    segment->chunks[0].push_back(TrackChunk::GetStraightChunk(length, nullptr));
  // A generated segment has no list of builds. This push gives it exactly one scheme, number 0,
  // which the baking test relies on.
  segment->builds.push_back(std::make_shared<BuildGroupData>());
  return segment;
}

// Opens the workbench before each test body. The helpers address a waypoint by chunk and index on
// track 0, once in the object tree and once in the saved bytes.
class Workbench : public testing::Test {
 protected:
  Workbench() { workbench::Open(); }

  static Ref<Editor> OpenRoad(int chunks, float length) { return Open(*StraightRoad(chunks, length)); }
  // The editor works on what was read back from the bytes, so changing the segment after this call
  // does not reach the editor. Finish the road first, then open it.
  static Ref<Editor> Open(SegmentSequence& segment) {
    engine::DefineResource("Segments/Road_4_99.bytes",
                           DataSerializer::Serialize(segment, SegmentFactory::Instance()));
    return workbench::OpenSegment("Road_4_99");
  }
  // The tree is nested as Chunks, track, chunk, Waypoints, waypoint. Child(0) is the first track.
  static Ref<SceneObject> Waypoint(const Editor& editor, int chunk, int index) {
    return editor.Object().FindChild("Chunks")->Child(0)->Child(chunk)->FindChild("Waypoints")->Child(index);
  }
  // Goes through a full save and load, so it reports what the file would hold and not the state of
  // the scene object. It returns a copy because the loaded segment dies with the call.
  static TrackWaypoint Stored(Editor& editor, int chunk, int index) {
    const auto segment = DataSerializer::Deserialize<SegmentSequence>(workbench::SaveSegment(editor),
                                                                      SegmentFactory::Instance());
    return segment->chunks[0][chunk]->waypoints->at(index);
  }
};

TEST_F(Workbench, EveryShippedPieceComesBackFromItsTreeUnchanged) {
  const std::vector<std::string> pieces = engine::ListResources("Segments");
  ASSERT_FALSE(pieces.empty());
  for (const std::string& path : pieces) {
    // OpenSegment takes the name without its folder. For a path without a slash, npos + 1 wraps to
    // 0 and the whole string is kept.
    const Ref<Editor> editor = workbench::OpenSegment(path.substr(path.find('/') + 1));
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binary files; the path
    // alone names the piece.
    EXPECT_TRUE(workbench::SaveSegment(*editor) == engine::ReadResource(path)) << path;
    editor->Object().DestroyNow();
  }
}

// The first chunk's end moves from z 100 to (20, 5, 150). The second chunk starts where the first
// ends, so its first waypoint must show the same world position without being touched itself.
TEST_F(Workbench, AMovedWaypointShowsInTheBytesAndCarriesTheNextChunkAlong) {
  const Ref<Editor> editor = OpenRoad(2, 100);
  Waypoint(*editor, 0, 1)->SetLocalPosition({20, 5, 150});
  engine::StepFrames(3);
  EXPECT_EQ(Stored(*editor, 0, 1).position, (Vector3{20, 5, 150}));
  EXPECT_THAT(Waypoint(*editor, 1, 0)->Position(), IsNear((Vector3{20, 5, 150}), 1e-3f));
}

// A chunk's start is pinned to its origin, and its end loses pitch: (10, 20, 30) becomes (0, 20,
// 30). The next start takes over the roll of 30 but no yaw, since the chunk's placement already
// carries it. The road's last end keeps its yaw of 20 and loses its roll.
TEST_F(Workbench, WaypointsSnapBackSoThatChunksJoinWithoutAKink) {
  const Ref<Editor> editor = OpenRoad(2, 100);
  Waypoint(*editor, 0, 0)->SetLocalPosition({1, 2, 3});
  Waypoint(*editor, 0, 1)->SetLocalEuler({10, 20, 30});
  Waypoint(*editor, 1, 1)->SetLocalEuler({10, 20, 30});
  engine::StepFrames(3);
  EXPECT_EQ(Stored(*editor, 0, 0).position, Vector3::kZero);
  EXPECT_THAT(Stored(*editor, 0, 1).rotation.EulerAngles(), IsNear((Vector3{0, 20, 30}), 0.01f));
  EXPECT_THAT(Stored(*editor, 1, 0).rotation.EulerAngles(), IsNear((Vector3{0, 0, 30}), 0.01f));
  EXPECT_THAT(Stored(*editor, 1, 1).rotation.EulerAngles(), IsNear((Vector3{0, 20, 0}), 0.01f));

  const Ref<SceneObject> second = editor->Object().FindChild("Chunks")->Child(0)->Child(1);
  // Read after the snapping above has settled, so it is the place the chunk must return to once it
  // is pushed 7 sideways.
  const Vector3 placed = second->LocalPosition();
  second->SetLocalPosition(placed + Vector3{7, 0, 0});
  engine::StepFrames(1);
  EXPECT_THAT(second->LocalPosition(), IsNear(placed, 1e-4f))
      << "a chunk sits where the chunks before put it";
}

TEST_F(Workbench, ThePreviewShowsThirtyTwoChunksAndLeavesNoObjects) {
  const Ref<Editor> editor = OpenRoad(40, 10);
  const auto tracks = editor->PreviewChunks();
  ASSERT_EQ(tracks.at(0).size(), 32u);
  // Of 40 chunks the last one shown has index 31 and starts at 31 * 10 = 310.
  EXPECT_THAT(tracks[0].back()->position, IsNear((Vector3{0, 0, 310}), 1e-3f));
  // Counted after the preview has been built once, so the frame below must leave the number as it
  // stands.
  const int objects = engine::LiveObjectCount();
  engine::StepFrame();
  EXPECT_EQ(engine::LiveObjectCount(), objects);
}

TEST_F(Workbench, ThePreviewLaysEachChunkOnTheLastOnesEndAndShowsItsColoursAsAuthored) {
  const auto road = StraightRoad(2, 100);
  // The end turns right by 90 degrees and rolls by 20. The second chunk should inherit the turn
  // and not the roll.
  road->chunks[0][0]->waypoints->back().rotation = Quaternion::Euler(0, 90, 20);
  const auto lights = std::make_shared<WaypointModifierCaveLighting>();
  lights->noLightColor = {1, 2, 3, 255};
  road->chunks[0][1]->waypointModifier = lights;
  const Ref<Editor> editor = Open(*road);
  // Moving the editor shows that the preview is laid out in its space: the second chunk starts at
  // (10, 0, 0) + (0, 0, 100).
  editor->Object().SetPosition({10, 0, 0});
  engine::StepFrame();

  std::vector<engine::AidMesh> later;
  for (const engine::AidMesh& drawn : engine::ThisFramesAidMeshes()) {
    EXPECT_THAT(drawn.mesh->colors, testing::Not(testing::Contains(lights->noLightColor)));
    const Vector3 origin = drawn.frame.TransformPoint(Vector3::kZero);
    // Meshes at the editor's own origin belong to the first chunk; whatever remains must be the
    // second.
    if (Distance(origin, {10, 0, 0}) < 1e-3f) continue;
    later.push_back(drawn);
    EXPECT_THAT(origin, IsNear((Vector3{10, 0, 100}), 1e-3f));
    EXPECT_THAT(drawn.frame.TransformVector(Vector3::kForward), IsNear(Vector3::kRight, 1e-4f));
    EXPECT_THAT(drawn.frame.TransformVector(Vector3::kUp), IsNear(Vector3::kUp, 1e-4f)) << "without the roll";
  }
  // Without this check the expectations in the loop would pass when nothing was drawn for the
  // second chunk.
  EXPECT_FALSE(later.empty()) << "the second chunk is drawn";
}

// The road is 50 long. Marks 30 apart fall at 0 and 30. At speed 20 an interval of 0.5 covers 10,
// giving 0 to 40; the end at 50 gets no mark.
TEST_F(Workbench, TheRulersMarkDistanceInMagentaAndRunningTimeInGreen) {
  const Ref<Editor> editor = OpenRoad(2, 25);
  editor->useGizmos = editor->useTimeLine = true;
  editor->size = 30;
  editor->speed = 20;
  editor->interval = 0.5f;
  engine::StepFrame();
  editor->DrawAids();
  std::vector<int> distance, time;
  for (const engine::AidLine& line : engine::ThisFramesAidLines()) {
    if (line.color == engine::Color{1, 0, 1, 1}) distance.push_back(engine::RoundToInt(line.from.z));
    if (line.color == engine::Color{0, 1, 0, 1}) time.push_back(engine::RoundToInt(line.from.z));
  }
  EXPECT_THAT(distance, testing::ElementsAre(0, 30));
  EXPECT_THAT(time, testing::ElementsAre(0, 10, 20, 30, 40));
}

// An arc needs three control points and a straight chunk has two, so the second chunk yields no
// samples. The marks stop at 20, and the second track, which could carry its own, adds none.
TEST_F(Workbench, AChunkWithoutACurveEndsTheRulersOfEveryTrack) {
  const auto road = StraightRoad(2, 25);
  road->chunks[0][1]->waypointInterpolatorType = WaypointInterpolatorType::圆弧曲线;
  road->chunks.push_back({TrackChunk::GetStraightChunk(25, nullptr)});
  const Ref<Editor> editor = Open(*road);
  std::vector<int> marks;
  for (const Editor::Mark& mark :
       editor->RulerMarks(static_cast<SegmentSequence&>(*editor->segmentGenerator), 10)) {
    marks.push_back(engine::RoundToInt(mark.left.z));
  }
  EXPECT_THAT(marks, testing::ElementsAre(0, 10, 20));
}

// With marks 12 apart on chunks 25 long, the third lies at 24 and the fourth at 36, which is 11
// into the second chunk. The remainder carries over instead of restarting at the joint.
TEST_F(Workbench, TheRulerCountsOnAcrossChunks) {
  const Ref<Editor> editor = OpenRoad(2, 25);
  std::vector<int> marks;
  for (const Editor::Mark& mark :
       editor->RulerMarks(static_cast<SegmentSequence&>(*editor->segmentGenerator), 12)) {
    marks.push_back(engine::RoundToInt(mark.left.z));
  }
  EXPECT_THAT(marks, testing::ElementsAre(0, 12, 24, 36, 48));
}

// All three pieces share one name. Scheme 7 does not exist in the road, so no model is made for
// it; the two pieces with scheme 0 compete for one entry.
TEST_F(Workbench, BakingKeepsOneResultForEachSchemeAndSkipsPiecesWithoutIt) {
  RoadBakingReceiver& receiver = *SceneObject::Create("Baking")->Add<RoadBakingReceiver>();
  for (const int scheme : {7, 0, 0}) {
    SceneObject& piece = OpenRoad(2, 50)->Object();
    piece.SetParent(receiver.Object());
    RoadBakingTools& tools = *piece.Add<RoadBakingTools>();
    tools.buildId = scheme;
    ASSERT_EQ(tools.CreateRoadModel(), scheme == 0);
    if (scheme != 0) continue;
    EXPECT_EQ(piece.FindChild("model/track1/chunk2")->Position(), (Vector3{0, 0, 50}));
    // The child count serves as a distinct mark: 2 for the first baked piece, since the refused
    // one is already a child, and 3 for the second. Finding 2 later shows that the first result
    // was kept.
    piece.FindChild("model")->FindInChildren<engine::MeshRenderer>()->lightmapIndex =
        receiver.Object().ChildCount();
  }
  // Saving also empties the receiver, so the pieces made in the loop must not be used afterwards.
  receiver.SaveData();
  EXPECT_EQ(receiver.Object().ChildCount(), 0);
  EXPECT_EQ(receiver.roadBakingDic["Road_4_99"].size(), 1u);
  EXPECT_EQ(
      RoadBakingReceiver::Instance()->GetRoadBakingData("Road_4_99", 0)->roadBakingData.at(0).lightmapIndex,
      2);
  EXPECT_FALSE(receiver.GetRoadBakingData("Road_4_99", 7));
}

// Hands out a fresh segment of one chunk on each request, so the generator has to ask again for
// each chunk.
class EndlessStraight : public TrackGenerator {
  std::shared_ptr<Segment> SelectSegmentGenerator() override {
    const auto segment = StraightRoad(1, 12.9f);
    segment->id = "straight";
    return segment;
  }
};

TEST(TrackGenerator, StreamsNumberedChunksEndToEnd) {
  engine::Instantiate(engine::LoadTemplate("track/materials"));
  const auto object = SceneObject::Create("Track");
  object->Add<TrackChunkBehaviorPool>();
  // The base generator has no segment to offer and answers with nothing.
  EXPECT_FALSE(object->Add<TrackGenerator>()->GetNextChunk(nullptr, 0));

  TrackGenerator& generator = *object->Add<EndlessStraight>();
  generator.Reset(7);
  const auto first = generator.GetNextChunk(nullptr, 0);
  const auto second = generator.GetNextChunk(first->chunk.get(), 0);
  EXPECT_EQ(second->Object().name, "8-straight");
  EXPECT_THAT(second->chunk->position, IsNear((Vector3{0, 0, 12.9f}), 1e-4f));
  // Each length of 12.9 counts as 12, so two chunks give 24 and not 25.
  EXPECT_EQ(generator.DistanceCounter(), 24);
  // A chunk refers to its segment weakly. Once the generator moves on, nothing keeps the earlier
  // one alive, so lock the pointer before use.
  EXPECT_TRUE(first->chunk->segment.expired()) << "the second chunk's segment took the place of the first's";
  ASSERT_FALSE(second->chunk->segment.expired());
  EXPECT_EQ(second->chunk->segment.lock()->id, "straight");
}

TEST(TrackGenerator, TakesItsSeedFromItsTemplate) {
  const auto generator =
      engine::Spawn("{TrackGenerator: {randomSeed: 42, nextChunkId: 3}}")->Find<TrackGenerator>();
  EXPECT_EQ(generator->randomSeed, 42);
  EXPECT_EQ(generator->nextChunkId, 3);
}

// Two cells of size 1 centred on x 10 span 9 to 11, and three cells reach 3 forward. That takes 2
// + 1 lines along z and 3 + 1 lines across.
TEST(SquareGridding, DrawsRowCellsAcrossAndColumnCellsForwardOnlyWhileEditing) {
  const auto grid = engine::Spawn(
                        "{SquareGridding: {row: 2, column: 3, size: 1, showGizmos: true}, "
                        "position: [10, 4, 5]}")
                        ->Find<SquareGridding>();
  // The playing flag is global. It has to hold through the step and the drawing, and is set back
  // to true before the lines are returned.
  const auto drawn = [&](bool playing) {
    engine::Env().playing = playing;
    engine::StepFrame();
    grid->DrawAids();
    engine::Env().playing = true;
    return engine::ThisFramesAidLines();
  };
  EXPECT_TRUE(drawn(true).empty());
  int along = 0, across = 0;
  for (const engine::AidLine& line : drawn(false)) {
    EXPECT_EQ(line.color, engine::Color::kRed);
    EXPECT_EQ(line.from.y, 4);
    if (line.from.x == line.to.x) {
      ++along;
      EXPECT_EQ(line.to.z - line.from.z, 3);
      EXPECT_TRUE(line.from.x >= 9 && line.from.x <= 11) << line.from.x;
    } else {
      ++across;
      EXPECT_EQ(line.from.x, 9);
      EXPECT_EQ(line.to.x, 11);
    }
  }
  EXPECT_EQ(along, 3);
  EXPECT_EQ(across, 4);
  grid->showGizmos = false;
  EXPECT_TRUE(drawn(false).empty());
}

TEST(JumpLine, EndsWhereTheJumpLands) {
  // In the air for 4 * 65 / 300 seconds, at 200 units a second.
  const std::vector<Vector3> arc = SceneObject::Create("Jump")->Add<JumpLine>()->Arc();
  // 4 * 65 / 300 is about 0.867 seconds, which at 200 a second gives 173.3. The tolerance leaves
  // room for the last point of the arc lying at or just below the ground.
  EXPECT_NEAR(arc.back().z, 173, 3);
  EXPECT_LE(arc.back().y, 0);
}

}  // namespace
}  // namespace tamber
