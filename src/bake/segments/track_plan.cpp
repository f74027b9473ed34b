/*
 * Lays a track's chunks one after another and answers where the track is at a given distance. A
 * chunk is first shaped in its own space, from the origin along +z, then interpolated, checked and
 * carried to the running pose. That pose and the last cross-section pass on to the next chunk, so
 * chunks have to be handled in order. The interpolated waypoints gather in one line, which At
 * searches by distance.
 */
#include "bake/segments/track_plan.h"

#include <fmt/core.h>

#include "leveldata/record_fields.h"

namespace tamber::bake {
namespace {

constexpr int kResolution = 8;
/// Of the angles that must be zero, in degrees.
constexpr float kTolerance = 0.1f;
/// The surface generator paints a row red that turns further from its chunk's chord.
constexpr float kWidestTurn = 75;

// Read by Course, SectionOf, ControlWaypoints and the constructor, so Fill must leave them alone.
constexpr std::string_view kShapeKeys[] = {
    "length", "turn",        "rise",         "shift",         "hump",       "bank",      "waypoints",
    "height", "leftSegment", "rightSegment", "sidewallColor", "trackColor", "halfWidth", "from"};

/// A chunk's centre line as authored. It starts and ends level, along the heading of its arc.
struct Course {
  explicit Course(const Document& node)
      : length(node["length"].Float()),
        turn(node.Float("turn", 0)),
        rise(node.Float("rise", 0)),
        shift(node.Float("shift", 0)),
        hump(node.Float("hump", 0)),
        bank(node.Float("bank", 0)) {
    // The length is a divisor in At. The negated test refuses NaN as well.
    if (!(length >= 1)) node["length"].Fail("must be at least 1");
  }

  int Spans() const {
    // A turn of 90 degrees takes three spans and one of 30 takes one. A hump or bank is zero at
    // both ends, so a single span would miss it; four spans put a waypoint at the middle, where it
    // peaks.
    return std::max(hump != 0 || bank != 0 ? 4 : 1, engine::CeilToInt(std::abs(turn) / 30));
  }

  // `waypoint` brings the cross-section; its position and rotation are replaced.
  TrackWaypoint At(float t, TrackWaypoint waypoint) const {
    const float heading = turn * t * engine::kDegreesToRadians;
    const Vector3 forward{std::sin(heading), 0, std::cos(heading)}, right{forward.z, 0, -forward.x};
    const float curvature = turn * engine::kDegreesToRadians / length;
    // The heading starts along +z and a positive turn bears towards +x. With turn 90 and length
    // 157.08 the curvature is 0.01, so the arc ends at (100, 0, 100). A straight has curvature 0
    // and needs its own case to avoid dividing by it.
    const Vector3 onArc = turn == 0 ? forward * (length * t) : (Vector3::kRight - right) / curvature;
    // Eases from 0 to 1. The slope is its derivative per unit of length and is 0 at both ends.
    const float ease = t * t * (3 - 2 * t), easeSlope = 6 * t * (1 - t) / length;
    // Rises from 0 to 1 at the middle and falls back to 0, again with no slope at the ends.
    const float swell = 16 * t * t * (1 - t) * (1 - t), swellSlope = 32 * t * (1 - t) * (1 - 2 * t) / length;
    const Vector3 offset = right * shift + Vector3::kUp * rise;

    waypoint.position = onArc + offset * ease + Vector3::kUp * (hump * swell);
    // As both slopes vanish at t 0 and 1, the direction there is the arc's heading, which lets
    // chunks meet without a kink.
    const Vector3 direction = forward + offset * easeSlope + Vector3::kUp * (hump * swellSlope);
    waypoint.rotation = Quaternion::LookRotation(direction) * Quaternion::Euler(0, 0, -bank * swell);
    return waypoint;
  }

