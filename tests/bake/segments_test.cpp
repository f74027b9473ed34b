/*
 * Bakes road pieces from YAML and checks either the errors or what the game's own deserializer
 * reads back. BakePiece writes a piece beside a kit of presets and returns the errors; Piece
 * decodes the result, so it has to follow a bake that succeeded. Many expected positions rest on
 * one figure: a bend of 90 degrees and length 157.08 has a radius of 100.
 */
#include "bake/bake_fixture.h"
#include "leveldata/data_serializer.h"
#include "leveldata/records/build_records.h"
#include "support/scene_test.h"
#include "track/generators/sidewall_mesh_generator.h"
#include "track/segment.h"

namespace tamber::bake {
namespace {

using engine::IsNear;

class SegmentBaking : public BakeFixture {
 protected:
  std::vector<std::string> BakePiece(const std::string& yaml) {
    // The chunk preset also reaches chunks that name no preset. The loop preset refers to itself,
    // which is reported only once a piece uses it.
    return ErrorsFor({{"segments/Road_4_9.yaml", yaml}, {"segments/_kit.yaml", R"(
chunk: {halfWidth: 25, trackType: 玩具城}
walled: {sidewallMeshGenerator: {kind: Wall, sideWallHeight: 30}}
wide: {use: walled, halfWidth: 40}
loop: {use: loop}
pickupGroups: {up: 5}
)"}});
  }
  std::shared_ptr<SegmentSequence> Piece() const {
    return DataSerializer::Deserialize<SegmentSequence>(Baked("Segments/Road_4_9.bytes"),
                                                        SegmentFactory::Instance());
  }
};

TEST_F(SegmentBaking, ChunksJoinAndSchemesFollowTheRoad) {
  ASSERT_THAT(BakePiece(R"(
pipeType: 禁止变道
chunks:
  - {use: wide, length: 100, rise: 10}
  - {length: 157.08, turn: 90}
  - {length: 200}
  - {length: 157.08, turn: -90}
obstacles:
  - obstacleInfoList: [{obstacleID: 4, at: 358, lane: [-1, 1], triggerTargetInfo: {size: [1, 2, 3]}}]
    pickupGroups: [{at: 300, lane: 0, toLane: 1, coins: 3, arc: 14}]
builds:
  - buildList: [{buildName: tower, at: 300, repeat: 2, every: 50, side: 60, mirror: true, turn: 10, scale: 2}]
)"),
              testing::IsEmpty());
  const auto piece = Piece();
  EXPECT_EQ(piece->pipeType, PipeRoadType::禁止变道);
  const auto& chunks = piece->chunks.at(0);
  EXPECT_EQ(dynamic_cast<SidewallMeshGeneratorWall&>(*chunks[0]->sidewallMeshGenerator).sideWallHeight, 30);
  EXPECT_EQ(chunks[1]->trackType, TrackMaterialType::玩具城);
  // A chunk starts at the width its predecessor ended with, here the 40 of wide, and runs to its
  // own 25.
  EXPECT_EQ(chunks[1]->FirstWaypoint().halfWidth, 40);
  EXPECT_EQ(chunks[1]->LastWaypoint().halfWidth, 25);
  // 100 forward with a rise of 10, then a quarter circle to the right, adds 100 to both x and z.
  EXPECT_THAT(chunks[2]->position, IsNear(Vector3{100, 10, 200}, 0.01));

  const ObstacleGroupData& scheme = *piece->obstacles.at(0);
  ASSERT_EQ(scheme.obstacleInfoList.size(), 2u);
  const ObstacleComponentFieldInfoData& left = scheme.obstacleInfoList[0];
  // The third chunk begins at 257.08 and heads along x, so 358 lies about 101 into it, near x =
  // 201. Lane -1 is 15 to the left, at z = 215.
  EXPECT_THAT(left.localPosition, IsNear(Vector3{200, 10, 215}, 1));
  EXPECT_EQ(left.localRotation, Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(left.triggerTargetInfo->localScale, Vector3::kOne);
  // The road's height of 10 plus the 5 that the kit sets for pickup groups.
  EXPECT_NEAR(scheme.pickupGroups.at(0).localPosition.y, 15, 0.01);
  // Positions are relative to the group: three coins 20 apart drift one lane of 15 sideways, and
  // the arc peaks at the middle one.
  EXPECT_THAT(scheme.pickupGroups[0].position,
              testing::ElementsAre(IsNear(Vector3{}, 0.01), IsNear(Vector3{7.5f, 14, 20}, 0.01),
                                   IsNear(Vector3{15, 0, 40}, 0.01)));
  const auto& towers = piece->builds.at(0)->buildList;
  ASSERT_EQ(towers.size(), 4u);
  // Two repeats, each mirrored, make four. The last stands at 350 with its side and turn negated:
  // 60 to the left of the road, facing 90 - 10 = 80.
  EXPECT_THAT(towers[3].localPosition, IsNear(Vector3{192, 10, 260}, 1));
  EXPECT_NEAR(towers[3].localRotation.y, 80, 0.01);
  EXPECT_EQ(towers[3].localScale.x, 2);
}

TEST_F(SegmentBaking, RowsOfSceneryRunToTheEndAndAFloorCoversThePiece) {
  ASSERT_THAT(BakePiece(R"(
chunks: [{length: 157.08, turn: 90}, {length: 157.08, turn: -90}, {length: 100, rise: 10}]
builds:
  - buildList: [{buildName: floor, at: 0, whole: true, y: -6}, {of: [a, b], at: 100, every: 150, y: -6}]
)"),
              testing::IsEmpty());
  const auto piece = Piece();
  const auto& builds = piece->builds.at(0)->buildList;
  // The road is about 414 long, so the row stands at 100, 250 and 400, alternating a, b, a after
  // the floor.
  ASSERT_EQ(builds.size(), 4u);
  // The piece spans x from 0 to 200 and z from 0 to 300; the floor sits at the centre and is
  // stretched to the full length.
  EXPECT_THAT(builds[0].localPosition, IsNear(Vector3{100, -6, 150}, 0.1));
  EXPECT_THAT(builds[0].localScale, IsNear(Vector3{1, 1, 300}, 0.1));
  EXPECT_EQ(builds[2].buildName, "b");
  EXPECT_EQ(builds[3].buildName, "a");
  // The road has begun to rise by 400, but a given y is a height of its own and does not follow
  // it.
  EXPECT_EQ(builds[3].localPosition.y, -6);
}

TEST_F(SegmentBaking, RefusesWhatTheGameCannotRunOn) {
  // Each piece must yield exactly one error. In the coin row, three coins from 60 at a spacing of
  // 20 reach 100, beyond a track of 90.
  const std::pair<const char*, const char*> cases[] = {
      {"chunks: [{length: 300, turn: 20}]", "add up to 20.0 degrees"},
      {"chunks: [{length: 600, turn: 170}]", "split it"},
      {"chunks: [{waypoints: [{position: [0, 0, 90], rotation: [10, 0, 0]}]}]", "pitched"},
      {"chunks: [{length: 90, waypointInterpolatorType: 圆弧曲线}]", "an arc needs"},
      {"chunks: [{length: 90, lenght: 3}]", "lenght: TrackChunk has no such field"},
      {"chunks: [{length: 90, use: narrow}]", "no preset \"narrow\""},
      {"chunks: [{length: 90, use: loop}]", "in a circle"},
      {"chunks: [{length: 90, sidewallMeshGenerator: Fence}]", "no kind \"Fence\""},
      {"chunks: [{length: 90}]\nobstacles: [{pickupGroups: [{at: 60, coins: 3}]}]",
       "Road_4_9.yaml:2: at: 100 is off the track"},
      {"chunks: [{length: 90}]\nbuilds: [{buildList: [{at: 0, track: 2}]}]", "no such track"},
  };
  for (const auto& [yaml, problem] : cases)
    EXPECT_THAT(BakePiece(yaml), testing::ElementsAre(testing::HasSubstr(problem)));
}

}  // namespace
}  // namespace tamber::bake
