#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/shapes.h"

namespace engine {

class Document;
struct GpuMesh;

/// A vertex of a packed mesh, as the device reads it: the normal and the colour in a byte a channel. A packed
/// mesh with texture coordinates follows each with two floats.
struct PackedVertex {
  Vector3 position;
  std::array<int8_t, 4> normal{};
  Color32 color;
};

/// Up to four bones that carry a vertex.
struct BoneWeights {
  std::array<uint8_t, 4> bones{};
  std::array<float, 4> weights{};
};

/// The corners of the box around a run of a packed mesh's triangles.
struct TriangleRun {
  Vector3 low, high;
};

/// Triangles whose front faces wind clockwise. Edit the lists in place, then call Changed. A list that is
/// shorter than `positions` counts as absent.
class Mesh {
 public:
  /// "quad" (facing -z), "plane" (facing up), "grid" (a plane fine enough for waves), "cube" or "sphere",
  /// each one unit across; or a model's path, which gives its first mesh.
  static std::shared_ptr<Mesh> FromContent(const Document& node);
  /// The same, from code. Shared: copy it before editing. Throws ContentError.
  static std::shared_ptr<Mesh> Load(std::string_view name);

  /// Recomputes the bounds, and has the next drawn frame take up the new data.
  void Changed();
  /// The vertices of the meshes that this thread has made or changed so far: how much mesh work a step of
  /// loading has done, the same for a seed on any machine.
  static int64_t VerticesChangedOnThisThread();
  void Clear();
  /// Gives back the room that growing has left in the lists, for a mesh that is kept long.
  void ShrinkToFit();
  /// Trades the lists for the device's form, about half their size, for a still mesh that is kept long and
  /// not edited again: the lists are then empty, and Unpacked gives them back. A skinned mesh stays as it is.
  /// What it keeps is that form squeezed without loss, about half its size; the form itself is made
  /// from it whenever a device or a reader of its triangles needs it, and goes again with Unload.
  void Pack();
  bool IsPacked() const { return packedVertexCount > 0; }
  /// The lists of a packed mesh, its normals to within a hundredth; a copy of any other.
  Mesh Unpacked() const;
  /// Frees the device's copy, and a packed mesh's unsqueezed form; the next frame that draws it makes both
  /// again.
  void Unload();
  /// What its lists and packed forms hold on the processor, in bytes.
  int64_t HeldBytes() const;
  /// Smooth across shared vertices.
  void RecomputeNormals();
  const Bounds& GetBounds() const { return bounds; }
  int VertexCount() const { return IsPacked() ? packedVertexCount : static_cast<int>(positions.size()); }
  int TriangleCount() const { return IndexCount() / 3; }
  int IndexCount() const;
  /// The i-th entry of the triangles' index list, and a vertex's position, packed or not.
  int Index(int i) const;
  Vector3 Position(int vertex) const;
  size_t PartCount() const { return partStarts.size() + 1; }
  /// Where a part begins and ends in `triangles`.
  std::pair<int, int> PartRange(size_t part) const;
  /// A packed mesh's triangles in order, kTrianglesPerRun to a box (the last run may hold fewer), so that
  /// what looks through the triangles on the processor can pass over whole runs; none for any other mesh.
  /// Merged scenery puts each thing's triangles together, so a run lies in a small part of a large mesh.
  const std::vector<TriangleRun>& Runs() const { return runs; }
  static constexpr int kTrianglesPerRun = 32;

  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  /// v runs up.
  std::vector<Vector2> uvs;
  std::vector<Color32> colors;
  std::vector<BoneWeights> skin;
  /// Three vertex indices each.
  std::vector<int> triangles;
  /// Where in `triangles` the parts after the first begin. Each part has its own material.
  std::vector<int> partStarts;

 private:
  friend struct GpuMesh;
  int PackedIndexBytes() const { return packedVertexCount <= 0xFFFF ? 2 : 4; }
  size_t PackedStride() const { return sizeof(PackedVertex) + (packedUvs ? sizeof(Vector2) : 0); }
  /// Makes the packed form from the squeezed one, unless it is there.
  void Expand() const {
    if (packedVertices.empty()) ExpandNow();
  }
  void ExpandNow() const;
  void Squeeze(const std::vector<std::byte>& vertices, const std::vector<std::byte>& indices);

  Bounds bounds;
  mutable std::shared_ptr<GpuMesh> gpu;
  /// The packed form: PackedVertex, each followed by its texture coordinates when `packedUvs`. Empty while
  /// no device or reader needs it.
  mutable std::vector<std::byte> packedVertices;
  /// 16 bits each when there are fewer vertices than that counts, else 32.
  mutable std::vector<std::byte> packedIndices;
  /// The packed form squeezed, what a packed mesh keeps for good. The indices stay as they are where
  /// squeezing would not give them back exactly as they were.
  std::vector<unsigned char> squeezedVertices;
  std::vector<unsigned char> squeezedIndices;
  bool indicesSqueezed = false;
  int packedVertexCount = 0;
  int packedIndexCount = 0;
  bool packedUvs = false;
  std::vector<TriangleRun> runs;
};

inline int Mesh::Index(int i) const {
  if (!IsPacked()) return triangles[i];
  Expand();
  if (PackedIndexBytes() == 2) return reinterpret_cast<const uint16_t*>(packedIndices.data())[i];
  return int(reinterpret_cast<const uint32_t*>(packedIndices.data())[i]);
}

inline Vector3 Mesh::Position(int vertex) const {
  if (!IsPacked()) return positions[vertex];
  Expand();
  Vector3 position;
  std::memcpy(&position, packedVertices.data() + vertex * PackedStride(), sizeof position);
  return position;
}

}  // namespace engine
