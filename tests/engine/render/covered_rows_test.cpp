/*
 * Builds small meshes and checks how many rows of an 8 by 8 view, counted from the bottom edge,
 * are covered from side to side. Each check fills a mesh's lists, calls Changed, packs the mesh
 * where the packed form is under test, hands a range of its indices to a CoveredRows and reads
 * CountFromBottom. The count stops at the first row with an uncovered pixel centre, so a gap at
 * the bottom gives 0 however much is covered above it.
 */
#include "engine/render/covered_rows.h"

#include <gtest/gtest.h>

#include "engine/render/mesh.h"

namespace engine {
namespace {

/// A view 8 pixels square whose clip space is the mesh's own space, so that a pixel's centre lies at
/// (i + 0.5) / 4 - 1.
constexpr int kSide = 8;

/// From x0 to x1 and y0 to y1, at depth zBottom along its lower edge and zTop along its upper one. Clockwise
/// on the screen, as fronts wind, unless `backwards`.
struct Quad {
  float x0, x1, y0, y1, zBottom = 0, zTop = 0;
  bool backwards = false;
};

// The defaults describe an unmirrored mesh with culling on, seen to depth 1 with all 8 rows
// allowed, so a case spells out just what it changes.
struct Case {
  const char* what;
  std::vector<Quad> quads;
  int expectedRows;
  bool culls = true, mirrored = false;
  float farthestDepth = 1;
  int rowLimit = kSide;
};

int CoveredBy(const Case& test) {
  Mesh mesh;
  for (const Quad& q : test.quads) {
    // Indices are offset by the vertices already present: a second quad's corners become 4, 5, 6,
    // 4, 6, 7.
    const int first = mesh.VertexCount();
    mesh.positions.insert(
        mesh.positions.end(),
        {{q.x0, q.y0, q.zBottom}, {q.x0, q.y1, q.zTop}, {q.x1, q.y1, q.zTop}, {q.x1, q.y0, q.zBottom}});
    // Two triangles that share a diagonal, as a mesh's do.
    std::vector<int> corners{first, first + 1, first + 2, first, first + 2, first + 3};
    // Reversing the whole list turns 0, 1, 2, 0, 2, 3 into 3, 2, 0, 2, 1, 0, which flips the
    // winding of both triangles and keeps their shape.
    if (q.backwards) std::ranges::reverse(corners);
    mesh.triangles.insert(mesh.triangles.end(), corners.begin(), corners.end());
  }
  mesh.Changed();
  CoveredRows rows(Matrix4{}, kSide, kSide, test.farthestDepth, test.rowLimit);
  rows.Add(mesh, 0, int(mesh.triangles.size()), Matrix4{}, test.culls, test.mirrored);
  return rows.CountFromBottom();
}

TEST(CoveredRows, CountOnlyRowsWhoseEveryPixelCentreATriangleHolds) {
  // Row centres lie at -0.875, -0.625, -0.375, -0.125, 0.125 and so on, so a top edge at 0 or at
  // 0.12 gives 4 rows. The floor from depth -1 to 1 has its depth equal to y: the fifth centre,
  // 0.125, is within 0.3 and the sixth, 0.375, is not, which gives 5.
  const Case cases[] = {
      {"the lower half, across a shared diagonal", {{-1, 1, -1, 0}}, 4},
      {"up to just short of the fifth row's centres", {{-1, 1, -1, 0.12f}}, 4},
      {"two halves side by side", {{-1, 0, -1, 1}, {0, 1, -1, 1}}, kSide},
      {"a crack between them that holds no pixel's centre", {{-1, -0.1f, -1, 1}, {0.1f, 1, -1, 1}}, kSide},
      {"a crack that holds a column of centres", {{-1, -0.2f, -1, 1}, {0.2f, 1, -1, 1}}, 0},
      {"a row at the bottom left open", {{-1, 1, -0.7f, 1}}, 0},
      {"a back face", {{-1, 1, -1, 1, 0, 0, true}}, 0},
      {"a back face drawn from both sides", {{-1, 1, -1, 1, 0, 0, true}}, kSide, false},
      {"a back face of a mirrored copy", {{-1, 1, -1, 1, 0, 0, true}}, kSide, true, true},
      {"a front face of a mirrored copy", {{-1, 1, -1, 1}}, 0, true, true},
      {"what lies beyond the farthest depth", {{-1, 1, -1, 1, 0.5f, 0.5f}}, 0, true, false, 0.4f},
      {"a floor that rises past the farthest depth", {{-1, 1, -1, 1, -1, 1}}, 5, true, false, 0.3f},
      {"a floor whose near part the near plane cuts off", {{-1, 1, -1, 1, -3, 1}}, 0},
      {"rows over the limit", {{-1, 1, -1, 1}}, 3, true, false, 1, 3},
      {"a floor that reaches far beyond both sides", {{-40, 30, -1, 0}}, 4},
      {"halves whose far corners lie beside the view", {{-9, 0, -1, 1}, {0, 9, -1, 1}}, kSide},
      {"what lies wholly beside the view", {{-3, -1.1f, -1, 1}, {1.1f, 3, -1, 1}}, 0},
  };
  for (const Case& test : cases) EXPECT_EQ(CoveredBy(test), test.expectedRows) << test.what;
}

TEST(CoveredRows, ReadAPackedMeshAsItsLists) {
  Mesh mesh;
  mesh.positions = {{-1, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {1, -1, 0}};
  // Normals and colours need one entry for each vertex; the next test packs a mesh with positions
  // alone.
  mesh.normals.assign(4, Vector3::kUp);
  mesh.colors.assign(4, Color32{255, 255, 255, 255});
  mesh.triangles = {0, 1, 2, 0, 2, 3};
  mesh.Changed();
  mesh.Pack();
  ASSERT_TRUE(mesh.IsPacked());
  CoveredRows rows(Matrix4{}, kSide, kSide, 1, kSide);
  rows.Add(mesh, 0, mesh.IndexCount(), Matrix4{}, true, false);
  EXPECT_EQ(rows.CountFromBottom(), 4);
}

TEST(CoveredRows, FindTheCoveringTrianglesAmongManyThatCoverNothingInAPackedMesh) {
  struct Filler {
    const char* what;
    float x, z, farthestDepth = 1;
  };
  const Filler fillers[] = {{"beside the view", 2, 0},
                            {"behind the near plane", 0, -2},
                            {"beyond the farthest depth", 0, 0.9f, 0.5f}};
  // The lower half, after this many filler triangles: a box around runs of them holds it, or two boxes do.
  const int before[] = {0, 31, 3 * Mesh::kTrianglesPerRun + 5};
  for (const Filler& filler : fillers) {
    for (const int count : before) {
      Mesh mesh;
      const auto add = [&](std::initializer_list<Vector3> corners) {
        for (const Vector3& corner : corners) {
          // The index goes in before its position, while VertexCount is still the number that the
          // new corner will get.
          mesh.triangles.push_back(mesh.VertexCount());
          mesh.positions.push_back(corner);
        }
      };
      // Even with none before the covering pair, 2 * kTrianglesPerRun + 2 triangles are added,
      // which is what makes more than two runs.
      for (int i = 0; i < count + 2 * Mesh::kTrianglesPerRun; ++i) {
        if (i == count) {
          add({{-1, -1, 0}, {-1, 0, 0}, {1, 0, 0}});
          add({{-1, -1, 0}, {1, 0, 0}, {1, -1, 0}});
        }
        add({{filler.x - 0.5f, -1, filler.z},
             {filler.x - 0.5f, 1, filler.z},
             {filler.x + 0.5f, 1, filler.z}});
      }
      mesh.Changed();
      mesh.Pack();
      ASSERT_TRUE(mesh.IsPacked());
      ASSERT_GT(mesh.Runs().size(), 2u);
      // From the first triangle, and from one inside the first run.
      for (const int first : {0, 3}) {
        CoveredRows rows(Matrix4{}, kSide, kSide, filler.farthestDepth, kSide);
        rows.Add(mesh, first, mesh.IndexCount() - first, Matrix4{}, true, false);
        // Starting at index 3 skips one triangle. With no filler in front, that is half of the
        // covering pair, and the other half leaves every row open on its left; otherwise just a
        // filler is lost.
        const int expected = first == 3 && count == 0 ? 0 : 4;
        EXPECT_EQ(rows.CountFromBottom(), expected)
            << filler.what << ", after " << count << " from " << first;
      }
    }
  }
}

}  // namespace
}  // namespace engine
