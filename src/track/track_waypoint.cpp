/*
 * Answers where the road surface lies and how it leans at a signed distance across a waypoint, and
 * lists the stored fields of the waypoint records. Locate does the work in the flat plane of the
 * cross-section, and the position and tangent queries build on it. Normal and rotation derive from
 * the tangent, so all of them agree on which piece of the road they describe.
 */
#include "track/track_waypoint.h"

#include "leveldata/record_fields.h"

namespace tamber {
namespace {

/// A place on the cross-section and the direction there, left to right, both in the waypoint's plane.
struct SectionPoint {
  Vector2 point;
  Vector2 direction;
};

// With halfWidth 5, a right break point of (3, 1) and across 4, the piece runs (2, -1) from the
// break point; half of it gives the point (4, 0.5). Beyond an edge the outer piece is extended in
// a straight line, not clamped.
SectionPoint Locate(const TrackWaypoint& waypoint, float across) {
  const Vector2 left = waypoint.leftSegment, right = waypoint.rightSegment;
  const Vector2 leftEdge{-waypoint.halfWidth, 0}, rightEdge{waypoint.halfWidth, 0};
  const Vector2 directions[] = {left - leftEdge, right - left, rightEdge - right};
  // Strict comparisons give a break point itself to the middle piece.
  const int piece = across > right.x ? 2 : across < left.x ? 0 : 1;
  const Vector2 from = piece == 2 ? right : left;
  const Vector2 direction = directions[piece];
  if (direction.x != 0) return {from + direction * ((across - from.x) / direction.x), direction};

  // A piece without width is just its break point, and borrows the slope of a neighbour.
  for (const int neighbour : {1, 2, 0}) {
    if (directions[neighbour].x != 0) return {from, directions[neighbour]};
  }
  // No piece has any width, so the section counts as level.
  return {from, {1, 0}};
}

}  // namespace

LEVEL_FACTORY(TrackWaypointFactory)
void TrackWaypoint::ListFields(RecordFields& fields) const {
  fields.Add("position", position, {});
  fields.Add("rotation", rotation, {});
  fields.Add("halfWidth", halfWidth, {.editorName = "道路半宽", .defaultValueFloat = 5});
  fields.Add("height", height, {.editorName = "洞穴高度(边墙类型为洞穴时)", .defaultValueFloat = 17});
  fields.Add("leftSegment", leftSegment, {.editorName = "左路段偏移"});
  fields.Add("rightSegment", rightSegment, {.editorName = "右路段偏移"});
  fields.Add("trackColor", trackColor, {.editorName = "道路颜色"});
  fields.Add("sidewallColor", sidewallColor, {.editorName = "边墙颜色"});
}

LEVEL_FACTORY(TrackChunkStartPositionFactory)
void TrackChunkStartPosition::ListFields(RecordFields& fields) const { fields.Add("position", position, {}); }

// The given pose is applied on the outside: the old position is rotated before it is shifted, and
// the old rotation stays innermost.
void TrackWaypoint::Transform(Vector3 tPosition, const Quaternion& tRotation) {
  position = tPosition + tRotation * position;
  rotation = tRotation * rotation;
}

TrackWaypoint TrackWaypoint::Transformed(Vector3 tPosition, const Quaternion& tRotation) const {
  TrackWaypoint moved = *this;
  moved.Transform(tPosition, tRotation);
  return moved;
}

Vector3 TrackWaypoint::GetTrackPosition(float tangentDistance) const {
  const Vector2 point = Locate(*this, tangentDistance).point;
  return position + tangent() * point.x + normal() * point.y;
}

Vector3 TrackWaypoint::GetTrackNormal(float tangentDistance) const {
  const Vector3 direction = GetTrackTangent(tangentDistance);
  // A quarter turn within the plane, done before the waypoint's rotation: a level tangent (1, 0)
  // gives (0, 1), straight up.
  return rotation * Vector3{-direction.y, direction.x, 0};
}

void TrackWaypoint::GetTrackPositionAndNormal(float tangentDistance, Vector3& trackPosition,
                                              Vector3& trackNormal) const {
  trackPosition = GetTrackPosition(tangentDistance);
  trackNormal = GetTrackNormal(tangentDistance);
}

Vector3 TrackWaypoint::GetTrackTangent(float tangentDistance) const {
  const Vector2 direction = Locate(*this, tangentDistance).direction;
  return Vector3{direction.x, direction.y, 0}.Normalized();
}

Quaternion TrackWaypoint::GetTrackRotation(float tangentDistance) const {
  return rotation * Quaternion::FromTo(Vector3::kRight, GetTrackTangent(tangentDistance));
}

float TrackWaypoint::GetFloorCeilDistance(float tangentDistance) const {
  // Projecting on the normal drops any sideways offset. A ceiling at height 17 over a surface
  // raised by 0.5 gives 16.5.
  return Dot(GetCeilPosition(tangentDistance) - GetTrackPosition(tangentDistance), normal());
}

// Numbers must match exactly. The track distances and the camera flag are not compared.
bool TrackWaypoint::EqualsIgnoringPositionAndRotation(const TrackWaypoint& other) const {
  return halfWidth == other.halfWidth && height == other.height && leftSegment == other.leftSegment &&
         rightSegment == other.rightSegment && trackColor == other.trackColor &&
         sidewallColor == other.sidewallColor;
}

}  // namespace tamber
