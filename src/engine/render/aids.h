#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix.h"

namespace engine {

class DrawList;
class Material;
class Mesh;

// Drawing aids for tools and debugging. Each shows in the world until the simulation's next frame.

void DrawAidLine(Vector3 from, Vector3 to, const Color& color = Color::kWhite);
/// From each point to the next, in the space that `frame` carries into the world.
void DrawAidPolyline(std::span<const Vector3> points, const Color& color = Color::kWhite,
                     const Matrix4& frame = {});
/// Outlines, in the space that `frame` carries into the world.
void DrawAidBox(Vector3 center, Vector3 size, const Color& color = Color::kWhite, const Matrix4& frame = {});
void DrawAidSphere(Vector3 center, float radius, const Color& color = Color::kWhite,
                   const Matrix4& frame = {});
void DrawAidMesh(std::shared_ptr<Mesh> mesh, const Matrix4& frame, std::shared_ptr<Material> material = {});
struct AidLine {
  Vector3 from, to;
  Color color;
};
struct AidMesh {
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  Matrix4 frame;
};
/// The lines drawn so far in this frame, outlines and spheres included.
std::vector<AidLine> ThisFramesAidLines();
std::vector<AidMesh> ThisFramesAidMeshes();
/// For the cameras: adds this frame's aids.
void AddAids(DrawList& list);

/// A component with aids to show. Tools call it: for every object, or for the selected one.
class AidDrawer {
 public:
  virtual void DrawAids() {}
  virtual void DrawSelectedAids() {}

 protected:
  ~AidDrawer() = default;
};

}  // namespace engine
