#pragma once

#include "engine/render/aids.h"
#include "engine/scene/component.h"

namespace tamber {

class ObstacleGroup;

/// Marks the root of an older, hand-made road piece, which joins others at its children "Start" and "End".
class MapNode : public engine::Component, public engine::AidDrawer {
 public:
  static void Describe(engine::Fields<MapNode>& fields);

  engine::Ref<engine::SceneObject> StartPoint();
  engine::Ref<engine::SceneObject> EndPoint();
  /// The second exit, "End2", of a piece with a `transitionType`.
  engine::Ref<engine::SceneObject> EndPoint2();
  /// Schemes count from 1; any other id shows nothing.
  void ShowObstacles(int id);
  void HideObstacles();
  /// Arms the chain trigger on "Start" again.
  void EnableStartPoint();
  void DrawAids() override;

  int ThemeID = 0;
  int ID = 0;
  int transitionType = 0;
  bool isCurve = false;
  std::vector<engine::Ref<ObstacleGroup>> obstacleGroup;
  /// Laid as a theme's exit, it advances the chain itself when the runner passes its start.
  bool isSceneTranslate = false;
  /// Obstacles knocked away, which come back when the piece is used again.
  std::vector<engine::Ref<engine::SceneObject>> obstacleList;
  engine::Ref<ObstacleGroup> curObstacle;

 private:
  void WhenCreated() override;
  void WhenEnabled() override;
  void Step() override;

  engine::Ref<engine::SceneObject> startPoint, endPoint, endPoint2;
  bool isTriggered = false;
};

}  // namespace tamber
