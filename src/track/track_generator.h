#pragma once

#include "engine/scene/component.h"
#include "track/generators/track_point_generator.h"
#include "track/segment.h"
#include "track/track_chunk.h"

namespace tamber {

class TrackChunkBehavior;

/// Streams a track chunk by chunk from whatever segments a subclass selects. The chunks come from the
/// TrackChunkBehaviorPool, and are the caller's to return.
class TrackGenerator : public engine::Component {
 public:
  using Built = engine::Ref<TrackChunkBehavior>;
  static constexpr int SPECIAL_ITEM_SELECTION_TRIES = 5;

  static void Describe(engine::Fields<TrackGenerator>& fields);

  void Init() { OnInit(); }
  /// Starts over with the same seed.
  void Reset(int firstChunkId);
  void SetRandomSeed(int seed);
  void RandomizeSeed();
  /// The length of all chunks since Reset, each counted in whole units.
  int DistanceCounter() const { return distanceCounter; }

  /// None when no segment is selected. The pose counts only without a last chunk.
  Built GetNextChunk(const TrackChunk* lastChunk, int trackId) {
    return GetNextChunk(lastChunk, {}, {}, trackId);
  }
  Built GetNextChunk(const TrackChunk* lastChunk, Vector3 defaultPosition, const Quaternion& defaultRotation,
                     int trackId) {
    return CreateChunkFromSegmentGenerator(lastChunk, {defaultPosition, defaultRotation}, trackId);
  }
  Built GetStraightChunk(float chunkLength, const TrackChunk* lastChunk, Vector3 defaultPosition,
                         const Quaternion& defaultRotation, bool isForceY);

  int randomSeed = 0;
  int nextChunkId = 0;
  int createdCoins = 0;

 protected:
  void WhenCreated() override;
  virtual void OnInit() {}
  virtual void OnReset() {}
  virtual std::shared_ptr<Segment> SelectSegmentGenerator() { return nullptr; }

  RandomGenerator rndSegmentSelector, rndMisc;

 private:
  Built CreateChunkFromSegmentGenerator(const TrackChunk* lastChunk, const ChunkPose& defaultPose,
                                        int trackId);
  Built CreateChunkBehavior(const std::shared_ptr<TrackChunk>& chunk, const TrackChunk* lastChunk,
                            const ChunkPose& defaultPose, bool isForceY);

  int distanceCounter = 0;
  std::shared_ptr<Segment> currentSegment;
  std::unique_ptr<TrackPointGenerator> trackPointGenerator;
};

}  // namespace tamber
