/*
 * Holds the shoes table and answers which pair the current role has, what bonus a pair gives and
 * whether a run may show one off now. The current pair is not stored but follows from the current
 * role's row, so RoleManager must have loaded its table first. Showing off rests on saved flags,
 * one shared by all roles and one for each role, which IsShoeCanShowOnce both reads and sets.
 */
#include "progression/roles/shoes_manager.h"

#include <fmt/core.h>

#include "engine/io/preferences.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "foundation/table_forms.h"
#include "gameflow/tamber_ui_inf.h"
#include "progression/inventory/item_manager.h"
#include "progression/rewards/addition_manager.h"
#include "progression/roles/role_manager.h"
#include "progression/row_table_loading.h"

namespace tamber {

/// Read at start, so that damage to the built-in table shows before anything loads it.
const DeclaredTable<std::vector<ShoesAttr>> kShoesConfigTable("ShoesConfig");

ENGINE_COMPONENT(ShoesManager)

namespace {

constexpr int kSkipShowingPercent = 30;

// Role 100 gets the key "shoes_show_once_100"; the bare prefix is the key of the shared first-show
// flag.
std::string CurrentRoleKey() {
  return fmt::format("{}{}", ShoesManager::Prefs_ShoesShowOnce, RoleManager::instance->cur_RoleId());
}

}  // namespace

void ShoesAttr::Describe(engine::Fields<ShoesAttr>& fields) {
  fields.Add("itemId", &ShoesAttr::itemId).Key();
  fields.Add("name", &ShoesAttr::name);
  fields.Add("minLevel", &ShoesAttr::minLevel).Optional();
  fields.Add("maxLevel", &ShoesAttr::maxLevel).Optional();
  fields.Add("describe", &ShoesAttr::describe);
  fields.Add("unlockAttributeDesc", &ShoesAttr::unlockAttributeDesc).Optional();
  fields.Add("unlockPayconfigId", &ShoesAttr::unlockPayconfigId);
  fields.Add("onekeyUpgradePayId", &ShoesAttr::onekeyUpgradePayId);
  fields.Add("upgradePayId", &ShoesAttr::upgradePayId).Optional().Form(NumberListForm);
  fields.Add("roleId", &ShoesAttr::roleId);
  fields.Add("roleImageName", &ShoesAttr::roleImageName).Optional();
  fields.Add("additionId", &ShoesAttr::additionId);
}

float ShoesAttr::GetAdditionNum(int level) const {
  const AdditionAttr& bonus = AdditionManager::instance->GetAdditionAttr(additionId);
  return bonus.isAddByLevel == 1 ? bonus.additionStart + bonus.additionAddByLevel * (level - 1)
                                 : bonus.additionValue;
}

// The level goes unused, and no pair is selected, because the current pair follows from the role.
void ShoesAttr::Unlock(int) const {
  ItemManager::instance->SetItemCount(itemId, 1);
  AnnounceUnlock();
}

void ShoesManager::Describe(engine::Fields<ShoesManager>& fields) {
  fields.Add("objShoesEffects", &ShoesManager::objShoesEffects);
}

void ShoesManager::WhenCreated() {
  if (!instance) instance = this;
}

void ShoesManager::LoadConfig() { shoes.Load(); }

const ShoesAttr* ShoesManager::GetShoesAttr(int itemId) const { return shoes.FindOrComplain(itemId); }

int ShoesManager::cur_ShoesId() const {
  const int shoesId = RoleManager::instance->CurrentRole().shoesID;
  return ItemManager::Owns(shoesId) ? shoesId : -1;
}

bool ShoesManager::IsAllShoesUnLock() const {
  return ItemManager::Owns(ItemIDCustom::ShoesGift) ||
         ItemManager::OwnedAmong(ItemIDCustom::ShoesStart, m_ShoesConut()) == m_ShoesConut();
}

// With ShoesStart at 1500, both 1502 and 2 give the third template. Ids outside the list throw,
// and so does the -1 that cur_ShoesId gives for shoes not owned.
engine::Ref<engine::SceneObject> ShoesManager::GetShoesEffect(int shoesId) const {
  return engine::Instantiate(
      objShoesEffects.at(shoesId - (shoesId < ItemIDCustom::ShoesStart ? 0 : ItemIDCustom::ShoesStart)));
}

// A yes sets the flags through SetShoesShowed, while a no leaves them as they were, so a later
// call draws again. The very first show skips both the role's flag and the draw; after it, draws
// of 0 to 29 out of 0 to 99 refuse.
bool ShoesManager::IsShoeCanShowOnce() {
  if (engine::FloorToInt(RunInf()->GetGameDistance()) < shoesShowOnceDistance) return false;
  if (!isShoesNeedFirstShow() &&
      (IsCurRoleShoesShowed() || engine::Random().Int(0, 100) < kSkipShowingPercent)) {
    return false;
  }
  SetShoesShowed();
  return true;
}

// A missing key reads as 1, so the first show is due until something is saved.
bool ShoesManager::isShoesNeedFirstShow() const { return engine::Prefs().Int(Prefs_ShoesShowOnce, 1) == 1; }

void ShoesManager::SetShoesNeedFirstShow(bool due) { engine::Prefs().SetInt(Prefs_ShoesShowOnce, due); }

bool ShoesManager::IsCurRoleShoesShowed() const { return engine::Prefs().Int(CurrentRoleKey()) == 1; }

void ShoesManager::SetCurRoleShoesShowed(bool shown) { engine::Prefs().SetInt(CurrentRoleKey(), shown); }

void ShoesManager::SetShoesShowed() {
  SetShoesNeedFirstShow(false);
  SetCurRoleShoesShowed(true);
}

}  // namespace tamber
