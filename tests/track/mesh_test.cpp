/*
 * Builds small tracks with known measurements and checks the resulting meshes vertex by vertex:
 * positions, texture coordinates, triangle order, colliders and log lines. Most tests make a chunk
 * with Straight, plug generators into its slots with Give and pass it to Build, which resolves the
 * material before initialising the component. A generator stays on its chunk until its slot is
 * filled again, so later builds in a test inherit what earlier steps set. The last test runs
 * stored segments through LayTrack instead and compares their bytes after building.
 */
#include "engine/io/resources.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "leveldata/data_serializer.h"
#include "track/generators/extra_sidewall_mesh_generator.h"
#include "track/generators/road_shoulder_mesh_generator.h"
#include "track/generators/sidewall_mesh_generator.h"
#include "track/generators/track_mesh_generator.h"
#include "track/ground_wave.h"
#include "track/track_fixture.h"

namespace tamber {
namespace {

using engine::Mesh;
using enum TrackMaterialType;
using testing::FloatNear;
using testing::Pointwise;

constexpr Color32 kRed{255, 0, 0, 255};

// The slot's own type may be more general than Generator, so the concrete pointer is returned for
// setting options. Slot and caller share one object: an option set after the call still reaches
// the next build.
template <class Generator>
std::shared_ptr<Generator> Give(auto& slot) {
  const auto generator = std::make_shared<Generator>();
  slot = generator;
  return generator;
}

/// Ten units wide, along z.
std::shared_ptr<TrackChunk> Straight(float length, TrackMaterialType type = Snow) {
  const auto chunk = Chunk({Waypoint({}), Waypoint({0, 0, length})});
  chunk->trackType = type;
  Give<TrackMeshGeneratorDefault>(chunk->trackMeshGenerator);
  return chunk;
}

// InitForMaterial has to come first, as in LayTrack. Both steps are expected to succeed, so a test
// for a failing Init must call it directly. Without a reused component each call makes a new
// model, which leaves earlier results standing for comparison.
TrackChunkBehavior& Build(std::shared_ptr<TrackChunk> chunk, const TrackChunk* last = nullptr,
                          Ref<TrackChunkBehavior> reused = {}) {
  TrackChunkBehavior& behavior = reused ? *reused : *SceneObject::Create("model")->Add<TrackChunkBehavior>();
  EXPECT_TRUE(chunk->InitForMaterial(false));
  EXPECT_TRUE(behavior.Init(chunk, TrackPointGeneratorDefault(), last));
  return behavior;
}

// The object must carry a collider component, but that component's mesh may be null, which is how
// a surface without collision shows up.
std::shared_ptr<Mesh> ColliderOf(Ref<SceneObject> object) {
  return object->Find<engine::MeshCollider>()->GetMesh();
}

/// Of each row's first vertex.
std::vector<float> Column(const Mesh& mesh, size_t rowLength, float Vector2::*axis) {
  std::vector<float> values;
  // Stepping by the row length visits the first vertex of each row, so a wrong rowLength would mix
  // columns without any error.
  for (size_t i = 0; i < mesh.uvs.size(); i += rowLength) values.push_back(mesh.uvs[i].*axis);
  return values;
}

/// `outward` gives, for a triangle's centre, a direction that its front must not turn away from.
void ExpectSound(const std::shared_ptr<Mesh>& mesh, const std::function<Vector3(Vector3)>& outward = {}) {
  // A failed ASSERT leaves this helper but not the test that called it, so one bad mesh doesn't
  // hide the results for the next.
  ASSERT_TRUE(mesh && mesh->TriangleCount() > 0);
  for (const Vector3 position : mesh->positions) ASSERT_TRUE(IsFinite(position));
  for (const Vector3 normal : mesh->normals) ASSERT_TRUE(IsFinite(normal));
  for (const Vector2 uv : mesh->uvs) ASSERT_TRUE(std::isfinite(uv.x + uv.y));
  for (const int index : mesh->triangles) ASSERT_TRUE(index >= 0 && index < mesh->VertexCount());
  // Without a direction function this loop is skipped, and the check covers finite values and
  // index range alone.
  for (size_t i = 0; outward && i < mesh->triangles.size(); i += 3) {
    const auto corner = [&](int n) { return mesh->positions[mesh->triangles[i + n]]; };
    // The winding order sets the sign. Edges (0, 0, 8) and (5, 0, 0) give (0, 40, 0), a triangle
    // seen from above; swapping them gives -40.
    const Vector3 front = Cross(corner(1) - corner(0), corner(2) - corner(0));
    // The length is twice the triangle's area. Quads without width are legitimate here, and their
    // direction would be rounding noise.
    if (front.Length() < 1e-3f) continue;
    ASSERT_GT(Dot(front, outward((corner(0) + corner(1) + corner(2)) / 3)), 0) << "triangle " << i / 3;
  }
}

TEST(MeshBuilder, JoinsRowsInTheStoredIndexOrder) {
  MeshBuilder builder;
  builder.StartDefaultTrack({});
  builder.AddDefaultTrack({});
  // Rows of four vertices make three quads. The first joins 0 and 1 to 4 and 5 as the triangles 1,
  // 0, 4 and 4, 5, 1.
  EXPECT_THAT(builder.triangles, ElementsAre(1, 0, 4, 4, 5, 1, 2, 1, 5, 5, 6, 2, 3, 2, 6, 6, 7, 3));
  const auto mesh = builder.GetMesh();
  // Taking the mesh empties the builder, so a second call yields a mesh without vertices.
  EXPECT_EQ(builder.GetMesh()->VertexCount(), 0);

  builder.ReuseMesh(mesh);
  builder.StartSidewallWall({});
  builder.AddSidewallWall({});
  builder.AddQuadNCT({}, MeshBuilder::TriangleOrder::Counterclockwise);
  EXPECT_EQ(builder.GetMesh(), mesh);
  // A wall row is two separate pairs, left and right: 0-1 and 2-3 are joined to the next row,
  // while 1-2 stays open across the road. The loose quad then starts at vertex 8, after both rows.
  EXPECT_THAT(mesh->triangles, ElementsAre(1, 0, 4, 4, 5, 1, 3, 2, 6, 6, 7, 3, 10, 9, 8, 8, 11, 10));

  builder.CreateNewMesh();
  const std::vector<MeshVertex> row(5);
  builder.StartEndless(row);
  builder.AddEndless(row);
  // Five vertices a row make four quads, hence eight triangles.
  ASSERT_EQ(builder.triangles.size(), 8u * 3);
  EXPECT_THAT(std::vector(builder.triangles.begin(), builder.triangles.begin() + 6),
              ElementsAre(1, 0, 5, 5, 6, 1));
  EXPECT_THAT(std::vector(builder.triangles.end() - 6, builder.triangles.end()),
              ElementsAre(4, 3, 8, 8, 9, 4));
}

TEST(MeshBuilder, SmoothsSeamsThatPairUp) {
  MeshBuilder builder;
  builder.StartDefaultTrack({});
  builder.AddDefaultTrack({});
  builder.mesh = std::make_shared<Mesh>();
  builder.mesh->normals.resize(8);
  // The lengths 5 and 2 are deliberate: the endpoint normals must be scaled to one before merging.
  // Otherwise the merged normal would lean towards the longer one instead of lying halfway between
  // up and right.
  builder.SetTrackNormalEndpoints({0, 5, 0}, {2, 0, 0});
  builder.SmoothTrackEndpoints();
  builder.mergeSidewall = true;
  builder.MergeSidewallNormals();
  EXPECT_EQ(builder.mesh->normals[1], Vector3::kUp);
  EXPECT_EQ(builder.mesh->normals[4], (Vector3{1, 1, 0}.Normalized()));
  HeardLog log;
  // Connectors are merged in pairs. Taking one away leaves three, and both calls below must then
  // warn and leave the normals as they were, not merge a partial set.
  builder.sidewallConnectors.pop_back();
  const std::vector<Vector3> merged = builder.mesh->normals;
  builder.MergeSidewallNormals();
  builder.SmoothSidewallTangents();
  EXPECT_EQ(builder.mesh->normals, merged);
  EXPECT_THAT(log.lines,
              ElementsAre("Missing sidewall vertices to merge: 3", "Missing sidewall vertices to merge: 3"));
  EXPECT_THAT(log.levels, ElementsAre(engine::LogLevel::Warning, engine::LogLevel::Warning));

  // A vector of length 1e-6 counts as no direction, so it becomes zero rather than being blown up
  // to unit length.
  builder.SetTrackNormalEndpoints({}, {0, 1e-6f, 0});
  EXPECT_EQ(builder.startNormal, Vector3::kZero);
  EXPECT_EQ(builder.endNormal, Vector3::kZero);
}

TEST_F(TrackTest, EveryGeneratorFacesTheWayItIsSeenFrom) {
  const auto bend = [](TrackMaterialType type) {
    const auto chunk = Straight(1, type);
    *chunk->waypoints = {Waypoint({}), Waypoint({20, 10, 160}, {0, 15, 5}, 8)};
    chunk->waypoints->back().leftSegment = {-4, -0.5f};
    chunk->waypoints->back().rightSegment = {4, -0.5f};
    return chunk;
  };
  // The guide is never built into a mesh; it supplies the interpolated centre line from which the
  // expected directions are measured.
  const auto guide = bend(Snow);
  guide->Init(1, false);
  const auto towardsLine = [&](float lift) {
    return [&, lift](Vector3 point) {
      return WaypointInterpolator::Interpolate(guide->interpolatedWaypoints, point).position +
             Vector3::kUp * lift - point;
    };
  };
  const auto up = [](Vector3) { return Vector3::kUp; };

  for (const TrackMaterialType type : {Snow, River}) {
    const TrackChunkBehavior& built = Build(bend(type));
    ExpectSound(built.track.mesh, up);
    ExpectSound(ColliderOf(built.track.object), up);
    // Snow collides with its visible mesh itself, whereas a river has a separate collider mesh.
    EXPECT_EQ(ColliderOf(built.track.object) == built.track.mesh, type == Snow);
  }
  auto chunk = bend(Water);
  Give<TrackMeshGeneratorWater>(chunk->trackMeshGenerator);
  ExpectSound(Build(chunk).track.mesh, up);
  Give<TrackMeshGeneratorEmpty>(chunk->trackMeshGenerator)->needCollider = true;
  ExpectSound(ColliderOf(Build(chunk).track.object), up);
  Give<TrackMeshGeneratorEmpty>(chunk->trackMeshGenerator);
  EXPECT_FALSE(ColliderOf(Build(chunk).track.object));

  const auto pipes = Give<TrackMeshGeneratorDefault3D>(chunk->trackMeshGenerator);
  pipes->showCenterTrack = true;
  pipes->trackWidth = 4;
  // A tube is seen from outside, so its faces must point away from an axis two units below the
  // centre line. Its walkway collider faces up like a floor.
  ExpectSound(Build(chunk).track.mesh, [&](Vector3 point) { return -towardsLine(-2)(point); });
  ExpectSound(Build(chunk).colliderMesh, up);

  chunk = bend(Snow);
  Give<RoadShoulderMeshGeneratorDefult>(chunk->roadShoulderMeshGenerator);
  for (const auto& strip : Build(chunk).roadShoulderStrips) ExpectSound(strip.mesh, towardsLine(8));
  Give<SidewallMeshGeneratorWall>(chunk->sidewallMeshGenerator);
  // Walls are seen from beyond the road, so they face away from the line, with height left out.
  // The caves below are seen from inside and face towards it.
  ExpectSound(Build(chunk).sidewall.mesh, [&](Vector3 point) { return -towardsLine(0)(point).WithY(0); });
  Give<SidewallMeshGeneratorCave>(chunk->sidewallMeshGenerator);
  ExpectSound(Build(chunk).sidewall.mesh, towardsLine(8));
  Give<SidewallMeshGeneratorHill>(chunk->sidewallMeshGenerator);
  ExpectSound(Build(chunk).sidewall.mesh, up);
  Give<ExtraSidewallMeshGeneratorBigCave>(chunk->extraSidewallMeshGenerator);
  ExpectSound(Build(chunk).extraSidewall.mesh, towardsLine(0));
}

TEST_F(TrackTest, TheFloorTextureMirrorsAndCarriesOnThroughChunksOfOneKind) {
  MaterialOf(Snow).isOpenRoadMaterial = true;
  const auto first = Straight(48);
  // Rows are 8 apart and the texture spans 32 units, so each row moves a quarter: down from 1 to 0
  // at row 4, then back up.
  EXPECT_THAT(Column(*Build(first).track.mesh, 4, &Vector2::y), ElementsAre(1, .75, .5, .25, 0, .25, .5));
  // The next chunk repeats the seam's .5 and keeps the upward direction, turning at 1. Passing the
  // previous chunk is what carries both over.
  EXPECT_THAT(Column(*Build(Straight(24), first.get()).track.mesh, 4, &Vector2::y),
              ElementsAre(.5, .75, 1, .75));
  MaterialOf(Snow).isOpenRoadMaterial = false;
  const Mesh& fresh = *Build(Straight(8)).track.mesh;
  EXPECT_EQ(fresh.uvs[3], (Vector2{511 / 1024.f, 1 - 32 / 1024.f}));

  // Break points on the edges leave the outer quads without width, and them without texture.
  const auto flat = Straight(16);
  for (TrackWaypoint& waypoint : *flat->waypoints) {
    waypoint.leftSegment = {-5, 0};
    waypoint.rightSegment = {5, 0};
  }
  const Mesh& edged = *Build(flat).track.mesh;
  // The quads without width are still emitted: three quads, or six triangles, between each pair of
  // rows. That keeps the index pattern the same for all rows.
  EXPECT_EQ(edged.TriangleCount(), 6 * (edged.VertexCount() / 4 - 1));
  EXPECT_EQ(edged.uvs[1].x, edged.uvs[0].x);
  EXPECT_EQ(edged.uvs[2].x, edged.uvs[3].x);
}

TEST_F(TrackTest, RowsThatHardlyAdvanceAreRed) {
  const auto chunk = Straight(1);
  *chunk->waypoints = {Waypoint({}), Waypoint({0, 0, 8}), Waypoint({0, 8, 8}), Waypoint({0, 8, 16})};
  const Mesh& mesh = *Build(chunk).track.mesh;
  EXPECT_EQ(std::ranges::count(mesh.colors, kRed), 4);
  // Between the second and third waypoints the line rises 8 without moving along z. With four
  // vertices a row, index 8 opens row 2, the row at the top of that step.
  EXPECT_EQ(mesh.colors[8], kRed);
}

TEST_F(TrackTest, RiverRowsArePaddedToOneLength) {
  const auto chunk = Straight(8, River);
  chunk->waypoints->front().leftSegment = {-2, 0};
  chunk->waypoints->front().rightSegment = {2, 0};
  chunk->waypoints->back().leftSegment = {-5, 0};
  chunk->waypoints->back().rightSegment = {2, 0};
  const Mesh& mesh = *Build(chunk).track.mesh;
  std::vector<float> across;
  for (const Vector3 position : mesh.positions) across.push_back(position.x);
  // The second row has no left part.
  EXPECT_THAT(across, ElementsAre(-5, -4, -2, 0, 0, 0, 2, 3, 5, -5, -5, -5, -4, -2, 0, 2, 3, 5));
  EXPECT_EQ(mesh.uvs[9], (Vector2{1, 0.25f}));
}

TEST_F(TrackTest, PipesGetTubesOneWalkwayAndTheirHeads) {
  const auto chunk = Straight(8, 钢管);
  const auto pipes = Give<TrackMeshGeneratorDefault3D>(chunk->trackMeshGenerator);
  pipes->showLeftTrack = pipes->showCenterTrack = true;
  pipes->showLeftTrackEndPipeHead = pipes->showCenterTrackStartPipeHead = pipes->showRightTrackEndPipeHead =
      true;
  const TrackChunkBehavior& built = Build(chunk);
  // Two visible lanes, two rows and five vertices round each tube.
  EXPECT_EQ(built.track.mesh->VertexCount(), 2 * 2 * 5);
  EXPECT_THAT(built.track.mesh->positions[2], IsNear(Vector3{-1.5f, -1, 0}, 1e-5));
  // The single walkway spans both visible lanes, from the left lane's outer edge at -3 to the
  // centre lane's at 1.
  EXPECT_EQ(built.colliderMesh->GetBounds().Min().x, -3);
  EXPECT_EQ(built.colliderMesh->GetBounds().Max().x, 1);
  ASSERT_EQ(built.pipeHeadsObj->ChildCount(), 2) << "a hidden lane has no heads";
  const Ref<SceneObject> head = built.pipeHeadsObj->Child(0);
  EXPECT_EQ(head->name, "左道终点钢管接头");
  EXPECT_THAT(head->Position(), IsNear(Vector3{-2, -0.7071f, 8}, 1e-4));
  EXPECT_THAT(head->Forward(), IsNear(Vector3::kBack, 1e-5));
  EXPECT_NEAR(ColliderOf(head)->GetBounds().size.x, 0.1f, 1e-6);
  // Pipe heads depend on the track type as well as on the generator's flags: the same generator
  // under Snow makes none.
  chunk->trackType = Snow;
  EXPECT_FALSE(Build(chunk).pipeHeadsObj);
}

TEST_F(TrackTest, OpenWaterIsOneQuadThatSwaysAndNeedsItsMaterial) {
  const auto chunk = Straight(80, Water);
  Give<TrackMeshGeneratorWater>(chunk->trackMeshGenerator);
  // Eighty units give ten steps of 8, each a quad of two triangles. At a half width of 600 one
  // quad replaces them all.
  EXPECT_EQ(Build(chunk).track.mesh->TriangleCount(), 20);
  for (TrackWaypoint& waypoint : *chunk->waypoints) waypoint.halfWidth = 600;
  EXPECT_EQ(Build(chunk).track.mesh->TriangleCount(), 2);
  engine::StepUntil([] { return engine::RealTime() >= 15; });
  EXPECT_NEAR(MaterialOf(Water).material->GetVector("_WaveOffset").x, 0.5f, 0.01f);
  EXPECT_NEAR(MaterialOf(Water).material->GetVector("_WaveOffset").y, 0.75f, 0.01f);

  HeardLog log;
  chunk->trackType = Snow;
  // Build still expects Init to succeed here, so the wrong track type costs the chunk its surface
  // and logs an error without failing the build.
  EXPECT_FALSE(Build(chunk).track.mesh);
  EXPECT_THAT(log.lines, ElementsAre("错误: 道路类型应设为Water类型!"));
}

TEST_F(TrackTest, ShouldersWrapTheirTextureAndMoveTheSidewallOut) {
  const auto chunk = Straight(72);
  const auto shoulders = Give<RoadShoulderMeshGeneratorDefult>(chunk->roadShoulderMeshGenerator);
  shoulders->showRightShoulder = false;
  Give<SidewallMeshGeneratorWall>(chunk->sidewallMeshGenerator)->sideWallHeight = 100;
  const TrackChunkBehavior& built = Build(chunk);
  // This texture restarts instead of mirroring. Ten points lie along 72 units, and the points at
  // 32 and 64 each get a second row, with 0 ending one copy and 1 starting the next: twelve rows.
  EXPECT_THAT(Column(*built.roadShoulderStrips[0].mesh, 2, &Vector2::y),
              ElementsAre(1, .75, .5, .25, 0, 1, .75, .5, .25, 0, 1, .75));
  EXPECT_FALSE(built.roadShoulderStrips[2].mesh);
  const Mesh& wall = *built.sidewall.mesh;
  // The road's edges are at -5 and 5, so the walls stand 2 units out on the left and 4 on the
  // right.
  EXPECT_THAT(wall.positions[1], IsNear(Vector3{-7, 3, 0}, 1e-5));
  EXPECT_THAT(wall.positions[3], IsNear(Vector3{9, -100, 0}, 1e-5)) << "a hidden strip still counts";
  EXPECT_NEAR(wall.uvs[1].y - wall.uvs[0].y, 0.5f * 255 / 1024, 1e-6) << "half as high, half the picture";
}

TEST_F(TrackTest, RunsCapTheirWallsAndTaperTheirHills) {
  const auto before = Straight(32), after = Straight(32);
  Give<SidewallMeshGeneratorWall>(before->sidewallMeshGenerator);
  const auto wall = Give<SidewallMeshGeneratorWall>(after->sidewallMeshGenerator);
  // Equal heights need no caps: 32 units make five rows of four vertices.
  EXPECT_EQ(Build(after, before.get()).sidewall.mesh->VertexCount(), 5 * 4);
  wall->sideWallHeight = 150;
  EXPECT_EQ(Build(after).sidewall.mesh->VertexCount(), 5 * 4) << "a track's first chunk has no caps";
  const Mesh& capped = *Build(after, before.get()).sidewall.mesh;
  // Where the wall heights differ, six cap quads of four vertices come before the five ordinary
  // rows. The first three reach the old depth of 200, the other three the new one of 150.
  ASSERT_EQ(capped.VertexCount(), 6 * 4 + 5 * 4);
  EXPECT_EQ(capped.positions[2].y, -200);
  EXPECT_EQ(capped.positions[14].y, -150);
  // The old run's caps close it towards the new chunk, the new run's towards the old one.
  // The middle caps have no width, for the default break points are on the centre line.
  for (const int triangle : {0, 1, 2, 3, 6, 7, 8, 9}) {
    const auto corner = [&](int n) { return capped.positions[capped.triangles[triangle * 3 + n]]; };
    const Vector3 front = Cross(corner(1) - corner(0), corner(2) - corner(0));
    EXPECT_GT(front.z * (triangle < 6 ? 1 : -1), 0) << "cap triangle " << triangle;
  }

  Give<SidewallMeshGeneratorHill>(before->sidewallMeshGenerator)->sidewallLength = 100;
  const auto hill = Give<SidewallMeshGeneratorHill>(after->sidewallMeshGenerator);
  hill->sidewallLength = 300;
  hill->sidewallAngle = 30;
  const auto heights = [&](const TrackChunk* last) {
    const Mesh& mesh = *Build(after, last).sidewall.mesh;
    // Four vertices a row make these rows 0, 1 and 4.
    return std::vector{mesh.positions[0].y, mesh.positions[4].y, mesh.positions[16].y};
  };
  // The full height is 300 * sin 30° = 150. Starting from the old hill's 50, row 1 of 4 has
  // covered a quarter of the rise: 50 + 100 / 4 = 75. Without a previous chunk there is nothing to
  // taper from.
  EXPECT_THAT(heights(before.get()), Pointwise(FloatNear(1e-3), {50, 75, 150}));
  EXPECT_THAT(heights(nullptr), Pointwise(FloatNear(1e-3), {150, 150, 150}));
}

TEST_F(TrackTest, AWallWalksItsTextureThereAndBackAndALowWallShowsItsTop) {
  const auto chunk = Straight(256);
  Give<SidewallMeshGeneratorWall>(chunk->sidewallMeshGenerator)->sideWallHeight = 100;
  const Mesh& mesh = *Build(chunk).sidewall.mesh;
  ASSERT_EQ(mesh.VertexCount(), 33 * 4);
  // 128 units of texture over rows 8 apart: a sixteenth a row, out to the last column and back.
  const float u1 = 253 / 1024.f, vTop = 1 - 257 / 1024.f, vBottom = 1 - 512 / 1024.f;
  const auto u = [&](int row) { return mesh.uvs[row * 4 + 1].x; };
  EXPECT_NEAR(u(1), u1 / 16, 1e-6);
  // The ends are compared exactly, because the walk lands on them instead of accumulating rounding
  // error; the points between are compared with a tolerance.
  EXPECT_EQ(u(16), u1);
  EXPECT_NEAR(u(24), u1 / 2, 1e-5);
  EXPECT_EQ(u(32), 0);
  EXPECT_NEAR(mesh.uvs[1].y, vTop, 1e-6);
  EXPECT_NEAR(mesh.uvs[0].y, vTop + 0.5f * (vBottom - vTop), 1e-6) << "half the least height";
}

TEST(TextureWalk, AStepThatReachesAnEndLandsOnItAndTurnsBack) {
  // Steps of a quarter (32 units over rows 8 apart) and of 1/128 (1024 units), both exact in float.
  const float quarter = 0.25f, eighth = 1.f / 128;
  // Both are values that just miss their threshold. The lower one lies two float steps of 2^-30
  // above 0.01f, not one: adding 1/128 passes 1/64, where floats are 2^-29 apart, and an odd step
  // would be rounded away.
  const float belowEnd = std::nextafter(0.99f, 0.f), aboveStart = 0.01f + std::ldexp(1.f, -29);
  const struct {
    float from, sign, textureLength, step, next, nextSign;
  } cases[] = {
      {0.99f - quarter, 1, 32, quarter, 1, -1},
      {belowEnd - quarter, 1, 32, quarter, belowEnd, 1},
      {0.01f + eighth, -1, 1024, eighth, 0, 1},
      {aboveStart + eighth, -1, 1024, eighth, aboveStart, -1},
  };
  for (const auto& [from, sign, textureLength, step, next, nextSign] : cases) {
    SCOPED_TRACE(testing::Message() << from << " by " << sign * step);
    // Checks the float arithmetic itself first. If the sum didn't hit the threshold or its
    // neighbour exactly, the case would no longer test the boundary.
    ASSERT_EQ(from + sign * step, next == 0 || next == 1 ? (sign > 0 ? 0.99f : 0.01f) : next);
    TextureRun run{from, sign};
    // The step is row spacing over texture length: 8 / 32 = 1/4 and 8 / 1024 = 1/128. The walk
    // writes its direction back to the run, which lets a following chunk continue it.
    TextureWalk walk(run, textureLength, 8);
    EXPECT_EQ(walk.Mirrored(0), from);
    EXPECT_EQ(walk.Mirrored(1), next);
    EXPECT_EQ(run.lastUVsign, nextSign);
  }
}

TEST_F(TrackTest, CavesArchOverTheRoad) {
  const auto chunk = Straight(72);
  Give<SidewallMeshGeneratorCave>(chunk->sidewallMeshGenerator)->roofWidthPercent = 0.6f;
  Give<ExtraSidewallMeshGeneratorBigCave>(chunk->extraSidewallMeshGenerator);
  const TrackChunkBehavior& built = Build(chunk);
  // The roof's edge is at 0.6 of the half width: 0.6 * 5 = 3.
  EXPECT_EQ(built.sidewall.mesh->positions[1], (Vector3{3, 17, 0}));
  EXPECT_EQ(built.sidewall.mesh->positions[2], (Vector3{0, 22, 0}));
  const Mesh& big = *built.extraSidewall.mesh;
  ASSERT_EQ(big.VertexCount(), 4 * 5) << "rows at points 0, 4, 8 and 9";
  EXPECT_EQ(big.positions[0], (Vector3{200, -370, 0}));
  EXPECT_EQ(big.positions[17], (Vector3{0, 130, 72}));
  // Index 10 opens the third row, where the texture coordinate is back at its starting value.
  EXPECT_EQ(big.uvs[10].y, big.uvs[0].y);

  for (TrackWaypoint& waypoint : *chunk->waypoints) waypoint.rotation = Quaternion::Euler(0, 0, 20);
  const Mesh& banked = *Build(chunk).extraSidewall.mesh;
  // If the walls rolled with the road, a point 200 units out would shift by about 200 * sin 20° =
  // 68 in height, in opposite directions on the two sides.
  EXPECT_THAT(banked.positions[1], IsNear(Vector3{200, 30, 0}, 1e-3)) << "the walls stand level on a bank";
  EXPECT_THAT(banked.positions[3], IsNear(Vector3{-200, 30, 0}, 1e-3));
}

TEST_F(TrackTest, APooledComponentIsRefittedForItsNextChunk) {
  const auto pool = SceneObject::Create("pool")->Add<TrackChunkBehaviorPool>();
  const Ref<TrackChunkBehavior> behavior = TrackChunkBehaviorPool::Instance()->GetInstance();
  const auto river = Straight(16, River), snow = Straight(32);
  Give<RoadShoulderMeshGeneratorDefult>(river->roadShoulderMeshGenerator);
  Give<SidewallMeshGeneratorWall>(river->sidewallMeshGenerator);
  Give<RoadShoulderMeshGeneratorDefult>(snow->roadShoulderMeshGenerator)->needMeshCollider = true;
  const std::shared_ptr<Mesh> surface = Build(river, nullptr, behavior).track.mesh;
  const Ref<SceneObject> extra = SceneObject::Create("extra");
  // Objects added to the component belong to its current chunk, so returning it to the pool must
  // destroy them.
  behavior->AddObject(extra);
  pool->ReturnInstance(behavior);
  engine::StepFrames(1);
  EXPECT_FALSE(extra);

  // The refit below means something only if the pool hands back the very same component.
  ASSERT_EQ(pool->GetInstance(), behavior);
  Build(snow, nullptr, behavior);
  EXPECT_EQ(ColliderOf(behavior->track.object), surface)
      << "the mesh is reused, and the river's collider is not";
  // Snow has no sidewall generator, so the river's wall object is kept but switched off. The
  // shoulder strips likewise stay at three instead of being added again.
  EXPECT_FALSE(behavior->sidewall.object->IsActiveSelf());
  ASSERT_EQ(behavior->Object().FindChild("RoadShoulder")->ChildCount(), 3);
  ExpectSound(ColliderOf(behavior->Object().FindChild("RoadShoulder/RoadShoulder3")));
}

TEST_F(TrackTest, AMissingMaterialIsNamedAndFailsTheBuild) {
  HeardLog log;
  const auto behavior = SceneObject::Create("model")->Add<TrackChunkBehavior>();
  EXPECT_FALSE(behavior->Init(Straight(8, 室内), TrackPointGeneratorDefault()));
  // The material is checked before anything is created, so a failed Init leaves no half-built
  // children behind.
  EXPECT_EQ(behavior->Object().ChildCount(), 0);
  EXPECT_THAT(log.lines, ElementsAre("Missing track material type '室内'"));

  log.lines.clear();
  SceneObject::Create("again", materials)->Add<TrackMaterial>();
  SceneObject::Create("bare", materials);
  // The first material registered for a type keeps its place; the two shoulder entries tell it
  // from the blank duplicate.
  EXPECT_EQ(MaterialOf(Snow).leftRoadShoulder.size(), 2u);
  materials->DestroyNow();
  // With the factory gone, one lookup logs two lines: first the absent factory, then the type it
  // couldn't supply.
  EXPECT_FALSE(Straight(8)->InitForMaterial(false));
  EXPECT_THAT(log.lines,
              ElementsAre("Duplicated track material type 'Snow' in child 'again'",
                          "The child 'bare' doesn't contain an 'TrackMaterial' component",
                          "No TrackMaterialFactory found!!", "Missing track material type 'Snow'"));
}

TEST_F(TrackTest, WavesMoveTheInnerRowsInFrontOfTheCamera) {
  engine::Spawn("WaveCurve: {Curve1: {keys: [[0, 1], [1, 1]]}, Curve_H: {keys: [[0, 0.5]]}, Height: 2}");
  const Ref<SceneObject> eye = engine::Spawn("{position: [0, 4, 12], Camera: {farClip: 22}}");
  TrackChunkBehavior& built = Build(Straight(48, River));
  built.AddGroundWave(eye->Find<engine::Camera>());
  const auto heights = [&] {
    // The mesh changes as frames pass, so heights read right after moving the camera would be
    // stale.
    engine::StepFrames(6);
    std::vector<float> rows;
    const Mesh& mesh = *built.track.mesh;
    for (int row = 0; row < 7; ++row) rows.push_back(mesh.positions[row * mesh.VertexCount() / 7 + 1].y);
    return rows;
  };
  // Rows lie at z = 0, 8 and so on to 48. From z = 12 with a reach of 22 the camera covers 12 to
  // 34, which takes in the rows at 16, 24 and 32.
  EXPECT_THAT(heights(), Pointwise(FloatNear(1e-4), {0, 0, 3, 3, 3, 0, 0}));
  eye->Find<engine::Camera>()->farClip = 500;
  eye->SetLocalPosition({0, 4, -10});
  // All rows are now in front of the camera, yet the first and last stay at 0, which keeps the
  // chunk's ends level with its neighbours.
  EXPECT_THAT(heights(), Pointwise(FloatNear(1e-4), {0, 3, 3, 3, 3, 3, 0}));
  eye->SetLocalPosition({5000, 4, -10});
  // Called for its frames alone; the chunk has to be out of sight before the camera moves on.
  heights();
  eye->SetLocalPosition({5000, 4, 30});
  // If it were still updated, the rows at 8, 16 and 24 would drop to 0, being behind an eye at z =
  // 30.
  EXPECT_THAT(heights(), Pointwise(FloatNear(1e-4), {0, 3, 3, 3, 3, 3, 0})) << "unseen, it stands still";
}

TEST(ToyCity, EveryBakedPieceBuildsAndIsWrittenBackUnchanged) {
  HeardLog log;
  engine::Instantiate(engine::LoadTemplate("track/materials"));
  // Asks for each member of the enum, so a type without a material leaves a log line and fails the
  // final check even if no piece uses it.
  for (const auto& look : EnumTableOf(Snow).Members())
    TrackMaterialFactory::Require(TrackMaterialType(look.value));
  const std::vector<std::string> pieces = engine::ListResources("Segments");
  // Guards against an empty listing, with which the loop would pass without testing anything.
  EXPECT_GE(pieces.size(), 2u);
  for (const std::string& piece : pieces) {
    SCOPED_TRACE(piece);
    const std::string bytes = *engine::ReadResource(piece);
    const auto segment = DataSerializer::Deserialize<Segment>(bytes, SegmentFactory::Instance());
    const Ref<SceneObject> root = SceneObject::Create("piece");
    for (int track = 0; track < segment->GetTrackCount(); ++track) LayTrack(*segment, track, root);
    for (const auto& renderer : root->FindAllInChildren<engine::MeshRenderer>()) {
      if (!renderer->mesh) continue;
      ExpectSound(renderer->mesh);
      EXPECT_TRUE(renderer->SharedMaterial());
      EXPECT_EQ(std::ranges::count(renderer->mesh->colors, kRed), 0);
    }
    // Serialising after the tracks are laid also proves that building doesn't alter the segment's
    // stored data.
    EXPECT_EQ(DataSerializer::Serialize(*segment, SegmentFactory::Instance()), bytes);
  }
  EXPECT_THAT(log.lines, ElementsAre());
}

}  // namespace
}  // namespace tamber
