#pragma once

#include <optional>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

enum class Triggers { Hit, Ignore };

/// Which colliders a query looks at: `{MaskOf(Layer::Ground)}`, `{kAllLayers, Triggers::Ignore, Object()}`.
struct QueryFilter {
  LayerMask layers = kAllLayers;
  Triggers triggers = Triggers::Hit;
  /// Colliders at and below this object are passed over.
  Ref<SceneObject> except = {};
};

struct RayHit : Contact {
  float distance = 0;
};

/// The nearest hit. The direction may have any length. A ray does not hit a collider that it starts inside.
std::optional<RayHit> CastRay(const Ray& ray, float maxDistance, const QueryFilter& filter = {});

/// In the order in which they became live.
std::vector<Ref<Collider>> CollidersInSphere(Vector3 center, float radius, const QueryFilter& filter = {});

}  // namespace engine
