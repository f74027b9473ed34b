/*
 * Loads the pet rows and keeps the equipped pet and the hatching progress of pets as stored player
 * values. A paid unlock arrives through dealSuccess in PetAttr::Unlock, which stores the egg state
 * through the manager and then sets the item's count and level. Later progress is saved under keys
 * built from the pet's number, while ownership and level come from the item manager. A change of
 * the equipped pet is cached, saved and then announced as an event.
 */
#include "progression/pets/pet_manager.h"

#include <fmt/core.h>

#include "engine/scene/registry.h"
#include "foundation/player_utils.h"
#include "foundation/table_forms.h"
#include "progression/inventory/item_manager.h"
#include "progression/row_table_loading.h"

namespace tamber {

/// Read at start, so that damage to the built-in table shows before anything loads it.
const DeclaredTable<std::vector<PetAttr>> kPetAttrConfigTable("PetAttrConfig");

ENGINE_COMPONENT(PetManager)

namespace {

constexpr std::string_view kEquippedKey = "CUR_PET_ID";

/// Stored saves count the first pet as 1, and disagree on the ids below it.
int NumberOf(int petId, int belowFirst) {
  // With the first pet at item id 31, id 33 becomes 3. An id below the first pet takes whatever
  // number the calling key uses for it.
  return petId < ItemID::Pet1 ? belowFirst : petId - ItemID::PetXiaobai;
}

std::string StateKey(int petId) { return fmt::format("PET_HATCH_STATE{}", NumberOf(petId, 1)); }
std::string StartKey(int petId) { return fmt::format("PET_HATCH_START{}", NumberOf(petId, 0)); }
std::string HoneyKey(int petId) { return fmt::format("HatchHoneyUsed{}", NumberOf(petId, 0)); }
// The level is part of the key, so apples are counted per level: item 32 at level 4 uses
// "UpGradeAppleUsed24", and after a level-up a different entry is read.
std::string AppleKey(int petId) {
  return fmt::format("UpGradeAppleUsed{}{}", NumberOf(petId, 0), ItemManager::LevelOf(petId));
}

}  // namespace

void PetAttr::Describe(engine::Fields<PetAttr>& fields) {
  fields.Add("itemId", &PetAttr::itemId).Key();
  fields.Add("name", &PetAttr::name);
  fields.Add("minLevel", &PetAttr::minLevel).Optional();
  fields.Add("maxLevel", &PetAttr::maxLevel).Optional();
  fields.Add("describe", &PetAttr::describe);
  fields.Add("hatchTime", &PetAttr::hatchTime);
  fields.Add("onekeyHatchPayId", &PetAttr::onekeyHatchPayId);
  fields.Add("additionId", &PetAttr::additionId);
  fields.Add("skillId", &PetAttr::skillId).Optional().Form(PairListForm);
  fields.Add("unlockPayconfigId", &PetAttr::unlockPayconfigId);
  fields.Add("onekeyUpgradePayId", &PetAttr::onekeyUpgradePayId);
  fields.Add("upgradePayId", &PetAttr::upgradePayId);
  fields.Add("hatchUpgradePayId", &PetAttr::hatchUpgradePayId);
  fields.Add("achievementType", &PetAttr::achievementType);
  fields.Add("achievementValue", &PetAttr::achievementValue);
  fields.Add("achievementDescribe", &PetAttr::achievementDescribe);
}

// The pair parser's amount serves as the unlock level: "1_2,3_4" gives skill 1 at level 2 and
// skill 3 at level 4. Clearing first keeps a repeated call from doubling the list.
void PetAttr::Init() {
  skills.clear();
  for (const auto& [id, unlockLevel] : ParseItemAmounts(skillId)) skills.push_back({id, unlockLevel});
}

// With those two skills, a pet at level 3 can use skill 1 but not skill 3.
std::vector<int> PetAttr::GetPetCanUseSkillIdList() const {
  std::vector<int> usable;
  for (const Skill& skill : skills) {
    if (skill.unlockLevel <= Iitem()->Level()) usable.push_back(skill.id);
  }
  return usable;
}

void PetAttr::Unlock(int toLevel) const {
  // The egg state is written whatever was stored before, so unlocking a pet that has begun to
  // hatch sends it back to the start. Callers must check ownership first.
  PetManager::instance->SavePetHatchState(itemId, HatchState::已购买未开始孵化);
  ItemManager::instance->SetItemCount(itemId, 1);
  ItemManager::instance->UpgradeItemTo(itemId, toLevel);
}

void PetManager::Initialize() { pets.Load(); }

const PetAttr* PetManager::GetPetAttribute(int petId) const {
  // Positions count from 0, so 2 becomes item 33, whereas the numbers in the stored keys start at
  // 1.
  return pets.FindOrComplain(petId < ItemID::Pet1 ? petId + ItemID::Pet1 : petId);
}

int PetManager::GetOwnPetCount() const { return ItemManager::OwnedAmong(ItemID::Pet1, PetCount()); }

int PetManager::cur_PetId() const {
  // Storage is read on the first call; afterwards the cached value answers, so a change has to go
  // through SetCurPetId.
  if (!equippedPetId) equippedPetId = PlayerUtils::GetInt(kEquippedKey, -1);
  return *equippedPetId;
}

void PetManager::SetCurPetId(int petId) {
  if (petId == cur_PetId()) return;
  // The event is built before the cache changes, because it needs the previous id. It is sent
  // after the new id is cached and saved, so a listener that asks cur_PetId gets the new pet.
  const OnPetEquipChangeEvent event(petId, cur_PetId());
  equippedPetId = petId;
  PlayerUtils::Save(kEquippedKey, petId);
  GameEventDispatcher::dispatcherEvent(event._TAG, event);
}

HatchState PetManager::GetPetHatchState(int petId) const {
  // Ownership decides only while no state is stored; a stored state takes precedence over it.
  const HatchState unstored = ItemManager::Owns(petId) ? HatchState::已购买未开始孵化 : HatchState::未购买;
  return static_cast<HatchState>(PlayerUtils::GetInt(StateKey(petId), static_cast<int>(unstored)));
}

void PetManager::SavePetHatchState(int petId, HatchState state) {
  PlayerUtils::Save(StateKey(petId), static_cast<int>(state));
}

// Derives the state from the separate flags of old saves. The first match wins, so later stages
// are tested before earlier ones, and reordering the tests could put a pet back a stage.
HatchState PetManager::GetPetHatchStateForOldVersion(int petId) const {
  using enum HatchState;
  // The shift is for keys numbered one higher: for item 31 the flags end in 1, but "Level" and
  // "IsCollected" are read with 2.
  const auto old = [number = NumberOf(petId, 1)](std::string_view prefix, int shift = 0) {
    return ReadOldCodedNumber(fmt::format("{}{}", prefix, number + shift));
  };
  Log::d(fmt::format("Is2Hatching ={}  HatchHoneyUsed ={}", old("Is2Hatching"), old("HatchHoneyUsed")));

  if (old("Level", 1) > 0 || old("Is2Hatched") == 1) return 确认孵化完成升级阶段;
  if (old("Is2Hatched") == 0 && old("Is2HatchEnd") == 1) return 孵化第二阶段完成未确认;
  // A honey count of 0 qualifies too, so a pet that has entered the second stage but not been fed
  // is recognised.
  if (old("HatchHoneyUsed") >= 0 && old("Is2HatchEnd") == 0 && old("Is1Hatched") == 1)
    return 正在孵化第二阶段;
  if (old("Is1Hatched") == 0 && old("Is1HatchEnd") == 1) return 孵化第一阶段完成未确认;
  if (old("Is1Hatching") == 1 && old("Is1HatchEnd") == 0) return 正在孵化第一阶段;
  // Flags that fit no stage are logged, but the pet still becomes an egg.
  if (old("Is1Hatching") != 0 || old("IsCollected", 1) <= 0) Log::d("wrong");
  return 已购买未开始孵化;
}

engine::DateTime PetManager::GetPetStartHatchTime(int petId) const {
  // Text that does not parse also counts as now. The fallback is not stored, so no waiting time
  // builds up until SavePetStartHatchTime is called.
  return engine::DateTime::Parse(PlayerUtils::GetString(StartKey(petId))).value_or(engine::DateTime::Now());
}

void PetManager::SavePetStartHatchTime(int petId) {
  PlayerUtils::Save(StartKey(petId), engine::DateTime::Now().Format());
}

int PetManager::GetPetHatchHoneyNum(int petId) const { return PlayerUtils::GetInt(HoneyKey(petId)); }

void PetManager::SavePetHatchHoneyNum(int petId, int count) { PlayerUtils::Save(HoneyKey(petId), count); }

int PetManager::GetPetUpgradeAppleNum(int petId) const { return PlayerUtils::GetInt(AppleKey(petId)); }

void PetManager::SavePetUpgradeAppleNum(int petId, int count) { PlayerUtils::Save(AppleKey(petId), count); }

}  // namespace tamber
