/*
 * Collects vertices, colours, texture coordinates and triangle indices row by row, then copies
 * them into an engine mesh. A row is joined to the previous one through `vo`, the index its first
 * vertex will get, so joining and seam marking come before appending. GetMesh fills the target and
 * lets go of it; the smoothing methods for normals work on `mesh` and do nothing while it is null.
 */
#include "track/mesh_builder.h"

#include <fmt/core.h>

#include <utility>

#include "engine/core/log.h"
#include "engine/render/mesh.h"

namespace tamber {

void MeshBuilder::ReuseMesh(std::shared_ptr<engine::Mesh> target) {
  ClearChannels();
  sidewallConnectors.clear();
  tangents.clear();
  vo = sidewallVertexOffset = trackEndOffset = 0;
  mergeSidewall = false;
  mesh = std::move(target);
  if (mesh) mesh->Clear();
}

std::shared_ptr<engine::Mesh> MeshBuilder::GetMesh() {
  if (!mesh) mesh = std::make_shared<engine::Mesh>();
  mesh->positions = vertices;
  mesh->uvs = uvs;
  mesh->colors = colors;
  mesh->triangles = triangles;
  mesh->RecomputeNormals();
  mesh->Changed();
  // Only the channels are emptied. `vo`, the seams and the offsets keep their values, so a new
  // strip would get wrong indices without a ReuseMesh or CreateNewMesh first.
  ClearChannels();
  return std::exchange(mesh, nullptr);
}

void MeshBuilder::ClearChannels() {
  vertices.clear();
  uvs.clear();
  colors.clear();
  triangles.clear();
}

void MeshBuilder::Append(std::span<const MeshVertex> row) {
  for (const MeshVertex& vertex : row) {
    vertices.push_back(vertex.position);
    colors.push_back(vertex.color);
    uvs.push_back(vertex.uv);
  }
  vo += static_cast<int>(row.size());
}

void MeshBuilder::MarkSeam(int first, int second) {
  sidewallConnectors.insert(sidewallConnectors.end(), {vo + first, vo + second});
}

void MeshBuilder::Join(int rowLength, int stride) {
  // The row before must be just as long and must be the last one appended. With 4 vertices and
  // `vo` at 4, the first quad is 1, 0, 4 and 4, 5, 1. Stride 1 gives three quads; stride 2 skips
  // the gap between the middle vertices.
  for (int next = vo; next + 1 < vo + rowLength; next += stride) {
    const int previous = next - rowLength;
    triangles.insert(triangles.end(), {previous + 1, previous, next, next, next + 1, previous + 1});
  }
}

void MeshBuilder::StartDefaultTrack(const Row<4>& row) {
  MarkSeam(0, 3);
  trackEndOffset += 4;
  Append(row);
}

void MeshBuilder::AddDefaultTrack(const Row<4>& row) {
  Join(4);
  StartDefaultTrack(row);
}

void MeshBuilder::StartEmptyTrackCollider(const std::array<Vector3, 4>& row) {
  MarkSeam(0, 3);
  trackEndOffset += 4;
  // Only positions are added, so these rows do not mix with coloured ones in one builder: the
  // channels would no longer line up.
  vertices.insert(vertices.end(), row.begin(), row.end());
  vo += 4;
}

void MeshBuilder::AddEmptyTrackCollider(const std::array<Vector3, 4>& row) {
  Join(4);
  StartEmptyTrackCollider(row);
}

void MeshBuilder::StartSharedQuads1(const Row<2>& row) {
  // Here the offset stays at the start of the strip, whereas AddEndless moves it to the newest
  // row.
  sidewallVertexOffset = vo;
  Append(row);
}

void MeshBuilder::AddSharedQuads1(const Row<2>& row) {
  Join(2);
  Append(row);
}

void MeshBuilder::StartSharedQuads4(const Row<5>& row) {
  MarkSeam(0, 4);
  StartEndless(row);
}

void MeshBuilder::AddSharedQuads4(const Row<5>& row) {
  MarkSeam(0, 4);
  Join(5);
  Append(row);
}

void MeshBuilder::StartSidewallWall(const Row<4>& row) {
  sidewallVertexOffset = vo;
  Append(row);
}

void MeshBuilder::AddSidewallWall(const Row<4>& row) {
  Join(4, 2);
  Append(row);
}

void MeshBuilder::StartSidewallHill(const Row<4>& row) {
  // The seam is at the two inner vertices, and StartEndless is used because it turns merging on.
  MarkSeam(1, 2);
  StartEndless(row);
}

void MeshBuilder::AddSidewallHill(const Row<4>& row) {
  MarkSeam(1, 2);
  AddSidewallWall(row);
}

void MeshBuilder::StartEndless(std::span<const MeshVertex> row) {
  mergeSidewall = true;
  sidewallVertexOffset = vo;
  Append(row);
}

void MeshBuilder::AddEndless(std::span<const MeshVertex> row) {
  sidewallVertexOffset = vo;
  Join(static_cast<int>(row.size()));
  Append(row);
}

void MeshBuilder::AddQuadNCT(const Row<4>& corners, TriangleOrder order) {
  constexpr int kCorners[2][6] = {{0, 1, 2, 2, 3, 0}, {2, 1, 0, 0, 3, 2}};
  for (const int corner : kCorners[static_cast<int>(order)]) triangles.push_back(vo + corner);
  // Each corner takes the direction of the edge that leaves it. The last has no following corner
  // in the array and repeats the edge from 2 to 3.
  for (const int edge : {0, 1, 2, 2}) {
    tangents.push_back(GetTangent((corners[edge + 1].position - corners[edge].position).Normalized()));
  }
  Append(corners);
}

void MeshBuilder::SetTrackNormalEndpoints(Vector3 start, Vector3 end) {
  startNormal = start.Normalized();
  endNormal = end.Normalized();
}

void MeshBuilder::SmoothTrackEndpoints() {
  if (!mesh) return;
  for (int i = 0; i < 4; ++i) {
    mesh->normals.at(i) = startNormal;
    // Three rows give an offset of 12, so the end normal goes to vertices 8 to 11. This counts on
    // the road rows being first in the mesh. With a single row, the start normal stays.
    if (trackEndOffset > 4) mesh->normals.at(trackEndOffset - 4 + i) = endNormal;
  }
  mesh->Changed();
}

std::vector<std::pair<size_t, size_t>> MeshBuilder::SeamPairs() const {
  const size_t count = sidewallConnectors.size();
  if (count % 2 != 0) {
    engine::LogWarning(fmt::format("Missing sidewall vertices to merge: {}", count));
    return {};
  }
  std::vector<std::pair<size_t, size_t>> pairs;
  // The first half of the list is paired with the second, so two strips with equally many rows
  // must have marked their seams in the same order. A road of two rows marks 0, 3, 4, 7 and a hill
  // after it 9, 10, 13, 14, which pairs 0 with 9, 3 with 10, 4 with 13 and 7 with 14.
  for (size_t i = 0; mergeSidewall && i < count / 2; ++i) {
    pairs.emplace_back(sidewallConnectors[i], sidewallConnectors[i + count / 2]);
  }
  return pairs;
}

void MeshBuilder::MergeSidewallNormals() {
  const auto pairs = SeamPairs();
  if (!mesh || pairs.empty()) return;
  for (const auto& [first, second] : pairs) {
    Vector3 &a = mesh->normals.at(first), &b = mesh->normals.at(second);
    // Both vertices get the same normal, so the light shows no crease along the seam.
    a = b = (a + b).Normalized();
  }
  mesh->Changed();
}

void MeshBuilder::SmoothSidewallTangents() {
  for (const auto& [first, second] : SeamPairs()) {
    // Only free-standing quads have tangents, and their w is always 0.
    if (std::max(first, second) >= tangents.size()) continue;
    engine::Vector4 &a = tangents[first], &b = tangents[second];
    a = b = GetTangent(Vector3{a.x + b.x, a.y + b.y, a.z + b.z}.Normalized());
  }
}

}  // namespace tamber
