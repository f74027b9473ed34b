/*
 * Lets only the runner's contacts through to the triggers and gives chain triggers their turn.
 */
#include "roads/triggers/road_trigger.h"

#include "engine/physics/collider.h"
#include "player/player_control.h"
#include "roads/chain/map_manager.h"
#include "roads/chain/piece_name.h"

namespace tamber {

void RoadTrigger::WhenTriggered(engine::Collider& other) {
  if (PlayerControl::self && CountsAsRunner(other.Object()))
    WhenRunnerEnters(*PlayerControl::self, other.Object());
}

void ChainTrigger::WhenDisabled() {
  if (Object().Parent()) DropTimeSuffix(ParentName());
}

bool ChainTrigger::TakeTurn() {
  // The piece is checked before the flag is touched, so a contact refused for its piece leaves the
  // turn unused.
  return !MapManager::Instance()->isGeneredCurMap(ParentName()) && !std::exchange(isTriggerOver, true);
}

bool ChainTrigger::IsSuspended(const PlayerControl& player) const {
  return player.isRecycleRoad && Object().name != "Start";
}

}  // namespace tamber
