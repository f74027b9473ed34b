/*
 * Holds packed meshes against an unpacked twin. The first two tests build the same strip twice,
 * pack one copy, and compare what it answers, gives back through Unpacked or weighs in bytes with
 * the other. The sizes 40 and 40000 put the vertex count on either side of the 16-bit limit. The
 * last test covers meshes that Pack must leave alone.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

/// A strip of `quads` quads in two parts, each vertex with its own normal, colour and texture coordinates.
Mesh Strip(int quads) {
  // The strip has two vertices for each of its quads + 1 columns, so 40 quads give 82 vertices and
  // 40000 give 80002.
  Mesh mesh;
  for (int i = 0; i <= quads; ++i) {
    for (const float y : {0.f, 1.f}) {
      mesh.positions.push_back({float(i), y, float(i % 7)});
      mesh.normals.push_back(Vector3{float(i % 3) - 1, 1, y}.Normalized());
      mesh.colors.push_back({uint8_t(i), uint8_t(i >> 8), 200, 255});
      mesh.uvs.push_back({float(i) / 4, y * 3});
    }
    // The last column only closes the quad before it; triangles starting here would name vertices
    // that do not exist.
    if (i == quads) break;
    const int low = 2 * i;
    mesh.triangles.insert(mesh.triangles.end(), {low, low + 1, low + 3, low, low + 3, low + 2});
  }
  // The second part starts at an index, not at a triangle: 40 quads give 6 * 20 = 120, the first
  // index of quad 20.
  mesh.partStarts = {6 * (quads / 2)};
  mesh.Changed();
  return mesh;
}

TEST(PackedMesh, KeepsItsShapeAndPartsAndGivesBackItsListsAndTheirRoom) {
  // Below and above the vertices that 16-bit indices can name.
  for (const int quads : {40, 40000}) {
    SCOPED_TRACE(quads);
    const Mesh original = Strip(quads);
    Mesh packed = Strip(quads);
    packed.Pack();

    ASSERT_TRUE(packed.IsPacked());
    EXPECT_EQ(packed.positions.capacity() + packed.normals.capacity() + packed.uvs.capacity() +
                  packed.colors.capacity() + packed.triangles.capacity(),
              0u);
    EXPECT_EQ(packed.VertexCount(), original.VertexCount());
    EXPECT_EQ(packed.TriangleCount(), original.TriangleCount());
    EXPECT_EQ(packed.PartRange(1), original.PartRange(1));
    packed.Changed();
    EXPECT_EQ(packed.GetBounds().center, original.GetBounds().center);
    EXPECT_EQ(packed.GetBounds().size, original.GetBounds().size);

    const Mesh back = packed.Unpacked();
    EXPECT_EQ(back.positions, original.positions);
    EXPECT_EQ(back.colors, original.colors);
    EXPECT_EQ(back.uvs, original.uvs);
    EXPECT_EQ(back.triangles, original.triangles);
    EXPECT_EQ(back.partStarts, original.partStarts);
    // Normals alone may lose precision in packing; a dot product above 0.9999 allows about 0.8
    // degrees.
    for (size_t i = 0; i < back.normals.size(); ++i)
      ASSERT_GT(Dot(back.normals[i], original.normals[i]), 0.9999f) << i;
  }
}

TEST(PackedMesh, KeepsItsFormSqueezedAndUnsqueezedOnlyWhileItsTrianglesAreRead) {
  for (const int quads : {40, 40000}) {
    SCOPED_TRACE(quads);
    const Mesh original = Strip(quads);
    Mesh packed = Strip(quads);
    packed.Pack();
    const int64_t indexBytes = original.VertexCount() <= 0xFFFF ? 2 : 4;
    const int64_t deviceForm =
        int64_t(original.VertexCount()) * int64_t(sizeof(PackedVertex) + sizeof(Vector2)) +
        int64_t(original.triangles.size()) * indexBytes;
    const int64_t squeezed = packed.HeldBytes();
    EXPECT_LT(squeezed, deviceForm * 3 / 4);

    // As the sky's rows read it, and a device sends it.
    for (int i = 0; i < packed.IndexCount(); ++i) {
      ASSERT_EQ(packed.Index(i), original.triangles[i]) << i;
      ASSERT_EQ(packed.Position(packed.Index(i)), original.positions[original.triangles[i]]) << i;
    }
    // Reading the indices and positions keeps the device's form beside the squeezed one, so both
    // count until Unload drops it.
    EXPECT_GE(packed.HeldBytes(), squeezed + deviceForm);
    packed.Unload();
    EXPECT_EQ(packed.HeldBytes(), squeezed);
    // Unpacking reads it without keeping it.
    EXPECT_EQ(packed.Unpacked().triangles, original.triangles);
    EXPECT_EQ(packed.HeldBytes(), squeezed);
  }
}

TEST(PackedMesh, ASkinnedMeshOrOneThatNamesAMissingVertexStaysAsItIs) {
  Mesh skinned = Strip(2);
  skinned.skin.resize(skinned.positions.size());
  Mesh broken = Strip(2);
  // Strip(2) has six vertices, 0 to 5, so index 6 is the first that names none.
  broken.triangles.back() = broken.VertexCount();
  for (Mesh* mesh : {&skinned, &broken}) {
    const std::vector<Vector3> positions = mesh->positions;
    mesh->Pack();
    EXPECT_FALSE(mesh->IsPacked());
    EXPECT_EQ(mesh->positions, positions);
  }
}

}  // namespace
}  // namespace engine
