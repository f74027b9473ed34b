/*
 * Gathers the lines and meshes of the current frame in one store, from which AddAids fills a
 * camera's draw list. Polylines, boxes and spheres are broken into world-space lines on the way
 * in. Reading does not empty the store, so several cameras can show the same aids in one frame.
 */
#include "engine/render/aids.h"

#include "engine/render/draw_list.h"

namespace engine {
namespace {

struct Aids {
  using Line = AidLine;
  using Solid = AidMesh;

  std::vector<Line> lines;
  std::vector<Solid> solids;
  int frame = 0;
};

Aids& ThisFramesAids() {
  static Aids aids;
  // The first access in a new frame, to add or to read, throws away the old aids, so no separate
  // clearing call is needed.
  if (aids.frame != FrameCount()) aids = {.frame = FrameCount()};
  return aids;
}

}  // namespace

void DrawAidLine(Vector3 from, Vector3 to, const Color& color) {
  ThisFramesAids().lines.push_back({from, to, color});
}

void DrawAidPolyline(std::span<const Vector3> points, const Color& color, const Matrix4& frame) {
  for (size_t i = 1; i < points.size(); ++i) {
    DrawAidLine(frame.TransformPoint(points[i - 1]), frame.TransformPoint(points[i]), color);
  }
}

void DrawAidBox(Vector3 center, Vector3 size, const Color& color, const Matrix4& frame) {
  // Bits 0, 1 and 2 choose the side on x, y and z: 5 gives (0.5, -0.5, 0.5) times the size.
  const auto corner = [&](int bits) {
    return frame.TransformPoint(center +
                                Scale(size, {(bits & 1) - 0.5f, (bits >> 1 & 1) - 0.5f, (bits >> 2) - 0.5f}));
  };
  for (int bits = 0; bits < 8; ++bits) {
    for (const int axis : {1, 2, 4}) {
      // Going only from a clear bit to a set one draws each of the 12 edges once.
      if (!(bits & axis)) DrawAidLine(corner(bits), corner(bits | axis), color);
    }
  }
}

void DrawAidSphere(Vector3 center, float radius, const Color& color, const Matrix4& frame) {
  constexpr int kSegments = 24;
  for (int axis = 0; axis < 3; ++axis) {
    const auto point = [&](int segment) {
      Vector3 offset;
      // Three circles, in the xy, yz and zx planes.
      offset[axis] = std::cos(2 * kPi * segment / kSegments);
      offset[(axis + 1) % 3] = std::sin(2 * kPi * segment / kSegments);
      return frame.TransformPoint(center + offset * radius);
    };
    for (int segment = 0; segment < kSegments; ++segment)
      DrawAidLine(point(segment), point(segment + 1), color);
  }
}

void DrawAidMesh(std::shared_ptr<Mesh> mesh, const Matrix4& frame, std::shared_ptr<Material> material) {
  if (!mesh) return;
  // A default material stands in for a missing one, because AddAids dereferences it.
  ThisFramesAids().solids.push_back(
      {std::move(mesh), material ? material : std::make_shared<Material>(), frame});
}

std::vector<AidLine> ThisFramesAidLines() { return ThisFramesAids().lines; }
std::vector<AidMesh> ThisFramesAidMeshes() { return ThisFramesAids().solids; }

void AddAids(DrawList& list) {
  // Half a line's width, as a share of half the view's height.
  constexpr float kThickness = 0.002f;
  const View& view = list.view;
  const Aids& aids = ThisFramesAids();
  for (const Aids::Solid& solid : aids.solids) {
    const Matrix4 toView = Matrix4::Compose(WorldPoint() - view.origin, {}) * solid.frame;
    for (size_t part = 0; part < solid.mesh->PartCount(); ++part) {
      list.AddPart(*solid.mesh, part, *solid.material, toView);
    }
  }
  list.BeginQuads(nullptr, {});
  for (const Aids::Line& line : aids.lines) {
    const Vector3 half = (line.to - line.from) / 2;
    const Vector3 center = WorldPoint(line.from) + half - view.origin;
    // In perspective the width grows with distance, so that a line looks equally thick near and
    // far.
    const float width = kThickness * view.halfSize.y * (view.orthographic ? 1 : center.Length());
    list.AddQuad(center, Cross(half, view.orthographic ? view.forward : center).Normalized() * width, half,
                 line.color);
  }
}

}  // namespace engine
