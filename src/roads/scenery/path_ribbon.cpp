/*
 * Samples a spline once, when the component is created, and builds a strip mesh from the samples
 * for whichever of renderer and collider the object has. Later changes to the curve or the fields
 * do not reach the mesh.
 */
#include "roads/scenery/path_ribbon.h"

#include "engine/animation/spline_follower.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(PathRibbon)

void PathRibbon::Describe(Fields<PathRibbon>& fields) {
  fields.Add("width", &PathRibbon::width);
  fields.Add("offset", &PathRibbon::offset);
  fields.Add("textureLength", &PathRibbon::textureLength);
  fields.Add("path", &PathRibbon::path);
}

void PathRibbon::WhenCreated() {
  constexpr int kSpans = 96;
  SplineFollower& curve = path ? *path : *Object().Find<SplineFollower>();
  curve.SetUp();
  const auto mesh = std::make_shared<Mesh>();
  float along = 0;
  for (int i = 0; i <= kSpans; ++i) {
    const float fraction = float(i) / kSpans;
    const Vector3 middle = curve.PointAtFraction(fraction);
    // Sums the straight distances between samples, so the texture follows length rather than
    // fraction; 125 units along at a textureLength of 50 give 2.5.
    if (i > 0) along += Distance(middle, curve.PointAtFraction(float(i - 1) / kSpans));
    for (const float side : {0.f, 1.f}) {
      const Vector3 across{offset.x + (side - 0.5f) * width, offset.y, 0};
      mesh->positions.push_back(Object().PointToLocal(middle + curve.RotationAtFraction(fraction) * across));
      mesh->uvs.push_back({side, along / textureLength});
    }
    // Row i owns vertices 2i and 2i + 1, so span 1 uses 2, 4, 3 and 3, 4, 5. The last row only
    // closes the span before it.
    const int left = 2 * i;
    if (i < kSpans)
      mesh->triangles.insert(mesh->triangles.end(), {left, left + 2, left + 1, left + 1, left + 2, left + 3});
  }
  mesh->RecomputeNormals();
  mesh->Changed();
  if (const Ref<MeshRenderer> renderer = Object().Find<MeshRenderer>()) renderer->mesh = mesh;
  if (const Ref<MeshCollider> floor = Object().Find<MeshCollider>()) floor->SetMesh(mesh);
}

}  // namespace tamber
