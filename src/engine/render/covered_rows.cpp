#include "engine/render/covered_rows.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"

namespace engine {
namespace {

/// Far finer than the device's rounding of a corner, and far coarser than a float's.
constexpr float kSliver = 1.f / 128;

}  // namespace

CoveredRows::CoveredRows(const Matrix4& toClip, int width, int height, float farthestDepth, int rowLimit)
    : toClip(toClip),
      width(width),
      height(height),
      rowLimit(std::clamp(rowLimit, 0, std::max(height, 0))),
      farthestDepth(farthestDepth),
      wordsPerRow((std::max(width, 0) + 63) / 64),
      bits(size_t(wordsPerRow) * std::max(height, 0)),
      full(std::max(height, 0)) {}

void CoveredRows::Add(const Mesh& mesh, int first, int count, const Matrix4& toView, bool culls,
                      bool mirrored) {
  const Matrix4 m = toClip * toView;
  const Bounds& bounds = mesh.GetBounds();
  if (!MayCover({bounds.Min(), bounds.Max()}, m)) return;
  const int start = std::max(first, 0), end = std::min(first + count, mesh.IndexCount());
  const std::vector<TriangleRun>& runs = mesh.Runs();
  // A run's box holds the triangles that start in it only when they start where the runs do.
  if (runs.empty() || start % 3 != 0) return AddTriangles(mesh, start, end, m, culls, mirrored);
  constexpr int kRunIndices = 3 * Mesh::kTrianglesPerRun;
  for (int from = start; from + 2 < end;) {
    const int run = from / kRunIndices, to = std::min(end, (run + 1) * kRunIndices);
    if (size_t(run) >= runs.size() || MayCover(runs[run], m))
      AddTriangles(mesh, from, to, m, culls, mirrored);
    from = to;
  }
}

void CoveredRows::AddTriangles(const Mesh& mesh, int start, int end, const Matrix4& m, bool culls,
                               bool mirrored) {
  const int vertexCount = mesh.VertexCount();
  for (int i = start; i + 2 < end; i += 3) {
    corners.clear();
    for (int k = 0; k < 3; ++k) {
      const int vertex = mesh.Index(i + k);
      if (vertex < 0 || vertex >= vertexCount) break;
      const Vector3 p = mesh.Position(vertex);
      const auto row = [&](int r) { return m(r, 0) * p.x + m(r, 1) * p.y + m(r, 2) * p.z + m(r, 3); };
      corners.push_back({row(0), row(1), row(2), row(3)});
    }
    if (corners.size() < 3 || AllRowsFull(corners)) continue;
    AddTriangle(corners, culls, !mirrored);
  }
}

bool CoveredRows::AllRowsFull(const std::vector<Corner>& triangle) const {
  float lowest = INFINITY, highest = -INFINITY;
  for (const Corner& c : triangle) {
    if (c.z < -c.w || c.z > farthestDepth * c.w) return false;
    const float y = (c.y / c.w + 1) * 0.5f * height;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
  }
  const int first = std::max(fullBelow, int(std::ceil(lowest - 0.5f)));
  const int last = std::min(rowLimit - 1, int(std::floor(highest - 0.5f)));
  for (int row = first; row <= last; ++row) {
    if (!full[row]) return false;
  }
  return true;
}

bool CoveredRows::MayCover(const TriangleRun& box, const Matrix4& m) const {
  // What a float's rounding may move a value worked out for a point in the box, far more than it does:
  // the tests below pass over a box only where each of its triangles would have left nothing.
  const float far[] = {std::max(std::abs(box.low.x), std::abs(box.high.x)),
                       std::max(std::abs(box.low.y), std::abs(box.high.y)),
                       std::max(std::abs(box.low.z), std::abs(box.high.z))};
  const auto slack = [&](int r) {
    return 1e-5f * (std::abs(m(r, 0)) * far[0] + std::abs(m(r, 1)) * far[1] + std::abs(m(r, 2)) * far[2] +
                    std::abs(m(r, 3)));
  };
  const float depthSlack = slack(2) + slack(3);
  float lowest = INFINITY, highest = -INFINITY, left = INFINITY, right = -INFINITY;
  bool allBehind = true, allBeyond = true, anyBehind = false;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 p{corner & 1 ? box.high.x : box.low.x, corner & 2 ? box.high.y : box.low.y,
                    corner & 4 ? box.high.z : box.low.z};
    const auto row = [&](int r) { return m(r, 0) * p.x + m(r, 1) * p.y + m(r, 2) * p.z + m(r, 3); };
    const float x = row(0), y = row(1), z = row(2), w = row(3);
    allBehind &= z + w < -depthSlack;
    allBeyond &= farthestDepth * w - z < -depthSlack;
    // Behind the near plane, a corner's place on the screen says nothing.
    anyBehind |= z < -w;
    if (anyBehind) continue;
    lowest = std::min(lowest, (y / w + 1) * 0.5f * height);
    highest = std::max(highest, (y / w + 1) * 0.5f * height);
    left = std::min(left, (x / w + 1) * 0.5f * width);
    right = std::max(right, (x / w + 1) * 0.5f * width);
  }
  // Wholly behind the near plane or beyond the farthest depth, clipping leaves nothing of it.
  if (allBehind || allBeyond) return false;
  if (anyBehind) return true;
  // As a triangle is found wholly beside the view, with room for each of its corners to round apart from
  // the box's.
  const float sideSlack = 1.5f + std::max(std::abs(left), std::abs(right)) * 2e-5f;
  if (right + sideSlack < 0.5f - kSliver || left - sideSlack > width - 0.5f + kSliver) return false;
  const float rowSlack = 1.f / 16 + std::max(std::abs(lowest), std::abs(highest)) * 1e-5f;
  const int first = std::max(fullBelow, int(std::ceil(lowest - 0.5f - rowSlack)));
  const int last = std::min(rowLimit - 1, int(std::floor(highest - 0.5f + rowSlack)));
  for (int row = first; row <= last; ++row) {
    if (!full[row]) return true;
  }
  return false;
}

