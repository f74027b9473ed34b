/*
 * Builds primitive meshes, shares meshes by name, and moves a mesh between editable lists and
 * compact bytes. Pack turns the lists into the device's layout, squeezes that with meshoptimizer
 * and empties the lists; Expand makes the layout again on demand, Unload drops it, and Unpacked
 * builds a new mesh with lists. A packedVertexCount above zero marks the packed state, so code
 * that reads the lists has to ask IsPacked first. Bounds follow an edit only once Changed has run,
 * which must happen before Pack.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>

#include <meshoptimizer.h>

#include "engine/io/document.h"
#include "engine/render/model.h"

namespace engine {
namespace {

/// Adds a sheet of cells. `place` gives the position and normal for u (right) and v (up), seen from the
/// front.
template <class Place>
void AddSheet(Mesh& mesh, int columns, int rows, Place place) {
  const int first = mesh.VertexCount();
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column <= columns; ++column) {
      const Vector2 uv{float(column) / columns, float(row) / rows};
      const auto [position, normal] = place(uv);
      mesh.positions.push_back(position);
      mesh.normals.push_back(normal);
      mesh.uvs.push_back(uv);
      // The last row and column only close the cells before them. A first sheet of one cell has
      // low 0 and high 2, hence the triangles 0 2 3 and 0 3 1: up, then right, clockwise from the
      // front.
      if (row == rows || column == columns) continue;
      const int low = first + row * (columns + 1) + column;
      const int high = low + columns + 1;
      mesh.triangles.insert(mesh.triangles.end(), {low, high, high + 1, low, high + 1, low + 1});
    }
  }
}

// A unit square around normal * distance, for normals along an axis. Up cannot serve as the
// sheet's own up when the normal is vertical, since their cross product would be zero, so forward
// takes its place.
void AddFace(Mesh& mesh, Vector3 normal, float distance, int cells = 1) {
  const Vector3 up = normal.y == 0 ? Vector3::kUp : Vector3::kForward;
  const Vector3 right = Cross(normal, up);
  AddSheet(mesh, cells, cells, [&](Vector2 uv) {
    return std::pair(normal * distance + right * (uv.x - 0.5f) + up * (uv.y - 0.5f), normal);
  });
}

std::shared_ptr<Mesh> MakePrimitive(std::string_view name) {
  constexpr int kWaterCells = 24;
  auto mesh = std::make_shared<Mesh>();
  if (name == "quad") {
    AddFace(*mesh, Vector3::kBack, 0);
  } else if (name == "plane" || name == "grid") {
    AddFace(*mesh, Vector3::kUp, 0, name == "grid" ? kWaterCells : 1);
  } else if (name == "cube") {
    // Six sheets of four vertices: a corner shared between faces could hold only one normal, and
    // the edges would look rounded.
    for (const Vector3 axis : {Vector3::kRight, Vector3::kUp, Vector3::kForward}) {
      AddFace(*mesh, axis, 0.5f);
      AddFace(*mesh, -axis, 0.5f);
    }
  } else if (name == "sphere") {
    // v runs from the lower pole (normal 0, -1, 0) to the upper one. The columns at u = 0 and u =
    // 1 lie on the same points but stay separate, so that the texture can wrap without running
    // backwards.
    AddSheet(*mesh, 24, 16, [](Vector2 uv) {
      const float around = uv.x * 2 * kPi, ring = std::sin(uv.y * kPi);
      const Vector3 normal{ring * std::cos(around), -std::cos(uv.y * kPi), ring * std::sin(around)};
      return std::pair(normal / 2, normal);
    });
  } else {
    return nullptr;
  }
  mesh->name = name;
  mesh->Changed();
  return mesh;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::FromContent(const Document& node) {
  if (node.IsNull()) return nullptr;
  const std::string& name = node.Text();
  try {
    return Load(name);
  } catch (const ContentError& error) {
    node.Fail(error.what());
  }
}

std::shared_ptr<Mesh> Mesh::Load(std::string_view name) {
  static std::map<std::string, std::shared_ptr<Mesh>> loaded;
  std::shared_ptr<Mesh>& mesh = loaded[std::string(name)];
  // A null entry means not loaded yet, also after an earlier call threw. Primitives come first, so
  // a model named "cube" is reached only as "models/cube".
  if (!mesh) mesh = MakePrimitive(name);
  if (mesh) return mesh;
  const std::string path = (name.starts_with("models/") ? "" : "models/") + std::string(name);
  const Model& model = Model::Load(path);
  if (model.shapes.empty()) throw ContentError(path + ".glb: it holds no mesh");
  return mesh = model.shapes.front().mesh;
}

namespace {
thread_local int64_t verticesChanged = 0;
}  // namespace

int64_t Mesh::VerticesChangedOnThisThread() { return verticesChanged; }

void Mesh::Changed() {
  verticesChanged += int64_t(positions.size());
  gpu.reset();
  // Its lists are gone; what they held, and so the bounds, stays as it was.
  if (IsPacked()) return;
  // Starting at the first vertex keeps the origin out of the box unless the mesh reaches it.
  Vector3 low = positions.empty() ? Vector3::kZero : positions.front();
  Vector3 high = low;
  for (const Vector3& position : positions) {
    low = Min(low, position);
    high = Max(high, position);
  }
  bounds = Bounds::Between(low, high);
}

void Mesh::ShrinkToFit() {
  positions.shrink_to_fit();
  normals.shrink_to_fit();
  uvs.shrink_to_fit();
  colors.shrink_to_fit();
  triangles.shrink_to_fit();
}

namespace {

// Zero and both ends stay exact; 0.5 becomes 63.5 and rounds to 64. Without the clamp, 1.01 would
// give 128, which an int8_t cannot hold.
int8_t PackedUnit(float value) { return int8_t(std::lround(Clamp(value, -1.f, 1.f) * 127)); }

template <class Item>
void Append(std::vector<std::byte>& bytes, const Item& item) {
  const auto* first = reinterpret_cast<const std::byte*>(&item);
  bytes.insert(bytes.end(), first, first + sizeof(Item));
}

// Copies instead of casting the pointer, as nothing promises that `at` is aligned for Item.
template <class Item>
Item Read(const std::byte* at) {
  Item item;
  std::memcpy(&item, at, sizeof(Item));
  return item;
}

}  // namespace

void Mesh::Pack() {
  const size_t count = positions.size();
  // One that names a missing vertex stays as it is, for the device to refuse.
  if (IsPacked() || count == 0 || skin.size() >= count ||
      std::ranges::any_of(triangles, [count](int index) { return index < 0 || size_t(index) >= count; }))
    return;
  // A short list counts as absent: normals then become up and colours white, while missing texture
  // coordinates are left out and make each vertex shorter.
  const bool withUvs = uvs.size() >= count;
  std::vector<std::byte> vertices;
  vertices.reserve(count * (sizeof(PackedVertex) + (withUvs ? sizeof(Vector2) : 0)));
  for (size_t i = 0; i < count; ++i) {
    const Vector3 n = normals.size() >= count ? normals[i] : Vector3::kUp;
    Append(vertices, PackedVertex{positions[i],
                                  {PackedUnit(n.x), PackedUnit(n.y), PackedUnit(n.z), 0},
                                  colors.size() >= count ? colors[i] : Color32{255, 255, 255, 255}});
    if (withUvs) Append(vertices, uvs[i]);
  }
  // From here IsPacked holds, though the lists are still filled. PackedStride and PackedIndexBytes
  // read these fields, so they must be set before the indices are written and Squeeze runs.
  packedVertexCount = int(count);
  packedIndexCount = int(triangles.size());
  packedUvs = withUvs;
  std::vector<std::byte> indices;
  indices.reserve(triangles.size() * PackedIndexBytes());
  for (const int index : triangles) {
    if (PackedIndexBytes() == 2) {
      Append(indices, uint16_t(index));
    } else {
      Append(indices, uint32_t(index));
    }
  }
  // Needs `triangles` besides the two byte lists, so it comes before the lists are emptied.
  Squeeze(vertices, indices);
  // The packed form is made again when it is first drawn.
  packedVertices = std::vector<std::byte>();
  packedIndices = std::vector<std::byte>();
  runs.clear();
  // 100 triangles are 300 indices, so runs start at 0, 96, 192 and 288, and the last holds 4
  // triangles.
  for (size_t start = 0; start + 2 < triangles.size(); start += 3 * kTrianglesPerRun) {
    TriangleRun run{positions[triangles[start]], positions[triangles[start]]};
    for (size_t i = start; i < std::min(triangles.size(), start + 3 * kTrianglesPerRun); ++i) {
      run.low = Min(run.low, positions[triangles[i]]);
      run.high = Max(run.high, positions[triangles[i]]);
    }
    runs.push_back(run);
  }
  // Assigning a braced empty list would keep the room.
  positions = std::vector<Vector3>();
  normals = std::vector<Vector3>();
  uvs = std::vector<Vector2>();
  colors = std::vector<Color32>();
  triangles = std::vector<int>();
}

void Mesh::Squeeze(const std::vector<std::byte>& vertices, const std::vector<std::byte>& indices) {
  squeezedVertices.resize(meshopt_encodeVertexBufferBound(packedVertexCount, PackedStride()));
  squeezedVertices.resize(meshopt_encodeVertexBuffer(squeezedVertices.data(), squeezedVertices.size(),
                                                     vertices.data(), packedVertexCount, PackedStride()));
  squeezedVertices.shrink_to_fit();
  indicesSqueezed = false;
  // The index codec takes whole triangles only.
  if (packedIndexCount % 3 == 0) {
    const std::vector<unsigned> corners(triangles.begin(), triangles.end());
    std::vector<unsigned char> squeezed(meshopt_encodeIndexBufferBound(corners.size(), packedVertexCount));
    squeezed.resize(
        meshopt_encodeIndexBuffer(squeezed.data(), squeezed.size(), corners.data(), corners.size()));
    // Kept squeezed only where they come back corner for corner, so that the device draws the same.
    std::vector<std::byte> back(indices.size());
    // The codec may turn a triangle's corners, say 0 1 2 into 1 2 0, which keeps the winding but
    // not the bytes; such a list fails the comparison and is stored raw.
    indicesSqueezed = meshopt_decodeIndexBuffer(back.data(), corners.size(), PackedIndexBytes(),
                                                squeezed.data(), squeezed.size()) == 0 &&
                      back == indices;
    if (indicesSqueezed) squeezedIndices = std::move(squeezed);
  }
  if (!indicesSqueezed) {
    const auto* first = reinterpret_cast<const unsigned char*>(indices.data());
    squeezedIndices.assign(first, first + indices.size());
  }
  squeezedIndices.shrink_to_fit();
}

// Const, yet it fills the mutable buffers without a lock, so two threads must not expand one mesh
// at the same time.
void Mesh::ExpandNow() const {
  std::vector<std::byte> vertices(size_t(packedVertexCount) * PackedStride());
  std::vector<std::byte> indices(size_t(packedIndexCount) * PackedIndexBytes());
  bool whole = meshopt_decodeVertexBuffer(vertices.data(), packedVertexCount, PackedStride(),
                                          squeezedVertices.data(), squeezedVertices.size()) == 0;
  if (indicesSqueezed) {
    whole &= meshopt_decodeIndexBuffer(indices.data(), packedIndexCount, PackedIndexBytes(),
                                       squeezedIndices.data(), squeezedIndices.size()) == 0;
  } else if (indices.size() == squeezedIndices.size()) {
    std::memcpy(indices.data(), squeezedIndices.data(), indices.size());
  } else {
    whole = false;
  }
  // Its own bytes, squeezed by Pack: they only fail to come back if something wrote over them.
  if (!whole) throw std::logic_error("The packed mesh \"" + name + "\" no longer unsqueezes");
  // Stored only when both have decoded. Expand looks at packedVertices alone, so the two lists
  // must be filled and emptied together.
  packedVertices = std::move(vertices);
  packedIndices = std::move(indices);
}

void Mesh::Unload() {
  gpu.reset();
  if (!IsPacked()) return;
  packedVertices = std::vector<std::byte>();
  packedIndices = std::vector<std::byte>();
}

// Counts capacity, so room left by growth shows; a new list member has to be added to the sum.
int64_t Mesh::HeldBytes() const {
  const auto bytes = [](const auto& list) {
    return int64_t(list.capacity() * sizeof(typename std::decay_t<decltype(list)>::value_type));
  };
  return bytes(positions) + bytes(normals) + bytes(uvs) + bytes(colors) + bytes(skin) + bytes(triangles) +
         bytes(partStarts) + bytes(packedVertices) + bytes(packedIndices) + bytes(squeezedVertices) +
         bytes(squeezedIndices) + bytes(runs);
}

Mesh Mesh::Unpacked() const {
  if (!IsPacked()) return *this;
  // Read without keeping the packed form, which only a device and the sky's rows need.
  const bool wasExpanded = !packedVertices.empty();
  Expand();
  Mesh mesh;
  mesh.name = name;
  mesh.partStarts = partStarts;
  const size_t stride = PackedStride();
  for (size_t i = 0; i < size_t(packedVertexCount); ++i) {
    const std::byte* at = packedVertices.data() + i * stride;
    const auto vertex = Read<PackedVertex>(at);
    mesh.positions.push_back(vertex.position);
    // The bytes are not divided by 127, since normalizing removes the scale: 90, 90, 0 gives about
    // 0.71, 0.71, 0.
    mesh.normals.push_back(
        Vector3{float(vertex.normal[0]), float(vertex.normal[1]), float(vertex.normal[2])}.Normalized());
    mesh.colors.push_back(vertex.color);
    if (packedUvs) mesh.uvs.push_back(Read<Vector2>(at + sizeof(PackedVertex)));
  }
  for (size_t at = 0; at < packedIndices.size(); at += PackedIndexBytes()) {
    const std::byte* index = packedIndices.data() + at;
    mesh.triangles.push_back(PackedIndexBytes() == 2 ? int(Read<uint16_t>(index))
                                                     : int(Read<uint32_t>(index)));
  }
  // Leaves the form as it was found: made only for this call, it goes again.
  if (!wasExpanded) {
    packedVertices = std::vector<std::byte>();
    packedIndices = std::vector<std::byte>();
  }
  mesh.Changed();
  return mesh;
}

int Mesh::IndexCount() const { return IsPacked() ? packedIndexCount : int(triangles.size()); }

// Also ends the packed state, so the mesh can be filled and edited again; only the name survives.
void Mesh::Clear() {
  Mesh empty;
  empty.name = std::move(name);
  *this = std::move(empty);
}

// With 30 triangles and partStarts 30 and 60, the parts are 0-30, 30-60 and 60-90. Starts past the
// end are clamped, which gives an empty part; a part number of PartCount or more throws from `at`.
std::pair<int, int> Mesh::PartRange(size_t part) const {
  const int total = TriangleCount() * 3;
  return {part == 0 ? 0 : Clamp(partStarts.at(part - 1), 0, total),
          part < partStarts.size() ? Clamp(partStarts[part], 0, total) : total};
}

void Mesh::RecomputeNormals() {
  gpu.reset();
  normals.assign(positions.size(), {});
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vector3 corner = positions.at(triangles[i]);
    // The cross product is as long as twice the triangle's area, so large triangles weigh more in
    // the sum.
    const Vector3 area =
        Cross(positions.at(triangles[i + 1]) - corner, positions.at(triangles[i + 2]) - corner);
    // `at` has checked all three indices, and normals is as long as positions.
    for (size_t k = i; k < i + 3; ++k) normals[triangles[k]] += area;
  }
  for (Vector3& normal : normals) normal = normal.Normalized();
}

}  // namespace engine
