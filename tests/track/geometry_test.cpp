/*
 * Checks the road geometry from the single waypoint upwards: cross-sections, curves that turn
 * control waypoints into samples, chunks laid end to end and hit-tested, and segments that hand
 * those chunks out. Random numbers, cave lighting, splines and the shared maths follow. Control
 * waypoints are shared state: clones of a chunk use the same ones, and Init writes sample indices
 * and distances into them. To lay a chunk, InitPosition places it against the one before and Init
 * fills its samples, in that order along the road. Many expected numbers follow from the sampling
 * step and a half width of 5, so changing either moves them together.
 */
#include "engine/math/random.h"
#include "track/road_system_math_utils.h"
#include "track/spline.h"
#include "track/track_fixture.h"
#include "track/waypoint_modifier.h"

namespace tamber {
namespace {

using Kind = WaypointInterpolatorType;
using Math = RoadSystemMathUtils;

TEST(Waypoint, CrossSectionFollowsItsThreePieces) {
  // With a yaw of 90 the road runs along x and its right side points to -z, so an offset across
  // the road shows up as -across in z.
  TrackWaypoint waypoint = Waypoint({0, 10, 0}, {0, 90, 0});
  EXPECT_THAT(waypoint.positionMiddle(), IsNear(Vector3{0, 10, 0}, 1e-5)) << "the middle piece has no width";
  EXPECT_THAT(waypoint.GetTrackNormal(0), IsNear(Vector3::kUp, 1e-5));
  for (const float across : {-5.f, -2.5f, 1.f, 5.f}) {
    EXPECT_THAT(waypoint.GetTrackPosition(across), IsNear(Vector3{0, 10, -across}, 1e-5)) << across;
    EXPECT_THAT(waypoint.GetTrackNormal(across), IsNear(Vector3::kUp, 1e-5)) << across;
  }
  EXPECT_THAT(waypoint.GetTrackPosition(5), IsNear(waypoint.positionRight(), 1e-5));

  // Each pair is the offset of a break point from the centre: 3 to the side and 2 down. The floor
  // between them lies at height 8, and the outer pieces climb back to 10 at the edges, 5 from the
  // centre.
  waypoint.leftSegment = {-3, -2};
  waypoint.rightSegment = {3, -2};
  // Halfway between the break at 3 and the edge at 5, the height is halfway between 8 and 10.
  EXPECT_THAT(waypoint.GetTrackPosition(4), IsNear(Vector3{0, 9, -4}, 1e-5));
  EXPECT_THAT(waypoint.GetTrackPosition(-5), IsNear(waypoint.positionLeft(), 1e-5));
  // The outer piece rises 2 over a width of 2, so its normal leans 45 degrees towards the centre.
  // The left side below mirrors it.
  EXPECT_THAT(waypoint.GetTrackNormal(4), IsNear(Vector3{0, 1, 1}.Normalized(), 1e-5));
  EXPECT_THAT(waypoint.GetTrackRotation(-4) * Vector3::kUp, IsNear(Vector3{0, 1, -1}.Normalized(), 1e-5));
  // The middle floor lies 2 below the waypoint, which adds 2 to the distance up to the ceiling.
  EXPECT_NEAR(waypoint.GetFloorCeilDistance(1), 19, 1e-5);
}

TEST(Waypoint, MovesAsAWholeAndComparesByItsCrossSection) {
  const TrackWaypoint waypoint = Waypoint({1, 2, 3}, {0, 90, 0});
  TrackWaypoint moved = waypoint.Transformed({0, 0, 10}, Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(waypoint.position, (Vector3{1, 2, 3}));
  // Rotation comes before the offset: a yaw of 90 takes (1, 2, 3) to (3, 2, -1), and adding 10 to
  // z gives 9.
  EXPECT_THAT(moved.position, IsNear(Vector3{3, 2, 9}, 1e-5));
  EXPECT_THAT(moved.forward(), IsNear(Vector3::kBack, 1e-5));
  TrackWaypoint still = waypoint;
  // The identity must give back the exact values, with no rounding from the round trip.
  still.Transform({}, Quaternion::kIdentity);
  EXPECT_EQ(still.position, waypoint.position);
  EXPECT_EQ(still.rotation, waypoint.rotation);

  // The camera flag is left out of the comparison and a difference of a millionth is tolerated.
  // The three changes below must count, down to a single step of alpha.
  moved.dontTrackCamera = true;
  moved.leftSegment.x = 1e-6f;
  EXPECT_TRUE(moved.EqualsIgnoringPositionAndRotation(waypoint));
  // Lambdas without captures convert to function pointers, which lets one list hold all three.
  for (const auto change : std::initializer_list<void (*)(TrackWaypoint&)>{
           [](TrackWaypoint& w) { w.sidewallColor.a = 254; }, [](TrackWaypoint& w) { w.height = 17.5f; },
           [](TrackWaypoint& w) { w.rightSegment.y = 0.01f; }}) {
    TrackWaypoint changed = waypoint;
    change(changed);
    EXPECT_FALSE(changed.EqualsIgnoringPositionAndRotation(waypoint));
  }

  const TrackPoint point{
      .left = {-5, 0, 0}, .right = {5, 0, 0}, .normal = Vector3::kUp, .tangent = Vector3::kRight};
  EXPECT_EQ(point.width(), 10);
  EXPECT_EQ(point.position(), Vector3::kZero);
  // Forward is the normal crossed with the tangent: up crossed with right gives back.
  EXPECT_EQ(point.forward(), Vector3::kBack);
}

TEST(Interpolation, CurvesSampleEachSpanByItsChord) {
  for (const Kind kind : {Kind::三次插值样条曲线, Kind::贝塞尔曲线, Kind::直线}) {
    SCOPED_TRACE(engine::EnumName(kind));
    // At a step of 4 the span of 10 takes ceil(10 / 4) = 3 samples and the span of 3 takes one.
    // With the end point that makes 5, and the second control waypoint starts at sample 3.
    const auto chunk = Chunk({Waypoint({}), Waypoint({0, 0, 10}, {}, 8), Waypoint({0, 0, 13})}, kind);
    // Only the clone is initialised here. The original can still report its length because the
    // distances were written into the shared waypoints.
    chunk->CloneConfiguration()->Init(4, false);
    EXPECT_NEAR(chunk->Length(), 13, 1e-4) << "clones share the control waypoints";
    EXPECT_EQ((*chunk->waypoints)[1].interpolatedStartAt, 3);
    chunk->Init(4, false);
    const std::vector<TrackWaypoint>& result = chunk->interpolatedWaypoints;
    ASSERT_EQ(result.size(), 5u);
    // Sample 1 lies a third of the way along the first span. The Bézier curve is not even in its
    // parameter and reaches 100 / 27, where the others reach 10 / 3.
    EXPECT_NEAR(result[1].position.z, kind == Kind::贝塞尔曲线 ? 100 / 27.f : 10 / 3.f, 1e-4);
    // Width is blended by the same third: 5 + (8 - 5) / 3 = 6.
    EXPECT_NEAR(result[1].halfWidth, 6, 1e-4);
    EXPECT_NEAR(result[3].trackDistanceNormalized, 10 / 13.f, 1e-4);
    EXPECT_EQ(result[4].trackDistanceNormalized, 1);
    // The bounds enclose the centre line and leave out the width of the road.
    EXPECT_EQ(chunk->bounds.size, (Vector3{0, 0, 13}));
  }
}

TEST(Interpolation, ARolledEndBanksTheRoadUnlessForcedUpright) {
  const auto chunk = Chunk({Waypoint({}), Waypoint({0, 0, 80}, {0, 0, 30})});
  chunk->Init(8, false);
  // The tangent points across the road, so a roll shows as height in it; a full 30 degrees would
  // give 0.5.
  EXPECT_GT(chunk->interpolatedWaypoints[8].tangent().y, 0.4f);
  // Initialising the same chunk again starts from the control waypoints, so the banked samples of
  // the first run leave no trace.
  chunk->Init(8, true);
  EXPECT_NEAR(chunk->interpolatedWaypoints[8].tangent().y, 0, 1e-5);
}

TEST(Interpolation, StraightLinesBevelTheOuterEdgeOfACorner) {
  // Runs the corner to the right and to the left, since the bevel must be symmetric.
  for (const float hand : {1.f, -1.f}) {
    const auto chunk = Chunk(
        {Waypoint({}), Waypoint({0, 0, 20}), Waypoint({25 * hand, 0, 25}, {0, 90 * hand, 0})}, Kind::直线);
    chunk->Init(8, false);
    const std::vector<TrackWaypoint>& result = chunk->interpolatedWaypoints;
    // The two straight stretches of 20 take 3 steps each. Sample 3 is the control point, sample 4
    // the corner where both directions meet, and sample 5 the way out of the turn.
    ASSERT_EQ(result.size(), 9u);
    EXPECT_THAT(result[3].position, IsNear(Vector3{0, 0, 20}, 1e-4));
    EXPECT_THAT(result[4].position, IsNear(Vector3{0, 0, 25}, 1e-4));
    // The section at the corner stands at 45 degrees to both stretches, so it must be wider by the
    // square root of 2 to meet their edges.
    EXPECT_NEAR(result[4].halfWidth, 5 * std::sqrt(2), 1e-4);
    EXPECT_THAT(result[4].forward(), IsNear(Vector3{hand, 0, 1}.Normalized(), 1e-4));
    EXPECT_THAT(result[5].position, IsNear(Vector3{5 * hand, 0, 25}, 1e-4));
    // Distance at the corner still reads 20 and is 25 just after it. The last stretch of 20 brings
    // the length to 45.
    EXPECT_NEAR(result[4].trackDistanceAbsolute, 20, 1e-4);
    EXPECT_NEAR(result[5].trackDistanceAbsolute, 25, 1e-4);
    EXPECT_NEAR(chunk->Length(), 45, 1e-4);
  }
}

TEST(Interpolation, TwoControlPointsMakeOneStraightStretch) {
  const auto chunk = Chunk({Waypoint({}), Waypoint({3, 0, 20}, {0, 30, 0}, 8)}, Kind::直线);
  chunk->Init(8, false);
  const std::vector<TrackWaypoint>& result = chunk->interpolatedWaypoints;
  ASSERT_EQ(result.size(), 4u) << "ceil(20.2 / 8) samples and the end";
  // The end is the control waypoint itself and not a blend, hence the exact comparisons.
  EXPECT_EQ(result.back().position, (Vector3{3, 0, 20}));
  EXPECT_EQ(result.back().halfWidth, 8);
  EXPECT_EQ(result.back().rotation, Quaternion::Euler(0, 30, 0));
  EXPECT_EQ(result.back().trackDistanceNormalized, 1);
  EXPECT_NEAR(result.back().trackDistanceAbsolute, std::hypot(3.f, 20.f), 1e-4);
}

TEST(Interpolation, AnArcNeedsThreePointsThatAreNotInALine) {
  using Circle = WaypointInterpolatorCircle;
  // The answer runs against the name: true means that the points span a circle, false that they
  // lie on one line or coincide.
  EXPECT_FALSE(Circle::CheckPointsInSameLine({}, {1, 0, 0}, {2, 0, 0}));
  EXPECT_FALSE(Circle::CheckPointsInSameLine({}, {1, 0, 0}, {-2, 0, 0}));
  EXPECT_FALSE(Circle::CheckPointsInSameLine({}, {1, 0, 0}, {1, 0, 0}));
  EXPECT_TRUE(Circle::CheckPointsInSameLine({}, {1, 0, 0}, {0, 0, 1}));
  // One list has a point too many, and the other has its first two points in the same place.
  for (const std::vector<TrackWaypoint>& controls :
       {std::vector{Waypoint({}), Waypoint({10, 0, 10}), Waypoint({20, 0, 0}), Waypoint({30, 0, 10})},
        std::vector{Waypoint({}), Waypoint({}), Waypoint({20, 0, 0})}}) {
    const auto chunk = Chunk(controls, Kind::圆弧曲线);
    (*chunk->waypoints)[1].interpolatedStartAt = 7;
    // The 7 set just before is a marker. A curve that cannot be built must leave it there and
    // produce neither samples nor bounds.
    chunk->Init(2, false);
    EXPECT_TRUE(chunk->interpolatedWaypoints.empty()) << controls.size() << " control points";
    EXPECT_EQ(chunk->bounds.size, Vector3::kZero);
    EXPECT_EQ((*chunk->waypoints)[1].interpolatedStartAt, 7) << "nothing is written into them";
  }
}

TEST(Interpolation, AnArcStaysOnItsCircle) {
  const auto chunk = Chunk({Waypoint({}), Waypoint({10, 0, 10}), Waypoint({20, 0, 0})}, Kind::圆弧曲线);
  chunk->Init(2, false);
  // The half circle of radius 10 is 31.4 long, which at a step of 2 takes 16 steps and an end
  // point.
  ASSERT_EQ(chunk->interpolatedWaypoints.size(), 17u);
  for (const TrackWaypoint& waypoint : chunk->interpolatedWaypoints) {
    EXPECT_NEAR(Distance(waypoint.position, {10, 0, 0}), 10, 1e-4);
  }
  // After half a turn the road heads back along -z.
  EXPECT_LT(chunk->interpolatedWaypoints.back().forward().z, -0.99f);
  (*chunk->waypoints)[1].position.z = 0;
  // Flattening the middle point leaves no circle. The 17 samples of the earlier run must be
  // dropped and not kept as a stale road.
  chunk->Init(2, false);
  EXPECT_TRUE(chunk->interpolatedWaypoints.empty()) << "three points in a line";
  EXPECT_EQ(chunk->bounds.size, Vector3::kZero);
}

TEST(Interpolation, DegenerateInputGivesNoNaNAndAbsurdInputFails) {
  for (const Kind kind : {Kind::三次插值样条曲线, Kind::贝塞尔曲线, Kind::直线}) {
    // Combines widths of zero, two points in one place and a last point almost back at the start.
    // The span without length is where a division by zero would turn positions into NaN.
    const auto chunk = Chunk(
        {Waypoint({}, {}, 0), Waypoint({0, 0, 20}, {}, 0), Waypoint({0, 0, 20}), Waypoint({0.01f, 0, 0})},
        kind);
    chunk->Init(8, false);
    for (const TrackWaypoint& waypoint : chunk->interpolatedWaypoints)
      EXPECT_TRUE(IsFinite(waypoint.positionLeft()));
    // A step of 0 would call for endless samples, and a distance of 1e12 at a step of 8 for more
    // than a hundred billion. Both must fail before memory is reserved.
    EXPECT_THROW(chunk->Init(0, false), LevelDataError);
    for (const float far : {1e12f, NAN}) {
      EXPECT_THROW(Chunk({Waypoint({}), Waypoint({0, 0, far})}, kind)->Init(8, false), LevelDataError);
    }
  }
}

TEST(Interpolation, TooLittleToSampleLeavesTheWaypointsAlone) {
  using Factory = WaypointInterpolatorFactory;
  // A kind that is not in the enumeration falls back to straight lines.
  EXPECT_EQ(Factory::GetInterpolator(static_cast<Kind>(7)).type, Kind::直线);
  for (const Kind kind : {Kind::三次插值样条曲线, Kind::贝塞尔曲线, Kind::直线, Kind::圆弧曲线}) {
    EXPECT_EQ(Factory::GetInterpolator(kind).type, kind);
    std::vector<TrackWaypoint> one{Waypoint({1, 2, 3}, {0, 30, 0})};
    // The 4 marks the waypoint, so a write by an interpolator that then gives up would be noticed.
    one[0].trackDistanceAbsolute = 4;
    const TrackWaypoint before = one[0];
    EXPECT_TRUE(Factory::GetInterpolator(kind).Generate(one, 8, false).empty()) << engine::EnumName(kind);
    EXPECT_EQ(one[0].interpolatedStartAt, before.interpolatedStartAt);
    EXPECT_EQ(one[0].trackDistanceAbsolute, 4);
    EXPECT_EQ(one[0].position, before.position);
  }

  std::vector<TrackWaypoint> controls{Waypoint({}), Waypoint({0, 0, 10})}, samples = controls;
  controls[1].trackDistanceAbsolute = samples[1].trackDistanceAbsolute = 3;
  // With a total length of 0 the share along the road is set to 0 instead of being divided, and
  // the absolute distances stay as they are.
  WaypointInterpolator::NormalizeTrackDistance(0, controls, samples);
  for (const auto& list : {controls, samples}) {
    EXPECT_EQ(list[1].trackDistanceAbsolute, 3);
    EXPECT_EQ(list[1].trackDistanceNormalized, 0);
  }
}

TEST(Chunk, FlipAndMatchLeaveTheSharedWaypointsAlone) {
  const auto stored = Chunk({Waypoint({}), Waypoint({10, 0, 20}, {0, 45, 0}, 9)});
  stored->waypoints->back().leftSegment = {-4, 1};
  const auto flipped = stored->CloneConfiguration(), matched = stored->CloneConfiguration();
  // Clones share the stored waypoints, so flipping has to work on a copy of its own. It mirrors x
  // and the yaw, and the left break (-4, 1) becomes the right one (4, 1).
  flipped->Flip();
  EXPECT_EQ(flipped->LastWaypoint().position.x, -10);
  EXPECT_THAT(flipped->LastWaypoint().forward(), IsNear(Vector3{-1, 0, 1}.Normalized(), 1e-5));
  EXPECT_EQ(flipped->LastWaypoint().rightSegment, (Vector2{4, 1}));
  // The start takes over the cross-section of the previous end, here half width 9, and keeps its
  // own position.
  matched->MatchLastChunkLastWaypoint(stored.get());
  EXPECT_EQ(matched->FirstWaypoint().halfWidth, 9);
  EXPECT_EQ(matched->FirstWaypoint().position, Vector3::kZero);
  EXPECT_EQ(stored->LastWaypoint().position.x, 10);
  EXPECT_EQ(stored->FirstWaypoint().halfWidth, 5);

  // Flipping is its own inverse, down to exact equality.
  flipped->Flip();
  EXPECT_EQ(flipped->LastWaypoint().position, stored->LastWaypoint().position);
  EXPECT_EQ(flipped->LastWaypoint().rotation, stored->LastWaypoint().rotation);
  EXPECT_EQ(flipped->LastWaypoint().leftSegment, (Vector2{-4, 1}));
  EXPECT_EQ(flipped->LastWaypoint().rightSegment, Vector2());
  EXPECT_EQ(stored->LastWaypoint().leftSegment, (Vector2{-4, 1}));
}

TEST(Chunk, HitTestsAnswerInThePlacedSpace) {
  const auto first = Chunk({Waypoint({}), Waypoint({0, 0, 20}, {0, 90, 25})});
  const auto second = Chunk({Waypoint({}), Waypoint({0, 0, 40})});
  // The order matters: the second chunk takes its place, heading and starting distance from the
  // first, whose length is known after its Init.
  first->InitPosition(nullptr);
  first->Init(8, false);
  second->InitPosition(first.get());
  second->Init(8, false);

  TrackChunkHitInfo hit;
  // The second chunk runs along x from (0, 0, 20). The point is 30 along it, 3 above it and 2 to
  // the right, because right is -z here.
  ASSERT_TRUE(second->IsPointInside({30, 3, 18}, hit));
  EXPECT_THAT(hit.hitPoint, IsNear(Vector3{30, 0, 18}, 1e-4));
  EXPECT_THAT(hit.hitNormal, IsNear(Vector3::kUp, 1e-4)) << "the roll is not passed on";
  EXPECT_NEAR(hit.pathTangetDistance, 2, 1e-4);
  EXPECT_NEAR(hit.hitDistance, 3, 1e-4);
  EXPECT_NEAR(hit.pathDistanceAbsolute, first->Length() + 30, 1e-3);
  EXPECT_FALSE(second->IsPointInside({41, 0, 20}, hit));
  // A miss must clear the result of the earlier hit, or a caller could go on using the old chunk.
  EXPECT_EQ(hit.chunk, nullptr);
  EXPECT_FALSE(second->IsPointInside({-9, 0, 20}));
  EXPECT_THAT(second->CalculateHitInfo(10).hitPoint, IsNear(Vector3{10, 0, 20}, 1e-4));
  // A distance past the end is held at the end, 40 along the chunk.
  EXPECT_THAT(second->CalculateHitInfo(99).hitPoint, IsNear(Vector3{40, 0, 20}, 1e-4));
  // Height is ignored, and the distance goes to the nearest sample and not to the line: from (37,
  // 24) to the end at (40, 20) it is 3, 4, 5.
  EXPECT_NEAR(second->GetMinDistanceToPosition({37, 50, 24}), 5, 1e-4);
  EXPECT_NEAR(second->GetLastWaypointDistanceToPosition({40, 0, 24}), 9, 1e-4);

  const auto straight = Chunk({Waypoint({}), Waypoint({0, 0, 40})});
  straight->InitPosition(nullptr);
  straight->Init(8, false);
  // The box spans z 40 to 42 and the road ends at 40. Moved by 0.5 it no longer touches.
  EXPECT_TRUE(straight->IntersectsBounds({{0, 0, 41}, {2, 2, 2}})) << "touching on one face";
  EXPECT_FALSE(straight->IntersectsBounds({{0, 0, 41.5f}, {2, 2, 2}}));
  const std::vector<TrackWaypoint>& samples = straight->interpolatedWaypoints;
  float lastT = 7;
  // Starting at the last sample leaves no span to interpolate. The answer is an empty waypoint,
  // and the marker 7 in lastT must be reset to 0.
  const TrackWaypoint none =
      WaypointInterpolator::Interpolate(samples, {0, 0, 50}, lastT, static_cast<int>(samples.size()) - 1);
  EXPECT_EQ(lastT, 0);
  EXPECT_EQ(none.position, Vector3::kZero);
  EXPECT_EQ(none.halfWidth, 0);
  // Takes the share of the length from 0 to 1. Values above 1 give the end.
  const auto at = [&](float distance) {
    return WaypointInterpolator::InterpolateFromTrackDistance(samples, distance).position;
  };
  EXPECT_EQ(at(0), samples.front().position);
  EXPECT_EQ(at(1), samples.back().position);
  EXPECT_EQ(at(1.5f), at(1));
}

TEST_F(TrackTest, ASegmentHandsOutOneTrackAfterEachInit) {
  SegmentSequence segment;
  const auto stored = TrackChunk::GetStraightChunk(40, nullptr);
  // The same stored chunk is listed several times, so laying a track has to clone it; otherwise
  // the copies would overwrite each other's position.
  segment.chunks = {{stored, stored, stored}, {stored, stored}};
  EXPECT_EQ(LayTrack(segment, 0).size(), 3u);
  // Laying track 0 prepares nothing for track 1, which has to be initialised by itself.
  EXPECT_FALSE(segment.HasNextChunk(1));
  const auto second = LayTrack(segment, 1).at(1)->chunk;
  EXPECT_EQ(second->debugInfo.GetUniqueId(), "unknown-1-0-False");
  // A laid chunk is a clone and so is not found in the segment's own list.
  EXPECT_EQ(segment.GetFirstTrackChunkNumber(second.get(), 1), -1);
  // The lookup goes by identity and returns the first match, so the second entry needs a chunk of
  // its own to be found as number 1.
  segment.chunks[1][1] = TrackChunk::GetStraightChunk(40, nullptr);
  EXPECT_EQ(segment.GetFirstTrackChunkNumber(segment.chunks[1][1].get(), 1), 1);

  int number = 0;
  // The chunks start at 0, 40 and 80, so z 82 falls into the third, number 2.
  EXPECT_EQ(segment.FindClosestTrackChunk(Vector3{2, 0, 82}, number, 0)->position.z, 80);
  EXPECT_EQ(number, 2);
  EXPECT_FALSE(segment.FindClosestTrackChunk(Vector3{0, 0, 500}, number, 0));
  // A failed search must also reset the number left by the search before.
  EXPECT_EQ(number, -1);
  EXPECT_TRUE(segment.FindClosestTrackChunk(engine::Bounds{{1, 0, 60}, {2, 2, 2}}, number, 0));
  EXPECT_EQ(number, 1);
  EXPECT_EQ(segment.GetTrackChunkByNumber(2, 0)->absoluteDistance, 80);
  EXPECT_FALSE(segment.GetTrackChunkByNumber(2, 1));
  // A chunk without waypoints cannot be used as road. The plain lookup hides it, while the call
  // that passes false hands it back.
  segment.chunks[1][1] = Chunk({});
  EXPECT_FALSE(segment.GetTrackChunkByNumber(1, 1));
  EXPECT_TRUE(segment.GetTrackChunkByNumber(1, false, 1));
  EXPECT_FALSE(Segment().FindClosestTrackChunk(Vector3(), number, 0)) << "a plain segment never runs out";
}

TEST(Segment, TheFactoryMakesAPlainSegmentOfAnUnknownKind) {
  const RecordPointer plain = SegmentFactory::Instance().GetInstance(5);
  // Dereferencing makes typeid report the actual class of the object and not that of the pointer.
  EXPECT_EQ(typeid(*plain), typeid(Segment));
  EXPECT_EQ(SegmentFactory::Instance().GetSerializableType(*plain), 0);
  const auto straight = SegmentSequence::GenerateStraightSegment(30, nullptr);
  EXPECT_EQ(straight->GetTrackCount(), 1);
  // An empty list and a null one are different states here: a generated segment has obstacles
  // without entries and no builds at all.
  EXPECT_FALSE(straight->obstacles.IsNull());
  EXPECT_TRUE(straight->obstacles.empty());
  EXPECT_TRUE(straight->builds.IsNull());
  EXPECT_EQ(straight->chunks[0][0]->LastWaypoint().position.z, 30);
  for (const TrackWaypoint& end : *straight->chunks[0][0]->waypoints) {
    EXPECT_EQ(end.halfWidth, 17);
    EXPECT_EQ(end.height, 17);
    EXPECT_EQ(end.leftSegment, (Vector2{-5, -2}));
    EXPECT_EQ(end.rightSegment, (Vector2{5, -2}));
  }
  EXPECT_THAT(SegmentFactory::Instance().GetTypes(),
              testing::UnorderedElementsAre(testing::Pair(0, "无"), testing::Pair(1, "序列")));
}

TEST(RandomGenerator, IsTheMinimalStandard) {
  RandomGenerator random;
  // Zero is the state before any seed has been set.
  EXPECT_EQ(random.valueInt(), 0);
  random.Init(1);
  // The loop takes 9,999 steps because Init already takes the first. The value below is the
  // generator's known check after 10,000.
  for (int i = 1; i < 10'000; ++i) random.NextRandom();
  EXPECT_EQ(random.randomSeed(), 1043618065);
  random.Reset();
  // Resetting returns to the number right after Init: 16807 / 2147483647 is 7.826e-6. The range
  // uses the next one, 282475249, about 0.1315 of the whole, so 10 + 13 = 23.
  EXPECT_NEAR(random.value(), 7.826e-6, 1e-9);
  EXPECT_EQ(random.Range(10, 110), 23);
}

TEST(CaveLighting, LightsTheFirstWaypointPastEachInterval) {
  const auto chunk = Chunk({Waypoint({}), Waypoint({0, 0, 64})}, Kind::直线);
  // Samples stand 4 apart, so a light can only fall on a multiple of 4. When an interval ends
  // between two samples, the later one is lit.
  chunk->Init(4, false);
  WaypointModifierCaveLighting().Modify(*chunk);
  std::vector<float> lit;
  for (const TrackWaypoint& waypoint : chunk->interpolatedWaypoints) {
    if (waypoint.sidewallColor.r != 128) lit.push_back(waypoint.position.z);
  }
  EXPECT_THAT(lit, ElementsAre(0, 24, 48));

  WaypointModifierCaveLighting everyStep;
  // Without a distance between lights, every sample is lit.
  everyStep.lightsDistance = 0;
  everyStep.Modify(*chunk);
  for (const TrackWaypoint& waypoint : chunk->interpolatedWaypoints) EXPECT_EQ(waypoint.trackColor.r, 255);

  std::vector<TrackWaypoint> alone{Waypoint({})};
  alone[0].trackColor = alone[0].sidewallColor = {9, 9, 9, 255};
  // A single waypoint offers no stretch to light, so its colours must stay as they were.
  WaypointModifierCaveLighting().Modify(*chunk, alone);
  EXPECT_EQ(alone[0].trackColor, (Color32{9, 9, 9, 255}));
  EXPECT_EQ(alone[0].sidewallColor, (Color32{9, 9, 9, 255}));
}

TEST(Spline, CarriesAlongItsNodesAndTurnsOneNodeAhead) {
  const auto spline = engine::Spawn(R"(
Spline: {nodes: [a, b, c], startIndex: 7}
children:
  - {name: a}
  - {name: b, position: [0, 0, 10], rotation: [0, 20, 0]}
  - {name: c, position: [10, 0, 10], rotation: [0, 80, 0]}
)")
                          ->Find<Spline>();
  spline->Init();
  // The first segment is 10 long, so 15 lies 5 into the second. The index is that segment's 1 plus
  // the startIndex of 7.
  const SplineTrackInfo info = spline->GetPointAtDistance(15);
  EXPECT_EQ(info.position, (Vector3{5, 0, 10}));
  EXPECT_EQ(info.wayPointIndex, 8);
  EXPECT_EQ(info.deltaDistance, 5);
  // Distances outside the spline are held at its ends. The line variant below runs on instead: 5
  // past the end at x 10 gives 15.
  EXPECT_EQ(spline->GetPointAtDistance(-1).position, Vector3::kZero);
  EXPECT_EQ(spline->GetPointAtDistance(25).position, (Vector3{10, 0, 10}));
  EXPECT_EQ(spline->GetPointAtLineDistance(25).position, (Vector3{15, 0, 10}));
  EXPECT_EQ(spline->GetForward(12, 20), Vector3::kRight);
  // A segment turns from the rotation of its end node towards that of the node after it. At 0 this
  // is b's 20 degrees, and halfway to c it is 50; the rotation of a plays no part.
  EXPECT_EQ(spline->GetQuaternionAtDistance(0), Quaternion::Euler(0, 20, 0));
  EXPECT_EQ(spline->GetQuaternionAtDistance(5), Quaternion::Euler(0, 50, 0));

  spline->nodes[2]->SetLocalPosition({0, 0, 10});
  // Lengths are worked out in Init, so it has to run again after a node moves. With b and c in one
  // place, the blend must not divide by a length of 0.
  spline->Init();
  EXPECT_EQ(spline->GetQuaternionAtDistance(10), Quaternion::Euler(0, 80, 0)) << "a segment without length";
}

TEST(RoadMath, GivesTheTextbookAnswers) {
  // Despite its name this returns the centre of the circle through all three points. For a right
  // angle that is the middle of the longest side.
  EXPECT_EQ(Triangle::Excenter({}, {2, 0, 0}, {0, 0, 2}), (Vector3{1, 0, 1}));
  EXPECT_EQ(Triangle::Excenter({}, {10, 0, 10}, {20, 0, 0}), (Vector3{10, 0, 0}));
  EXPECT_NEAR(Triangle::CircumcircleRaduis({}, {2, 0, 0}, {0, 0, 2}), std::sqrt(2), 1e-6);
  EXPECT_EQ(Math::ProjectPointToLineSegmentIgnoringYAndReturnT({}, {0, 5, 10}, {0, 100, 5}), 0.5f);
  float t = 0;
  EXPECT_EQ(Math::ProjectPointToLineSegment({}, {0, 0, 10}, {3, 0, -20}, t), Vector3::kZero);
  // The point is held at the start of the segment, while t keeps its value outside 0 to 1, so a
  // caller can tell how far off the projection was.
  EXPECT_EQ(t, -2);
  // Channels are cut and not rounded: 127.5 becomes 127 and 0.5 becomes 0.
  EXPECT_EQ(Math::Lerp(Color32{0, 0, 200, 0}, Color32{255, 1, 0, 0}, 0.5f), (Color32{127, 0, 100, 0}));
  // The curve passes between the two middle points. Each of them weighs 9 / 16 at the half, so y
  // is 8 * 9 / 16 = 4.5.
  EXPECT_EQ(Math::CubicInterpolation({0, 0, 0}, {1, 0, 0}, {2, 8, 0}, {3, 0, 0}, 0.5f),
            (Vector3{1.5f, 4.5f, 0}));
  // Mirrors at the plane y = 3, so a point 2 above it lands 2 below, at 1.
  EXPECT_EQ(
      Math::CalculateReflectionMatrix(Math::PlaneEquation(Vector3::kUp, {0, 3, 0})).TransformPoint({1, 5, 2}),
      (Vector3{1, 1, 2}));
  EXPECT_NEAR(Math::AngleSigned(Vector3::kRight, Vector3::kForward, Vector3::kUp), -90, 1e-4);
  // A turn of 270 is the same as -90, so the shorter way leads to -30.
  EXPECT_EQ(Math::RotateTowards({}, Quaternion::Euler(0, 270, 0), 30), Quaternion::Euler(0, -30, 0));
  // The tolerance is wide because the result is an approximation.
  EXPECT_NEAR(Math::InvSqrt(4), 0.5f, 1e-3);

  EXPECT_THAT(*Math::SolveQuadratic(1, -3, 2), ElementsAre(1, 2));
  // With no square term there is one root, and it is given twice. The roots of the line above come
  // in ascending order.
  EXPECT_THAT(*Math::SolveQuadratic(0, 2, -4), ElementsAre(2, 2));
  EXPECT_FALSE(Math::SolveQuadratic(1, 0, 1));
  Vector2 aim;
  // A target at (4, 0) moving at (0, 3) is at (4, 3) after one second, exactly 5 away and so in
  // reach at speed 5.
  EXPECT_TRUE(Math::CalculateIntersection(Vector2{}, {4, 0}, {0, 3}, 5, aim));
  EXPECT_EQ(aim, (Vector2{4, 3}));
  // This target flees at 9, faster than 5, so there is no meeting point and the earlier aim is
  // reset.
  EXPECT_FALSE(Math::CalculateIntersection(Vector2{}, {4, 0}, {9, 0}, 5, aim));
  EXPECT_EQ(aim, Vector2());
  Vector3 still;
  EXPECT_TRUE(Math::CalculateIntersection(Vector3{}, {0, 0, 10}, {}, 5, still));
  EXPECT_EQ(still, (Vector3{0, 0, 10}));

  float velocity = 0, value = 0;
  // Sixty frames make one second, so a top speed of 10 allows at most 10 of the way to 1000. The
  // smooth start costs about 1 of that.
  for (int frame = 0; frame < 60; ++frame)
    value = Math::SmoothDamp(value, 1000, velocity, 0.1f, 10, 1 / 60.f);
  EXPECT_NEAR(value, 9, 1) << "held to its top speed";
  // The upper bound is left out and each number comes up once. Equal bounds give an empty list.
  EXPECT_THAT(Math::RandomArrayInRange(3, 7), testing::UnorderedElementsAre(3, 4, 5, 6));
  EXPECT_THAT(Math::RandomArrayInRange(3, 3), ElementsAre());
}

}  // namespace
}  // namespace tamber
