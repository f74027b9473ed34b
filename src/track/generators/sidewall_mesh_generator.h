#pragma once

#include "track/generators/mesh_generator.h"

namespace tamber {

enum class SidewallMeshGeneratorType { None, Wall, Cave, Empty, Hill };
ENGINE_ENUM(SidewallMeshGeneratorType, None, Wall, Cave, Empty, Hill)

/// Builds what stands beyond the shoulders. Sidewalls never collide. This plain kind builds nothing.
class SidewallMeshGenerator : public MeshGenerator<SidewallMeshGenerator, SidewallMeshGeneratorType,
                                                   &TrackChunk::sidewallMeshGenerator> {
 public:
  using MeshGenerator::MeshGenerator;

  void Offset(Vector2 left, Vector2 right);

  bool hasLeftWall = false, hasRightWall = false, hasCeiling = false;
  /// Where the wall starts, from the road's edge: x outwards, y upwards. Set before each chunk.
  Vector2 offset_left, offset_right;

 protected:
  Vector3 ShiftedLeft(Vector3 position, const TrackPoint& point) const;
  Vector3 ShiftedRight(Vector3 position, const TrackPoint& point) const;
};

/// Two skirts that hang straight down from the edges. A run is capped where it meets another kind or height.
class SidewallMeshGeneratorWall : public SidewallMeshGenerator {
 public:
  SidewallMeshGeneratorWall() : SidewallMeshGenerator(SidewallMeshGeneratorType::Wall) {}

  void ListFields(RecordFields& fields) const override;
  void OnStartGeneratorType(const SidewallMeshGenerator* last, const MeshJob& job) override;
  void OnEndGeneratorType(const SidewallMeshGenerator& next, const MeshJob& job) override;
  void GenerateMesh(const MeshJob& job) override;

  float sideWallHeight = 200;

 private:
  bool IsSameWall(const SidewallMeshGenerator& other) const;
  TextureWindow Window(const TrackMaterial& material) const;
  void AddCaps(const MeshJob& job, MeshBuilder::TriangleOrder order) const;

  static inline TextureRun run;
};

/// A tunnel, as high as the waypoints say, with a gabled roof.
class SidewallMeshGeneratorCave : public SidewallMeshGenerator {
 public:
  SidewallMeshGeneratorCave() : SidewallMeshGenerator(SidewallMeshGeneratorType::Cave) {
    hasLeftWall = hasRightWall = hasCeiling = true;
  }

  void ListFields(RecordFields& fields) const override;
  void OnStartGeneratorType(const SidewallMeshGenerator* last, const MeshJob& job) override;
  void GenerateMesh(const MeshJob& job) override;

  /// Below 1 the walls lean inwards.
  float roofWidthPercent = 1;
  float roofHeight = 5;
  /// The apex stays over the road's middle even when the shoulders differ.
  bool isTopCenter = false;

 private:
  static inline TextureRun run;
};

/// Two slopes that rise outwards. After another hill they taper from that one's length.
class SidewallMeshGeneratorHill : public SidewallMeshGenerator {
 public:
  SidewallMeshGeneratorHill() : SidewallMeshGenerator(SidewallMeshGeneratorType::Hill) {
    hasLeftWall = hasRightWall = true;
  }

  void ListFields(RecordFields& fields) const override;
  void OnStartGeneratorType(const SidewallMeshGenerator* last, const MeshJob& job) override;
  void GenerateMesh(const MeshJob& job) override;

  float sidewallLength = 200;
  /// Degrees above the road's plane.
  float sidewallAngle = 15;
  float sidewallLengthFrom = 0;

 private:
  static inline TextureRun run;
};

class SidewallMeshGeneratorEmpty : public SidewallMeshGenerator {
 public:
  SidewallMeshGeneratorEmpty() : SidewallMeshGenerator(SidewallMeshGeneratorType::Empty) {}
};

struct SidewallMeshGeneratorFactory
    : RecordFamilyFactory<SidewallMeshGeneratorFactory, SidewallMeshGenerator> {
  SidewallMeshGeneratorFactory();
};

}  // namespace tamber
