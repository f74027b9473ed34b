/*
 * Declares the step between interpolated waypoints and the track points that mesh generators build
 * from: a base with an empty result, a kind that converts, and a factory that picks one by type.
 */
#pragma once

#include "track/track_waypoint.h"

namespace tamber {

enum class TrackPointGeneratorType { None, Default };

/// Turns interpolated waypoints into cross-sections. This plain kind gives none.
class TrackPointGenerator {
 public:
  explicit TrackPointGenerator(TrackPointGeneratorType type = TrackPointGeneratorType::None) : type(type) {}
  // The factory returns derived objects through this base, so deleting them needs a virtual
  // destructor.
  virtual ~TrackPointGenerator() = default;

  virtual std::vector<TrackPoint> GeneratePoints(std::span<const TrackWaypoint>) const { return {}; }

  const TrackPointGeneratorType type;
};

class TrackPointGeneratorDefault : public TrackPointGenerator {
 public:
  TrackPointGeneratorDefault() : TrackPointGenerator(TrackPointGeneratorType::Default) {}

  // Static, so it can be called without a generator.
  static std::vector<TrackPoint> GeneratePointsDefault(std::span<const TrackWaypoint> waypoints);
  std::vector<TrackPoint> GeneratePoints(std::span<const TrackWaypoint> waypoints) const override {
    return GeneratePointsDefault(waypoints);
  }
};

class TrackPointGeneratorFactory {
 public:
  static std::unique_ptr<TrackPointGenerator> GetGenerator(TrackPointGeneratorType type);
};

}  // namespace tamber
