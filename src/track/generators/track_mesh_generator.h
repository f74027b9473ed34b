#pragma once

#include "track/generators/mesh_generator.h"

namespace tamber {

enum class TrackMeshGeneratorType { None, Default, Default3D, Empty, Water };
ENGINE_ENUM(TrackMeshGeneratorType, None, Default, Default3D, Empty, Water)

/// Builds the surface that the runner runs on. This plain kind builds nothing.
class TrackMeshGenerator
    : public MeshGenerator<TrackMeshGenerator, TrackMeshGeneratorType, &TrackChunk::trackMeshGenerator> {
 public:
  using MeshGenerator::MeshGenerator;

  void SetColliderMeshCollider(MeshBuilder* builder) { colliderBuilder = builder; }

  float probability = 1;
  bool hasFloor = true;
  /// For a collision mesh apart from the visible one. It stays set after use.
  MeshBuilder* colliderBuilder = nullptr;
};

/// One textured strip. On the river material that strip only collides, and a grid that can wave is shown.
class TrackMeshGeneratorDefault : public TrackMeshGenerator {
 public:
  TrackMeshGeneratorDefault() : TrackMeshGenerator(TrackMeshGeneratorType::Default) {}

  void OnStartGeneratorType(const TrackMeshGenerator* last, const MeshJob& job) override;
  void GenerateMesh(const MeshJob& job) override;

 private:
  static void BuildRiver(const MeshJob& job);

  static inline TextureRun run;
};

/// Steel pipes: a tube for each lane, over flat collision strips that meet edge to edge.
class TrackMeshGeneratorDefault3D : public TrackMeshGenerator {
 public:
  TrackMeshGeneratorDefault3D() : TrackMeshGenerator(TrackMeshGeneratorType::Default3D) {}

  void ListFields(RecordFields& fields) const override;
  void OnStartGeneratorType(const TrackMeshGenerator* last, const MeshJob& job) override;
  void GenerateMesh(const MeshJob& job) override;

  /// A closed ring for each lane.
  std::vector<VerticesAttribute> GetModelAttribute(const TrackPoint& trackPoint, float uvFromX, float uvToX,
                                                   float uvY) const;
  /// A copy scaled by `PipeScale`.
  std::shared_ptr<engine::Mesh> GetPipeMesh(const engine::Mesh& mesh) const;
  /// Lanes count from the left.
  bool ShowsLane(int lane) const;
  /// Of a tube's cross-section, in whole degrees.
  int InnerAngle() const { return (Sides() * 180 - 360) / Sides(); }

  int modelCount = 3;
  /// From one lane to the next.
  float trackDis = 2;
  /// One side of a tube.
  float trackWidth = 1;
  /// The sides of a tube.
  int trisCount = 4;
  bool showLeftTrack = false, showCenterTrack = false, showRightTrack = false;
  float PipeScale = 0.1f;
  bool showLeftTrackStartPipeHead = false, showLeftTrackEndPipeHead = false;
  bool showCenterTrackStartPipeHead = false, showCenterTrackEndPipeHead = false;
  bool showRightTrackStartPipeHead = false, showRightTrackEndPipeHead = false;

 private:
  int Sides() const { return engine::Clamp(trisCount, 3, 64); }

  static inline TextureRun run;
};

/// Nothing to see, and something to stand on if asked.
class TrackMeshGeneratorEmpty : public TrackMeshGenerator {
 public:
  TrackMeshGeneratorEmpty() : TrackMeshGenerator(TrackMeshGeneratorType::Empty) { hasFloor = false; }

  void ListFields(RecordFields& fields) const override;
  void GenerateMesh(const MeshJob& job) override;

  bool needCollider = false;
};

/// A flat strip from edge to edge. It needs a TrackMaterialWater.
class TrackMeshGeneratorWater : public TrackMeshGenerator {
 public:
  TrackMeshGeneratorWater() : TrackMeshGenerator(TrackMeshGeneratorType::Water) { hasFloor = false; }

  void OnStartGeneratorType(const TrackMeshGenerator* last, const MeshJob& job) override;
  void GenerateMesh(const MeshJob& job) override;

 private:
  static inline TextureRun run;
};

struct TrackMeshGeneratorFactory : RecordFamilyFactory<TrackMeshGeneratorFactory, TrackMeshGenerator> {
  TrackMeshGeneratorFactory();
};

}  // namespace tamber
