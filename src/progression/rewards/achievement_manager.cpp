/*
 * Keeps the statistics of the current run and of all runs, completes achievements from them and
 * grants the pets they earn. At the end of a run the results are filled in, added to the totals,
 * compared with the table and saved; the totals are then read back and the run's counters start
 * from zero. Gaining a role goes through the same check during a run, while gaining a pet repeats
 * just the pet check. Initialize has to run first, since item events are ignored until the stored
 * totals are loaded.
 */
#include "progression/rewards/achievement_manager.h"

#include <fmt/core.h>

#include "engine/scene/registry.h"
#include "events/daily/login_manager.h"
#include "foundation/player_utils.h"
#include "gameflow/data_convert.h"
#include "gameflow/popups/alert_pic_manager.h"
#include "gameflow/tamber_ui_inf.h"
#include "online/ranks/challenge_manager.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/achievement_ui.h"
#include "progression/pets/pet_manager.h"
#include "progression/rewards/addition_manager.h"
#include "progression/roles/role_manager.h"
#include "progression/row_table_loading.h"
#include "ui/game_helper.h"

namespace tamber {

/// Read at start, so that damage to the built-in table shows before anything loads it.
const DeclaredTable<std::vector<AchievementAttr>> kAchievementConfigTable("AchievementConfig");

ENGINE_COMPONENT(AchievementManager)

namespace {

using Data = AchievementData;
using Counter = int AchievementData::*;

// Pointers to members let one table drive loading, adding up and saving. An entry without a run
// counter is still loaded and saved, but its total has to be changed directly.
struct StoredTotal {
  std::string_view key;
  Counter total;
  /// The run's counter that feeds it, if one does.
  Counter run = nullptr;
};

// Stored saves use these spellings.
constexpr StoredTotal kStoredTotals[] = {
    {"achievement_totalCollecetCoin", &Data::totalCollectCoin, &Data::curCollectCoin},
    {"achievement_totalDistance", &Data::totalDistance, &Data::curDistance},
    {"achievement_petEggTotalDistance", &Data::petEggTotalDistance, &Data::curDistance},
    {"achievement_totalKickCount", &Data::totalKickCount, &Data::curKickCount},
    {"achievement_totalKillBossCount", &Data::totalKillBossCount, &Data::curKillBossCount},
    {"achievement_totalScore", &Data::totalScore, &Data::curScore},
    {"achievement_totalUseItemCount", &Data::totalUseItemCount, &Data::curUseItemCount},
    {"achievement_totalOwnRoleCount", &Data::totalOwnRoleCount},
    {"achievement_totalPlayGameCount", &Data::totalPlayGameCount},
    {"achievement_achievementPoint", &Data::achievementScore},
    {"achievement_totalSinglePkCount", &Data::totalSinglePkCount},
};

/// The run's counter and the total of each AchievementType, from 1 on.
constexpr std::pair<Counter, Counter> kStatistics[] = {
    {&Data::curScore, &Data::totalScore},
    {&Data::curCollectCoin, &Data::totalCollectCoin},
    {&Data::curDistance, &Data::totalDistance},
    {&Data::curPlayGameCount, &Data::totalPlayGameCount},
    {&Data::curOwnRoleCount, &Data::totalOwnRoleCount},
    {&Data::curKickCount, &Data::totalKickCount},
    {&Data::curUseItemCount, &Data::totalUseItemCount},
    {&Data::curKillBossCount, &Data::totalKillBossCount},
};

// Far below a usable requirement, so a pet whose type is -1 or unknown fails the comparison even
// when its required value is 0 or -1.
constexpr int kNeverReached = -10'000'000;

// Types count from 1 and the table from 0, so with eight entries types 1 to 8 pass. Statistic
// relies on this check having been made.
bool HasStatistic(int type) { return type >= 1 && type <= std::ssize(kStatistics); }

// The key uses the row's position in the table, not its id, so moving rows would hand stored
// completions to other achievements.
std::string CompleteKey(int index) { return fmt::format("achievement_complete{}", index); }
std::string RewardKey(int tier) { return fmt::format("achievement_gotReward{}", tier); }

}  // namespace

void AchievementAttr::Describe(engine::Fields<AchievementAttr>& fields) {
  fields.Add("id", &AchievementAttr::id);
  fields.Add("type", &AchievementAttr::type);
  fields.Add("requireCount", &AchievementAttr::requireCount);
  fields.Add("achievementScore", &AchievementAttr::achievementScore);
  fields.Add("isTotal", &AchievementAttr::isTotal);
  fields.Add("describe", &AchievementAttr::describe);
}

bool AchievementManager::CreateXml() {
  return WriteSampleTable<AchievementAttr>(ACHIEVEMENTCONFIGNAME, {{0, 1, 1000, 10}, {1, 2, 20, 10}});
}

void AchievementManager::WhenCreated() {
  if (!instance) instance = this;
  GameEventDispatcher::addListener(ItemCountChangeEvent::ITEM_COUNT_CHAGE_EVENT_TAG,
                                   {this, &AchievementManager::OnItemCountChange});
}

void AchievementManager::WhenDestroyed() {
  GameEventDispatcher::removeListener(ItemCountChangeEvent::ITEM_COUNT_CHAGE_EVENT_TAG,
                                      {this, &AchievementManager::OnItemCountChange});
}

void AchievementManager::Initialize() {
  if (DataConvert::instance && DataConvert::Is_NeedConvert()) {
    Log::d("do DataConvert");
    DataConvert::AchievementDataConvert();
  }
  // The conversion of old data comes before the totals are read. The flag is set after loading, so
  // that an early item event cannot check, and then save, totals that are still zero. The final
  // pet check catches up on conditions already met.
  LoadConfig();
  InitAchievementData();
  initialized = true;
  CheckPetIsGet();
}

void AchievementManager::LoadConfig() { achievements.Load(); }

void AchievementManager::InitAchievementData() {
  // Clearing `counted` along with the run's counters makes the next run add up from zero.
  data = counted = {};
  for (const StoredTotal& stored : kStoredTotals) data.*stored.total = PlayerUtils::GetInt(stored.key);
  // Replaces the stored number with a fresh count, so the statistic follows the roles actually
  // owned.
  data.totalOwnRoleCount = RoleManager::instance->GetOwnRoleCount();
}

void AchievementManager::OnItemCountChange(const std::any&, const GameEvent& event) {
  const auto* change = event.As<ItemCountChangeEvent>();
  if (!change || !initialized) return;
  const std::string tag = ItemManager::instance->GetItem(change->itemId)->tag;
  if (tag == "role") unlockRole();
  // One pet can lead to another, because the number of pets owned is itself a condition in
  // GetPetProgress.
  if (tag == "pet") CheckPetIsGet();
}

// The run's results must be in place before the check. The number of games has no run counter
// feeding it, so it is raised directly, and before the check that saves it. Reading the totals
// back comes last, because it also wipes the run's counters that the check needs.
void AchievementManager::onGameOver() {
  data.curCollectCoin = AdditionManager::instance->CoinTotalCalculation();
  data.curDistance = engine::FloorToInt(RunInf()->GetGameDistance());
  data.curScore = AdditionManager::instance->ScoreTotalCalculation();
  ++data.totalPlayGameCount;
  if (ChallengeManager::instance && ChallengeManager::instance->IsSinglePK()) ++data.totalSinglePkCount;
  checkAchievement();
  InitAchievementData();
}

// May run several times in one run. The totals are brought up to date first, since rows with
// isTotal 1 are compared with them.
void AchievementManager::checkAchievement() {
  newlyCompleted.clear();
  AddRunToTotals();
  for (int index = 0; index < AchievementCount(); ++index) {
    const AchievementAttr row = GetAchievementAttr(index);
    if (row.isComplete || !HasStatistic(row.type)) continue;
    if (Statistic(row.type, row.isTotal == 1) >= row.requireCount) missionComplete(index);
  }
  CheckPetIsGet();
  // Saving waits until after the loop, because missionComplete adds points to one of the stored
  // totals.
  for (const StoredTotal& stored : kStoredTotals) PlayerUtils::Save(stored.key, data.*stored.total);
  if (!newlyCompleted.empty() && AchievementTipsUI::instance)
    AchievementTipsUI::instance->ShowTips(newlyCompleted);
}

void AchievementManager::AddRunToTotals() {
  for (const auto& [_, total, run] : kStoredTotals) {
    // Adds just the growth since the last call. From a total of 400, 100 coins at a first check
    // give 500; at 250 coins the next check gives 500 + 250 - 100 = 650, which is 400 plus the
    // run's 250. The sum is made in double so that it cannot overflow an int on the way.
    if (run) data.*total = engine::ToInt(double(data.*total) + data.*run - counted.*run);
  }
  counted = data;
}

// Type 2 reads the second entry: coins of this run, or of all runs when `total` is set. The type
// must have passed HasStatistic.
int AchievementManager::Statistic(int type, bool total) const {
  return data.*(total ? kStatistics[type - 1].second : kStatistics[type - 1].first);
}

void AchievementManager::missionComplete(int index) {
  // Saved before the row is fetched, because GetAchievementAttr reads the flag from storage; the
  // row passed to the tips is thus marked complete.
  SaveComplete(index);
  newlyCompleted.push_back(GetAchievementAttr(index));
  data.achievementScore += newlyCompleted.back().achievementScore;
}

void AchievementManager::unlockRole() {
  // Counts the roles afresh instead of adding one, so repeated events for the same role do no
  // harm.
  data.totalOwnRoleCount = RoleManager::instance->GetOwnRoleCount();
  checkAchievement();
}

void AchievementManager::CheckPetIsGet() {
  const PetManager& pets = *PetManager::instance;
  for (int petId = ItemID::Pet1; petId < ItemID::Pet1 + pets.PetCount(); ++petId) {
    const PetAttr* pet = pets.GetPetAttribute(petId);
    // The condition is judged here and not again after GrantPet's wait. By then onGameOver has
    // cleared the run's counters, and a pet earned by distance in a single run would fail a second
    // test.
    if (pet && !pet->isGet() && GetPetProgress(pet->achievementType) >= pet->achievementValue)
      Run(GrantPet(petId));
  }
}

engine::Routine AchievementManager::GrantPet(int petId) {
  co_await engine::Seconds(1);
  const PetAttr& pet = *PetManager::instance->GetPetAttribute(petId);
  // Another check may have granted it during the wait, and unlocking again would undo its hatching.
  if (pet.isGet()) co_return;
  GameHelper::Tip("成就达成，恭喜获得宠物" + pet.name);
  // Leads to PetAttr::Unlock, so the pet arrives as an egg at level 1.
  pet.dealSuccess(DealReason::Unlock, 1);
}

// Completion belongs to the player and not to the table, so it is filled in on a copy and the
// loaded row stays unchanged.
AchievementAttr AchievementManager::GetAchievementAttr(int index) const {
  AchievementAttr row = achievements.At(index);
  row.isComplete = GetIsComplete(index);
  return row;
}

// Reports the total even for rows judged by a single run. Types before 进行游戏次数 give 0, as unknown
// ones do.
int AchievementManager::GetAchievementProgress(int type) const {
  return HasStatistic(type) && type >= static_cast<int>(AchievementType::进行游戏次数) ? Statistic(type, true)
                                                                                       : 0;
}

// Pets have conditions that kStatistics lacks, such as pets owned and days logged in, so their
// types are mapped here one by one.
int AchievementManager::GetPetProgress(int type) const {
  using enum AchievementType;
  switch (static_cast<AchievementType>(type)) {
    case 单局奔跑距离:
      return data.curDistance;
    case 进行游戏次数:
      return data.totalPlayGameCount;
    case 拥有宠物个数:
      return PetManager::instance->GetOwnPetCount();
    case 累计奔跑距离:
      return data.totalDistance;
    case 累计参加单挑赛:
      return data.totalSinglePkCount;
    case 累计登陆天数:
      // The stored day counts from 0, so a value of 6 means seven days.
      return LoginManager::instance ? LoginManager::instance->m_LogInDay + 1 : 0;
    case 累计完成每日挑战:
      return 0;
    default:
      return kNeverReached;
  }
}

bool AchievementManager::GetIsComplete(int index) { return PlayerUtils::GetInt(CompleteKey(index)) == 1; }
void AchievementManager::SaveComplete(int index) { PlayerUtils::Save(CompleteKey(index), 1); }
bool AchievementManager::IsGotReward(int tier) { return PlayerUtils::GetInt(RewardKey(tier)) == 1; }
void AchievementManager::SaveGetReward(int tier) { PlayerUtils::Save(RewardKey(tier), 1); }

// Pays out whenever it is called, without asking IsGotReward, so the caller must do that first. A
// tier outside the reward list makes `at` throw before anything is granted.
void AchievementManager::GetReward(int tier) {
  const std::string reward(m_RewardStr.at(tier));
  bool isRole = false;
  for (const auto& [itemId, count] : ParseItemAmounts(reward)) {
    isRole = itemId >= ItemID::Role1 && itemId <= ItemID::Role1 + RoleManager::instance->RoleCount();
    if (isRole) {
      // A role is owned or not, so its count is set to 1 whatever amount the reward names; other
      // items are added to what the player has.
      ItemManager::instance->SetItemCount(itemId, 1);
    } else {
      ItemManager::instance->AddItem(itemId, count);
    }
  }
  SaveGetReward(tier);
  if (!isRole) UIMangerExtendsion::ShowAlertPicTip(reward);
}

}  // namespace tamber
