/*
 * Builds, clones, places, mirrors and interpolates one chunk of road. Waypoints are kept relative
 * to the chunk, whose pose is chained from the end of the previous chunk. Flip and
 * MatchLastChunkLastWaypoint edit the control waypoints, so they must run before Init, which
 * derives the interpolated waypoints and the bounds from them. Waypoint lists are held by shared
 * pointer, so each edit first gives the chunk a list of its own.
 */
#include "track/track_chunk.h"

#include <fmt/core.h>

#include "leveldata/record_fields.h"
#include "track/generators/extra_sidewall_mesh_generator.h"
#include "track/generators/road_shoulder_mesh_generator.h"
#include "track/generators/sidewall_mesh_generator.h"
#include "track/generators/track_mesh_generator.h"
#include "track/track_material.h"
#include "track/waypoint_modifier.h"

namespace tamber {
namespace {

bool HasWaypoints(const TrackChunk& chunk) { return chunk.waypoints && !chunk.waypoints->empty(); }

// Throws for a null list and an empty one alike, so that front() and back() are valid on the
// result.
const std::vector<TrackWaypoint>& RequireWaypoints(const TrackChunk& chunk) {
  if (!HasWaypoints(chunk)) throw LevelDataError("A track chunk has no waypoints");
  return *chunk.waypoints;
}

// Another chunk may hold the same list, and writing through it would change that chunk too. The
// list must not be null here; both callers check first.
std::vector<TrackWaypoint>& UnshareWaypoints(TrackChunk& chunk) {
  chunk.waypoints = std::make_shared<std::vector<TrackWaypoint>>(*chunk.waypoints);
  return *chunk.waypoints;
}

}  // namespace

std::string TrackChunkDebugInfo::ToString() const {
  return fmt::format("Segment ID: {0} Chunk Number: {1} Item Set Number: {2} Flipped: {3}", segmentId,
                     chunkNumber, itemSetNumber, flipped ? "True" : "False");
}

// For segment "a", chunk 3, item set 0 and no flip this gives a-3-0-False.
std::string TrackChunkDebugInfo::GetUniqueId() const {
  return fmt::format("{0}-{1}-{2}-{3}", segmentId, chunkNumber, itemSetNumber, flipped ? "True" : "False");
}

LEVEL_FACTORY(TrackChunkFactory)
void TrackChunk::ListFields(RecordFields& fields) const {
  fields.Add("startPosition", startPosition,
             {.factory = &FactoryOf<TrackChunkStartPositionFactory>(),
              .editorName = "起始位置",
              .inlineEditing = false});
  fields.Add("waypoints", waypoints, {&FactoryOf<TrackWaypointFactory>(), "路径点"});
  fields.Add("waypointInterpolatorType", waypointInterpolatorType, {.editorName = "路径点插入类型"});
  fields.Add("useSpline", useSpline, {.editorName = "使用引导线"});
  fields.Add("trackMeshGenerator", trackMeshGenerator,
             {&TrackMeshGeneratorFactory::Instance(), "道路网格生成器"});
  fields.Add("roadShoulderMeshGenerator", roadShoulderMeshGenerator,
             {&RoadShoulderMeshGeneratorFactory::Instance(), "路肩网格生成器"});
  fields.Add("sidewallMeshGenerator", sidewallMeshGenerator,
             {&SidewallMeshGeneratorFactory::Instance(), "边墙网格生成器"});
  fields.Add("extraSidewallMeshGenerator", extraSidewallMeshGenerator,
             {&ExtraSidewallMeshGeneratorFactory::Instance(), "额外边墙网格生成器"});
  fields.Add("waypointModifier", waypointModifier, {&WaypointModifierFactory::Instance(), "路径点修改器"});
  fields.Add("trackType", trackType, {.editorName = "道路类型"});
  fields.Add("runType", runType, {.editorName = "动作类型"});
  fields.Add("position", position, {});
  fields.Add("rotation", rotation, {});
  fields.Add("keepRoadID", keepRoadID);
}

// With a model, the new chunk takes the cross-section of the model's last waypoint, so the two
// join without a step. The model must have waypoints, or LastWaypoint throws. The generators are
// shared with the model, not copied.
std::shared_ptr<TrackChunk> TrackChunk::GetStraightChunk(float len, const TrackChunk* chunkCopyLookFrom) {
  auto chunk = std::make_shared<TrackChunk>();
  TrackWaypoint start;
  start.rotation = Quaternion::kIdentity;
  start.trackColor = start.sidewallColor = {255, 255, 255, 255};
  if (const TrackChunk* model = chunkCopyLookFrom) {
    const TrackWaypoint last = model->LastWaypoint();
    start.halfWidth = last.halfWidth;
    start.height = last.height;
    start.leftSegment = last.leftSegment;
    start.rightSegment = last.rightSegment;
    chunk->waypointInterpolatorType = model->waypointInterpolatorType;
    chunk->trackMeshGenerator = model->trackMeshGenerator;
    chunk->roadShoulderMeshGenerator = model->roadShoulderMeshGenerator;
    chunk->sidewallMeshGenerator = model->sidewallMeshGenerator;
  } else {
    start.halfWidth = start.height = 17;
    start.leftSegment = {-5, -2};
    start.rightSegment = {5, -2};
    chunk->trackMeshGenerator = std::make_shared<TrackMeshGeneratorDefault>();
    chunk->roadShoulderMeshGenerator = std::make_shared<RoadShoulderMeshGeneratorDefult>();
    chunk->sidewallMeshGenerator = std::make_shared<SidewallMeshGeneratorWall>();
  }
  // Both ends start out identical and only z of the second moves, so a len of 30 runs from z = 0
  // to z = 30 with a constant cross-section.
  chunk->waypoints = std::make_shared<std::vector<TrackWaypoint>>(2, start);
  chunk->waypoints->back().position.z = len;
  return chunk;
}

std::shared_ptr<TrackChunk> TrackChunk::CloneConfiguration() const {
  auto clone = std::make_shared<TrackChunk>();
  clone->CopyStoredFields(*this);
  // The pose is among the listed fields but belongs to one placement, so it is cleared. The zero
  // rotation is no valid turn; InitPosition must set the pose before it is used. The interpolated
  // waypoints are not carried over either, so the clone needs its own Init.
  clone->position = {};
  clone->rotation = Quaternion::kZero;
  clone->bounds = bounds;
  return clone;
}

void TrackChunk::Init(int interpolationResolution, bool isForceY) {
  interpolatedWaypoints =
      WaypointInterpolatorFactory::GetInterpolator(waypointInterpolatorType)
          .Generate(waypoints ? *waypoints : std::span<TrackWaypoint>(), interpolationResolution, isForceY);
  // Starts from the first waypoint, not from zero, which would stretch every box to the origin: x
  // from 2 to 5 would become 0 to 5. The box covers waypoint positions only, without the road's
  // width, and does not include the chunk's pose.
  Vector3 min = interpolatedWaypoints.empty() ? Vector3() : interpolatedWaypoints.front().position;
  Vector3 max = min;
  for (const TrackWaypoint& waypoint : interpolatedWaypoints) {
    min = Min(min, waypoint.position);
    max = Max(max, waypoint.position);
  }
  bounds = engine::Bounds::Between(min, max);
}

// The material of the track type decides how finely the waypoints are interpolated. Without one
// nothing is built, and the false result makes the segment searches give up.
bool TrackChunk::InitForMaterial(bool isForceY) {
  const engine::Ref<TrackMaterial> material = TrackMaterialFactory::Require(trackType);
  if (!material) return false;
  Init(material->WAYPOINT_INTERPOLATION_RESOLUTION, isForceY);
  return true;
}

void TrackChunk::InitPosition(const TrackChunk* lastChunk, Vector3 defaultPosition,
                              const Quaternion& defaultRotation) {
  ChunkPose pose{defaultPosition, defaultRotation};
  if (lastChunk) {
    // The defaults count only for a first chunk. The previous one must already be placed, since
    // its pose and distance are carried on: if it starts at 100 and is 30 long, this one starts at
    // 130.
    pose = lastChunk->PoseOfNext({lastChunk->position, lastChunk->rotation});
    absoluteDistance = lastChunk->absoluteDistance + lastChunk->Length();
  }
  position = pose.position;
  rotation = pose.rotation;
  // Kept in step with rotation, so any other change of rotation must renew it too.
  inverseRotation = rotation.Inverse();
}

ChunkPose TrackChunk::PoseOfNext(const ChunkPose& own) const {
  const TrackWaypoint end = LastWaypoint().Transformed(own.position, own.rotation);
  // Only the forward direction is handed on, so the next chunk does not inherit the roll of this
  // one's end.
  return {end.position, Quaternion::LookRotation(end.forward())};
}

TrackWaypoint TrackChunk::FirstWaypoint() const { return RequireWaypoints(*this).front(); }
TrackWaypoint TrackChunk::LastWaypoint() const { return RequireWaypoints(*this).back(); }

// Mirrors the chunk across x = 0, and a second call undoes the first. The sides trade places as
// well as signs: left (-5, -2) and right (3, -2) become left (-3, -2) and right (5, -2). Without
// the swap, left would end up on the right.
void TrackChunk::Flip() {
  startPosition.position.x *= -1;
  if (!waypoints) return;
  for (TrackWaypoint& waypoint : UnshareWaypoints(*this)) {
    waypoint.position.x *= -1;
    waypoint.rotation = MirrorRotation(waypoint.rotation);
    std::swap(waypoint.leftSegment, waypoint.rightSegment);
    waypoint.leftSegment.x *= -1;
    waypoint.rightSegment.x *= -1;
  }
}

// Gives the first waypoint everything from the previous chunk's end except position and rotation,
// so the road's profile continues across the joint.
void TrackChunk::MatchLastChunkLastWaypoint(const TrackChunk* lastChunk) {
  if (!lastChunk || !HasWaypoints(*lastChunk) || !HasWaypoints(*this)) return;
  TrackWaypoint matched = lastChunk->LastWaypoint();
  const TrackWaypoint& first = waypoints->front();
  // Leaving early when they already agree spares a copy of the list.
  if (first.EqualsIgnoringPositionAndRotation(matched)) return;
  matched.position = first.position;
  matched.rotation = first.rotation;
  // This replaces the list that first refers to, so first must be read before it and not after.
  UnshareWaypoints(*this).front() = matched;
}

}  // namespace tamber
