#pragma once

#include "track/generators/mesh_generator.h"

namespace tamber {

enum class RoadShoulderMeshGeneratorType { None, Default };

/// Builds the strips that the material lists beside the road. This plain kind builds nothing.
class RoadShoulderMeshGenerator
    : public MeshGenerator<RoadShoulderMeshGenerator, RoadShoulderMeshGeneratorType,
                           &TrackChunk::roadShoulderMeshGenerator> {
 public:
  using MeshGenerator::MeshGenerator;
};

/// Builds one strip for each call. Its texture wraps, with a second row at each seam.
class RoadShoulderMeshGeneratorDefult : public RoadShoulderMeshGenerator {
 public:
  RoadShoulderMeshGeneratorDefult() : RoadShoulderMeshGenerator(RoadShoulderMeshGeneratorType::Default) {}

  void ListFields(RecordFields& fields) const override;
  /// Chooses the next strip. `start` is from the road's edge: x outwards, y upwards.
  void SetRoadShoulderAttribute(bool isLeft, Vector2 start, int index);
  using RoadShoulderMeshGenerator::GenerateMesh;
  void GenerateMesh(const MeshJob& job) override;

  bool showLeftShoulder = true;
  bool showRightShoulder = true;
  bool needMeshCollider = false;

 private:
  bool isLeftShoulder = false;
  Vector2 offset;
  int textureIndex = 0;
};

struct RoadShoulderMeshGeneratorFactory
    : RecordFamilyFactory<RoadShoulderMeshGeneratorFactory, RoadShoulderMeshGenerator> {
  RoadShoulderMeshGeneratorFactory();
};

}  // namespace tamber
