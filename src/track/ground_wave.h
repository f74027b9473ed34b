#pragma once

#include "engine/math/curve.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class Mesh;
}  // namespace engine

namespace tamber {

/// The scene's one setting for all river waves. A curve's period is the time of its last key.
class WaveCurve : public engine::Component {
 public:
  static void Describe(engine::Fields<WaveCurve>& fields);

  /// How far the vertex with these texture coordinates is lifted.
  float Lift(engine::Vector2 uv, float time) const;

  // The wave along the river: its rate in time and in v, and its shape.
  float speed_H = 1.5f;
  float L = 1;
  engine::Curve Curve1;
  // The slanting wave: its shape, and its rate in time and in u + v.
  engine::Curve Curve_H;
  float speed_W = 0.2f;
  float W = 2;
  float Height = 1;
};

/// Moves a river chunk's surface while it is visible. The first and last rows stay, so that the seams to the
/// neighbouring chunks stay closed. It sits on the chunk's "Track" child.
class GroundWave : public engine::Component {
 public:
  void SetMainCamera(engine::Ref<engine::Camera> camera) { mainCamera = camera; }
  void UpdateCurve();
  /// Within the camera's depth range, whatever the sides of the view.
  bool CheckPointInCamera(engine::Vector3 position) const;
  /// The range of vertices in view, kept clear of the first and last rows.
  void CalcVerticle(int& start, int& end) const;

  void WhenVisible() override { Enabled = true; }
  void WhenInvisible() override { Enabled = false; }

  bool Enabled = false;

 private:
  static constexpr float kUpdateSeconds = 0.03f;

  void WhenCreated() override;
  /// It adds the object's position and leaves out its rotation.
  bool IsVertexInView(int index) const { return CheckPointInCamera(baseHeight[index] + Object().Position()); }

  engine::Ref<WaveCurve> waveCurve;
  engine::Ref<engine::Camera> mainCamera;
  std::shared_ptr<engine::Mesh> mesh;
  /// The positions as built.
  std::vector<engine::Vector3> baseHeight;
  int waypointsLength = 0;
  int verticlesCountInRow = 0;
};

}  // namespace tamber
