#pragma once

#include "engine/animation/hermite_spline.h"
#include "engine/scene/component.h"
#include "leveldata/records/placements.h"

namespace engine {
class ClipPlayer;
}  // namespace engine

namespace tamber {

class ObstacleComponent;

/// How a moving obstacle or container travels, and what sets it off.
class ObstacleMover {
 public:
  static void Describe(engine::Fields<ObstacleMover>& fields);
  virtual ~ObstacleMover() = default;

  /// Back to the start of the way.
  virtual void Reset() = 0;
  /// One frame of travel.
  virtual void Update() = 0;
  virtual void Deserialize(const ObstacleComponentFieldInfo& info, engine::SceneObject& root) = 0;
  virtual void Serialize(ObstacleComponentFieldInfo& info) const = 0;
  virtual void DrawGizmos(const engine::SceneObject& root) = 0;

  /// Whether the runner is near enough to `position` to set off a mover that starts by distance.
  bool IsDueByDistance(engine::Vector3 position) const;

  ActiveType activeType{};
  float ActiveDistance = 50;
  /// Measures in a straight line instead of along the runner's heading.
  bool openDistanceMode = false;
  engine::Ref<engine::SceneObject> triggerTarget;

 protected:
  void ReadActivation(const ObstacleComponentFieldInfo& info, engine::SceneObject& root);
  void ReadActivation(const ObstacleContainerFieldInfo& info);
  void WriteActivation(ObstacleComponentFieldInfo& info) const;
  void WriteActivation(ObstacleContainerFieldInfo& info) const;
};

/// A mover that can be timed to meet the runner, pausing on its way for a keyframe clip.
class TimedMover : public ObstacleMover {
 public:
  static void Describe(engine::Fields<TimedMover>& fields);

  bool IsKeyframed() const { return activeType == ActiveType::关键帧激活 && keyframeAttribute; }
  /// Authoring: works out where the obstacle meets the runner.
  void KeyFrameAnimLogic(engine::SceneObject& root, engine::Ref<engine::ClipPlayer> anim);

  std::shared_ptr<KeyframeAnimAttribute> keyframeAttribute;
  /// The track that the keyframe is measured on, from 1.
  int pathId = 1;

 protected:
  /// Seconds for one pass.
  virtual float TravelTime() const = 0;
  /// In the root's frame.
  virtual engine::Vector3 PointAfter(float seconds, const engine::SceneObject& root) = 0;
  void ResetKeyframe();
  /// Starts the keyframe clip when it is due; true while it plays.
  bool HoldForKeyframe();
  void ReportEnd() const;
  void WriteKeyframe(ObstacleComponentFieldInfo& info) const;

  engine::Ref<ObstacleComponent> targetObs;

 private:
  float time = 0;
  bool keyframeAnimPlayed = false;
};

}  // namespace tamber
