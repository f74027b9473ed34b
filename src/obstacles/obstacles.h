#pragma once

#include "engine/scene/component.h"

namespace tamber {

class BuildGroupNew;
class ObstacleGroup;
enum class BuildLoadType;

/// On the root of a ground piece: switches one obstacle scheme and one decoration scheme on for each use.
class Obstacles : public engine::Component {
 public:
  static void Describe(engine::Fields<Obstacles>& fields);

  /// Both count from 1. The schemes come on a frame later.
  void SetObstacleID(int obstacleID, int buildID, BuildLoadType loadType);
  /// Releases the schemes and hands the piece to its pool, once for each use.
  void OnDisableObstacle();
  void OnPutbackObstaclesObstacleOver();

  // Authoring.
  void HideObstacles();
  void HideBuilds();
  std::string GetObstacleName() const;

  /// The scheme objects.
  std::vector<engine::Ref<engine::SceneObject>> obstacle, build;
  /// The chosen ones, from 0.
  int ID = -1;
  int buildId = -1;
  BuildLoadType buildLoadType{};
  engine::Ref<ObstacleGroup> obstacleGroup;
  engine::Ref<BuildGroupNew> buildGroup;

 private:
  engine::Routine SetActive();
  void ShowChosenObstacles();
  void ShowChosenBuilds();

  bool isInDisable = false;
};

}  // namespace tamber
