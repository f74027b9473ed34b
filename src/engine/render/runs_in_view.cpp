/*
 * Skips the stretches of a packed mesh that a view can't show. DrawRunsInView walks the index
 * range run by run, asks OutsideView about each run's box in clip space, and merges neighbouring
 * runs that remain into one draw.
 */
#include "engine/render/runs_in_view.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"

namespace engine {

bool OutsideView(const TriangleRun& box, const Matrix4& m) {
  const float far[] = {std::max(std::abs(box.low.x), std::abs(box.high.x)),
                       std::max(std::abs(box.low.y), std::abs(box.high.y)),
                       std::max(std::abs(box.low.z), std::abs(box.high.z))};
  // A bound on rounding, scaled by the largest terms that a corner can add to the row. A box
  // within it of a side counts as inside.
  const auto slack = [&](int r) {
    return 1e-5f * (std::abs(m(r, 0)) * far[0] + std::abs(m(r, 1)) * far[1] + std::abs(m(r, 2)) * far[2] +
                    std::abs(m(r, 3)));
  };
  // Each side is where x, y or z passes -w or w.
  bool below[3] = {true, true, true}, above[3] = {true, true, true};
  for (int corner = 0; corner < 8; ++corner) {
    // The bits of `corner` choose low or high: 5 is high x, low y, high z.
    const Vector3 p{corner & 1 ? box.high.x : box.low.x, corner & 2 ? box.high.y : box.low.y,
                    corner & 4 ? box.high.z : box.low.z};
    const auto row = [&](int r) { return m(r, 0) * p.x + m(r, 1) * p.y + m(r, 2) * p.z + m(r, 3); };
    const float w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
      const float v = row(axis), margin = slack(axis) + slack(3);
      below[axis] = below[axis] && v + w < -margin;
      above[axis] = above[axis] && v - w > margin;
    }
  }
  for (int axis = 0; axis < 3; ++axis) {
    // One side must have all eight corners beyond it. A box with corners past different sides may
    // still cross the view.
    if (below[axis] || above[axis]) return true;
  }
  return false;
}

void DrawRunsInView(const Mesh& mesh, int first, int count, const Matrix4& toClip,
                    const std::function<void(int first, int count)>& draw) {
  const std::vector<TriangleRun>& runs = mesh.Runs();
  // A run's box holds the triangles that start in it only when they start where the runs do.
  if (runs.empty() || first % 3 != 0) return draw(first, count);
  constexpr int kRunIndices = 3 * Mesh::kTrianglesPerRun;
  const int end = first + count;
  int pending = first;
  for (int from = first; from < end;) {
    // Cuts at the run's end, so a range that starts inside a run has a shorter first piece.
    const int run = from / kRunIndices, to = std::min(end, (run + 1) * kRunIndices);
    // Indices past the last run have no box and are drawn.
    if (size_t(run) < runs.size() && OutsideView(runs[run], toClip)) {
      if (from > pending) draw(pending, from - pending);
      // `pending` is where the undrawn stretch starts. With the second of four runs outside, the
      // first is drawn alone and the last two together after the loop.
      pending = to;
    }
    from = to;
  }
  if (end > pending) draw(pending, end - pending);
}

}  // namespace engine
