#pragma once

#include "leveldata/authoring/data_serializable_behavior.h"
#include "roads/ground/road_model.h"
#include "track/segment.h"
#include "track/track_chunk.h"

namespace tamber {

/// Holds a ground piece's segment while it is edited, and draws its tracks afresh in every frame, with a
/// ruler by distance and one by running time. In play it only decodes the segment.
class SegmentGeneratorEditorBehavior : public DataSerializableBehavior, public SegmentSource {
 public:
  static constexpr int kMostChunks = 32;

  /// A ruler's mark, from the left edge of the road to the right, in the world.
  struct Mark {
    Vector3 left, right;
  };

  static void Describe(engine::Fields<SegmentGeneratorEditorBehavior>& fields);

  const IDataSerializableFactory* GetFactory() override { return &SegmentFactory::Instance(); }
  RecordPointer GetDataSerializable() const override { return segmentGenerator; }
  void SetDataSerializable(RecordPointer record) override;
  std::shared_ptr<Segment> GetSegment() override;
  void Update() override;
  void DrawAids() override;

  /// The chunks of all tracks as the preview shows them, placed in the world.
  std::vector<std::vector<std::shared_ptr<TrackChunk>>> PreviewChunks();
  /// Every `spacing` units along each track, and at its start.
  std::vector<Mark> RulerMarks(SegmentSequence& sequence, float spacing) const;
  void DrawLine(bool show, SegmentSequence& sequence, const engine::Color& color, float spacing) const;

  int testRandomSeed = 0;
  std::shared_ptr<Segment> segmentGenerator;
  bool useGizmos = false;
  float size = 0;
  bool useTimeLine = false;
  /// Seconds between two marks, at `speed`.
  float interval = 0;
  float speed = 0;
  float probability = 0;

 private:
  void LateStep() override;
};

/// Shows one chunk while it is edited: its meshes, its waypoints and a marker for each control point.
class TrackChunkEditorBehavior : public engine::Component, public engine::AidDrawer {
 public:
  static void Describe(engine::Fields<TrackChunkEditorBehavior>& fields);
  /// Draws an interpolated chunk at its pose, for this frame and without scene objects.
  static void DrawTrack(const TrackChunk& chunk, const TrackChunk* lastChunk);

  void InitFromChunk(std::shared_ptr<TrackChunk> newChunk);
  void Clear() { DataSerializableBehavior::RemoveChildren(Object()); }
  void DrawAids() override;
  void DrawSelectedAids() override { DrawAids(); }

  std::shared_ptr<TrackChunk> chunk;

 private:
  void Step() override;
};

}  // namespace tamber