  float length, turn, rise, shift, hump, bank;
};

/// `section` with the cross-section and colours that the node gives.
TrackWaypoint SectionOf(const Document& node, TrackWaypoint section) {
  for (const RecordField& field : section.Layout()) {
    if (const Document* value = node.Find(field.name))
      engine::ReadValue(field.type(), field.In(section), *value);
  }
  return section;
}

/// `start` is the cross-section that the chunk before ended with; the chunk's own is reached at its end.
std::vector<TrackWaypoint> ControlWaypoints(const Document& node, const RecordReader& reader,
                                            const std::optional<TrackWaypoint>& start) {
  // The factory's defaults with the node's values over them. Nothing is inherited from the chunk
  // before, so a chunk that wants the same cross-section has to give it again, itself or through a
  // preset.
  const TrackWaypoint own =
      SectionOf(node, static_cast<TrackWaypoint&>(*TrackWaypointFactory().GetInstance(0)));
  std::vector<TrackWaypoint> waypoints{start.value_or(own)};
  // `start` still holds a pose from the chunk before. It is reset because Lay moves the whole
  // chunk to the running pose.
  waypoints[0].position = {};
  waypoints[0].rotation = Quaternion::kIdentity;
  // Listed waypoints replace the course, so `length`, `turn` and the other course keys are not
  // read then. Each starts unturned and with the chunk's own cross-section, and gives what
  // differs.
  if (const Document* listed = node.Find("waypoints")) {
    for (const Document& item : listed->Items()) {
      waypoints.push_back(own);
      waypoints.back().rotation = Quaternion::kIdentity;
      reader.Fill(waypoints.back(), reader.Expand(item));
    }
    return waypoints;
  }
  const Course course(node);
  for (int span = 1; span <= course.Spans(); ++span) {
    const float t = static_cast<float>(span) / course.Spans();
    // The cross-section changes gradually along the chunk. The last waypoint takes `own` as it is,
    // so that the next chunk starts from exact values.
    waypoints.push_back(course.At(t, t < 1 ? WaypointInterpolator::BlendSection(waypoints[0], own, t) : own));
  }
  return waypoints;
}

// Works on the interpolated waypoints, so it must run after Init.
void CheckCourse(const TrackChunk& chunk, const Document& node) {
  const std::vector<TrackWaypoint>& waypoints = chunk.interpolatedWaypoints;
  if (waypoints.size() < (chunk.useSpline ? 3u : 2u)) {
    node.Fail("too few waypoints come of it; an arc needs exactly two after the start, not in line with it");
  }
  const Vector3 exit = chunk.LastWaypoint().forward();
  // The angle between the exit direction and its flattened copy is the pitch, whether up or down.
  if (Angle(exit, exit.WithY(0)) > kTolerance) node.Fail("its last waypoint must not be pitched");
  const Vector3 chord = (waypoints.back().position - waypoints.front().position).WithY(0);
  for (size_t i = 1; i < waypoints.size(); ++i) {
    // On an even arc the first and last steps lean from the chord by about half the turn, so a
    // turn of some 150 degrees reaches the limit.
    if (Angle(chord, (waypoints[i].position - waypoints[i - 1].position).WithY(0)) > kWidestTurn) {
      node.Fail("it turns too far for one chunk; split it");
    }
  }
}

}  // namespace

TrackPlan::TrackPlan(const Document& chunkList, const RecordReader& reader, bool isForceY) {
  if (!chunkList.IsList() || chunkList.Items().empty()) chunkList.Fail("a track is a list of chunks");
  std::optional<TrackWaypoint> section;
  for (const Document& item : chunkList.Items()) {
    const Document node = reader.Expand(item, "chunk");
    const auto chunk = std::make_shared<TrackChunk>();
    reader.Fill(*chunk, node, kShapeKeys);
    if (node.Find("position") || node.Find("rotation"))
      node.Fail("a chunk starts where the one before it ends");
    chunk->waypoints = std::make_shared<std::vector<TrackWaypoint>>(ControlWaypoints(node, reader, section));
    // `section` is empty until the first chunk is done, so it also tells whether this is the
    // first. Moving a later chunk would open a gap in the track.
    if (const Document* from = node.Find("from")) {
      if (section) from->Fail("only a track's first chunk can start elsewhere");
      for (TrackWaypoint& waypoint : *chunk->waypoints)
        waypoint.position += engine::ReadValue<Vector3>(*from);
    }
    section = chunk->LastWaypoint();
    Lay(*chunk, node, isForceY);
    chunks.push_back(chunk);
  }
  // `pose` is by now where a further chunk would start, so its heading is the one at which the
  // track leaves.
  const float heading = engine::DeltaAngle(0, pose.rotation.EulerAngles().y);
  if (std::abs(heading) > kTolerance) {
    chunkList.Fail(fmt::format("a track must end along +z, but its turns add up to {:.1f} degrees", heading));
  }
}

void TrackPlan::Lay(TrackChunk& chunk, const Document& node, bool isForceY) {
  try {
    chunk.Init(kResolution, isForceY);
  } catch (const LevelDataError& error) {
    // Reports the error at the chunk's place in the document.
    node.Fail(error.what());
  }
  CheckCourse(chunk, node);
  chunk.InitPosition(pose.position, pose.rotation);
  // Length reads the last waypoint, so the first chunk needs a case of its own.
  const float start = line.empty() ? 0 : Length();
  for (const TrackWaypoint& waypoint : chunk.interpolatedWaypoints) {
    line.push_back(waypoint.Transformed(pose.position, pose.rotation));
    // After a first chunk 100 long, a waypoint 20 into the second is stored at 120.
    line.back().trackDistanceAbsolute += start;
  }
  // Moves on last, because the lines above need the pose at which this chunk starts.
  pose = chunk.PoseOfNext(pose);
}

TrackWaypoint TrackPlan::At(float distance) const {
  // The search leaves out the first and last waypoints, so both neighbours exist even for a
  // distance before the start or past the end. CheckCourse has made sure of at least two
  // waypoints. Where two chunks meet, the line holds the same distance twice, and the search steps
  // past both to a span that has a length.
  const auto next = std::ranges::upper_bound(line.begin() + 1, line.end() - 1, distance, {},
                                             &TrackWaypoint::trackDistanceAbsolute);
  const TrackWaypoint &from = next[-1], &to = next[0];
  return WaypointInterpolator::Blend(
      from, to, engine::InverseLerp(from.trackDistanceAbsolute, to.trackDistanceAbsolute, distance));
}

}  // namespace tamber::bake
