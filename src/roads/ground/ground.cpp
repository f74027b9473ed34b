/*
 * Places a point on a road polyline and recycles the piece after use. CachePath copies the chosen
 * path out of trackNodes, and MeasurePath derives segment lengths and sharp corners from that
 * copy, so a change to trackNode needs a new measurement. MoveDirection and
 * MoveDirectionBehindPlayer share FindSegment and SetTrackInfo, searching on either side of
 * startNodeId. Reset begins a pass and can send the path choice on to nextGround; SetOldFlag ends
 * it by unlinking the piece and handing it back.
 */
#include "roads/ground/ground.h"

#include "engine/animation/spline_follower.h"
#include "engine/scene/registry.h"
#include "foundation/inhouse/quarn_log.h"
#include "obstacles/obstacles.h"
#include "player/player_control.h"
#include "roads/chain/piece_name.h"
#include "roads/ground/ground_util.h"
#include "roads/loading/asset_manager.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(Ground)

void GroundTrackNode::Describe(Fields<GroundTrackNode>& fields) {
  fields.Add("nodes", &GroundTrackNode::nodes);
  fields.Add("waypoints", &GroundTrackNode::waypoints);
}

void Ground::Describe(Fields<Ground>& fields) {
  fields.Add("isSpline", &Ground::isSpline);
  fields.Add("buildLoadType", &Ground::buildLoadType);
  fields.Add("moveSpeed", &Ground::moveSpeed);
  fields.Add("pipeMoveSpeed", &Ground::pipeMoveSpeed);
  fields.Add("start", &Ground::start);
  fields.Add("trackNodes", &Ground::trackNodes);
  fields.Add("keepRoadIDs", &Ground::keepRoadIDs);
  fields.Add("keepRoadID", &Ground::keepRoadID);
  fields.Add("isDefaultChanged", &Ground::isDefaultChanged);
  fields.Add("isStartPos", &Ground::isStartPos);
  fields.Add("pipeType", &Ground::pipeType);
}

Ground::Node Ground::DefaultStartPoint() const {
  // An id that names no path falls back to a named child, so a piece without trackNodes can still
  // be joined.
  if (!HasPath(defaultRoadID)) return Object().FindChild("Point_A");
  return trackNodes[defaultRoadID - 1].nodes.at(0);
}

Ground::Node Ground::DefaultEndPoint() const {
  if (!HasPath(defaultRoadID)) return Object().FindChild("Point_B");
  const std::vector<Node>& nodes = trackNodes[defaultRoadID - 1].nodes;
  return nodes.at(nodes.size() - 1);
}

void Ground::Reset(int pathId) {
  isInScene = true;
  if (CheckPath(pathId)) roadID = pathId;
  if (keepRoadID && nextGround) {
    // With keepRoadIDs {2, 0}, path 1 sends the next ground to path 2, and path 2 stays 2. A path
    // beyond the end of the list also keeps its number.
    const int kept = roadID <= int(keepRoadIDs.size()) ? keepRoadIDs[roadID - 1] : 0;
    nextGround->Reset(kept > 0 ? kept : roadID);
  }
  if (HasPath(roadID)) SetTrackNode(roadID);
  startNodeId = 0;
  for (std::vector<TrackChunkInfo>& path : trackChunks) {
    for (TrackChunkInfo& chunk : path) chunk.isUsed = false;
  }
}

void Ground::SetTrackNode(int pathId) {
  // Returning early for the path already held saves measuring it again; defaultRoadID then stays
  // as it is too, even with isDefaultChanged.
  if (!CheckPath(pathId) || pathId == curRoadID) return;
  if (isDefaultChanged) defaultRoadID = pathId;
  CachePath(pathId);
}

void Ground::SetDefaultTrackNode(int pathId) {
  if (!HasPath(pathId) || pathId == defaultRoadID) return;
  defaultRoadID = pathId;
  CachePath(pathId);
}

bool Ground::CheckPath(int pathId) const {
  if (!HasPath(pathId)) QuarnLog::Error(fmt::format("路径点配置错误或路径ID无效！ RoadID:{}", pathId));
  return HasPath(pathId);
}

void Ground::CachePath(int pathId) {
  curRoadID = pathId;
  trackNode = trackNodes[pathId - 1].nodes;
  waypoints = trackNodes[pathId - 1].waypoints;
  MeasurePath();
}

