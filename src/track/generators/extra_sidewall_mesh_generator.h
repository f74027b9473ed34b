#pragma once

#include "track/generators/mesh_generator.h"

namespace tamber {

enum class ExtraSidewallMeshGeneratorType { None, BigCave };

/// Builds a large structure around the track, beside its ordinary sidewall. This plain kind builds nothing.
class ExtraSidewallMeshGenerator
    : public MeshGenerator<ExtraSidewallMeshGenerator, ExtraSidewallMeshGeneratorType,
                           &TrackChunk::extraSidewallMeshGenerator> {
 public:
  using MeshGenerator::MeshGenerator;
};

/// A wide, coarse arch that stays upright however the road banks or climbs.
class ExtraSidewallMeshGeneratorBigCave : public ExtraSidewallMeshGenerator {
 public:
  /// Cross-sections for each row.
  static constexpr int MESH_GENERATION_STEP = 4;

  ExtraSidewallMeshGeneratorBigCave() : ExtraSidewallMeshGenerator(ExtraSidewallMeshGeneratorType::BigCave) {}

  void ListFields(RecordFields& fields) const override;
  void OnStartGeneratorType(const ExtraSidewallMeshGenerator* last, const MeshJob& job) override;
  void GenerateMesh(const MeshJob& job) override;

  /// From the middle line to each wall.
  float width = 200;
  /// Of the walls' tops.
  float heightAboveFloorMiddle = 30;
  /// From there to the apex. A wall is this plus `heightBelowFloor` long.
  float heightAboveFloor = 100;
  float heightBelowFloor = 300;

 private:
  static inline TextureRun run;
};

struct ExtraSidewallMeshGeneratorFactory
    : RecordFamilyFactory<ExtraSidewallMeshGeneratorFactory, ExtraSidewallMeshGenerator> {
  ExtraSidewallMeshGeneratorFactory();
};

}  // namespace tamber
