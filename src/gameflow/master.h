#pragma once

#include "engine/scene/component.h"

namespace tamber {

/// `Start` is the menus; `Resume` lies between a revival and the run going on.
enum class GameState { Start, Pause, Running, Die, Resume };
ENGINE_ENUM(GameState, Start, Pause, Running, Die, Resume)

/// How the runner moves. `Acc` is the sprint, `CaiHong` the rainbow road and `FIFA` the football road.
enum class GameMode {
  None,
  NormalRun,
  SinglePlankBridge,
  Die,
  Fly,
  HighJump,
  MonkeyJump,
  Acc,
  Titan,
  BossFly,
  Guide,
  DriveTiger,
  CaiHong,
  FIFA,
  RopeFlap,
  WorldCup,
};
ENGINE_ENUM(GameMode, None, NormalRun, SinglePlankBridge, Die, Fly, HighJump, MonkeyJump, Acc, Titan, BossFly,
            Guide, DriveTiger, CaiHong, FIFA, RopeFlap, WorldCup)

/// The state of the run, shared by the whole program and never reset as a whole.
class Master : public engine::Component {
 public:
  static bool IsRunning() { return gameState == GameState::Running; }

  static inline GameMode gameMode = GameMode::NormalRun;
  static inline GameMode preGameMode = GameMode::None;
  static inline GameState gameState = GameState::Pause;
  static inline GameState preGameState = GameState::Pause;
  /// The swimming tutorial is under way. The road sets and clears it; the runner and the HUD read it.
  static inline bool is_Swim_Guide = false;
};

}  // namespace tamber
