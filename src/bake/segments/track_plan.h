#pragma once

#include "bake/segments/record_reader.h"
#include "track/track_chunk.h"

namespace tamber::bake {

/// One authored track: its chunks, laid end to end as the game will lay them. It sees to it that they join
/// without a step or a kink, and that the track leaves the way it came, along +z.
class TrackPlan {
 public:
  TrackPlan(const Document& chunkList, const RecordReader& reader, bool isForceY);

  float Length() const { return line.back().trackDistanceAbsolute; }
  /// The track's frame in the piece, at a distance from its start.
  TrackWaypoint At(float distance) const;

  std::vector<std::shared_ptr<TrackChunk>> chunks;

 private:
  void Lay(TrackChunk& chunk, const Document& node, bool isForceY);

  ChunkPose pose;
  /// The interpolated waypoints in the piece's space, with distances from the track's start.
  std::vector<TrackWaypoint> line;
};

}  // namespace tamber::bake
