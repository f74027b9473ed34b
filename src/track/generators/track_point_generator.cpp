/*
 * Converts waypoints one for one into track points, in the same order, and creates the generator
 * for a given type.
 */
#include "track/generators/track_point_generator.h"

namespace tamber {

std::vector<TrackPoint> TrackPointGeneratorDefault::GeneratePointsDefault(
    std::span<const TrackWaypoint> waypoints) {
  std::vector<TrackPoint> points;
  points.reserve(waypoints.size());
  for (const TrackWaypoint& waypoint : waypoints) {
    // Values match TrackPoint's members by position, and several share a type, so a swapped pair
    // could still compile.
    points.push_back({waypoint.positionLeft(), waypoint.positionRight(), waypoint.normal(),
                      waypoint.tangent(), waypoint.positionSegmentLeft(), waypoint.positionSegmentRight(),
                      waypoint.height, waypoint.trackColor, waypoint.sidewallColor});
  }
  return points;
}

std::unique_ptr<TrackPointGenerator> TrackPointGeneratorFactory::GetGenerator(TrackPointGeneratorType type) {
  if (type == TrackPointGeneratorType::Default) return std::make_unique<TrackPointGeneratorDefault>();
  // Every type but Default ends up here.
  return std::make_unique<TrackPointGenerator>();
}

}  // namespace tamber
