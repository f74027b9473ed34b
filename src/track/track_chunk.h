#pragma once

#include "engine/math/shapes.h"
#include "track/track_material_type.h"
#include "track/waypoint_interpolator.h"

namespace tamber {

class ExtraSidewallMeshGenerator;
class RoadShoulderMeshGenerator;
class Segment;
class SidewallMeshGenerator;
class TrackChunk;
class TrackMeshGenerator;
class WaypointModifier;

/// Where a chunk came from.
struct TrackChunkDebugInfo {
  std::string ToString() const;
  std::string GetUniqueId() const;

  std::string segmentId;
  int chunkNumber = 0;
  int itemSetNumber = 0;
  bool flipped = false;
};

/// Where a point lies relative to a placed chunk, in the space that the chunk is placed in.
struct TrackChunkHitInfo {
  /// Keeps `waypoint` and `pathDistanceAbsolute`.
  void Clear();
  void Transform(Vector3 tPosition, const Quaternion& tRotation);

  bool hitPlatform = false;
  /// The road's surface under the point.
  Vector3 hitPoint, hitNormal, hitForward;
  /// The point's height above that.
  float hitDistance = 0;
  const TrackChunk* chunk = nullptr;
  TrackWaypoint waypoint;
  /// To the right of the centre line.
  float pathTangetDistance = 0;
  float pathPlaneDistance = 0;
  /// From the start of the first chunk.
  float pathDistanceAbsolute = 0;
};

/// Where a chunk's own space lies in its road piece.
struct ChunkPose {
  Vector3 position;
  Quaternion rotation;
};

/// One stretch of a track: a few control waypoints in a space of its own, the curve that joins them, and the
/// generators of its meshes. Clones share the control waypoints and the generators.
class TrackChunk : public Record<TrackChunk> {
 public:
  /// Default, slide, pipe. Level data holds these names.
  enum class TypeRun { 默认 = -100, 下滑 = -1, 管道 = 0 };

  explicit TrackChunk(int id = -1) : id(id) {}
  /// Without a model it has a sunken middle, shoulders and a wall.
  static std::shared_ptr<TrackChunk> GetStraightChunk(float len, const TrackChunk* chunkCopyLookFrom);
  void ListFields(RecordFields& fields) const override;

  /// Neither the pose nor what Init made, the bounds aside.
  std::shared_ptr<TrackChunk> CloneConfiguration() const;
  /// Interpolates. Throws LevelDataError for an absurd length.
  void Init(int interpolationResolution, bool isForceY);
  /// The same at the resolution of the chunk's material. False, with an error logged, when the scene lacks
  /// it.
  [[nodiscard]] bool InitForMaterial(bool isForceY);
  /// After `lastChunk`, or at the given pose when there is none.
  void InitPosition(const TrackChunk* lastChunk, Vector3 defaultPosition = {},
                    const Quaternion& defaultRotation = Quaternion::kIdentity);
  void InitPosition(Vector3 defaultPosition, const Quaternion& defaultRotation) {
    InitPosition(nullptr, defaultPosition, defaultRotation);
  }
  /// Where the next chunk starts when this one stands at `own`: at the last control waypoint, without its
  /// roll.
  ChunkPose PoseOfNext(const ChunkPose& own) const;

  /// It has two control waypoints or more.
  bool IsValid() const { return waypoints && waypoints->size() > 1; }
  bool CanBeInitialized() const { return IsValid(); }
  // Of the control waypoints. They throw LevelDataError when there is none.
  TrackWaypoint FirstWaypoint() const;
  TrackWaypoint LastWaypoint() const;
  /// 0 before Init.
  float Length() const { return LastWaypoint().trackDistanceAbsolute; }

  // These two leave the control waypoints of other clones alone.
  void Flip();
  void MatchLastChunkLastWaypoint(const TrackChunk* lastChunk);
  static Quaternion MirrorRotation(const Quaternion& q) { return {q.x, -q.y, -q.z, q.w}; }

  Vector3 TransformLocalPositionToGlobal(Vector3 pos) const { return rotation * pos + position; }
  Quaternion TransformLocalRotationToGlobal(const Quaternion& rot) const { return rotation * rot; }
  Vector3 TransformGlobalPositionToLocal(Vector3 pos) const { return inverseRotation * (pos - position); }
  Quaternion TransformGlobalRotationToLocal(const Quaternion& rot) const { return inverseRotation * rot; }

  // Hit tests, after InitPosition and Init.
  /// Between the chunk's two ends, however far to the side.
  bool IsPointInside(Vector3 worldPos) const;
  bool IsPointInside(Vector3 worldPos, TrackChunkHitInfo& hitInfo, bool fillHitInfo = true) const;
  TrackChunkHitInfo FillHitInfo(const TrackWaypoint& waypoint, Vector3 localPos) const;
  TrackChunkHitInfo CalculateHitInfo(float distanceAbsolute) const;
  TrackChunkHitInfo CalculateHitInfo(Vector3 worldPos) const;
  /// The box is moved into the chunk's space but not turned.
  bool IntersectsBounds(const engine::Bounds& worldBounds) const;
  /// Seen from above, to the nearer end.
  float GetMinDistanceToPosition(Vector3 pos) const;
  /// Seen from above, to the furthest of the last waypoint's centre and edges.
  float GetLastWaypointDistanceToPosition(Vector3 pos) const;

  TrackChunkStartPosition startPosition;
  std::shared_ptr<std::vector<TrackWaypoint>> waypoints;
  WaypointInterpolatorType waypointInterpolatorType{};
  /// Counts on a track's first chunk only.
  int keepRoadID = 0;
  /// The runner is carried along this stretch.
  bool useSpline = false;
  std::shared_ptr<TrackMeshGenerator> trackMeshGenerator;
  std::shared_ptr<RoadShoulderMeshGenerator> roadShoulderMeshGenerator;
  std::shared_ptr<SidewallMeshGenerator> sidewallMeshGenerator;
  std::shared_ptr<ExtraSidewallMeshGenerator> extraSidewallMeshGenerator;
  std::shared_ptr<WaypointModifier> waypointModifier;
  TrackMaterialType trackType{};
  TypeRun runType = TypeRun::默认;
  /// Road pieces keep the pose outside the chunk, so in play these stay zero.
  Vector3 position;
  Quaternion rotation = Quaternion::kZero;

  // Not stored.
  int id;
  std::vector<TrackWaypoint> interpolatedWaypoints;
  Quaternion inverseRotation = Quaternion::kZero;
  /// Around the interpolated positions, in the chunk's space.
  engine::Bounds bounds;
  /// Who handed it out, which may be gone by now. It tells chunks' origins apart.
  std::weak_ptr<const Segment> segment;
  TrackChunkDebugInfo debugInfo{"unknown"};
  /// Along the track, from the start of the first chunk.
  float absoluteDistance = 0;
};
ENGINE_ENUM(TrackChunk::TypeRun, 默认, 下滑, 管道)

struct TrackChunkFactory : DefaultDataSerializableFactory<TrackChunk> {};

}  // namespace tamber
