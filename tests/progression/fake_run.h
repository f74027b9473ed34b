/*
 * Takes the place of a running game behind TamberUIInf, so that code asking about the run can be
 * tested alone. A test calls Install, sets the figures that the getters return, and reads back
 * what the recorded calls left in the fields. The remaining overrides do nothing or return zero,
 * false or an empty reference.
 */
#pragma once

#include "gameflow/tamber_ui_inf.h"

namespace tamber {

/// A run whose figures the test sets.
class FakeRun : public TamberUIInf {
 public:
  // The manager takes ownership, and the reference returned is to the object it holds. Install
  // again for fresh figures, and drop the earlier reference then.
  static FakeRun& Install() {
    TamberUIManager::getInstance().initialize(std::make_unique<FakeRun>());
    return static_cast<FakeRun&>(*RunInf());
  }

  void StartGame1(GAME_TYPE type) override { starts.push_back(type); }
  bool IsShowStartScene() override { return showsIntro; }
  float GetGameScore() override { return score; }
  float GetGameDistance() override { return distance; }
  int GetPlayCoin() override { return coins; }
  // Only the duration is kept, one entry for each flight in order of the calls.
  void StartFly(float, float, float time, int) override { flights.push_back(time); }
  void IsShowShieldParticle(bool isShow) override { shieldShown = isShow; }

  void StartGame() override {}
  void MapManagerInit() override {}
  void StartVideo() override {}
  void OnMenu() override {}
  void EndBoss() override {}
  float GetRunTime() override { return {}; }
  void PlayerControlAddCoin(int) override {}
  int GetGameRedEnvelope() override { return {}; }
  int GetLife() override { return {}; }
  void SetLife() override {}
  float GetSpeed() override { return {}; }
  float GetSpeedMulti() override { return {}; }
  float GetDisCheck() override { return {}; }
  void AddDisCheck() override {}
  int GetReachItem(int) override { return {}; }
  void PlayerMove(Gesture) override {}
  void StartMagnet() override {}
  void StopMagnet() override {}
  void SurrectionPlayer() override {}
  void ChangeLayer(engine::Ref<engine::SceneObject>, const std::string&) override {}
  engine::Ref<engine::SceneObject> GetCurMap() override { return {}; }
  int GetTotalMapCount() override { return {}; }
  int getPassedMapCount() override { return {}; }
  bool IsAwardMap() override { return {}; }
  bool IsShowRoadName() override { return {}; }

  float score = 0;
  float distance = 0;
  int coins = 0;
  bool shieldShown = false;
  bool showsIntro = false;
  std::vector<GAME_TYPE> starts;
  std::vector<float> flights;
};

}  // namespace tamber