void Ground::MeasurePath() {
  trackDistance.clear();
  roadBreakPoint.assign(trackNode.size(), false);
  for (int i = 0; i < SegmentCount(); ++i) {
    trackDistance.push_back((trackNode[i + 1]->ExactPosition() - trackNode[i]->ExactPosition()).Length());
    // Entry i describes the corner at node i + 1. The last segment has no such corner, and the
    // first test keeps node i + 2 from being read past the end.
    roadBreakPoint[i] =
        i + 1 < SegmentCount() &&
        IsBreakPoint(trackNode[i]->Position(), trackNode[i + 1]->Position(), trackNode[i + 2]->Position());
  }
}

bool Ground::IsBreakPoint(Vector3 a, Vector3 b, Vector3 c) {
  // Nodes (0, 0, 0), (0, 0, 10) and (10, 0, 10) turn by 90 degrees and count; a rise of 1 or more
  // in either segment rules the corner out.
  return b.y - a.y < 1 && c.y - b.y < 1 && Angle(b - a, c - b) > 85;
}

float Ground::LengthOfSegments(int first, int last) const {
  float length = 0;
  // The range is clipped: for lengths 10, 20 and 30, segments 1 to 5 give 50, and a last below
  // first gives 0.
  for (int i = std::max(first, 0); i <= last && i < int(trackDistance.size()); ++i)
    length += trackDistance[i];
  return length;
}

int Ground::GetWaypointIndex(Vector3 pos) const { return FindSegment(pos, 0, SegmentCount() - 1); }

bool Ground::MoveDirection(Vector3 pos, TrackInfo& trackInfo, bool changeStartNode) {
  // Nothing before startNodeId is searched, so with changeStartNode the cursor moves forward from
  // call to call, and Reset takes it back to 0. On a miss trackInfo keeps its old contents.
  const int segment = FindSegment(pos, startNodeId, SegmentCount() - 1);
  if (segment >= 0) SetTrackInfo(segment, pos, trackInfo, changeStartNode);
  return segment >= 0;
}

bool Ground::MoveDirectionBehindPlayer(Vector3 pos, TrackInfo& trackInfo) {
  const int segment = FindSegment(pos, 0, startNodeId);
  if (segment >= 0) SetTrackInfo(segment, pos, trackInfo, false);
  return segment >= 0;
}

int Ground::FindSegment(Vector3 pos, int first, int last) const {
  // SegmentContains reads a waypoint at both ends of a segment, so each node needs one.
  if (waypoints.size() < trackNode.size()) return -1;
  for (int i = std::max(first, 0); i <= last && i < SegmentCount(); ++i) {
    if (SegmentContains(i, pos)) return i;
  }
  return -1;
}

bool Ground::SegmentContains(int i, Vector3 pos) const {
  using GroundUtil::MakeQuad;
  const auto inside = [pos](const GroundUtil::Quad& quad) { return GroundUtil::IsPointInQuad(pos, quad); };
  const SceneObject& from = *trackNode[i];
  const SceneObject& to = *trackNode[i + 1];
  const float fromWidth = waypoints[i].halfWidth, toWidth = waypoints[i + 1].halfWidth;
  const bool isLast = i == SegmentCount() - 1;

  if (i == 0 && inside(MakeQuad(from, to, fromWidth, toWidth))) return true;
  if ((isLast || roadBreakPoint[i]) && inside(MakeQuad(from.Position(), to, fromWidth, toWidth))) return true;
  // The test at the end needs node i + 2, which the last segment lacks.
  if (isLast) return false;
  // After a sharp corner the quad is built from the far end back, so the widths swap along with
  // the nodes.
  if (i > 0 && roadBreakPoint[i - 1] && inside(MakeQuad(to.Position(), from, toWidth, fromWidth)))
    return true;
  return inside(MakeQuad(from.Position(), to.Position(), trackNode[i + 2]->Position(), fromWidth, toWidth));
}

