#pragma once

#include "engine/math/shapes.h"
#include "track/mesh_builder.h"
#include "track/track_chunk.h"

namespace tamber {

class TrackMaterial;

/// What a generator works on. There is at least one cross-section.
struct MeshJob {
  MeshBuilder& builder;
  std::span<const TrackPoint> trackPoints;
  const TrackMaterial& trackMaterial;
  const TrackChunk& chunk;
};

/// What the four families of generator share. Chunks in a row that hold the very same generator object form a
/// *run*; each end of one has a hook. Road pieces give no last chunk, so in play every chunk starts a run.
template <class Family, class Kind, std::shared_ptr<Family> TrackChunk::*kSlot>
class MeshGenerator : public Record<Family> {
 public:
  explicit MeshGenerator(Kind type = Kind::None) : type(type) {}

  void GenerateMesh(const MeshJob& job, const TrackChunk* lastChunk) {
    Family& self = static_cast<Family&>(*this);
    Family* last = lastChunk ? (lastChunk->*kSlot).get() : nullptr;
    if (last != &self) {
      if (last) last->OnEndGeneratorType(self, job);
      OnStartGeneratorType(last, job);
    }
    GenerateMesh(job);
  }
  virtual void GenerateMesh(const MeshJob&) {}
  virtual void OnStartGeneratorType(const Family* /*last*/, const MeshJob&) {}
  /// The job is the next chunk's.
  virtual void OnEndGeneratorType(const Family& /*next*/, const MeshJob&) {}

  /// Also the record's type id.
  Kind type;

 protected:
  bool IsSameKind(const Family* other) const { return other && other->type == type; }
};

/// A pixel rectangle of the material's texture as UVs, its last row and column included.
struct TextureWindow {
  static TextureWindow Of(const engine::Rect& rect, const TrackMaterial& material);

  float U(float share) const { return engine::Lerp(u0, u1, share); }
  float V(float share) const { return engine::Lerp(vTop, vBottom, share); }

  float u0 = 0, u1 = 1, vTop = 1, vBottom = 0;
};

/// Where a texture stood at the end of the last chunk. Each class of generator keeps one.
struct TextureRun {
  float lastUVoffset = 0;
  float lastUVsign = 1;
};

/// Moves a texture along the track, row by row, and keeps its run up to date for the next chunk.
class TextureWalk {
 public:
  /// A step that comes this near to an end lands on it.
  static constexpr float kNearStart = 0.01f, kNearEnd = 0.99f;

  TextureWalk(TextureRun& run, float textureLength, int rowSpacing);

  /// The offset of a chunk's row, 0..1, asked in order. It turns back at either end.
  float Mirrored(size_t row);
  /// The same, running on past 1.
  float Wrapping(size_t row);

 private:
  TextureRun& run;
  float step;
};

/// Five vertices from the right foot over the apex to the left foot, so that it faces inwards.
MeshBuilder::Row<5> ArchRow(const std::array<Vector3, 5>& positions, Color32 color,
                            const TextureWindow& window, float wallShare, float offset);

}  // namespace tamber
