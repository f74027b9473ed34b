/*
 * Turns a few control waypoints into dense ones and looks up points on such a list. Each Generate
 * samples span by span from the span's start, adds up the distance travelled, and notes on the
 * control waypoint where its samples begin. The end point is appended last, since no span samples
 * its own end. NormalizeTrackDistance must run before control waypoints are copied over the ends
 * of the result, because the copies bring their distances along. Input that a generator cannot use
 * yields an empty list, whereas a track with too many samples throws.
 */
#include "track/waypoint_interpolator.h"

#include "track/road_system_math_utils.h"

namespace tamber {

// Rounds up, so the spacing never exceeds the resolution over the given length: 50 at a resolution
// of 8 gives 6.25, hence 7 samples about 7.14 apart. A length of 0 gives none. The budget is
// shared by all spans of one Generate call and shrinks with each.
int WaypointInterpolator::SampleCount(float length, int resolution, int& budget) {
  const float count = std::ceil(length / static_cast<float>(resolution));
  // Written as a negation so that NaN fails as well. The check has to precede the casts, as a
  // float outside the range of int has no defined conversion.
  if (!(count >= 0 && count <= static_cast<float>(budget))) {
    throw LevelDataError("A track chunk is too long for its resolution");
  }
  budget -= static_cast<int>(count);
  return static_cast<int>(count);
}

// Leaves position, rotation and distances at their defaults for the caller to fill in. Blending a
// waypoint with itself therefore copies its cross-section without its pose.
TrackWaypoint WaypointInterpolator::BlendSection(const TrackWaypoint& from, const TrackWaypoint& to,
                                                 float t) {
  TrackWaypoint blend;
  blend.halfWidth = engine::Lerp(from.halfWidth, to.halfWidth, t);
  blend.height = engine::Lerp(from.height, to.height, t);
  blend.leftSegment = Lerp(from.leftSegment, to.leftSegment, t);
  blend.rightSegment = Lerp(from.rightSegment, to.rightSegment, t);
  blend.trackColor = Lerp(from.trackColor, to.trackColor, t);
  blend.sidewallColor = Lerp(from.sidewallColor, to.sidewallColor, t);
  // A flag cannot be blended, so one flagged end is enough to flag everything between.
  blend.dontTrackCamera = from.dontTrackCamera || to.dontTrackCamera;
  return blend;
}

TrackWaypoint WaypointInterpolator::Blend(const TrackWaypoint& from, const TrackWaypoint& to, float t) {
  // Waypoints that coincide give no fraction.
  if (std::isnan(t)) t = 0;
  TrackWaypoint blend = BlendSection(from, to, t);
  blend.position = Lerp(from.position, to.position, t);
  blend.rotation = Lerp(from.rotation, to.rotation, t);
  blend.trackDistanceNormalized = engine::Lerp(from.trackDistanceNormalized, to.trackDistanceNormalized, t);
  blend.trackDistanceAbsolute = engine::Lerp(from.trackDistanceAbsolute, to.trackDistanceAbsolute, t);
  return blend;
}

void WaypointInterpolator::NormalizeTrackDistance(float distanceAbsolute, std::span<TrackWaypoint> waypoints,
                                                  std::span<TrackWaypoint> interpolatedWaypoints) {
  // A total that is zero or NaN leaves both lists untouched, which also avoids the division below.
  if (!(distanceAbsolute > 0) || waypoints.size() < 2 || interpolatedWaypoints.size() < 2) return;
  for (const std::span<TrackWaypoint> list : {interpolatedWaypoints, waypoints}) {
    for (TrackWaypoint& waypoint : list) {
      waypoint.trackDistanceNormalized = waypoint.trackDistanceAbsolute * (1 / distanceAbsolute);
    }
    // The ends are pinned rather than computed, so rounding cannot leave the last share short of
    // 1, and a blank waypoint appended as the last one gets its distances here.
    list.front().trackDistanceNormalized = list.front().trackDistanceAbsolute = 0;
    list.back().trackDistanceNormalized = 1;
    list.back().trackDistanceAbsolute = distanceAbsolute;
  }
}

TrackWaypoint WaypointInterpolator::Interpolate(std::span<const TrackWaypoint> waypoints, Vector3 pos,
                                                float& lastT, int startAtIndex) {
  lastT = 0;
  for (int i = startAtIndex; i + 1 < std::ssize(waypoints); ++i) {
    const float t = RoadSystemMathUtils::ProjectPointToLineSegmentIgnoringYAndReturnT(
        waypoints[i].position, waypoints[i + 1].position, pos);
    if (t <= 1 || i + 2 == std::ssize(waypoints)) {
      lastT = t;
      return Blend(waypoints[i], waypoints[i + 1], t);
    }
  }
  return {};
}

TrackWaypoint WaypointInterpolator::Interpolate(std::span<const TrackWaypoint> waypoints, Vector3 pos) {
  float lastT = 0;
  return Interpolate(waypoints, pos, lastT, 0);
}

// Expects a share of the length, not scene units, and needs lists that have been normalized. With
// shares 0, 0.25 and 1, a wanted 0.4 falls in the second span at (0.4 - 0.25) / 0.75 = 0.2. On a
// shared boundary the earlier span wins. If no span contains the share, a default waypoint comes
// back.
TrackWaypoint WaypointInterpolator::InterpolateFromTrackDistance(std::span<const TrackWaypoint> waypoints,
                                                                 float trackDistance) {
  const float wanted = engine::Clamp01(trackDistance);
  for (size_t i = 0; i + 1 < waypoints.size(); ++i) {
    const float from = waypoints[i].trackDistanceNormalized, to = waypoints[i + 1].trackDistanceNormalized;
    if (from <= wanted && wanted <= to) {
      return Blend(waypoints[i], waypoints[i + 1], engine::InverseLerp(from, to, wanted));
    }
  }
  return {};
}

std::vector<TrackWaypoint> WaypointInterpolatorEdgeCurves::Generate(std::span<TrackWaypoint> waypoints,
                                                                    int resolution, bool isForceY) const {
  if (waypoints.size() < 2) return {};
  std::vector<TrackWaypoint> result;
  int budget = kMaxSamples;
  float distance = 0;
  for (size_t span = 0; span + 1 < waypoints.size(); ++span) {
    TrackWaypoint& from = waypoints[span];
    const TrackWaypoint& to = waypoints[span + 1];
    from.interpolatedStartAt = static_cast<int>(result.size());
    // Counted from the straight distance between the control waypoints, so samples on a strongly
    // bent span can lie further apart than the resolution.
    const int count = SampleCount(Distance(from.position, to.position), resolution, budget);
    SampleSpan(from, to, count, isForceY, distance, result);
  }
  // A blank place for the end point. Normalizing needs it to exist, and the last control waypoint
  // then replaces it.
  result.emplace_back();
  NormalizeTrackDistance(distance, waypoints, result);
  // The ends take the authored poses, which replace the computed direction of the first sample.
  result.front() = waypoints.front();
  result.back() = waypoints.back();
  return result;
}

// Runs one curve along each road edge and takes their midpoint as the centre line, so banking
// follows from the edges. The distance is carried from span to span by reference. A count of 0
// adds nothing.
void WaypointInterpolatorEdgeCurves::SampleSpan(const TrackWaypoint& from, const TrackWaypoint& to, int count,
                                                bool isForceY, float& distance,
                                                std::vector<TrackWaypoint>& result) const {
  const float chord = Distance(from.position, to.position);
  // Scaling by the chord keeps the shape of the bend the same for short and long spans. Both edges
  // share these slopes and differ only in their end points.
  const Vector3 fromSlope = from.forward() * chord, toSlope = to.forward() * chord;
  const Vector3 leftEdge[] = {from.positionLeft(), to.positionLeft()};
  const Vector3 rightEdge[] = {from.positionRight(), to.positionRight()};

  // Each sample faces the next point of the centre line. The cross-section grows by equal steps.
  const float h = 1.f / static_cast<float>(count);
  const float widthStep = (to.halfWidth - from.halfWidth) * h, heightStep = (to.height - from.height) * h;
  const Vector2 leftStep = (to.leftSegment - from.leftSegment) * h;
  const Vector2 rightStep = (to.rightSegment - from.rightSegment) * h;
  TrackWaypoint section = from;
  Vector3 centre = from.position;
  float t = 0;
  for (int sample = 0; sample < count; ++sample) {
    const float ahead = t + h;
    // The edges are taken one step ahead of the sample being written, because its direction needs
    // the next centre.
    const Vector3 left = EdgePoint(leftEdge[0], fromSlope, leftEdge[1], toSlope, ahead);
    const Vector3 right = EdgePoint(rightEdge[0], fromSlope, rightEdge[1], toSlope, ahead);
    const Vector3 next = left + (right - left) * 0.5f;
    const float step = Distance(next, centre);
    // Two equal centres give no direction and would divide by zero, so the span's starting
    // direction stands in.
    const Vector3 direction = step > 0 ? (next - centre) / step : from.forward();
    const Vector3 banked = Cross(direction, (right - left).Normalized());
    // The cross product vanishes when the edges coincide or lie along the direction of travel, and
    // then gives no up vector. Forcing Y removes the banking, but the road still climbs and falls
    // with its direction.
    const Vector3 up = isForceY || banked == Vector3::kZero ? Vector3::kUp : banked;

    // Only the colours and the camera flag survive from this blend; the sizes are replaced by the
    // stepped section below.
    TrackWaypoint& waypoint = result.emplace_back(BlendSection(from, to, t));
    waypoint.halfWidth = section.halfWidth;
    waypoint.height = section.height;
    waypoint.leftSegment = section.leftSegment;
    waypoint.rightSegment = section.rightSegment;
    waypoint.position = centre;
    waypoint.rotation = Quaternion::LookRotation(direction, up);
    // Stored before the step is added, so it is the distance at this sample's own position.
    waypoint.trackDistanceAbsolute = distance;
    distance += step;
    centre = next;
    t = ahead;
    section.halfWidth += widthStep;
    section.height += heightStep;
    section.leftSegment += leftStep;
    section.rightSegment += rightStep;
  }
}

Vector3 WaypointInterpolatorCubicHermitSpline::EdgePoint(Vector3 from, Vector3 fromSlope, Vector3 to,
                                                         Vector3 toSlope, float t) const {
  return RoadSystemMathUtils::CubicHermitSpline(from, fromSlope, to, toSlope, t);
}

Vector3 WaypointInterpolatorDeCasteljau::EdgePoint(Vector3 from, Vector3 fromSlope, Vector3 to,
                                                   Vector3 toSlope, float t) const {
  // A cubic Bezier curve leaves its start at three times the first handle, so handles of half the
  // slope give 1.5 times that slope. For a chord of 30 each handle is 15 long.
  return RoadSystemMathUtils::BezierDeCasteljau(from, from + fromSlope / 2, to - toSlope / 2, to, t);
}

// A straight run between two control waypoints, with its own copies of both ends so that corners
// can shift them. Inner and Outer choose the edge by the sign of turn and mean something only
// where turn is not 0.
struct WaypointInterpolatorLineal::Stretch {
  Vector3 Inner(const TrackWaypoint& at) const { return turn > 0 ? at.positionRight() : at.positionLeft(); }
  Vector3 Outer(const TrackWaypoint& at) const { return turn > 0 ? at.positionLeft() : at.positionRight(); }

