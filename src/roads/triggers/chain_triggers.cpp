/*
 * Moves the chain of pieces on as the runner crosses them. RoadStart and ChangeMap claim their
 * turn and then pass the piece's name to the map manager. RecycleRoadTrigger instead relies on
 * SplineStart, which gives it the kept piece and sets isRecycleRoad; that flag decides whether it
 * destroys a piece or lays one.
 */
#include "roads/triggers/chain_triggers.h"

#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "player/player_control.h"
#include "roads/chain/map_manager.h"
#include "roads/loading/asset_manager.h"
#include "roads/runner_view.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(RoadStart)
ENGINE_COMPONENT(ChangeMap)
ENGINE_COMPONENT(RecycleRoadTrigger)

void RoadStart::Describe(Fields<RoadStart>& fields) { fields.Add("type", &RoadStart::type); }

void RoadStart::WhenStarted() { Object().Find<Collider>()->SetEnabled(true); }

void RoadStart::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  // Suspension is checked first, so a suspended contact does not use up the turn.
  if (IsSuspended(player) || !TakeTurn()) return;
  LineUpRunner(player, Object());
  MapManager::Instance()->ChangeMap(ParentName(), type);
  Object().Find<Collider>()->SetEnabled(false);
}

void ChangeMap::Describe(Fields<ChangeMap>& fields) { fields.Add("type", &ChangeMap::type); }

void ChangeMap::WhenRunnerEnters(PlayerControl&, SceneObject&) {
  if (TakeTurn()) MapManager::Instance()->ChangeMap(ParentName(), type);
}

void RecycleRoadTrigger::WhenEnabled() {
  isTriggerOver = false;
  preMap = nullptr;
}

// Covers a piece that is switched off while a kept piece still waits. The singletons are checked
// because they may already be gone by then.
void RecycleRoadTrigger::WhenDisabled() {
  const Ref<PlayerControl> player = PlayerControl::self;
  if (player && player->isRecycleRoad && MapManager::instance && AssetManager::self)
    RecycleKeptPiece(*player);
}

void RecycleRoadTrigger::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  if (std::exchange(isTriggerOver, true)) return;
  player.AdjustPlayerPos(Object().Position());
  player.isRecycleRoad ? RecycleKeptPiece(player) : MapManager::Instance()->ChangeMap(ParentName());
}

void RecycleRoadTrigger::RecycleKeptPiece(PlayerControl& player) {
  player.isRecycleRoad = false;
  // The exchange empties preMap, so the reference does not linger after the piece is handed back.
  MapManager::Instance()->DestroyMap(std::exchange(preMap, {}));
}

}  // namespace tamber
