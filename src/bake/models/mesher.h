#pragma once

#include <cstdint>

#include "bake/models/design.h"

namespace tamber::bake {

struct MeshVertex {
  vec3 position;
  vec3 normal;
  std::array<uint16_t, 4> colour;
  std::array<uint8_t, 4> bones;
  std::array<uint8_t, 4> weights;  ///< They add up to 255.
};

/// The triangles of one node that share a material, in that node's space. Node 0 holds the main mesh.
struct MeshPart {
  int node = 0;
  bool translucent = false;
  bool glow = false;
  std::vector<MeshVertex> vertices;
  std::vector<unsigned> indices;
};

/// Builds the finest triangles that fit the design's budget, then skins and shades them.
std::vector<MeshPart> BuildMesh(const Design& design);

}  // namespace tamber::bake
