/*
 * Declares the game's side of TamberUIInf, so that code holding only the interface can start,
 * steer and query a run without including the runner or the map. Answers are read from the live
 * singletons at each call, so two calls in a row may differ.
 */
#pragma once

#include "gameflow/tamber_ui_inf.h"

namespace tamber {

/// Passes the menus' calls on to the runner, the road chain, the camera and the boss. It keeps nothing.
class TamberUIInfImpl : public TamberUIInf {
 public:
  // Prepares the road and the camera as well, while StartGame() only tells the runner to start.
  void StartGame1(GAME_TYPE type) override;
  void StartGame() override;
  void MapManagerInit() override;
  bool IsShowStartScene() override;
  void StartVideo() override;
  void OnMenu() override;
  void EndBoss() override;
  float GetGameScore() override;
  float GetGameDistance() override;
  float GetRunTime() override;
  int GetPlayCoin() override;
  void PlayerControlAddCoin(int value) override;
  int GetGameRedEnvelope() override;
  int GetLife() override;
  // Takes no number because it subtracts one life.
  void SetLife() override;
  float GetSpeed() override;
  float GetSpeedMulti() override;
  float GetDisCheck() override;
  void AddDisCheck() override;
  int GetReachItem(int id) override;
  // The gesture may be ignored, depending on the state of the run.
  void PlayerMove(Gesture gesture) override;
  void StartFly(float speed, float gravity, float time, int type) override;
  void StartMagnet() override;
  void StopMagnet() override;
  void IsShowShieldParticle(bool isShow) override;
  void SurrectionPlayer() override;
  void ChangeLayer(engine::Ref<engine::SceneObject> target, const std::string& layerName) override;
  engine::Ref<engine::SceneObject> GetCurMap() override;
  int GetTotalMapCount() override;
  int getPassedMapCount() override;
  bool IsAwardMap() override;
  bool IsShowRoadName() override;
};

}  // namespace tamber
