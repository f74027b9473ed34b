#pragma once

#include <array>

#include "engine/math/shapes.h"
#include "engine/render/atmosphere.h"

namespace engine {

class Camera;

/// One look at the world. Everything in it is relative to `origin`, so floats stay exact far down the road.
struct View {
  /// A point p is inside when Dot(normal, p) + offset >= 0.
  struct Plane {
    Vector3 normal;
    float offset = 0;
  };

  static View Of(const Camera& camera);
  /// Along +z onto the screen's own units, for models in the overlay. It sees everything.
  static View OfScreen(const Matrix4& worldToScreen);

  /// Whether a box, carried by `toView` into the view's space, may reach into the frustum.
  bool Sees(const Bounds& box, const Matrix4& toView) const;
  /// The least distance of such a box in front of the camera.
  float NearestDepth(const Bounds& box, const Matrix4& toView) const;
  /// The greatest.
  float FarthestDepth(const Bounds& box, const Matrix4& toView) const;

  WorldPoint origin;
  Vector3 right = Vector3::kRight;
  Vector3 up = Vector3::kUp;
  Vector3 forward = Vector3::kForward;
  bool orthographic = true;
  /// Half the width and height seen at distance 1.
  Vector2 halfSize;
  Matrix4 toClip;
  std::array<Plane, 6> planes;
  LayerMask layers = kAllLayers;
  Fog fog;
  Daylight daylight;
};

}  // namespace engine
