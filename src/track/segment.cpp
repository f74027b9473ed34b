/*
 * Walks the chunks of a road piece in order and places each one at the end of the one before. Init
 * seeds the generator and rewinds the walk, GetNextChunk hands out a clone, and Lay gives it a
 * pose and interpolates it. The searches run this same walk with Init(0), so they reset the
 * segment's generator and position, and a walk under way cannot go on after one.
 */
#include "track/segment.h"

#include "engine/core/environment.h"
#include "leveldata/record_fields.h"
#include "leveldata/records/build_records.h"

namespace tamber {

int RandomGenerator::Range(int min, int max) {
  // The difference is taken in 64 bits, so limits far apart do not overflow. From 2 to 7 with a
  // value of 0.5, 2.5 is cut to 2 and the result is 4.
  const float span = static_cast<float>(int64_t{max} - min);
  return static_cast<int>(min + static_cast<int64_t>(span * value()));
}

void Segment::Init(int randomSeed) {
  rnd.Init(randomSeed);
  OnInit();
}

bool Segment::Lay(const std::shared_ptr<TrackChunk>& chunk, std::shared_ptr<TrackChunk>& last) const {
  // The pose comes first and needs the previous chunk's last waypoint, which is why the searches
  // check IsValid before they lay a chunk.
  chunk->InitPosition(last.get());
  last = chunk;
  return chunk->InitForMaterial(ForcesVerticalY());
}

std::shared_ptr<TrackChunk> Segment::FindClosestTrackChunk(Vector3 position, int& chunkNumber, int trackId) {
  std::shared_ptr<TrackChunk> last, best;
  float bestDistance = 0;
  chunkNumber = -1;
  Init(0);
  for (int number = 0; HasNextChunk(trackId); ++number) {
    const std::shared_ptr<TrackChunk> chunk = GetNextChunk(trackId);
    if (!chunk || !chunk->IsValid() || !Lay(chunk, last)) {
      chunkNumber = -1;
      // A chunk that cannot be built discards even a match found earlier.
      return nullptr;
    }
    TrackChunkHitInfo hit;
    if (!chunk->IsPointInside(position, hit)) continue;
    const float distance = (position - hit.waypoint.position).SquaredLength();
    // On equal distances the earlier chunk stays. The walk goes on after a match, because a later
    // chunk may be nearer.
    if (best && !(distance < bestDistance)) continue;
    best = chunk;
    bestDistance = distance;
    chunkNumber = number;
  }
  return best;
}

std::shared_ptr<TrackChunk> Segment::FindClosestTrackChunk(const engine::Bounds& bounds, int& chunkNumber,
                                                           int trackId) {
  std::shared_ptr<TrackChunk> last;
  Init(0);
  for (chunkNumber = 0; HasNextChunk(trackId); ++chunkNumber) {
    const std::shared_ptr<TrackChunk> chunk = GetNextChunk(trackId);
    if (!chunk || !chunk->IsValid() || !Lay(chunk, last)) return nullptr;
    if (chunk->IntersectsBounds(bounds)) return chunk;
  }
  chunkNumber = -1;
  return nullptr;
}

std::shared_ptr<TrackChunk> Segment::GetTrackChunkByNumber(int chunkNumber, bool initWaypoints, int trackId) {
  std::shared_ptr<TrackChunk> last;
  Init(0);
  for (int number = 0; HasNextChunk(trackId); ++number) {
    const std::shared_ptr<TrackChunk> chunk = GetNextChunk(trackId);
    // Every chunk before the wanted one needs waypoints, as the next is placed at its end. The
    // wanted one has no successor here, so the caller may waive the check.
    const bool needsWaypoints = initWaypoints || number != chunkNumber;
    if (!chunk || (needsWaypoints && !chunk->IsValid()) || !Lay(chunk, last)) return nullptr;
    if (number == chunkNumber) return chunk;
  }
  return nullptr;
}

std::shared_ptr<SegmentSequence> SegmentSequence::GenerateStraightSegment(
    float len, const TrackChunk* chunkCopyLookFrom) {
  auto sequence = std::make_shared<SegmentSequence>();
  sequence->chunks.push_back({TrackChunk::GetStraightChunk(len, chunkCopyLookFrom)});
  sequence->obstacles = std::vector<std::shared_ptr<ObstacleGroupData>>();
  return sequence;
}

void SegmentSequence::ListFields(RecordFields& fields) const {
  fields.Add("chunks", chunks, {&FactoryOf<TrackChunkFactory>(), "路段"});
  fields.Add("obstacles", obstacles, {&FactoryOf<ObstacleGroupFactory>(), "障碍方案"});
  fields.Add("builds", builds, {&FactoryOf<BuildGroupFactory>(), "装饰方案"});
  fields.Add("buildLoadType", buildLoadType, {.editorName = "装饰加载方式"});
  fields.Add("isForceVerticalY", isForceVerticalY, {.editorName = "强制垂直Y轴"});
  fields.Add("defaultPathIDChanged", defaultPathIDChanged, {.editorName = "改变默认路径ID"});
  fields.Add("keepPathID", keepPathID, {.editorName = "保持路径ID"});
  fields.Add("pipeType", pipeType, {.editorName = "管道变道类型"});
}

// HasNextChunk also guards the index against an unknown track. A null entry moves chunkOffset on
// but not chunkNumber, so the debug numbers count only chunks handed out.
std::shared_ptr<TrackChunk> SegmentSequence::GetNextChunk(int trackId) {
  if (!HasNextChunk(trackId)) return nullptr;
  const std::shared_ptr<TrackChunk>& stored = chunks[trackId][chunkOffset++];
  if (!stored) return nullptr;
  const std::shared_ptr<TrackChunk> chunk = stored->CloneConfiguration();
  // Flipping the clone leaves the stored chunk as it was.
  if (currentFlip) chunk->Flip();
  chunk->debugInfo.flipped = currentFlip;
  chunk->debugInfo.chunkNumber = chunkNumber++;
  chunk->debugInfo.itemSetNumber = currentItemSetNumber;
  return chunk;
}

int SegmentSequence::GetFirstTrackChunkNumber(const TrackChunk* trackChunk, int trackId) const {
  for (int number = 0; number < GetMaxChunkNumber(trackId); ++number) {
    if (chunks[trackId][number].get() == trackChunk) return number;
  }
  return -1;
}

int SegmentSequence::GetMaxChunkNumber(int trackId) const {
  return trackId >= 0 && trackId < GetTrackCount() ? static_cast<int>(chunks[trackId].size()) : 0;
}

// During play the generator takes a step even when the piece is not flippable, so later draws do
// not depend on that flag. Outside play no step is taken. The result is only returned; currentFlip
// is left to the caller.
bool SegmentSequence::SelectFlip() { return engine::Env().playing && rnd.value() > 0.5f && flippable; }

LEVEL_FACTORY(SegmentFactory)
SegmentFactory::SegmentFactory() {
  Offer<Segment>("无");
  Offer<SegmentSequence>("序列");
}

}  // namespace tamber
