/*
 * Compares road bends built in one go with bends left to be done a mesh at a time. DefineBend
 * makes the same piece under different ids, Shape captures its geometry, and a per-thread count of
 * changed vertices measures the work. Under BendsAhead the bending is put off; BendNextAhead then
 * does one step and returns false when nothing is left, while FinishBends completes a given piece.
 */
#include <fmt/core.h>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "roads/scenery/stretches.h"
#include "support/scene_test.h"

namespace tamber {
namespace {

using engine::Mesh;
using engine::MeshRenderer;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

/// A hilly bend over three of the first theme's stretches: dozens of meshes, tens of thousands of vertices.
Ref<SceneObject> DefineBend(int id) {
  // The doubled braces come out as single ones; the id fills both the template's name and its
  // parameter.
  return engine::DefineTemplate(fmt::format("scene1/Road_1_{}", id), fmt::format(R"(
    extends: road/bend
    with: {{id: {}, seconds: 6.6, shift: 60,
            points: [[0, 0, 0], [0, 0, 187.5], [0, 22, 375], [10, 48, 562.5], [30, 52, 750], [50, 28, 937.5],
                     [60, 4, 1125], [60, 0, 1312.5], [60, 0, 1500]]}}
    stretches: [meadow, fields, blossom])",
                                                                                 id));
}

/// Where every object of the tree stands and every vertex of its meshes lies, in tree order.
std::vector<Vector3> Shape(const SceneObject& root) {
  // Positions are taken relative to the root, so two pieces can be compared wherever they stand.
  std::vector<Vector3> shape;
  for (const Ref<MeshRenderer>& renderer :
       root.FindAllInChildren<MeshRenderer>(engine::Search::IncludeInactive)) {
    shape.push_back(renderer->Object().ExactPosition() - root.ExactPosition());
    const Mesh mesh = renderer->mesh->Unpacked();
    shape.insert(shape.end(), mesh.positions.begin(), mesh.positions.end());
  }
  return shape;
}

int LargestMesh(const SceneObject& root) {
  int largest = 0;
  for (const Ref<MeshRenderer>& renderer :
       root.FindAllInChildren<MeshRenderer>(engine::Search::IncludeInactive))
    largest = std::max(largest, renderer->mesh->VertexCount());
  return largest;
}

struct Built {
  Ref<SceneObject> piece;
  int64_t work = 0;
};

Built BuildAtOnce(int id) {
  const int64_t before = Mesh::VerticesChangedOnThisThread();
  const Ref<SceneObject> piece = DefineBend(id);
  return {piece, Mesh::VerticesChangedOnThisThread() - before};
}

Built BuildAhead(int id) {
  const int64_t before = Mesh::VerticesChangedOnThisThread();
  // This has to be a named local that lives through DefineBend; a temporary would be gone before
  // the piece is built. The postponed bends outlast it and wait for BendNextAhead.
  const BendsAhead leftToBend;
  const Ref<SceneObject> piece = DefineBend(id);
  return {piece, Mesh::VerticesChangedOnThisThread() - before};
}

TEST(Bends, OneBuiltAheadIsBentAMeshAtATimeIntoTheSameShapeAndWork) {
  BuildAtOnce(90);  // merges the shared stretches, which neither build below then counts
  const Built atOnce = BuildAtOnce(91);
  const Built ahead = BuildAhead(92);
  ASSERT_TRUE(atOnce.piece && ahead.piece);
  EXPECT_FALSE(Shape(*ahead.piece) == Shape(*atOnce.piece)) << "bent before its steps";

  const int largest = LargestMesh(*atOnce.piece);
  int64_t work = ahead.work, mostInAStep = 0;
  int steps = 0;
  // The loop condition does the bending, so the count is taken before it and moved on by each
  // step's share.
  for (int64_t before = Mesh::VerticesChangedOnThisThread(); BendNextAhead(); ++steps) {
    const int64_t step = Mesh::VerticesChangedOnThisThread() - before;
    before += step;
    work += step;
    mostInAStep = std::max(mostInAStep, step);
  }
  EXPECT_GT(steps, 10);
  // The limit is twice the largest mesh because unpacking and bending both count its vertices.
  EXPECT_LE(mostInAStep, 2 * largest) << "more than one mesh unpacked and bent";
  EXPECT_LT(ahead.work, atOnce.work / 10) << "the bend was built with the piece";
  // Postponing must not add work: the build and its steps together change exactly as many vertices
  // as building at once.
  EXPECT_EQ(work, atOnce.work);
  EXPECT_EQ(Shape(*ahead.piece), Shape(*atOnce.piece));
}

// Three single steps leave work open on both pieces. Finishing the second must not touch the
// first, and once both are finished a further step returns false and changes no vertex.
TEST(Bends, FinishingOneBendsAllThatItHasLeftAndNoOtherPiece) {
  const Built reference = BuildAtOnce(91);
  const Built first = BuildAhead(92);
  const Built second = BuildAhead(93);
  for (int step = 0; step < 3; ++step) ASSERT_TRUE(BendNextAhead());
  FinishBends(*second.piece);
  EXPECT_EQ(Shape(*second.piece), Shape(*reference.piece));
  EXPECT_FALSE(Shape(*first.piece) == Shape(*reference.piece)) << "only the one asked for is finished";

  FinishBends(*first.piece);
  EXPECT_EQ(Shape(*first.piece), Shape(*reference.piece));
  const int64_t before = Mesh::VerticesChangedOnThisThread();
  EXPECT_FALSE(BendNextAhead());
  EXPECT_EQ(Mesh::VerticesChangedOnThisThread(), before);
}

// The waiting bends must not keep a destroyed piece in use: the next step finds nothing to do.
TEST(Bends, OneDestroyedBeforeItsStepsIsLeftAlone) {
  const Built ahead = BuildAhead(92);
  ahead.piece->DestroyNow();
  EXPECT_FALSE(BendNextAhead());
}

}  // namespace
}  // namespace tamber
