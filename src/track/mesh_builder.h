#pragma once

#include <algorithm>
#include <array>

#include "leveldata/record.h"

namespace engine {
class Mesh;
}

namespace tamber {

struct MeshVertex {
  Vector3 position;
  Color32 color;
  Vector2 uv;
};

/// A row of any length, while a generator assembles it.
struct VerticesAttribute {
  template <class List>
  static List& Reverse(List& list) {
    std::reverse(list.begin(), list.end());
    return list;
  }

  std::vector<MeshVertex> vertices;
  /// For the river: the vertices of each part of the cross-section, from the right edge on.
  std::array<int, 3> counts{};
};

/// Gathers one procedural mesh as strips of rows. A Start begins a strip, and each Add of the same style
/// joins its row to the one before; rows that run left to right along the track face up. The lists keep their
/// capacity from one mesh to the next, and a builder must be reset before each.
class MeshBuilder {
 public:
  enum class TriangleOrder { Clockwise, Counterclockwise };
  template <size_t N>
  using Row = std::array<MeshVertex, N>;

  void CreateNewMesh() { ReuseMesh(nullptr); }
  /// Empties `target` at once; GetMesh then overwrites it.
  void ReuseMesh(std::shared_ptr<engine::Mesh> target);
  std::shared_ptr<engine::Mesh> GetMesh();
  bool IsEmpty() const { return vertices.empty(); }
  /// Lets go of the target and keeps the lists.
  void Clear() { mesh = nullptr; }

  void StartDefaultTrack(const Row<4>& row);
  void AddDefaultTrack(const Row<4>& row);
  void StartEmptyTrackCollider(const std::array<Vector3, 4>& row);
  void AddEmptyTrackCollider(const std::array<Vector3, 4>& row);
  void StartSharedQuads1(const Row<2>& row);
  void AddSharedQuads1(const Row<2>& row);
  void StartSharedQuads4(const Row<5>& row);
  void AddSharedQuads4(const Row<5>& row);
  // Walls and hills are two separate strips: nothing joins the middle vertices.
  void StartSidewallWall(const Row<4>& row);
  void AddSidewallWall(const Row<4>& row);
  void StartSidewallHill(const Row<4>& row);
  void AddSidewallHill(const Row<4>& row);
  void StartEndless(std::span<const MeshVertex> row);
  /// As long as the row before it.
  void AddEndless(std::span<const MeshVertex> row);
  /// A quad that stands alone.
  void AddQuadNCT(const Row<4>& corners, TriangleOrder order);

  // Smoothing of seams, on a target whose normals have been computed.
  void SetTrackNormalEndpoints(Vector3 start, Vector3 end);
  void SmoothTrackEndpoints();
  void MergeSidewallNormals();
  void SmoothSidewallTangents();
  static engine::Vector4 GetTangent(Vector3 v) { return {v.x, v.y, v.z, 0}; }

  std::vector<Vector3> vertices;
  std::vector<Vector2> uvs;
  std::vector<Color32> colors;
  std::vector<int> triangles;
  std::vector<engine::Vector4> tangents;
  /// Two seam vertices for each row of the styles that have seams.
  std::vector<int> sidewallConnectors;
  bool mergeSidewall = false;
  /// The number of road-surface vertices.
  int trackEndOffset = 0;
  Vector3 startNormal, endNormal;
  std::shared_ptr<engine::Mesh> mesh;
  /// The index of the next vertex.
  int vo = 0;
  int sidewallVertexOffset = 0;

 private:
  void Append(std::span<const MeshVertex> row);
  void ClearChannels();
  void MarkSeam(int first, int second);
  /// Joins the row about to be appended to the one before it, at every `stride`-th gap.
  void Join(int rowLength, int stride = 1);
  /// The seam vertices that belong together; none, with a warning, for an odd count.
  std::vector<std::pair<size_t, size_t>> SeamPairs() const;
};

}  // namespace tamber
