/*
 * Works out where a world point lies relative to one chunk. The queries bring the point into the
 * chunk's space, find the waypoint beside it with the interpolator and let FillHitInfo derive the
 * surface point, the sideways offset and the height. FillHitInfo turns its result back with the
 * chunk's pose, so callers never see chunk-space values. The box and distance tests stay in the
 * chunk's space and return only a verdict or a length.
 */
#include <algorithm>

#include "track/road_system_math_utils.h"
#include "track/track_chunk.h"

namespace tamber {
namespace {

float LevelDistance(Vector3 a, Vector3 b) { return (a - b).WithY(0).Length(); }

/// Past the span's end on the centre line and on both edges.
bool IsBeyond(const TrackWaypoint& from, const TrackWaypoint& to, Vector3 point) {
  const auto beyond = [point](Vector3 a, Vector3 b) {
    return RoadSystemMathUtils::ProjectPointToLineSegmentIgnoringYAndReturnT(a, b, point) > 1;
  };
  // All three lines must agree, because on a bend the two edges end at different places along the
  // track. A point past the centre line's end but still beside an edge belongs to this span, and
  // so does one at exactly t = 1.
  return beyond(from.position, to.position) && beyond(from.positionLeft(), to.positionLeft()) &&
         beyond(from.positionRight(), to.positionRight());
}

}  // namespace

void TrackChunkHitInfo::Clear() {
  *this = {.waypoint = waypoint, .pathDistanceAbsolute = pathDistanceAbsolute};
}

void TrackChunkHitInfo::Transform(Vector3 tPosition, const Quaternion& tRotation) {
  // Points are turned and then moved, directions only turned. The distances need no change, since
  // neither step alters lengths.
  waypoint.Transform(tPosition, tRotation);
  hitPoint = tPosition + tRotation * hitPoint;
  hitNormal = tRotation * hitNormal;
  hitForward = tRotation * hitForward;
}

bool TrackChunk::IsPointInside(Vector3 worldPos) const {
  TrackChunkHitInfo unused;
  return IsPointInside(worldPos, unused, false);
}

bool TrackChunk::IsPointInside(Vector3 worldPos, TrackChunkHitInfo& hitInfo, bool fillHitInfo) const {
  // The caller's old contents are lost even when the answer is false or `fillHitInfo` is off.
  hitInfo = {};
  if (!IsValid()) return false;
  const Vector3 point = TransformGlobalPositionToLocal(worldPos);
  for (size_t i = 0; i + 1 < waypoints->size(); ++i) {
    const TrackWaypoint& from = (*waypoints)[i];
    if (IsBeyond(from, (*waypoints)[i + 1], point)) continue;
    float lastT = 0;
    const TrackWaypoint beside =
        WaypointInterpolator::Interpolate(interpolatedWaypoints, point, lastT, from.interpolatedStartAt);
    // The first span that the point is not beyond decides, and later ones are not tried. A t above
    // 1 fails on any span, one below -1 only on the first, so t = -0.5 there still counts as
    // inside.
    if (lastT > 1 || (i == 0 && lastT < -1)) return false;
    if (fillHitInfo) hitInfo = FillHitInfo(beside, point);
    return true;
  }
  return false;
}

TrackChunkHitInfo TrackChunk::FillHitInfo(const TrackWaypoint& waypoint, Vector3 localPos) const {
  TrackChunkHitInfo hit{.chunk = this, .waypoint = waypoint};
  // Signed: with the waypoint at the origin and a tangent of (1, 0, 0), the point (-2, 1, 5) gives
  // -2, which is left of the centre line.
  hit.pathTangetDistance = Dot(localPos - waypoint.position, waypoint.tangent());
  waypoint.GetTrackPositionAndNormal(hit.pathTangetDistance, hit.hitPoint, hit.hitNormal);
  hit.hitForward = waypoint.forward();
  // Needs the hit point filled in above, and is measured along the waypoint's normal, not the
  // surface's.
  hit.pathPlaneDistance = hit.hitDistance =
      RoadSystemMathUtils::PointPlaneDistance(localPos, waypoint.normal(), hit.hitPoint);
  hit.pathDistanceAbsolute = absoluteDistance + waypoint.trackDistanceAbsolute;
  // This has to come last, because the steps above compare the hit with `localPos` in the chunk's
  // space.
  hit.Transform(position, rotation);
  return hit;
}

TrackChunkHitInfo TrackChunk::CalculateHitInfo(float distanceAbsolute) const {
  // The distance counts from this chunk's start, as FillHitInfo adds `absoluteDistance` itself. At
  // a length of 40, a distance of 10 becomes the fraction 0.25. The length must not be zero, so
  // Init has to come first.
  const TrackWaypoint waypoint =
      WaypointInterpolator::InterpolateFromTrackDistance(interpolatedWaypoints, distanceAbsolute / Length());
  return FillHitInfo(waypoint, waypoint.position);
}

TrackChunkHitInfo TrackChunk::CalculateHitInfo(Vector3 worldPos) const {
  const Vector3 point = TransformGlobalPositionToLocal(worldPos);
  // There is no inside test here, so a point past either end gets a hit as well.
  return FillHitInfo(WaypointInterpolator::Interpolate(interpolatedWaypoints, point), point);
}

bool TrackChunk::IntersectsBounds(const engine::Bounds& worldBounds) const {
  return bounds.Intersects({TransformGlobalPositionToLocal(worldBounds.center), worldBounds.size});
}

float TrackChunk::GetMinDistanceToPosition(Vector3 pos) const {
  const Vector3 point = TransformGlobalPositionToLocal(pos);
  return std::min(LevelDistance(point, FirstWaypoint().position),
                  LevelDistance(point, LastWaypoint().position));
}

float TrackChunk::GetLastWaypointDistanceToPosition(Vector3 pos) const {
  const Vector3 point = TransformGlobalPositionToLocal(pos);
  const TrackWaypoint last = LastWaypoint();
  return std::max({LevelDistance(point, last.positionLeft()), LevelDistance(point, last.position),
                   LevelDistance(point, last.positionRight())});
}

}  // namespace tamber
