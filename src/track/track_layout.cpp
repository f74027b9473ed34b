/*
 * Lays one track of a segment: each chunk is interpolated first, then stored with a running pose,
 * and the next pose is worked out from that chunk and its own pose.
 */
#include "track/track_layout.h"

#include "foundation/inhouse/quarn_log.h"
#include "track/segment.h"

namespace tamber {

namespace {

bool Interpolate(TrackChunk* chunk, const Segment& segment) {
  if (!chunk) return Refuse("Segment generator returned a null chunk!!");
  if (!chunk->IsValid()) return Refuse("Chunk waypoints length < 2");
  if (!chunk->InitForMaterial(ForcesVerticalY(segment))) return false;
  chunk->segment = segment.weak_from_this();
  return chunk->interpolatedWaypoints.size() >= 2 || Refuse("Chunk interpolates to no waypoints");
}

}  // namespace

LaidTrack LayTrack(Segment& segment, int trackId) {
  LaidTrack track;
  ChunkPose pose;
  for (segment.Init(0); segment.HasNextChunk(trackId);) {
    const std::shared_ptr<TrackChunk> chunk = segment.GetNextChunk(trackId);
    track.whole = Interpolate(chunk.get(), segment);
    if (!track.whole) break;
    track.chunks.push_back({chunk, pose});
    // A refused chunk leaves the loop before this, so the list holds only chunks that
    // interpolated, without a break between them.
    pose = chunk->PoseOfNext(pose);
  }
  return track;
}

bool ForcesVerticalY(const Segment& segment) {
  const auto* sequence = dynamic_cast<const SegmentSequence*>(&segment);
  return sequence && sequence->isForceVerticalY;
}

}  // namespace tamber
