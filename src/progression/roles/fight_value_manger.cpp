/*
 * Sums a fight value for the current role and the equipped pet from a table keyed by item id.
 * GetTotalFightValue asks ValueOf for each of them, which joins the table row with the item's
 * present level. The sum is worked out anew on each call, so an upgrade shows at once. Initialize
 * has to load the table first.
 */
#include "progression/roles/fight_value_manger.h"

#include "engine/scene/registry.h"
#include "progression/inventory/item_manager.h"
#include "progression/pets/pet_manager.h"
#include "progression/roles/role_manager.h"
#include "progression/row_table_loading.h"

namespace tamber {

/// Read at start, so that damage to the built-in table shows before anything loads it.
const DeclaredTable<std::vector<FightValueData>> kFightValueConfigTable("FightValueConfig");

ENGINE_COMPONENT(FightValueManger)

void FightValueData::Describe(engine::Fields<FightValueData>& fields) {
  fields.Add("itemid", &FightValueData::itemid).Key();
  fields.Add("name", &FightValueData::name);
  fields.Add("baseCombatValue", &FightValueData::baseCombatValue);
  fields.Add("addLevelValue", &FightValueData::addLevelValue);
}

bool FightValueManger::CreateFihgtXml() {
  const FightValueData row{ItemID::Role1, "布罗大", 100, 10};
  return WriteSampleTable<FightValueData>(FIGHTVALUECONFIGNAME, {row, row});
}

void FightValueManger::WhenCreated() {
  if (!instance) instance = this;
}

void FightValueManger::Initialize() { values.Load(); }

const FightValueData* FightValueManger::GetFightValueData(int itemId) const {
  return values.FindOrComplain(itemId);
}

int FightValueManger::GetTotalFightValue() const {
  const int roleId = RoleManager::instance->cur_RoleId(), petId = PetManager::instance->cur_PetId();
  const int total = ValueOf(roleId) + (petId > 0 ? ValueOf(petId) : 0);
  // ValueOf has already complained if the role has no row, so this lookup uses the plain Find.
  if (const FightValueData* row = values.Find(roleId)) {
    Log::d("_item :" + ItemManager::instance->GetItem(roleId)->name);
    Log::d("_data :" + row->name);
  }
  return total;
}

// The level counts in full, not from the second on: a base of 100 and 10 a level give 130 at level
// 3. An id without a row adds 0, and its item is not looked up.
int FightValueManger::ValueOf(int itemId) const {
  const FightValueData* row = GetFightValueData(itemId);
  if (!row) return 0;
  return row->baseCombatValue + ItemManager::instance->GetItem(itemId)->Level() * row->addLevelValue;
}

}  // namespace tamber
