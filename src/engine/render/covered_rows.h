#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/shapes.h"

namespace engine {

class Mesh;
struct TriangleRun;

/// Which rows at the bottom of a view the solid triangles drawn so far cover from edge to edge, worked out on
/// the processor, so that what is drawn behind them all need not be rasterised there. It only ever counts a
/// pixel as covered when a triangle's inside holds its centre, give or take a sliver far finer than a pixel
/// that a device's rounding may hand to either of two triangles along a shared edge.
class CoveredRows {
 public:
  /// `toClip` is the view's; the area is the viewport's, in pixels. What lies beyond `farthestDepth` (a
  /// depth from -1 to 1) does not count, since what is drawn behind it may still show there. Only the
  /// lowest `rowLimit` rows are looked at, since each one costs work for every triangle that crosses it.
  CoveredRows(const Matrix4& toClip, int width, int height, float farthestDepth, int rowLimit);

  /// Indices `first` to `first + count` of the mesh, carried by `toView`. A culled triangle that faces away
  /// (clockwise is front, or anticlockwise when `mirrored`) covers nothing.
  void Add(const Mesh& mesh, int first, int count, const Matrix4& toView, bool culls, bool mirrored);
  /// How many rows, from the bottom, have the centre of every pixel covered.
  int CountFromBottom() const;

 private:
  struct Corner {
    float x, y, z, w;
  };
  /// A side of a polygon on the screen that is not level: from (x, y), by (dx, dy), up to endY.
  struct Edge {
    float x, y, dx, dy, endY;
  };

  /// Whether what lies in a box may cover a pixel not covered yet, in a row under the limit.
  bool MayCover(const TriangleRun& box, const Matrix4& toClip) const;
  /// Indices `start` to `end`, transformed by `toClip`.
  void AddTriangles(const Mesh& mesh, int start, int end, const Matrix4& toClip, bool culls, bool mirrored);
  /// Whether a triangle that needs no clipping crosses only covered rows, or none under the limit.
  bool AllRowsFull(const std::vector<Corner>& triangle) const;
  void AddTriangle(std::vector<Corner>& polygon, bool culls, bool frontIsClockwise);
  /// Pixels `first` to `last` of a row, both included.
  void Cover(int row, int first, int last);

  const Matrix4 toClip;
  const int width, height, rowLimit;
  const float farthestDepth;
  const int wordsPerRow;
  /// A bit for each pixel, row by row from the bottom.
  std::vector<uint64_t> bits;
  std::vector<uint8_t> full;
  /// The rows under this one are all covered.
  int fullBelow = 0;
  std::vector<Corner> clipped, scratch;
  std::vector<Corner> corners;
  std::vector<Edge> edges;
};

}  // namespace engine
