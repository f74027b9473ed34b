#pragma once

#include <array>
#include <map>
#include <optional>

#include "engine/render/aids.h"
#include "engine/scene/component.h"
#include "roads/ground/track_info.h"
#include "track/segment.h"

namespace tamber {

/// One path of a ground piece: its nodes in order, and a waypoint for each.
struct GroundTrackNode {
  static void Describe(engine::Fields<GroundTrackNode>& fields);

  std::vector<engine::Ref<engine::SceneObject>> nodes;
  std::vector<TrackWaypoint> waypoints;
};

struct TrackChunkInfo {
  /// The index of the chunk's first waypoint in its path.
  int id = 0;
  bool isUsed = false;
  TrackChunk::TypeRun runType = TrackChunk::TypeRun::默认;
};

/// The first and last node of a stretch that is run as a spline; the third number is always 0.
using SplineSection = std::array<int, 3>;

/// Marks the root of a ground piece, whose road is a polyline for each of its alternative paths. Paths count
/// from 1; segment i runs from node i to node i + 1.
class Ground : public engine::Component, public engine::AidDrawer {
 public:
  using Node = engine::Ref<engine::SceneObject>;

  static void Describe(engine::Fields<Ground>& fields);

  /// Of the current path.
  Node StartPoint() const { return trackNode.empty() ? Node() : trackNode.front(); }
  Node EndPoint() const { return trackNode.empty() ? Node() : trackNode.back(); }
  /// Of the path that the piece is joined by.
  Node DefaultStartPoint() const;
  Node DefaultEndPoint() const;

  // Choosing a path. An id that names none changes nothing.
  bool HasPath(int id) const { return id >= 1 && id <= int(trackNodes.size()); }
  /// Starts a pass over that path, and hands the choice on to the next ground when `keepRoadID` is set.
  void Reset(int pathId);
  void SetTrackNode(int pathId);
  void SetDefaultTrackNode(int pathId);

  // Finding a point.
  /// Its segment, or -1.
  int GetWaypointIndex(engine::Vector3 pos) const;
  /// Searches from `startNodeId` on and fills the cursor.
  bool MoveDirection(engine::Vector3 pos, TrackInfo& trackInfo, bool changeStartNode);
  /// Searches up to `startNodeId`, for the chaser.
  bool MoveDirectionBehindPlayer(engine::Vector3 pos, TrackInfo& trackInfo);
  void SetTrackInfo(int id, engine::Vector3 pos, TrackInfo& trackInfo, bool changeStartNode);
  /// Gives the runner the lane in which `pos` lies.
  void ResetTrackID(engine::Vector3 pos, const TrackInfo& trackInfo) const;
  std::optional<SplineSection> GetSplineNodesInfo(int waypointIndex) const;
  int SegmentCount() const { return std::max(int(trackNode.size()) - 1, 0); }
  /// The summed lengths of segments `first` to `last`, both included.
  float LengthOfSegments(int first, int last) const;
  /// A corner too sharp for the nodes' own axes: level, and turning by more than 85 degrees.
  static bool IsBreakPoint(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c);
  bool IsSpline() const { return isSpline; }

  /// True recycles the piece.
  void SetOldFlag(bool old);
  void HideGround();

  /// Authoring: samples the SplineFollower on this object into `trackNode`.
  void CreateSplineNode();
  void DrawAids() override;

  // Built from level data, or authored.
  Node start;
  std::vector<GroundTrackNode> trackNodes;
  std::vector<std::vector<TrackChunkInfo>> trackChunks;
  /// For each path, the path on which the next ground goes on; 0 or less for the same.
  std::vector<int> keepRoadIDs;
  bool keepRoadID = false;
  /// A change of path also moves `defaultRoadID`.
  bool isDefaultChanged = false;
  /// By path id.
  std::map<int, std::vector<SplineSection>> splineSegmentInfo;
  BuildLoadType buildLoadType{};
  PipeRoadType pipeType{};
  bool isSpline = false;
  float moveSpeed = 0;
  /// Kept for older pieces; nothing reads it.
  float pipeMoveSpeed = 0;
  /// The runner's lane is taken from its position on entering, even during a lane change.
  bool isStartPos = false;

  // The current path.
  int roadID = 1;
  /// The path that `trackNode` holds; written only by the ground itself.
  int curRoadID = -1;
  int defaultRoadID = 1;
  std::vector<Node> trackNode;
  std::vector<TrackWaypoint> waypoints;
  std::vector<float> trackDistance;
  /// The segment in which the runner was last found.
  int startNodeId = 0;

  // This use of the piece.
  engine::Ref<Ground> preGround, nextGround;
  bool isOld = false;
  bool isInScene = false;
  /// From its row.
  int sceneID = 1, obstacleID = 0, buildID = 0;
  /// Where the main sequencer stood.
  int SceneID = 0, SceneMapId = 0;

 private:
  void WhenDisabled() override;
  bool CheckPath(int pathId) const;
  void CachePath(int pathId);
  void MeasurePath();
  int FindSegment(engine::Vector3 pos, int first, int last) const;
  bool SegmentContains(int i, engine::Vector3 pos) const;

  std::vector<bool> roadBreakPoint;
};

}  // namespace tamber
