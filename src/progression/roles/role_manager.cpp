/*
 * Keeps the table of playable roles, the player's choice among them, and the unlocking of new
 * ones. The choice is saved under two keys: the current role, cached after its first read, and a
 * backup that follows it except during a trial. Initialize has to run before the row lookups,
 * since these throw while the table is empty. Ownership is not stored here; each question about it
 * goes to ItemManager.
 */
#include "progression/roles/role_manager.h"

#include <fmt/core.h>

#include "engine/io/text.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "foundation/player_utils.h"
#include "foundation/table_forms.h"
#include "progression/inventory/item_manager.h"
#include "progression/row_table_loading.h"

namespace tamber {

/// Read at start, so that damage to the built-in table shows before anything loads it.
const DeclaredTable<std::vector<RoleAttr>> kRoleAttrConfigTable("RoleAttrConfig");

ENGINE_COMPONENT(RoleManager)

namespace {

constexpr std::string_view kCurrentRoleKey = "CUR_ROLE_ID";
constexpr std::string_view kBackupKey = "ROLEID_BACKUP";
// Both keepers are role numbers, not item ids; GetRoleAttrsByItemID turns 14 into 114.
constexpr int kAntagonistKeeper = 14;
constexpr int kLeadKeeper = 12;

RoleAttr SampleRole(int number, std::string name) {
  RoleAttr role;
  role.itemId = ItemID::Role1 + number;
  role.name = std::move(name);
  role.describe = number == 0 ? "描述1" : "描述2";
  role.skillId = role.unlockPayconfigId = role.onekeyUpgradePayId = number + 1;
  role.starNum = 3;
  role.upgradePayId = "1,2,3,4,5";
  return role;
}

}  // namespace

void RoleAttr::Describe(engine::Fields<RoleAttr>& fields) {
  fields.Add("itemId", &RoleAttr::itemId).Key();
  fields.Add("name", &RoleAttr::name);
  fields.Add("minLevel", &RoleAttr::minLevel).Optional();
  fields.Add("maxLevel", &RoleAttr::maxLevel).Optional();
  fields.Add("describe", &RoleAttr::describe);
  fields.Add("skillId", &RoleAttr::skillId);
  fields.Add("additionId", &RoleAttr::additionId);
  fields.Add("starNum", &RoleAttr::starNum);
  fields.Add("unlockPayconfigId", &RoleAttr::unlockPayconfigId);
  fields.Add("onekeyUpgradePayId", &RoleAttr::onekeyUpgradePayId);
  fields.Add("upgradePayId", &RoleAttr::upgradePayId).Optional().Form(NumberListForm);
  fields.Add("roleTag", &RoleAttr::roleTag).Optional();
  fields.Add("shoesID", &RoleAttr::shoesID);
}

void RoleAttr::Unlock(int toLevel) const {
  ItemManager::instance->SetItemCount(itemId, 1);
  ItemManager::instance->UpgradeItemTo(itemId, toLevel);
  // Selecting the new role also moves the backup to it, unless a trial is running.
  RoleManager::instance->SetCurRoleId(itemId);
  AnnounceUnlock();
}

bool RoleManager::CreateRoleConfig() {
  return WriteSampleTable<RoleAttr>(ROLECONFIGNAME, {SampleRole(0, "布罗大"), SampleRole(1, "布罗二")});
}

void RoleManager::WhenCreated() {
  if (!instance) instance = this;
}

// A trial saves the tried role as current and leaves the backup on the old one, so a saved role
// that is not owned is put back from the backup.
void RoleManager::Initialize() {
  LoadConfig();
  // The program may have been closed in the middle of a trial.
  if (!ItemManager::Owns(cur_RoleId())) SetCurRoleId(RoleIdBackup());
}

void RoleManager::LoadConfig() { roles.Load(); }

const RoleAttr& RoleManager::GetRoleAttrsByItemID(int itemId) const {
  // With Role1 at 100, a role number of 3 becomes 103, while 103 passes unchanged.
  return roles.At(itemId < ItemID::Role1 ? itemId + ItemID::Role1 : itemId);
}

std::vector<const RoleAttr*> RoleManager::GetALLRoleIds() const {
  std::vector<const RoleAttr*> all;
  // Rows are fetched by consecutive ids, so a gap in the table would make At throw here.
  for (int number = 0; number < RoleCount(); ++number) all.push_back(&roles.At(ItemID::Role1 + number));
  return all;
}

// The preference is read once and then held in memory, so later changes must come through
// SetCurRoleId for this to see them.
int RoleManager::cur_RoleId() const {
  if (!currentRoleId) currentRoleId = PlayerUtils::GetInt(kCurrentRoleKey, ItemID::Role1);
  return *currentRoleId;
}

void RoleManager::SetCurRoleId(int itemId) {
  // Choosing the role that is already current writes neither key, so the backup stays where it is
  // too.
  if (itemId == cur_RoleId()) return;
  currentRoleId = itemId;
  PlayerUtils::Save(kCurrentRoleKey, itemId);
  // If role 100 is current and 103 is tried, 103 is saved as current and the backup still says
  // 100.
  if (!Is_OnTrial) SetRoleIdBackup(itemId);
}

int RoleManager::RoleIdBackup() const { return PlayerUtils::GetInt(kBackupKey, ItemID::Role1); }

void RoleManager::SetRoleIdBackup(int itemId) {
  if (itemId != RoleIdBackup()) PlayerUtils::Save(kBackupKey, itemId);
}

int RoleManager::GetOwnRoleCount() const { return ItemManager::OwnedAmong(ItemID::Role1, RoleCount()); }

int RoleManager::GetRandomUnLockRoleId() const {
  std::vector<int> locked;
  for (int id = ItemID::Role1; id < ItemID::Role1 + RoleCount(); ++id) {
    if (!ItemManager::Owns(id)) locked.push_back(id);
  }
  // The list holds just the unowned ids, so one draw is enough, and the empty case must be caught
  // before it.
  return locked.empty() ? -1 : locked[engine::Random().Int(0, std::ssize(locked))];
}

bool RoleManager::IsAllRoleUnLock() const {
  // The gift stands for the whole set, so single roles are counted only without it.
  if (!ItemManager::Owns(ItemIDCustom::RoleGift)) return GetOwnRoleCount() == RoleCount();
  Log::d("人物礼包已购买");
  return true;
}

bool RoleManager::isTamber(int roleNumber) const {
  // Find, unlike At, lets a number without a row end as false and a log line instead of an
  // exception.
  const RoleAttr* role = roles.Find(ItemID::Role1 + roleNumber);
  if (!role) Log::d("roleId error !!!!!!");
  return role && engine::Contains(role->roleTag, "tamber");
}

// Running as "tamber2" gives the first role tagged "tamber1" as teammate; any other tag, "kvd"
// included, gives "tamber2". The goalkeeper is 14 for a player running as either lead and 12 for
// the rest.
int RoleManager::GetProfession(SPORT_PROFESSION type) const {
  const std::string& tag = CurrentRole().roleTag;
  const int goalkeeper = tag == "tamber1" || tag == "tamber2" ? kAntagonistKeeper : kLeadKeeper;
  Log::d(fmt::format("goalkeeperID  {}", goalkeeper));
  Log::d("type  " + engine::EnumName(type));
  return type == SPORT_PROFESSION::Goalkeeper ? goalkeeper
                                              : FirstTagged(tag == "tamber2" ? "tamber1" : "tamber2");
}

int RoleManager::FirstTagged(std::string_view tag) const {
  for (const RoleAttr* role : GetALLRoleIds()) {
    if (role->roleTag == tag) return role->itemId;
  }
  // Without a role of that tag the first role stands in, so the caller still gets an item id.
  return ItemID::Role1;
}

}  // namespace tamber
