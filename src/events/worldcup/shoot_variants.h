#pragma once

#include "events/worldcup/shoot_ball_base.h"

namespace tamber {

class ObstacleGroup;

/// A world-cup match: a dribble through a course and a shot, again and again on the one road, until the HUD's
/// count of shots and goals decides it.
class ShootPenalty : public ShootBallBase {
 public:
  using Courses = std::vector<engine::Ref<ObstacleGroup>>;

  static void Describe(engine::Fields<ShootPenalty>& fields);
  /// The one on the live match road, or none.
  static engine::Ref<ShootPenalty> Current();

  /// The runner hit an obstacle, which costs a shot outside the tutorial.
  void SetGameOver();
  /// Sets up the next attempt.
  void ResetGame();
  /// Draws a course for the runner's kind and the stage.
  void ShowObstacle();
  void ShowObstacle(const Courses& obstacles, int obstacleId);
  void HideObstacle();

  float playerSpeed = 200;
  Part startPoint;
  Courses obstaclesTamberEasy, obstaclesTamberMedium, obstaclesTamberHard;
  Courses obstaclesLomasEasy, obstaclesLomasMedium, obstaclesLomasHard;

  engine::Ref<ObstacleGroup> curObstacleGroup;
  /// This attempt is the match's last.
  bool isGameOver = false;

 private:
  struct BonePose {
    Part bone;
    engine::Vector3 position;
    engine::Quaternion rotation;
  };

  void OnEnter() override;
  void OnStart() override;
  void OnResult(bool isSuccess) override;
  void OnFinish() override;
  void OnExit() override;
  /// The runner stands at the start until the HUD gives the signal.
  void LineUp();

  /// The bone that holds the ball, its parent and its grandparent, as they were on entering.
  std::vector<BonePose> ballBones;
};

/// The one shot that ends the dribbling sub-run of an endless run. A goal wins a small prize.
class ShootGoal : public ShootBallBase {
 public:
  void GameFinished();

 private:
  void OnStart() override { StartShootBall(); }
  void OnResult(bool isSuccess) override;
  void OnFinish() override;
};

}  // namespace tamber
