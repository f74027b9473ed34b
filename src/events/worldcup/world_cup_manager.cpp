/*
 * Decides whether the stored cup can go on and otherwise draws a new one. Initialize() checks the
 * stage and the team lists; StartNewCup() clears the stored state and has the instance draw teams
 * from a copy of the full list. The draw is then joined with "_" and stored as the quarter-final
 * list.
 */
#include "events/worldcup/world_cup_manager.h"

#include <algorithm>

#include "engine/io/text.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "foundation/log.h"
#include "gameflow/data_controller.h"
#include "progression/inventory/item_manager.h"

namespace tamber {

ENGINE_COMPONENT(WorldCupManager)

namespace {

bool HoldsTeams(const std::string& list, int count) { return std::ssize(engine::Split(list, '_')) >= count; }

/// The stage exists, and every round up to it has its teams.
bool IsStoredCupPlayable() {
  constexpr int kTeams = WorldCupManager::kTeamCount;
  const int stage = DataController::WorldCupPromotionLevel();
  // The quarter-final needs 8 teams, the semi-final also a list of 4, and the final also one of 2.
  // A stored Champion stage fails, so a finished cup is replaced.
  return stage >= WorldCupStage::QuarterFinal && stage <= WorldCupStage::Final &&
         HoldsTeams(DataController::PlayerList(), kTeams) &&
         (stage < WorldCupStage::SemiFinal || HoldsTeams(DataController::SemiPlayerList(), kTeams / 2)) &&
         (stage < WorldCupStage::Final || HoldsTeams(DataController::FinalPlayerList(), kTeams / 4));
}

}  // namespace

void WorldCupManager::Describe(engine::Fields<WorldCupManager>& fields) {
  fields.Add("AllWorldCupTeam", &WorldCupManager::AllWorldCupTeam);
  fields.Add("crests", &WorldCupManager::crests);
}

int WorldCupManager::OwnedRoleCount() { return ItemManager::OwnedAmong(kFirstRole, kRoleCount); }

// Static, but it draws through instance, so the component must have been created first.
void WorldCupManager::StartNewCup() {
  DataController::PlayerList.Set("");
  DataController::SemiPlayerList.Set("");
  DataController::FinalPlayerList.Set("");
  if (DataController::WorldCupPromotionLevel() != WorldCupStage::QuarterFinal)
    DataController::WorldCupPromotionLevel.Set(WorldCupStage::QuarterFinal);
  DataController::IsOnWorldCupGame.Set(0);
  DataController::IsFailureTeam.Set(0);
  DataController::TimeCountDown.Set(0);
  instance->ReSetPlayerTeam();
}

void WorldCupManager::Initialize() {
  if (!IsStoredCupPlayable()) StartNewCup();
}

void WorldCupManager::ReSetPlayerTeam() {
  PlayInGameTeam.clear();
  AllWorldCupTeamUnlock.clear();
  Log::d(std::to_string(AllWorldCupTeamUnlock.size()));
  // The draw erases from this copy, which keeps AllWorldCupTeam whole for the next cup and for
  // CrestOf().
  AllWorldCupTeamUnlock = AllWorldCupTeam;
  CheckPlayerTeam();
  PlayerTeamsName();
}

void WorldCupManager::CheckPlayerTeam() {
  std::vector<std::string>& pool = AllWorldCupTeamUnlock;
  for (int drawn = 0; drawn < kTeamCount && !pool.empty(); ++drawn) {
    // The first pick is the front of the pool, the player's team; the others are random. Picked
    // teams leave the pool, so none is drawn twice, and a short pool gives a shorter list.
    const auto team = pool.begin() + (drawn == 0 ? 0 : engine::Random().Int(0, int(pool.size())));
    PlayInGameTeam.push_back(*team);
    pool.erase(team);
  }
}

void WorldCupManager::PlayerTeamsName() { DataController::PlayerList.Set(engine::Join(PlayInGameTeam, "_")); }

std::string_view WorldCupManager::CrestOf(std::string_view team) const {
  // An unknown name gives an index equal to the number of teams, which is past the end of crests
  // when there is one crest per team.
  const size_t index = std::ranges::find(AllWorldCupTeam, team) - AllWorldCupTeam.begin();
  return index < crests.size() ? std::string_view(crests[index]) : "cup_unknown_team";
}

}  // namespace tamber
