#pragma once

#include "track/track_chunk.h"

namespace tamber {

/// One track's chunks, interpolated and put end to end in the space of their road piece.
struct LaidTrack {
  struct Chunk {
    std::shared_ptr<TrackChunk> chunk;
    ChunkPose pose;
  };

  std::vector<Chunk> chunks;
  /// False when a chunk that cannot be built ended the track early. The reason has been logged.
  bool whole = true;
};

/// The one way in which play, baking and the preload calculator all place chunks.
LaidTrack LayTrack(Segment& segment, int trackId);

/// Whether the segment's road never banks.
bool ForcesVerticalY(const Segment& segment);

}  // namespace tamber
