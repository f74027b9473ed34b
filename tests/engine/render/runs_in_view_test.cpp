#include "engine/render/runs_in_view.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {
namespace {

using Ranges = std::vector<std::pair<int, int>>;

constexpr int kRunIndices = 3 * Mesh::kTrianglesPerRun;

/// A packed mesh of whole runs, each of thin triangles around its own centre; clip space is the mesh's own.
Mesh RunsAround(std::initializer_list<Vector3> centres) {
  Mesh mesh;
  for (const Vector3& centre : centres) {
    for (int i = 0; i < Mesh::kTrianglesPerRun; ++i) {
      for (const Vector3& corner :
           {Vector3{-0.05f, -0.05f, 0}, Vector3{-0.05f, 0.05f, 0}, Vector3{0.05f, 0, 0}}) {
        mesh.triangles.push_back(mesh.VertexCount());
        mesh.positions.push_back(centre + corner);
      }
    }
  }
  mesh.Changed();
  mesh.Pack();
  return mesh;
}

Ranges Drawn(const Mesh& mesh, int first, int count, const Matrix4& toClip = {}) {
  Ranges ranges;
  DrawRunsInView(mesh, first, count, toClip, [&](int from, int n) { ranges.emplace_back(from, n); });
  return ranges;
}

TEST(RunsInView, PassOverOnlyRunsWhollyBeyondASideOfTheView) {
  struct Case {
    const char* what;
    Vector3 centre;
    bool drawn;
  };
  const Case cases[] = {
      {"inside", {0, 0, 0}, true},
      {"beside, left", {-1.2f, 0, 0}, false},
      {"beside, right", {1.2f, 0, 0}, false},
      {"under", {0, -1.2f, 0}, false},
      {"over", {0, 1.2f, 0}, false},
      {"behind the near plane", {0, 0, -1.2f}, false},
      {"beyond the far plane", {0, 0, 1.2f}, false},
      {"across the right edge", {1, 0, 0}, true},
      {"short of the right edge by less than a float's rounding", {1.05f + 1e-6f, 0, 0}, true},
      {"outside two sides at once, but not wholly beyond either", {1, 1, 0}, true}};
  for (const Case& test : cases) {
    const Mesh mesh = RunsAround({{0, 0, 0}, test.centre, {0, 0, 0}});
    ASSERT_EQ(mesh.Runs().size(), 3u);
    const Ranges expected =
        test.drawn ? Ranges{{0, 3 * kRunIndices}} : Ranges{{0, kRunIndices}, {2 * kRunIndices, kRunIndices}};
    EXPECT_EQ(Drawn(mesh, 0, mesh.IndexCount()), expected) << test.what;
  }
}

TEST(RunsInView, KeepTheOrderAndTheBoundsOfTheRangeAsked) {
  const Mesh mesh = RunsAround({{0, 0, 0}, {5, 0, 0}, {0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {0, 0, 0}});
  EXPECT_EQ(Drawn(mesh, 0, mesh.IndexCount()),
            (Ranges{{0, kRunIndices}, {2 * kRunIndices, kRunIndices}, {5 * kRunIndices, kRunIndices}}));
  // From inside a run to inside another.
  EXPECT_EQ(Drawn(mesh, 3, 5 * kRunIndices),
            (Ranges{{3, kRunIndices - 3}, {2 * kRunIndices, kRunIndices}, {5 * kRunIndices, 3}}));
  // Wholly inside runs that are passed over.
  EXPECT_EQ(Drawn(mesh, 3 * kRunIndices + 6, kRunIndices), Ranges{});
  // An index that starts no triangle says nothing about the runs.
  EXPECT_EQ(Drawn(mesh, 4, 30), (Ranges{{4, 30}}));
}

TEST(RunsInView, ReadTheBoxesThroughTheTransform) {
  const Mesh mesh = RunsAround({{5, 0, 0}});
  Matrix4 back;
  back(0, 3) = -5;
  EXPECT_EQ(Drawn(mesh, 0, mesh.IndexCount(), back), (Ranges{{0, kRunIndices}}));
  EXPECT_EQ(Drawn(mesh, 0, mesh.IndexCount()), Ranges{});
  // Perspective: w grows with the depth, so the same x lies inside the view farther off.
  Matrix4 perspective;
  perspective(3, 3) = 0;
  perspective(3, 2) = 1;
  EXPECT_EQ(Drawn(RunsAround({{2, 0, 4}}), 0, kRunIndices, perspective), (Ranges{{0, kRunIndices}}));
  EXPECT_EQ(Drawn(RunsAround({{2, 0, 1.5f}}), 0, kRunIndices, perspective), Ranges{});
}

}  // namespace
}  // namespace engine
