#pragma once

#include "engine/render/aids.h"
#include "obstacles/motion/move_obstacle_attribute.h"
#include "obstacles/motion/spline_obstacle_attribute.h"

namespace tamber {

/// A parent that moves several obstacles and pickup groups together.
class ObstacleContainer : public engine::Component, public engine::AidDrawer {
 public:
  static void Describe(engine::Fields<ObstacleContainer>& fields);

  void Deserialize(const ObstacleContainerFieldInfo& info);
  ObstacleContainerFieldInfo CreateObstacleContainerInfo() const;
  /// Before each use: it waits to be set off again.
  void Init();
  /// What moves: the container itself, or on a spline its child "Spline_Child".
  engine::Ref<engine::SceneObject> MovingPart();
  /// The runner has come near enough, or through its box, to start it moving.
  bool IsSetOff() const { return m_enabled; }
  void DrawAids() override;

  int containerId = 0;
  ObstacleContainerType type{};
  MoveObstacleAttribute moveObstacleAttribute;
  SplineObstacleAttribute splineObstacleAttribute;

 private:
  void WhenStarted() override { BindMover(); }
  void WhenTriggered(engine::Collider& other) override;
  void Step() override;
  bool IsSpline() const { return type == ObstacleContainerType::曲线移动; }
  ObstacleMover& Mover();
  void BindMover();

  engine::Ref<engine::SceneObject> Child;
  /// It has been set off.
  bool m_enabled = false;
};

}  // namespace tamber
