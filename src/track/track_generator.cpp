/*
 * Produces the track chunk by chunk. A chunk comes from the current segment, or is a plain
 * straight one, and both kinds pass through CreateChunkBehavior, which places, numbers and
 * interpolates it and has a pooled component build it. The segment, the id and distance counters
 * and the seeded random sources carry over between calls until Reset.
 */
#include "track/track_generator.h"

#include "engine/scene/registry.h"
#include "track/track_chunk_behavior.h"
#include "track/track_layout.h"

namespace tamber {

ENGINE_COMPONENT(TrackGenerator)

void TrackGenerator::Describe(engine::Fields<TrackGenerator>& fields) {
  fields.Add("randomSeed", &TrackGenerator::randomSeed);
  fields.Add("nextChunkId", &TrackGenerator::nextChunkId);
  fields.Add("distanceCounter", &TrackGenerator::distanceCounter);
  fields.Add("createdCoins", &TrackGenerator::createdCoins);
}

void TrackGenerator::WhenCreated() {
  trackPointGenerator = TrackPointGeneratorFactory::GetGenerator(TrackPointGeneratorType::Default);
}

void TrackGenerator::Reset(int firstChunkId) {
  nextChunkId = firstChunkId;
  distanceCounter = createdCoins = 0;
  currentSegment = nullptr;
  // Seeding again with the same number restarts both random sources, so the same draws follow each
  // reset. OnReset comes last and sees the fresh state.
  SetRandomSeed(randomSeed);
  OnReset();
}

void TrackGenerator::SetRandomSeed(int seed) {
  randomSeed = seed;
  // Two sources from one seed: draws from one do not shift the sequence of the other.
  rndSegmentSelector.Init(seed);
  rndMisc.Init(seed);
}

void TrackGenerator::RandomizeSeed() {
  constexpr int64_t kTicksPerMillisecond = engine::TimeSpan::kTicksPerSecond / 1000;
  // The cast keeps the low 32 bits of the millisecond count, so 4294967301 becomes 5 and a seed
  // can be negative. Two calls within one millisecond get the same seed.
  SetRandomSeed(static_cast<int>(engine::DateTime::Now().ticks / kTicksPerMillisecond));
}

TrackGenerator::Built TrackGenerator::GetStraightChunk(float chunkLength, const TrackChunk* lastChunk,
                                                       Vector3 defaultPosition,
                                                       const Quaternion& defaultRotation, bool isForceY) {
  return CreateChunkBehavior(TrackChunk::GetStraightChunk(chunkLength, nullptr), lastChunk,
                             {defaultPosition, defaultRotation}, isForceY);
}

TrackGenerator::Built TrackGenerator::CreateChunkFromSegmentGenerator(const TrackChunk* lastChunk,
                                                                      const ChunkPose& defaultPose,
                                                                      int trackId) {
  if (!currentSegment || !currentSegment->HasNextChunk(trackId)) {
    const std::shared_ptr<Segment> selected = SelectSegmentGenerator();
    // The used-up segment stays current when none is selected, so the next call tries the
    // selection again.
    if (!selected) return nullptr;
    currentSegment = selected;
    // The segment's seed is drawn from the selector's source, so the track's seed also determines
    // what happens inside each segment.
    currentSegment->Init(rndSegmentSelector.randomSeed());
  }
  const std::shared_ptr<TrackChunk> chunk = currentSegment->GetNextChunk(trackId);
  if (!chunk) {
    engine::LogError("Segment generator returned a null chunk!!");
    return nullptr;
  }
  chunk->segment = currentSegment;
  chunk->debugInfo.segmentId = currentSegment->id.empty() ? "unknown" : currentSegment->id;
  return CreateChunkBehavior(chunk, lastChunk, defaultPose, ForcesVerticalY(*currentSegment));
}

TrackGenerator::Built TrackGenerator::CreateChunkBehavior(const std::shared_ptr<TrackChunk>& chunk,
                                                          const TrackChunk* lastChunk,
                                                          const ChunkPose& defaultPose, bool isForceY) {
  chunk->InitPosition(lastChunk, defaultPose.position, defaultPose.rotation);
  chunk->id = nextChunkId++;
  // This has to come before InitForMaterial, so that the interpolated curve and its length include
  // the matched waypoint.
  chunk->MatchLastChunkLastWaypoint(lastChunk);
  // On failure the id is already used up, but the distance counter is unchanged and no component
  // has left the pool.
  if (!chunk->InitForMaterial(isForceY)) return nullptr;
  // Each length becomes a whole number before it is added, so two chunks of 10.4 count as 20. The
  // scene must hold a pool for the next step.
  distanceCounter += engine::ToInt(chunk->Length());

  const Built built = TrackChunkBehaviorPool::Instance()->GetInstance();
  built->Object().name = std::to_string(chunk->id) + (currentSegment ? "-" + currentSegment->id : "");
  // The result is not checked, because InitForMaterial has already failed by now if the scene
  // lacks the chunk's material.
  built->Init(chunk, *trackPointGenerator, lastChunk);
  return built;
}

}  // namespace tamber
