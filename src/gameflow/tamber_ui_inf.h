#pragma once

#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/ref.h"
#include "gameflow/bridge_holder.h"

namespace engine {
class SceneObject;
}

namespace tamber {

enum class Gesture;

/// The kind of run chosen on the role panel.
enum class GAME_TYPE { WorldCup, EndLess };
ENGINE_ENUM(GAME_TYPE, WorldCup, EndLess)

/// What the menus tell and ask the run. The player controller installs the implementation.
class TamberUIInf {
 public:
  virtual ~TamberUIInf() = default;

  // Starting and leaving.
  virtual void StartGame1(GAME_TYPE type) = 0;
  virtual void StartGame() = 0;
  virtual void MapManagerInit() = 0;
  virtual bool IsShowStartScene() = 0;
  /// Plays the intro cutscene.
  virtual void StartVideo() = 0;
  virtual void OnMenu() = 0;
  virtual void EndBoss() = 0;

  // The run's figures.
  virtual float GetGameScore() = 0;
  virtual float GetGameDistance() = 0;
  virtual float GetRunTime() = 0;
  virtual int GetPlayCoin() = 0;
  virtual void PlayerControlAddCoin(int value) = 0;
  virtual int GetGameRedEnvelope() = 0;
  virtual int GetLife() = 0;
  /// Takes one life.
  virtual void SetLife() = 0;
  virtual float GetSpeed() = 0;
  virtual float GetSpeedMulti() = 0;
  virtual float GetDisCheck() = 0;
  virtual void AddDisCheck() = 0;
  virtual int GetReachItem(int id) = 0;

  // The runner.
  virtual void PlayerMove(Gesture gesture) = 0;
  virtual void StartFly(float speed, float gravity, float time, int type) = 0;
  virtual void StartMagnet() = 0;
  virtual void StopMagnet() = 0;
  virtual void IsShowShieldParticle(bool isShow) = 0;
  virtual void SurrectionPlayer() = 0;
  virtual void ChangeLayer(engine::Ref<engine::SceneObject> target, const std::string& layerName) = 0;

  // The road.
  virtual engine::Ref<engine::SceneObject> GetCurMap() = 0;
  virtual int GetTotalMapCount() = 0;
  virtual int getPassedMapCount() = 0;
  virtual bool IsAwardMap() = 0;
  virtual bool IsShowRoadName() = 0;
};

using TamberUIManager = BridgeHolder<TamberUIInf>;

/// Null until the game scene's player controller exists.
inline TamberUIInf* RunInf() { return TamberUIManager::getInstance().mInf.get(); }

}  // namespace tamber
