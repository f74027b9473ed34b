/*
 * Colours a chunk's interpolated waypoints: the one-argument Modify passes on the chunk's own
 * list, and the cave lighting kind paints track and sidewalls light or dark along it.
 */
#include "track/waypoint_modifier.h"

#include "leveldata/record_fields.h"
#include "track/track_chunk.h"

namespace tamber {

LEVEL_RECORD(WaypointModifierCaveLighting, WaypointModifierFactory, lightsDistance, lightColor, noLightColor)

WaypointModifierFactory::WaypointModifierFactory() {
  Offer<WaypointModifier>("无");
  Offer<WaypointModifierCaveLighting>("CaveLightning");
}

void WaypointModifier::Modify(TrackChunk& chunk) const { Modify(chunk, chunk.interpolatedWaypoints); }

void WaypointModifierCaveLighting::Modify(const TrackChunk&, std::span<TrackWaypoint> waypoints) const {
  if (waypoints.size() < 2) return;
  waypoints[0].trackColor = waypoints[0].sidewallColor = lightColor;
  float distance = 0, lastLight = 0;
  for (size_t i = 1; i < waypoints.size(); ++i) {
    distance += waypoints[i].trackDistanceAbsolute - waypoints[i - 1].trackDistanceAbsolute;
    // The comparison is strict and starts from the last lit waypoint: with waypoints 5 apart and
    // lightsDistance 20, those at 25 and 50 are lit.
    const bool lit = distance > lastLight + lightsDistance;
    if (lit) lastLight = distance;
    waypoints[i].trackColor = waypoints[i].sidewallColor = lit ? lightColor : noLightColor;
  }
}

}  // namespace tamber
