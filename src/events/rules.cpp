/*
 * Stateless helpers shared by the events. What they change lives in the singletons of the menu,
 * the challenges, the roles and the TV remote, so GoCollecting expects those managers to exist,
 * apart from the main menu.
 */
#include "events/rules.h"

#include <fmt/format.h>

#include "engine/io/text.h"
#include "engine/math/random.h"
#include "gameflow/flow_steps.h"
#include "gameflow/menu/main_ui.h"
#include "online/panels/competition_ui.h"
#include "online/ranks/challenge_manager.h"
#include "progression/inventory/item_manager.h"
#include "progression/roles/role_manager.h"
#include "ui/iptv_manager.h"

namespace tamber {

int RollPercent() { return engine::Random().Int(0, 100); }

std::vector<int> ParseNumbers(std::string_view text, char separator) {
  std::vector<int> numbers;
  for (const std::string& part : engine::Split(text, separator)) {
    const std::optional<int> number = engine::ParseInt(part);
    // One bad part discards the numbers read before it: "1_x_3" gives an empty list, not 1 and 3.
    if (!number) return {};
    numbers.push_back(*number);
  }
  return numbers;
}

void GoCollecting() {
  if (MainUI::instance) return MainUI::instance->OnClickStartGameEndLess();
  // A match of the world cup puts the menu away; the run then starts from the role panel that lies beneath.
  Click("主界面", "无尽模式按钮");
  // IsPartyRun refuses a run while either mark is set, so both are cleared before the run begins.
  CompetitionUI::Is_JoinCompetition = false;
  ChallengeManager::instance->m_ChallengeType = ChallengeType::无;
  RoleManager& roles = *RoleManager::instance;
  // An unowned selection falls back to Role1 before the run.
  if (!ItemManager::Owns(roles.cur_RoleId())) roles.SetCurRoleId(ItemID::Role1);
}

void Refocus(const IptvPanel& panel) {
  const engine::Ref<IptvManager> remote = IptvManager::Instance;
  if (remote && remote->CurrentPanel.Get() == &panel) remote->RefreshButtonID();
}

std::string TriesText(int used) {
  return used < kTriesADay ? fmt::format("今天使用次数 {}/{}", used, kTriesADay) : "今天使用次数已用完";
}

}  // namespace tamber