void CoveredRows::AddTriangle(std::vector<Corner>& polygon, bool culls, bool frontIsClockwise) {
  // Only what lies between the near plane and the farthest depth, as the device clips it.
  const auto nearSide = [](const Corner& c) { return c.z + c.w; };
  const auto farSide = [&](const Corner& c) { return farthestDepth * c.w - c.z; };
  const auto clip = [&](const std::vector<Corner>& in, std::vector<Corner>& out, auto inside) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
      const Corner& a = in[i];
      const Corner& b = in[(i + 1) % in.size()];
      const float da = inside(a), db = inside(b);
      if (da >= 0) out.push_back(a);
      if ((da >= 0) == (db >= 0)) continue;
      const float t = da / (da - db);
      out.push_back(
          {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
  };
  // Wholly behind the near plane or beyond the farthest depth, nothing of it is left; most triangles lie
  // wholly inside, and clipping would hand them back as they are.
  if (std::ranges::all_of(polygon, [&](const Corner& c) { return nearSide(c) < 0; }) ||
      std::ranges::all_of(polygon, [&](const Corner& c) { return farSide(c) < 0; }))
    return;
  if (std::ranges::all_of(polygon, [&](const Corner& c) { return nearSide(c) >= 0 && farSide(c) >= 0; })) {
    clipped = polygon;
  } else {
    clip(polygon, scratch, nearSide);
    clip(scratch, clipped, farSide);
  }
  if (clipped.size() < 3) return;

  float area = 0, low = height, high = 0, left = INFINITY, right = -INFINITY, farthestX = 0;
  for (Corner& c : clipped) {
    c.x = (c.x / c.w + 1) * 0.5f * width;
    c.y = (c.y / c.w + 1) * 0.5f * height;
    low = std::min(low, c.y);
    high = std::max(high, c.y);
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    farthestX = std::max(farthestX, std::abs(c.x));
  }
  for (size_t i = 0; i < clipped.size(); ++i) {
    const Corner& a = clipped[i];
    const Corner& b = clipped[(i + 1) % clipped.size()];
    area += a.x * b.y - b.x * a.y;
  }
  // The window's y runs up, so a positive area winds anticlockwise.
  if (area == 0 || (culls && (area < 0) != frontIsClockwise)) return;
  // Wholly beside the view, it holds no pixel's centre on any row. Where an edge crosses a row may round
  // a little past its corners, by far less than this slack.
  const float slack = 1 + farthestX * 1e-5f;
  if (right + slack < 0.5f - kSliver || left - slack > width - 0.5f + kSliver) return;

  const int firstRow = std::max(fullBelow, int(std::ceil(low - 0.5f)));
  const int lastRow = std::min(rowLimit - 1, int(std::floor(high - 0.5f)));
  if (firstRow > lastRow) return;
  edges.clear();
  for (size_t i = 0; i < clipped.size(); ++i) {
    const Corner& a = clipped[i];
    const Corner& b = clipped[(i + 1) % clipped.size()];
    if (a.y != b.y) edges.push_back({a.x, a.y, b.x - a.x, b.y - a.y, b.y});
  }
  for (int row = firstRow; row <= lastRow; ++row) {
    if (full[row]) continue;
    const float centre = row + 0.5f;
    float spanLeft = INFINITY, spanRight = -INFINITY;
    for (const Edge& edge : edges) {
      if ((edge.y - centre) * (edge.endY - centre) > 0) continue;
      const float x = edge.x + (centre - edge.y) * edge.dx / edge.dy;
      spanLeft = std::min(spanLeft, x);
      spanRight = std::max(spanRight, x);
    }
    if (spanLeft > spanRight) continue;
    // The pixels whose centres lie inside.
    const int first = std::max(0, int(std::ceil(spanLeft - kSliver - 0.5f)));
    const int last = std::min(width - 1, int(std::floor(spanRight + kSliver - 0.5f)));
    if (first <= last) Cover(row, first, last);
  }
}

void CoveredRows::Cover(int row, int first, int last) {
  uint64_t* words = &bits[size_t(row) * wordsPerRow];
  const int firstWord = first / 64, lastWord = last / 64;
  const uint64_t head = ~uint64_t{0} << (first % 64);
  const uint64_t tail = ~uint64_t{0} >> (63 - last % 64);
  if (firstWord == lastWord) {
    words[firstWord] |= head & tail;
  } else {
    words[firstWord] |= head;
    for (int word = firstWord + 1; word < lastWord; ++word) words[word] = ~uint64_t{0};
    words[lastWord] |= tail;
  }
  const uint64_t lastWordFull = ~uint64_t{0} >> (wordsPerRow * 64 - width);
  bool covered = words[wordsPerRow - 1] == lastWordFull;
  for (int word = 0; covered && word < wordsPerRow - 1; ++word) covered = words[word] == ~uint64_t{0};
  full[row] = covered;
  while (fullBelow < rowLimit && full[fullBelow]) ++fullBelow;
}

int CoveredRows::CountFromBottom() const { return fullBelow; }

}  // namespace engine
