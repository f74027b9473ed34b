#pragma once

#include "gameflow/master.h"
#include "roads/triggers/road_trigger.h"

namespace tamber {

enum class Gesture;
struct RoadChangeData;

enum class PlayerAction {
  None,
  MoveLeft,
  MoveRight,
  LockShift,
  UnlockShift,
  PlayAnim,
  DeletePath,
  UnDeletePath,
  StartBoss,
  StartGuide,
  EndGuide,
  ShowStartUI,
  HideStartUI,
  PauseGame,
  EndDriverTiger,
  LoadMap,
  AddTranslateMap,
  HideGuide,
  EndWorldCup,
  EndWorldCupTutorial,
};
ENGINE_ENUM(PlayerAction, None, MoveLeft, MoveRight, LockShift, UnlockShift, PlayAnim, DeletePath,
            UnDeletePath, StartBoss, StartGuide, EndGuide, ShowStartUI, HideStartUI, PauseGame,
            EndDriverTiger, LoadMap, AddTranslateMap, HideGuide, EndWorldCup, EndWorldCupTutorial)

/// Runs one scripted action, on every entry.
class ScriptPlayerAction : public RoadTrigger {
 public:
  static void Describe(engine::Fields<ScriptPlayerAction>& fields);

  PlayerAction action = PlayerAction::None;
  /// A lane, a boss state or a theme.
  int param = 0;

 private:
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

/// Makes a gesture for the player.
class RoadChangeTrigger : public StoredRoadTrigger {
 public:
  static void Describe(engine::Fields<RoadChangeTrigger>& fields);

  RoadChangeData Serialize() const;
  void Deserialize(const RoadChangeData& data);

  Gesture swipeDir{};

 private:
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

class ChangeGameMode : public RoadTrigger {
 public:
  static void Describe(engine::Fields<ChangeGameMode>& fields);

  GameMode mode = GameMode::None;

 private:
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

/// Into the water, and out of it.
enum class SwimRoadType { 进入, 离开 };
ENGINE_ENUM(SwimRoadType, 进入, 离开)

class SwimRoadChange : public RoadTrigger {
 public:
  static void Describe(engine::Fields<SwimRoadChange>& fields);

  SwimRoadType type = SwimRoadType::进入;

 private:
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

enum class CaiHongStatus { CAIHONG_FADE, CAIHONG_END, FIFA_FADE, FIFA_END };
ENGINE_ENUM(CaiHongStatus, CAIHONG_FADE, CAIHONG_END, FIFA_FADE, FIFA_END)

/// Near the end of a bonus road it flashes the screen; at the end it returns the runner and removes the road.
class CaiHongStatusScript : public RoadTrigger {
 public:
  static void Describe(engine::Fields<CaiHongStatusScript>& fields);

  CaiHongStatus status = CaiHongStatus::CAIHONG_FADE;
  float fadeTime = 0.5f;
  float delayTime = 0;
  engine::Ref<engine::SceneObject> roadRoot;

 private:
  void WhenEnabled() override { isTriggerOver = false; }
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;

  bool isTriggerOver = false;
};

}  // namespace tamber