  TrackWaypoint start, end;
  /// Of the corner before it: positive to the right, and exactly 0 for none.
  float turn = 0;
};

// Needs at least two waypoints. Yields one stretch fewer than there are waypoints, with stretch i
// starting at waypoint i.
std::vector<WaypointInterpolatorLineal::Stretch> WaypointInterpolatorLineal::LayStretches(
    std::span<const TrackWaypoint> waypoints) {
  std::vector<Stretch> stretches{{waypoints[0], waypoints[1]}};
  for (size_t i = 1; i + 1 < waypoints.size(); ++i) {
    const TrackWaypoint &corner = waypoints[i], &next = waypoints[i + 1];
    // The turn is the share of the new heading that points along the previous waypoint's right
    // side: a tangent of (1, 0, 0) and a heading of (0.6, 0, 0.8) give 0.6, a right turn. Without
    // a turn the stretch simply continues from the end of the last.
    Stretch stretch{stretches.back().end, BlendSection(next, next, 0),
                    Dot(waypoints[i - 1].tangent(), (next.position - corner.position).Normalized())};
    if (stretch.turn != 0) {
      // The new heading pivots on the corner's inner edge.
      const Vector3 pivot = stretch.Inner(corner);
      stretch.start = BlendSection(corner, corner, 0);
      stretch.start.rotation = Quaternion::LookRotation(stretch.Inner(next) - pivot);
      // Moves the centre half a width outwards, so that the inner edge of the new start lands on
      // the pivot. The rotation must be set first, as tangent() reads it.
      stretch.start.position =
          pivot - stretch.start.tangent() * (corner.halfWidth * engine::Sign(stretch.turn));
    }
    stretch.end.position = next.position;
    // The end takes the rotation of the start, so the stretch does not twist towards the authored
    // one.
    stretch.end.rotation = stretch.start.rotation;
    stretches.push_back(stretch);
  }
  return stretches;
}

// Makes the mitred cross-section of a corner, reaching from the inner pivot to the apex where both
// outer edges would meet.
TrackWaypoint WaypointInterpolatorLineal::Bevel(const Stretch& before, const Stretch& after) {
  const Vector3 pivot = after.Inner(after.start), outer = after.Outer(before.end);
  const float opening =
      Angle(after.Inner(before.start) - after.Inner(before.end), after.Inner(after.end) - pivot);
  // For a road 10 wide in a right-angled turn the opening is 90 degrees and the outer ends lie
  // 14.14 apart, so the apex is 7.07 / 0.707 = 10 ahead. The bevel then has a half width of 7.07.
  const float halfSine = std::sin(opening * 0.5f * engine::kDegreesToRadians);
  // In a full reversal the outer edges never meet.
  const float toApex = halfSine > 1e-3f ? Distance(outer, after.Outer(after.start)) * 0.5f / halfSine : 0;
  const Vector3 apex = outer + before.end.forward() * toApex;

  TrackWaypoint bevel = BlendSection(after.start, after.start, 0);
  bevel.position = (apex + pivot) * 0.5f;
  bevel.halfWidth = Distance(apex, pivot) * 0.5f;
  bevel.rotation = Slerp(before.end.rotation, after.start.rotation, 0.5f);
  return bevel;
}

std::vector<TrackWaypoint> WaypointInterpolatorLineal::Generate(std::span<TrackWaypoint> waypoints,
                                                                int resolution, bool) const {
  if (waypoints.size() < 2) return {};
  const std::vector<Stretch> stretches = LayStretches(waypoints);
  std::vector<TrackWaypoint> result;
  int budget = kMaxSamples;
  float distance = 0;
  for (size_t i = 0; i < stretches.size(); ++i) {
    const auto& [start, end, turn] = stretches[i];
    // The first stretch has no turn, so the index i - 1 below is valid.
    if (turn != 0) {
      // Stored distances leave out the leg from the end of the old stretch to the bevel.
      result.emplace_back(stretches[i - 1].end).trackDistanceAbsolute = distance;
      result.emplace_back(Bevel(stretches[i - 1], stretches[i])).trackDistanceAbsolute = distance;
      distance += Distance(result.back().position, start.position);
    }
    // Noted after the corner's two extra waypoints, so it points past them to the new stretch.
    waypoints[i].interpolatedStartAt = static_cast<int>(result.size());
    const int count = SampleCount(Distance(start.position, end.position), resolution, budget);
    Vector3 position = start.position;
    float t = 0;
    for (int sample = 0; sample < count; ++sample) {
      const Vector3 step = (end.position - start.position) * (1.f / count);
      TrackWaypoint& waypoint = result.emplace_back(BlendSection(start, end, t));
      waypoint.position = position;
      // Changes something only on the first stretch, whose ends keep their authored rotations;
      // later stretches have the same rotation at both ends.
      waypoint.rotation = Slerp(start.rotation, end.rotation, t);
      waypoint.trackDistanceAbsolute = distance;
      position += step;
      distance += step.Length();
      t += 1.f / count;
    }
  }
  result.emplace_back(stretches.back().end).trackDistanceAbsolute = distance;
  NormalizeTrackDistance(distance, waypoints, result);
  // Only the front is copied from the control waypoints. The last waypoint keeps the rotation of
  // its stretch.
  result.front() = waypoints.front();
  return result;
}

// True when the three points are distinct and do not lie on one line, which is what a circle
// through them requires.
bool WaypointInterpolatorCircle::CheckPointsInSameLine(Vector3 p1, Vector3 p2, Vector3 p3) {
  if (p1 == p2 || p1 == p3 || p2 == p3) return false;
  const Vector3 toSecond = (p2 - p1).Normalized(), toThird = (p3 - p1).Normalized();
  return toSecond != toThird && toSecond != -toThird;
}

// Works on exactly three control waypoints and follows the circle through them, in two spans that
// share one sample budget.
std::vector<TrackWaypoint> WaypointInterpolatorCircle::Generate(std::span<TrackWaypoint> waypoints,
                                                                int resolution, bool) const {
  if (waypoints.size() != 3) return {};
  const Vector3 p1 = waypoints[0].position, p2 = waypoints[1].position, p3 = waypoints[2].position;
  if (!CheckPointsInSameLine(p1, p2, p3)) return {};
  const Vector3 centre = Triangle::Excenter(p1, p2, p3);
  const float radius = Distance(centre, p1);

  std::vector<TrackWaypoint> result;
  int budget = kMaxSamples;
  float distance = 0;
  for (int span = 0; span < 2; ++span) {
    TrackWaypoint& from = waypoints[span];
    const TrackWaypoint& to = waypoints[span + 1];
    from.interpolatedStartAt = static_cast<int>(result.size());
    const Vector3 fromRadius = from.position - centre, toRadius = to.position - centre;
    // Arc length is the radius times the angle in radians: a radius of 40 over 90 degrees gives
    // about 62.8, or 8 samples at a resolution of 8.
    const float arc = radius * Angle(fromRadius, toRadius) * engine::kDegreesToRadians;
    const int count = SampleCount(arc, resolution, budget);
    Vector3 position = from.position;
    float t = 0;
    for (int sample = 0; sample < count; ++sample) {
      TrackWaypoint& waypoint = result.emplace_back(BlendSection(from, to, t));
      waypoint.position = position;
      waypoint.trackDistanceAbsolute = distance;
      t += 1.f / count;
      // The blend cuts across the circle, and normalizing puts it back on. Steps are thus uneven
      // in angle: a quarter of the way through 90 degrees gives about 18.4, not 22.5. The distance
      // therefore adds up the real gaps.
      position = centre + Lerp(fromRadius, toRadius, t).Normalized() * radius;
      distance += Distance(position, waypoint.position);
    }
  }
  result.emplace_back();
  NormalizeTrackDistance(distance, waypoints, result);
  result.front() = waypoints.front();
  result.back() = waypoints.back();

  // Each faces along the chord just travelled, and the first along the one to come.
  for (size_t i = 1; i < result.size(); ++i) {
    // Runs after the ends are copied, since it needs final positions, and it replaces their
    // authored rotations.
    result[i].rotation = Quaternion::LookRotation(result[i].position - result[i - 1].position);
  }
  if (result.size() > 1) result[0].rotation = result[1].rotation;
  return result;
}

// The instances are shared and live until the program ends, so callers must not delete them. A
// type that matches none of the three tests gets the straight-line interpolator.
const WaypointInterpolator& WaypointInterpolatorFactory::GetInterpolator(WaypointInterpolatorType type) {
  static const WaypointInterpolatorCubicHermitSpline cspline;
  static const WaypointInterpolatorLineal lineal;
  static const WaypointInterpolatorDeCasteljau decasteljau;
  static const WaypointInterpolatorCircle circle;
  if (type == cspline.type) return cspline;
  if (type == decasteljau.type) return decasteljau;
  if (type == circle.type) return circle;
  return lineal;
}

}  // namespace tamber
