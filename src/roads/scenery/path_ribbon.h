#pragma once

#include "engine/scene/component.h"

namespace engine {
class SplineFollower;
}

namespace tamber {

/// Paves a path: gives this object's MeshRenderer or MeshCollider a flat band that follows the curve exactly.
class PathRibbon : public engine::Component {
 public:
  static void Describe(engine::Fields<PathRibbon>& fields);

  float width = 50;
  /// Of its middle, to the right of the path and above it.
  engine::Vector2 offset;
  /// The texture runs once across it, and once along this length.
  float textureLength = 50;
  /// None: the one on this object.
  engine::Ref<engine::SplineFollower> path;

 private:
  void WhenCreated() override;
};

}  // namespace tamber
