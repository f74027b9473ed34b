#pragma once

#include <optional>

#include "engine/math/shapes.h"
#include "engine/render/atmosphere.h"

namespace engine {

class Texture;

/// What a camera draws behind everything. `Nothing` keeps the picture of the cameras before it.
enum class Backdrop { Sky, Color, Nothing };
ENGINE_ENUM(Backdrop, Sky, Color, Nothing)

/// Looks along its object's z. Live cameras draw in order of `depth`, and the overlay after them all.
/// Viewport points run 0..1 and screen points 0..Env().screenSize, both from the bottom left, with z the
/// distance in front of the camera.
class Camera : public Component {
 public:
  static void Describe(Fields<Camera>& fields);
  /// The live camera tagged "MainCamera", else the first that shows the default layer on the screen.
  static Ref<Camera> Main();
  /// The live ones, in drawing order.
  static std::vector<Ref<Camera>> All();

  Vector3 WorldToViewport(const WorldPoint& point) const;
  Vector3 ViewportToWorld(Vector3 point) const;
  Vector3 WorldToScreen(const WorldPoint& point) const;
  Vector3 ScreenToWorld(Vector3 point) const;
  /// From the near plane.
  Ray ScreenRay(Vector2 point) const;
  float Aspect() const;
  /// Half the width and height seen at a distance.
  Vector2 HalfView(float distance) const;
  /// Draws into `targetTexture` now, enabled or not. Without a display it does nothing.
  void Render();

  /// Vertical, in degrees.
  float fieldOfView = 60;
  float nearClip = 1;
  float farClip = 1200;
  bool orthographic = false;
  /// Half the height seen.
  float orthographicSize = 5;
  float depth = 0;
  /// Authored as `layers: [Showcase]`.
  LayerMask cullingMask = ~MaskOf(Layer::UI);
  Backdrop backdrop = Backdrop::Sky;
  Color backgroundColor = Color::kBlack;
  /// Drawn into instead of the screen.
  std::shared_ptr<Texture> targetTexture;
  /// Light of its own, and no fog: for a stage apart from the world.
  std::optional<Daylight> daylight;

 private:
  void WhenCreated() override;
  void WhenEnabled() override;
  void WhenDisabled() override;

  std::vector<Layer> layers;
};

}  // namespace engine
