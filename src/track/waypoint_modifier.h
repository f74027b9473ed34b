#pragma once

#include "track/track_waypoint.h"

namespace tamber {

class TrackChunk;

enum class WaypointModifierType { None, CaveLighting };

/// Changes a chunk's interpolated waypoints before its meshes are made. This plain kind changes nothing.
class WaypointModifier : public Record<WaypointModifier> {
 public:
  explicit WaypointModifier(WaypointModifierType type = WaypointModifierType::None) : type(type) {}

  void Modify(TrackChunk& chunk) const;
  virtual void Modify(const TrackChunk& /*chunk*/, std::span<TrackWaypoint> /*waypoints*/) const {}

  WaypointModifierType type;
};

/// Lights single waypoints at regular distances and darkens the others.
class WaypointModifierCaveLighting : public WaypointModifier {
 public:
  WaypointModifierCaveLighting() : WaypointModifier(WaypointModifierType::CaveLighting) {}

  using WaypointModifier::Modify;
  void Modify(const TrackChunk& chunk, std::span<TrackWaypoint> waypoints) const override;
  void ListFields(RecordFields& fields) const override;

  float lightsDistance = 20;
  Color32 lightColor{255, 255, 255, 255};
  Color32 noLightColor{128, 128, 128, 255};
};

struct WaypointModifierFactory : RecordFamilyFactory<WaypointModifierFactory, WaypointModifier> {
  WaypointModifierFactory();
};

}  // namespace tamber
