#pragma once

#include "obstacles/motion/obstacle_mover.h"

namespace tamber {

class ObstacleContainer;

/// Shuttles a model between its root and `PointB`, once or back and forth, turning it the way it goes.
class MoveObstacleAttribute : public TimedMover {
 public:
  static void Describe(engine::Fields<MoveObstacleAttribute>& fields);

  void Init(ObstacleComponent& obstacle, engine::Ref<engine::SceneObject> model);
  /// A container moves as a whole.
  void Init(ObstacleContainer& container);
  void Reset() override;
  void Update() override;
  void OnBecameVisible();
  void Deserialize(const ObstacleComponentFieldInfo& info, engine::SceneObject& root) override;
  void Deserialize(const ObstacleContainerFieldInfo& info);
  void Serialize(ObstacleComponentFieldInfo& info) const override;
  void Serialize(ObstacleContainerFieldInfo& info) const;
  void DrawGizmos(const engine::SceneObject& root) override;

  // The same way by the clock, for a caller that places the model itself.
  void Init(engine::Ref<engine::SceneObject> root, engine::Ref<engine::SceneObject> model);
  /// True at the end of a single pass.
  bool UpdateLocalPos(engine::Vector3& position);
  engine::Vector3 GetLocalPos() const;

  MoveSpaceType spaceType{};
  engine::Vector3 PointA{0, 0, 2};
  /// The far end, from the root and in its frame.
  engine::Vector3 PointB{0, 0, -2};
  /// The two ends in the world.
  engine::Vector3 pointA, pointB;
  float Speed = 3;
  bool isLoop = true;
  /// 0 never turns.
  float RoationSmooth = 5;
  /// Older obstacles carry these; nothing reads them.
  float dis = 0, MinDis = 0.2f;

 private:
  float TravelTime() const override;
  engine::Vector3 PointAfter(float seconds, const engine::SceneObject& root) override;
  void BeginAtRoot();
  /// Each is true when the model has arrived at an end.
  bool MoveInWorld();
  bool MoveLocally();
  void Face();
  bool IsInWorld() const { return spaceType == MoveSpaceType::相对世界位置移动; }
  void ReadWay(const auto& info);
  void WriteWay(auto& info) const;

  engine::Ref<engine::SceneObject> Self, child;
  /// On the way back.
  bool A_B = false;
  bool enableMove = true;
  bool start = true;
  engine::Quaternion QTemp;
  float moveTimer = 0;
  float Duration = 0;
};

}  // namespace tamber
