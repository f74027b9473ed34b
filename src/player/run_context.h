#pragma once

// What the runner and its followers ask about the run. Each answers no while its source is absent.

#include "gameflow/master.h"
#include "gameflow/tamber_game_inf.h"
#include "roads/chain/map_manager.h"

namespace tamber {

inline bool InMode(GameMode mode) { return Master::gameMode == mode; }
inline bool IsRunnerDead() { return Master::gameState == GameState::Die; }
/// On the flying mount or the rainbow.
inline bool IsAloft() { return InMode(GameMode::Fly) || InMode(GameMode::CaiHong); }

/// The first run's guide.
inline bool InGuide() { return GameInf() && GameInf()->IsGuide(); }
inline bool IsMonkeyKing() { return GameInf() && GameInf()->IsMonkeyKing(); }

/// One of the road chain's flags: `RoadSays(&MapManager::isWorldCupScene)`.
inline bool RoadSays(bool MapManager::*flag) {
  const engine::Ref<MapManager> map = MapManager::Instance();
  return map && (*map).*flag;
}
inline bool IsDribbling() {
  return RoadSays(&MapManager::isWorldCupMode) && !RoadSays(&MapManager::isHitBallMode);
}

}  // namespace tamber
