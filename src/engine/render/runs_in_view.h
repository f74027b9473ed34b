#pragma once

#include <functional>

#include "engine/math/matrix.h"

namespace engine {

class Mesh;
struct TriangleRun;

/// Whether the box lies wholly beyond one side of the view's volume, with room for a float's rounding of
/// each corner: the device then clips each triangle in it away whole, and none of them changes a pixel.
bool OutsideView(const TriangleRun& box, const Matrix4& toClip);

/// Has `draw` draw the indices from `first` on, less the runs of a packed mesh that lie wholly outside the
/// view, whose vertices the device would shade only to clip their triangles away; in order, in as few calls
/// as the runs left need. Any other mesh goes whole.
void DrawRunsInView(const Mesh& mesh, int first, int count, const Matrix4& toClip,
                    const std::function<void(int first, int count)>& draw);

}  // namespace engine
