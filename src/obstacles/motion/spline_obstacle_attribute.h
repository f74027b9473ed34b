#pragma once

#include "obstacles/motion/node_spline.h"
#include "obstacles/motion/obstacle_mover.h"

namespace tamber {

enum class ObstacleWrapMode { ONCE, LOOP };
ENGINE_ENUM(ObstacleWrapMode, ONCE, LOOP)

/// Carries a model along a spline through the root's node objects, once or round and round.
class SplineObstacleAttribute : public TimedMover, public NodeSpline {
 public:
  static void Describe(engine::Fields<SplineObstacleAttribute>& fields);
  SplineObstacleAttribute() { AutoClose = true; }

  void Init(engine::Ref<engine::SceneObject> root, engine::Ref<engine::SceneObject> model);
  void Reset() override;
  void Update() override;
  void Deserialize(const ObstacleComponentFieldInfo& info, engine::SceneObject& root) override;
  void Deserialize(const ObstacleContainerFieldInfo& info, engine::SceneObject& root);
  void Serialize(ObstacleComponentFieldInfo& info) const override;
  void Serialize(ObstacleContainerFieldInfo& info) const;
  void DrawGizmos(const engine::SceneObject& root) override;
  /// For a caller that places the model itself. True at the end of a single pass.
  bool UpdateLocalPos(engine::Vector3& position);

  // Authoring.
  void RenameChildren();
  void Inverse();
  /// By the number that each node's name holds from its 13th character on.
  void Sort();
  static int CompareString(std::string_view first, std::string_view second);

  /// Spline seconds a second.
  float speed = 1;
  ObstacleWrapMode WrapMode = ObstacleWrapMode::ONCE;
  bool isLoop = false;
  /// The nodes' local positions are the spline's points.
  bool isLocal = false;
  float updateTime = 0;

 private:
  float TravelTime() const override { return speed == 0 ? 0 : Duration / speed; }
  engine::Vector3 PointAfter(float seconds, const engine::SceneObject& root) override;
  void SetupSplineInterpolator();
  /// True when this frame ends a pass.
  bool AdvanceTime();
  void ReadWay(const auto& info, engine::SceneObject& root);
  void WriteWay(auto& info) const;

  engine::Ref<engine::SceneObject> Self, Child;
};

}  // namespace tamber
