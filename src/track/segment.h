#pragma once

#include <functional>

#include "track/track_chunk.h"

namespace tamber {

struct BuildGroupData;
struct ObstacleGroupData;

enum class SegmentType { None, Sequence };

/// Scenery may stream in, or must load all at once. Level data holds these names.
enum class BuildLoadType { 允许动态加载, 仅允许静态加载 };
ENGINE_ENUM(BuildLoadType, 允许动态加载, 仅允许静态加载)

/// On pipes: no rule, a lane change switches path, or no lane changes. Level data holds these names.
enum class PipeRoadType { 无, 变道换路径, 禁止变道 };
ENGINE_ENUM(PipeRoadType, 无, 变道换路径, 禁止变道)

/// The Park–Miller minimal standard generator. Seed 0 stays 0. Each query takes one step.
class RandomGenerator {
 public:
  static constexpr uint64_t A = 16807;
  static constexpr uint64_t M = 2147483647;

  void Init(int newSeed) { seed = originalSeed = static_cast<uint64_t>(newSeed); }
  void Reset() { seed = originalSeed; }

  uint64_t NextRandom() { return seed = seed * A % M; }
  int randomSeed() { return static_cast<int>(NextRandom()); }
  int valueInt() { return randomSeed(); }
  float value() { return static_cast<float>(static_cast<double>(NextRandom()) / M); }
  float Range(float min, float max) { return (max - min) * value() + min; }
  int Range(int min, int max);

 private:
  uint64_t originalSeed = 0;
  uint64_t seed = 0;
};

/// The root record of a road piece's level data. It hands out the chunks of one track after each Init, as
/// clones, so that building a piece never changes what is stored. This plain kind has only null chunks.
class Segment : public Record<Segment>, public std::enable_shared_from_this<Segment> {
 public:
  explicit Segment(SegmentType type = SegmentType::None) : type(type) {}

  void Init(int randomSeed);
  virtual bool HasNextChunk(int /*trackId*/) const { return true; }
  virtual std::shared_ptr<TrackChunk> GetNextChunk(int /*trackId*/) { return nullptr; }
  virtual int GetTrackCount() const { return 0; }
  virtual std::span<const std::shared_ptr<ObstacleGroupData>> GetObstacles() const { return {}; }
  virtual std::span<const std::shared_ptr<BuildGroupData>> GetBuilds() const { return {}; }

  // The searches walk a track afresh and give placed, interpolated clones. They give null when they meet a
  // chunk that cannot be built.
  /// The nearest chunk that the position lies beside; `chunkNumber` is -1 without one.
  std::shared_ptr<TrackChunk> FindClosestTrackChunk(Vector3 position, int& chunkNumber, int trackId);
  /// The first chunk whose box meets `bounds`.
  std::shared_ptr<TrackChunk> FindClosestTrackChunk(const engine::Bounds& bounds, int& chunkNumber,
                                                    int trackId);
  std::shared_ptr<TrackChunk> GetTrackChunkByNumber(int chunkNumber, int trackId) {
    return GetTrackChunkByNumber(chunkNumber, true, trackId);
  }
  /// Without `initWaypoints` the wanted chunk may lack control waypoints.
  std::shared_ptr<TrackChunk> GetTrackChunkByNumber(int chunkNumber, bool initWaypoints, int trackId);

  SegmentType type;
  float probability = 0;
  /// The name of the resource that it was read from.
  std::string id;
  RandomGenerator rnd;

 protected:
  virtual void OnInit() {}
  virtual bool ForcesVerticalY() const { return false; }

 private:
  /// Places and interpolates `chunk` after `last`, which it then replaces.
  bool Lay(const std::shared_ptr<TrackChunk>& chunk, std::shared_ptr<TrackChunk>& last) const;
};

/// The segment of every stored road piece: its tracks, its obstacle schemes and its decoration schemes.
class SegmentSequence : public Segment {
 public:
  SegmentSequence() : Segment(SegmentType::Sequence) {}
  static std::shared_ptr<SegmentSequence> GenerateStraightSegment(float len,
                                                                  const TrackChunk* chunkCopyLookFrom);
  void ListFields(RecordFields& fields) const override;

  bool HasNextChunk(int trackId) const override { return chunkOffset < GetMaxChunkNumber(trackId); }
  std::shared_ptr<TrackChunk> GetNextChunk(int trackId) override;
  int GetTrackCount() const override { return static_cast<int>(chunks.size()); }
  std::span<const std::shared_ptr<ObstacleGroupData>> GetObstacles() const override { return obstacles; }
  std::span<const std::shared_ptr<BuildGroupData>> GetBuilds() const override { return builds; }

  /// Of that very stored chunk; -1 for a clone.
  int GetFirstTrackChunkNumber(const TrackChunk* trackChunk, int trackId) const;
  /// The number of chunks on a track.
  int GetMaxChunkNumber(int trackId) const;
  bool SelectFlip();

  /// A row for each track.
  NullableList<std::vector<std::shared_ptr<TrackChunk>>> chunks;
  NullableList<std::shared_ptr<ObstacleGroupData>> obstacles;
  NullableList<std::shared_ptr<BuildGroupData>> builds;
  BuildLoadType buildLoadType{};
  /// The road never banks.
  bool isForceVerticalY = false;
  bool defaultPathIDChanged = false;
  bool keepPathID = false;
  PipeRoadType pipeType{};

  // Not stored.
  bool flippable = false;
  bool currentFlip = false;
  int currentItemSetNumber = 0;

 private:
  void OnInit() override { chunkOffset = chunkNumber = 0; }
  bool ForcesVerticalY() const override { return isForceVerticalY; }

  /// One counter for all tracks.
  int chunkOffset = 0;
  int chunkNumber = 0;
};

/// The root factory: `DataSerializer::Deserialize<Segment>(bytes, SegmentFactory::Instance())`.
struct SegmentFactory : RecordFamilyFactory<SegmentFactory, Segment> {
  SegmentFactory();
};

}  // namespace tamber
