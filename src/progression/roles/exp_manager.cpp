/*
 * Keeps experience and level for each role directly in the player's save, with no copy in memory.
 * The methods for the current role pass its id to the ones that take a role. Levels rise only in
 * AddExp; the setters store what they are given. Since NeededAt looks up levels 0 to kTopLevel,
 * expConfig needs 70 entries.
 */
#include "progression/roles/exp_manager.h"

#include <fmt/core.h>

#include "engine/scene/registry.h"
#include "foundation/player_utils.h"
#include "progression/inventory/item_id.h"
#include "progression/roles/role_manager.h"

namespace tamber {

ENGINE_COMPONENT(ExpManager)

namespace {

// An item id and the matching number share one key: Role1 + 2 and 2 both end in "2".
std::string KeyOf(std::string_view prefix, int roleId) {
  return fmt::format("{}{}", prefix, roleId < ItemID::Role1 ? roleId : roleId - ItemID::Role1);
}

int CurrentRole() { return RoleManager::instance->cur_RoleId(); }

}  // namespace

void ExpManager::Describe(engine::Fields<ExpManager>& fields) {
  fields.Add("expConfig", &ExpManager::expConfig);
  fields.Add("startGameLevel", &ExpManager::startGameLevel);
}

int ExpManager::curExp() const { return GetRoleExp(CurrentRole()); }
int ExpManager::curLevel() const { return GetRoleExpLevel(CurrentRole()); }
void ExpManager::SetCurExp(int exp) { SaveRoleExp(CurrentRole(), exp); }
void ExpManager::SetCurLevel(int level) { SaveRoleExpLevel(CurrentRole(), level); }

// Each level passed costs its own entry, and the rest carries over. With costs of 100 and 150,
// level 0 with 80 gathered plus 200.7 makes 280, which leads to level 2 with 30 left. At the top
// level experience goes on gathering.
void ExpManager::AddExp(float exp) {
  int level = std::min(curLevel(), kTopLevel);
  int gathered = engine::ToInt(curExp() + std::floor(double(exp)));
  for (; level < kTopLevel && gathered >= NeededAt(level); ++level) gathered -= NeededAt(level);
  SetCurLevel(level);
  SetCurExp(gathered);
}

void ExpManager::ReadData() {
  SetCurLevel(curLevel());
  SetCurExp(curExp());
}

int ExpManager::GetRoleExp(int roleId) const { return PlayerUtils::GetInt(KeyOf("roleExp", roleId)); }
int ExpManager::GetRoleExpLevel(int roleId) const { return PlayerUtils::GetInt(KeyOf("roleLevel", roleId)); }
void ExpManager::SaveRoleExp(int roleId, int exp) { PlayerUtils::Save(KeyOf("roleExp", roleId), exp); }
void ExpManager::SaveRoleExpLevel(int roleId, int level) {
  PlayerUtils::Save(KeyOf("roleLevel", roleId), level);
}

// A cost of 0 gives NaN when nothing was gathered, shown as 0, and infinity otherwise, which is
// capped at 1.
float ExpManager::GetCurLevelPercent(int roleId) const {
  const float share =
      static_cast<float>(GetRoleExp(roleId)) / static_cast<float>(NeededAt(GetRoleExpLevel(roleId)));
  return std::isnan(share) ? 0 : std::min(share, 1.f);
}

}  // namespace tamber
