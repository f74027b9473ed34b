/*
 * Handles trials of roles listed in a table. SetOnTrial switches to a role and stores a mark for
 * it; CheckIsOnTrial refuses a marked role until InitTrialTime clears the marks, and OnTrialEnd
 * goes back to the role that RoleManager kept as a backup. The table is held per trial type, but
 * starting, ending and resetting apply to 人物 alone.
 */
#include "events/daily/on_trial_manager.h"

#include <fmt/format.h>

#include "engine/scene/registry.h"
#include "events/rules.h"
#include "foundation/player_utils.h"
#include "foundation/table_forms.h"
#include "progression/roles/role_manager.h"
#include "progression/row_table_loading.h"

namespace tamber {

/// Read at start, so that damage to the built-in table shows before anything loads it.
const DeclaredTable<std::vector<OnTrialData>> kOnTrialConfigTable("OnTrialConfig");

ENGINE_COMPONENT(OnTrialManager)

namespace {

std::string MarkKey(OnTrialType type, int roleId) {
  return fmt::format("ONTRIAL_{}_{}", engine::EnumName(type), roleId);
}

}  // namespace

void OnTrialData::Describe(engine::Fields<OnTrialData>& fields) {
  fields.Add("onTrialType", &OnTrialData::onTrialType).Optional();
  fields.Add("onTrialIds", &OnTrialData::onTrialIds).Optional().Form(NumberListForm);
}

void OnTrialData::Init() { m_OnTrialIdList = ParseNumbers(onTrialIds, ','); }

bool OnTrialManager::CreateXml() {
  OnTrialData row;
  row.onTrialIds = "100,101,102,103,104,105,106,107,108,109,110,111";
  return WriteSampleTable(ONTRIALCONFIGNAME, std::vector{row});
}

void OnTrialManager::WhenCreated() {
  if (!instance) instance = this;
}

void OnTrialManager::Initialize() {
  LoadConfig();
  ClearOnTrial();
}

void OnTrialManager::LoadConfig() {
  std::vector<OnTrialData> rows;
  FileUtil::loadConfig(ONTRIALCONFIGNAME, rows, {this, &OnTrialManager::OnLoadConfig});
  for (OnTrialData& row : rows) {
    row.Init();
    // Assignment replaces a type's list, so a reload or a second row of the same type doesn't add
    // to it.
    m_DicOnTrialConfig[OnTrialType(row.onTrialType)] = row.GetOnTrialIdList();
  }
}

void OnTrialManager::OnLoadConfig(const std::string& name) {
  if (name == ONTRIALCONFIGNAME) LoadConfig();
}

bool OnTrialManager::CheckIsOnTrial(OnTrialType type, int roleId) const {
  // Despite the name, true means that the role can be tried: it is listed and its mark is 0.
  const auto roles = m_DicOnTrialConfig.find(type);
  return roles != m_DicOnTrialConfig.end() && std::ranges::count(roles->second, roleId) > 0 &&
         GetTrailTime(type, roleId) == 0;
}

void OnTrialManager::SetOnTrial(OnTrialType type, int roleId) {
  if (type != OnTrialType::人物) return;
  // Set before SetCurRoleId, just as OnTrialEnd clears it before, so that call sees the new state
  // both times.
  RoleManager::instance->Is_OnTrial = true;
  RoleManager::instance->SetCurRoleId(roleId);
  m_CurOnTrial[type] = roleId;
  SaveTrialTime(type, roleId, 1);
}

void OnTrialManager::OnTrialEnd(OnTrialType type) {
  if (type != OnTrialType::人物) return;
  RoleManager& roles = *RoleManager::instance;
  roles.Is_OnTrial = false;
  // The role's mark stays at 1, so ending a trial doesn't make the role available again.
  roles.SetCurRoleId(roles.RoleIdBackup());
  ClearOnTrial();
}

int OnTrialManager::GetTrailTime(OnTrialType type, int roleId) {
  return PlayerUtils::GetInt(MarkKey(type, roleId));
}

void OnTrialManager::SaveTrialTime(OnTrialType type, int roleId, int value) {
  PlayerUtils::Save(MarkKey(type, roleId), value);
}

void OnTrialManager::InitTrialTime() const {
  // Without a loaded list for this type no mark is cleared, so the daily reset needs LoadConfig to
  // have run.
  const auto roles = m_DicOnTrialConfig.find(OnTrialType::人物);
  if (roles == m_DicOnTrialConfig.end()) return;
  for (const int roleId : roles->second) SaveTrialTime(OnTrialType::人物, roleId, 0);
}

}  // namespace tamber
