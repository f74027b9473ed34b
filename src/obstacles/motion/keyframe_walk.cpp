/*
 * Finds the point on the track where the runner must be when an obstacle is set off, by walking
 * back from a key point over the distance covered in the lead time. While authoring,
 * LocateKeyPoint stores the key point as a segment index and a distance along that segment.
 * InitTargetPos later turns these into a world position on the placed ground or the one before it,
 * and Update compares the runner with that. The results live in the KeyframeAnimAttribute passed
 * in, so InitTargetPos must run before Update.
 */
#include "obstacles/motion/keyframe_walk.h"

#include "engine/animation/clip_player.h"
#include "engine/core/environment.h"
#include "engine/render/aids.h"
#include "leveldata/authoring/data_serializable_behavior.h"
#include "obstacles/clip_helpers.h"
#include "obstacles/runner_queries.h"
#include "player/model/animation_extensions.h"
#include "player/player_control.h"
#include "roads/chain/map_manager.h"
#include "roads/ground/ground.h"
#include "track/segment.h"
#include "track/track_chunk.h"
#include "track/track_waypoint.h"

namespace tamber {

using AnimationExtensions::PlayByName;
using engine::ClipPlayer;
using engine::Color;
using engine::DrawAidSphere;
using engine::Env;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace KeyframeWalk {
namespace {

using Track = std::vector<Vector3>;

/// A place on a track. `along` is negative before the track's start.
struct Place {
  int segment;
  float along;
};

Vector3 Heading(const Track& track, int segment) {
  return (track[segment + 1] - track[segment]).Normalized();
}

Vector3 PointAt(const Track& track, Place place) {
  return track[place.segment] + Heading(track, place.segment) * place.along;
}

// On segments of length 10, going back 8 from {1, 3} gives -5, then {0, 5}. Going back 20 ends at
// {0, -7}: the negative rest is how far the place lies before the track, which InitTargetPos
// carries over to the previous ground.
Place WalkBack(const Track& track, Place place, float distance) {
  place.along -= distance;
  for (; place.along < 0 && place.segment > 0; --place.segment)
    place.along += Distance(track[place.segment - 1], track[place.segment]);
  return place;
}

Track FirstTrackOf(Ref<Ground> ground) {
  Track track;
  if (!ground || ground->trackNodes.empty()) return track;
  for (const Ref<SceneObject>& node : ground->trackNodes.front().nodes) track.push_back(node->Position());
  return track;
}

// Chains the chunks by pose, the first one unrotated at its own start position. A chunk that is
// absent or fails its checks ends the track, and what was gathered so far is returned.
Track AuthoredTrack(SegmentSequence& sequence, int trackIndex) {
  Track track;
  std::optional<ChunkPose> pose;
  for (sequence.Init(0); sequence.HasNextChunk(trackIndex);) {
    const std::shared_ptr<TrackChunk> chunk = sequence.GetNextChunk(trackIndex);
    if (!chunk || !chunk->IsValid() || !chunk->InitForMaterial(sequence.isForceVerticalY)) break;
    if (!pose) pose = {chunk->startPosition.position, Quaternion::kIdentity};
    // A chunk starts on the last waypoint of the one before.
    if (!track.empty()) track.pop_back();
    for (const TrackWaypoint& waypoint : chunk->interpolatedWaypoints)
      track.push_back(pose->rotation * waypoint.position + pose->position);
    pose = chunk->PoseOfNext(*pose);
  }
  return track;
}

// With a key time of 1 s, walk.time 0.5 and a response time of 0.5, the lead is 2 s, or 20 units
// at speed 10.
float LeadTime(const KeyframeAnimAttribute& walk, Ref<ClipPlayer> anim) {
  return KeyTime(walk, anim) + walk.time + RespondTime();
}

}  // namespace

float RespondTime() {
  constexpr float kWithoutRunner = 0.5f;
  return PlayerControl::self ? PlayerControl::self->respondTime : kWithoutRunner;
}

float KeyTime(const KeyframeAnimAttribute& walk, Ref<ClipPlayer> anim) {
  if (walk.keyframeAnimType != KeyframeAnimType::行走循环加关键帧动画 || walk.totalFrame <= 0) return 0;
  // Keyframe 30 of 60 in a clip of 2 s gives 1 s.
  return ClipLength(anim, walk.keyframeAnimName) * walk.keyframe / walk.totalFrame;
}

void InitTargetPos(KeyframeAnimAttribute& walk, Ref<Ground> ground, Ref<ClipPlayer> anim) {
  walk.ground = ground;
  if (!walk.runAnimName.empty()) PlayByName(anim, walk.runAnimName);
  Track track = FirstTrackOf(ground);
  // The index must name a segment, so five nodes allow 0 to 3. A null ground gives an empty track
  // and returns here, before ground is dereferenced; -1 marks a key point that was not located.
  if (walk.wayPointIndex < 0 || walk.wayPointIndex >= std::ssize(track) - 1) return;

  Place place =
      WalkBack(track, {walk.wayPointIndex, walk.deltaDistance}, ground->moveSpeed * LeadTime(walk, anim));
  Track before = FirstTrackOf(ground->preGround);
  // A previous track with fewer than two nodes has no segment to walk on, so the point then stays
  // on this ground and is clamped to its start below.
  walk.isCurGound = place.along >= 0 || before.size() < 2;
  if (!walk.isCurGound) {
    track = std::move(before);
    // Starts on the last node, which begins no segment. This works because the remaining distance
    // is above zero, so WalkBack steps onto a real segment.
    place = WalkBack(track, {int(track.size()) - 1, 0}, -place.along);
  }
  place.along = std::max(place.along, 0.f);
  walk.index = place.segment;
  walk.targetPos = PointAt(track, place);
}

bool Update(const KeyframeAnimAttribute& walk) {
  const PlayerControl& player = *PlayerControl::self;
  const Ref<Ground> current = MapManager::Instance()->curGround;
  if (player.characterState != kNewRoad || !player.groundTrackInfo || !current || !walk.ground) return false;
  // The point lay on the ground before, so a runner on this one has already passed it.
  if (current == walk.ground && !walk.isCurGound) return true;
  if (current != (walk.isCurGound ? walk.ground : walk.ground->preGround)) return false;
  // On different segments the order of the indices decides; positions matter only within the same
  // segment.
  if (walk.index != player.groundTrackInfo->id) return walk.index < player.groundTrackInfo->id;

  const std::vector<Ref<SceneObject>>& nodes = current->trackNodes.at(0).nodes;
  const Vector3 heading = nodes.at(walk.index + 1)->Position() - nodes.at(walk.index)->Position();
  // Zero or less means level with the point or beyond it: on a segment along z, a target at 30 and
  // a runner at 31 give a negative product.
  return Dot(heading, walk.targetPos - Runner().Position()) <= 0;
}

void KeyFrameAnimLogic(KeyframeAnimAttribute& walk, const SceneObject& obstacle, Ref<ClipPlayer> anim,
                       int trackIndex) {
  const auto sequence = DataSerializableBehavior::FindParentDataWithDataOfType<SegmentSequence>(obstacle);
  if (sequence) LocateKeyPoint(walk, obstacle, anim, AuthoredTrack(*sequence, trackIndex));
}

void LocateKeyPoint(KeyframeAnimAttribute& walk, const SceneObject& obstacle, Ref<ClipPlayer> anim,
                    const Track& waypoints) {
  constexpr float kWidestOffset = 20;
  const Vector3 keyPoint = obstacle.LocalRotation() * walk.position + obstacle.LocalPosition();
  walk.wayPointIndex = -1;
  walk.deltaDistance = 0;
  // The first segment that fits wins. In its frame z runs along the track and x sideways: for a
  // segment from z 0 to 10, a key point at (2, 0, 4) gives deltaDistance 4. If none fits,
  // wayPointIndex stays -1.
  for (int segment = 0; segment + 1 < std::ssize(waypoints); ++segment) {
    const Vector3 offset =
        Quaternion::LookRotation(Heading(waypoints, segment)).Inverse() * (keyPoint - waypoints[segment]);
    const float length = Distance(waypoints[segment], waypoints[segment + 1]);
    if (offset.z < 0 || offset.z > length || std::abs(offset.x) >= kWidestOffset) continue;
    walk.wayPointIndex = segment;
    walk.deltaDistance = offset.z;
    walk.targetPos = GetPoint(walk, waypoints, walk.playerSpeed * LeadTime(walk, anim), offset.XY());
    walk.respondPos = GetPoint(walk, waypoints, walk.playerSpeed * RespondTime(), offset.XY());
    return;
  }
}

// Needs wayPointIndex and deltaDistance to be set. Unlike InitTargetPos it does not clamp, so a
// point before the track lies on the first segment's line extended backwards.
Vector3 GetPoint(const KeyframeAnimAttribute& walk, const Track& waypoints, float distance, Vector2 offset) {
  const Place place = WalkBack(waypoints, {walk.wayPointIndex, walk.deltaDistance}, distance);
  return PointAt(waypoints, place) +
         Quaternion::LookRotation(Heading(waypoints, place.segment)) * Vector3{offset.x, offset.y, 0};
}

void DrawGizmosSelected(const KeyframeAnimAttribute& walk, const SceneObject& obstacle) {
  constexpr float kRadius = 0.5f;
  DrawAidSphere(obstacle.Position() + obstacle.DirectionToWorld(walk.position), kRadius, Color::kGreen);
  // InitTargetPos stores a world position during play, while the authoring result is in the
  // parent's frame and must be converted.
  if (Env().playing || !obstacle.Parent()) return DrawAidSphere(walk.targetPos, kRadius, Color::kRed);
  DrawAidSphere(obstacle.Parent()->PointToWorld(walk.targetPos), kRadius, Color::kRed);
  DrawAidSphere(obstacle.Parent()->PointToWorld(walk.respondPos), kRadius, Color::kBlue);
}

}  // namespace KeyframeWalk

}  // namespace tamber
