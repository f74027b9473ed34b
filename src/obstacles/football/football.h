#pragma once

#include "engine/scene/component.h"

namespace tamber {

/// A football that rolls at the runner, to be kicked away.
class FIFABallKickCtrol : public engine::Component {
 public:
  static void Describe(engine::Fields<FIFABallKickCtrol>& fields);

  engine::Ref<engine::SceneObject> kickPrefab;
  float speed = 0;
  float distance = 0;
  engine::Ref<engine::SceneObject> rollObj;
  bool isRoll = false;

 private:
  void Step() override;
  void WhenTriggered(engine::Collider& other) override;
};

/// The dying bounces of a ball after a goal.
class BallBounceData {
 public:
  static void Describe(engine::Fields<BallBounceData>& fields);

  void Init(engine::Ref<engine::SceneObject> bouncing, float height);
  /// One frame. True once the ball lies still.
  bool OnUpdate();

  /// Each peak over the one before.
  float attenuation = 0;
  float bounceGravity = 0;
  int bounceCount = 0;

 private:
  void BeginBounce();

  engine::Ref<engine::SceneObject> ball;
  float curHeight = 0, curTime = 0, totalTime = 0, startSpeed = 0;
  int count = 0;
};

/// A goalkeeper's dive, and the flight of the ball that was saved.
class CatchBallData {
 public:
  static void Describe(engine::Fields<CatchBallData>& fields);

  /// The ball leaves `position` and drops by `height`.
  void Init(engine::Vector3 position, engine::Vector3 forward, float height);
  engine::Vector3 GetSavedOutBallPosition(float time) const;
  /// The two times are fractions of the dive.
  engine::Vector3 GetGoalKeeperCatchPosition(const engine::SceneObject& start, float normalTimeRight,
                                             float normalTimeHeight, float forwardDis) const;
  void OnDrawGizmos(const engine::SceneObject& start) const;

  /// The dive's reach to the side, and twice its height.
  engine::Vector2 offset;
  engine::Ref<engine::SceneObject> catchBallPoint;
  std::string catchBallAnimName, hitFaceAnimName;
  float catchKeyframeTime = 0;
  float savedOutBallDistance = 0, savedOutBallAngle = 0, savedOutTime = 0;
  float slowDownKeyframe = 0, restoreKeyframe = 0, slowAnimSpeed = 0;

 private:
  engine::Vector3 startPosition, savedOutBallForward;
  float savedOutGravity = 0;
};

}  // namespace tamber
