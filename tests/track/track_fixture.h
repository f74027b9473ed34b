/*
 * Builds waypoints, chunks and a small scene of materials for the track tests. Waypoint and Chunk
 * fill in plain values around what a test gives them, and each TrackTest case gets its own
 * material scene, in which MaterialOf finds a material by type.
 */
#pragma once

#include "foundation/heard_log.h"
#include "support/scene_test.h"
#include "track/laid_track.h"
#include "track/track_material.h"

namespace tamber {

using engine::IsNear;
using engine::Ref;
using engine::SceneObject;
using testing::ElementsAre;

inline TrackWaypoint Waypoint(Vector3 position, Vector3 angles = {}, float halfWidth = 5) {
  TrackWaypoint waypoint;
  waypoint.position = position;
  waypoint.rotation = Quaternion::Euler(angles);
  waypoint.halfWidth = halfWidth;
  waypoint.height = 17;
  waypoint.trackColor = waypoint.sidewallColor = {255, 255, 255, 255};
  return waypoint;
}

// The points are taken by value and moved into a list that the chunk shares; an omitted kind is
// the enumerator of value zero.
inline std::shared_ptr<TrackChunk> Chunk(std::vector<TrackWaypoint> waypoints,
                                         WaypointInterpolatorType kind = {}) {
  auto chunk = std::make_shared<TrackChunk>();
  chunk->waypoints = std::make_shared<std::vector<TrackWaypoint>>(std::move(waypoints));
  chunk->waypointInterpolatorType = kind;
  return chunk;
}

/// A scene with four track materials, mostly at their defaults.
class TrackTest : public testing::Test {
 protected:
  static TrackMaterial& MaterialOf(TrackMaterialType type) { return *TrackMaterialFactory::Require(type); }

  // Built before the test's body runs. Snow has two shoulders on the left and one on the right,
  // River one on the right alone.
  Ref<SceneObject> materials = engine::Spawn(R"(
TrackMaterialFactory: {}
children:
  - TrackMaterial:
      type: Snow
      leftRoadShoulder: [{shoulderWidth: 2, textureRect: [0, 0, 1025, 1025]}, {shoulderWidth: 3, angle: 90}]
      rightRoadShoulder: [{shoulderWidth: 4}]
  - TrackMaterial: {type: River, rightRoadShoulder: [{shoulderWidth: 1}]}
  - TrackMaterial: {type: 钢管, PipeHeadMesh: cube}
  - TrackMaterialWater: {type: Water, material: {}}
)");
};

}  // namespace tamber