void Ground::SetTrackInfo(int id, Vector3 pos, TrackInfo& trackInfo, bool changeStartNode) {
  const auto direction = [](const Ground& ground, int segment) {
    return ground.trackNode.at(segment + 1)->ExactPosition() - ground.trackNode.at(segment)->ExactPosition();
  };
  trackInfo.ground = this;
  trackInfo.id = id;
  trackInfo.direct = trackInfo.nextDirect = direction(*this, id);
  trackInfo.start = trackNode[id]->Position();
  trackInfo.end = trackNode[id + 1]->Position();
  if (id + 1 < SegmentCount()) {
    trackInfo.nextDirect = direction(*this, id + 1);
  } else if (nextGround && nextGround->SegmentCount() > 0) {
    trackInfo.nextDirect = direction(*nextGround, 0);
  }
  const float length = trackInfo.direct.Length();
  // direct keeps its full length, so it is normalised for the projection. A point 5 along a
  // segment of 20 gives 5 and a percent of 0.25; neither value is clamped to the segment.
  trackInfo.deltaDistance = Dot(trackInfo.direct.Normalized(), pos - trackInfo.start);
  trackInfo.percent = length > 0 ? trackInfo.deltaDistance / length : 0;
  if (changeStartNode) startNodeId = id;
}

void Ground::ResetTrackID(Vector3 pos, const TrackInfo& trackInfo) const {
  PlayerControl& player = *PlayerControl::self;
  const Vector3 right = Cross(Vector3::kUp, trackInfo.direct).Normalized();
  // With a MaxShift of 15 the divisor is 7.5, so an offset of 15 gives 2, which is clamped to lane
  // 1.
  player.curPath = Clamp(ToInt(Dot(pos - trackInfo.start, right) / (player.MaxShift / 2)), -1, 1);
}

std::optional<SplineSection> Ground::GetSplineNodesInfo(int waypointIndex) const {
  const auto sections = splineSegmentInfo.find(roadID);
  if (sections == splineSegmentInfo.end()) return std::nullopt;
  for (const SplineSection& section : sections->second) {
    // A section {2, 6, 0} matches indexes 2, 3 and 4.
    if (section[0] <= waypointIndex && waypointIndex < section[1] - 1) return section;
  }
  return std::nullopt;
}

void Ground::SetOldFlag(bool old) {
  // HideGround clears isOld at its end, so this stops a second call made while hiding is under
  // way.
  if (old && isOld) return;
  isOld = old;
  if (old) HideGround();
}

void Ground::HideGround() {
  if (nextGround) nextGround->preGround = nullptr;
  nextGround = nullptr;
  isInScene = false;
  if (const Ref<Obstacles> schemes = Object().Find<Obstacles>()) {
    schemes->OnDisableObstacle();
  } else {
    AssetManager::self->addObject(Object());
  }
  isOld = false;
}

void Ground::WhenDisabled() { DropTimeSuffix(Object().name); }

void Ground::CreateSplineNode() {
  SplineFollower& path = *Object().Find<SplineFollower>();
  path.SetUp();
  Node holder = Object().FindChild("SplinePoints");
  if (!holder) holder = SceneObject::Create("SplinePoints", Object());
  for (const Node& old : holder->Children()) old->DestroyNow();

  trackNode.clear();
  const int count = ToInt(path.Duration);
  for (int i = 0; i < count; ++i) {
    // Five points fall at 0, 0.25, 0.5, 0.75 and 1; the test avoids dividing by 0 when there is
    // just one.
    const float fraction = count > 1 ? float(i) / float(count - 1) : 0;
    const Node point = trackNode.emplace_back(SceneObject::Create(fmt::format("point{}", i + 1), holder));
    point->SetPosition(path.PointAtFraction(fraction));
    point->SetRotation(path.RotationAtFraction(fraction));
  }
  MeasurePath();
}

void Ground::DrawAids() {
  for (const auto& [nodes, widths] : trackNodes) {
    // Adding to i, rather than subtracting from the unsigned size, keeps an empty path from
    // wrapping round to a huge limit.
    for (size_t i = 0; i + 1 < std::min(nodes.size(), widths.size()); ++i) {
      DrawAidLine(nodes[i]->Position(), nodes[i + 1]->Position(), Color::kRed);
      GroundUtil::DrawQuad(
          GroundUtil::MakeQuad(*nodes[i], *nodes[i + 1], widths[i].halfWidth, widths[i + 1].halfWidth),
          nodes[i]->Position().y, Color::kGreen);
    }
    if (nodes.empty()) continue;
    DrawAidSphere(nodes.front()->Position(), 2, Color::kBlue);
    DrawAidSphere(nodes.back()->Position(), 2, Color::kYellow);
  }
}

}  // namespace tamber
