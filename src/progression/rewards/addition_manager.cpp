/*
 * Works out what the current role, pet and shoes, the role's level and VIP status add to a run.
 * Queries for the run gather their fractions through PlusOwners, which asks BonusOf for each
 * owner's row in the bonus table, and then bring in the VIP share. The coin and score figures also
 * multiply by what the run has gathered so far. No result is kept, so a change of role or level
 * shows in the next call. Initailize must have loaded the table before that.
 */
#include "progression/rewards/addition_manager.h"

#include "engine/scene/registry.h"
#include "gameflow/tamber_ui_inf.h"
#include "progression/inventory/item_manager.h"
#include "progression/pets/pet_manager.h"
#include "progression/rewards/vip_manager.h"
#include "progression/roles/role_manager.h"
#include "progression/roles/shoes_manager.h"
#include "progression/row_table_loading.h"

namespace tamber {

/// Read at start, so that damage to the built-in table shows before anything loads it.
const DeclaredTable<std::vector<AdditionAttr>> kAdditionConfigTable("AdditionConfig");

ENGINE_COMPONENT(AdditionManager)

using enum AdditionType;

void AdditionAttr::Describe(engine::Fields<AdditionAttr>& fields) {
  fields.Add("id", &AdditionAttr::id);
  fields.Add("type", &AdditionAttr::type);
  fields.Add("isAddByLevel", &AdditionAttr::isAddByLevel);
  fields.Add("additionStart", &AdditionAttr::additionStart).Optional();
  fields.Add("additionAddByLevel", &AdditionAttr::additionAddByLevel).Optional();
  fields.Add("additionValue", &AdditionAttr::additionValue).Optional();
}

// Level 1 gets the start value alone, and lower levels count as 1. With a start of 0.01 and a step
// of 0.02, level 3 gives 0.01 + 0.02 * 2 = 0.05.
float AdditionAttr::GetAdditionValue(int level) const {
  return isAddByLevel ? additionStart + additionAddByLevel * std::max(level - 1, 0) : additionValue;
}

bool AdditionManager::CreateXml() {
  return WriteSampleTable<AdditionAttr>(ADDITIONCONFIGNAME, {{0, 1, 0, 0, 0, 0.01f}, {1, 2, 0, 0, 0, 0}});
}

void AdditionManager::Initailize() { additions.Load(); }

float AdditionManager::GetCoinAndPropByRoleLevel() const {
  const int level = ItemManager::LevelOf(RoleManager::instance->cur_RoleId());
  return level == 3 ? 0.1f : level == 4 ? 0.3f : level == 5 ? 1 : 0;
}

float AdditionManager::GetRoleADD(int roleId, AdditionType type) const {
  return BonusOf(&RoleManager::instance->GetRoleAttrsByItemID(roleId), type);
}

float AdditionManager::GetPetADD(int petId, AdditionType type) const {
  return petId < ItemID::Pet1 ? 0 : BonusOf(PetManager::instance->GetPetAttribute(petId), type);
}

float AdditionManager::GetShoesADD(int shoesId, AdditionType type) const {
  return shoesId < ItemIDCustom::ShoesStart ? 0
                                            : BonusOf(ShoesManager::instance->GetShoesAttr(shoesId), type);
}

// The prop times are tested as a range, so 吸铁石时间 to 护盾时间 must stay next to each other in the enum.
// The opening flight lies between them and is included.
float AdditionManager::GetVIPAddition(AdditionType type) const {
  if (!VipManager::instance->IsVip()) return 0;
  if (type == 积分) return VipManager::m_ScoreAdd;
  if (type == 金币) return VipManager::m_CoinAdd;
  return type >= 吸铁石时间 && type <= 护盾时间 ? VipManager::m_PropTimeAdd : 0;
}

int AdditionManager::CoinTotalCalculation() const { return CoinsTimes(1); }
int AdditionManager::CoinAddCalculation() const { return CoinsTimes(0); }
int AdditionManager::ScoreTotalCalculation() const { return ScoreTimes(1); }
int AdditionManager::ScoreAddCalculation() const { return ScoreTimes(0); }

float AdditionManager::GetPropTimeAddition(AdditionType type) const {
  return PlusOwners(GetCoinAndPropByRoleLevel(), type) + GetVIPAddition(type);
}

// Role level 3 and owners' bonuses of 0.5 give 1.1 * 5 + 0.5 = 6 seconds, which VIP status
// stretches to 6.9.
float AdditionManager::GetStartFlyTimeAddition(AdditionType type) const {
  constexpr float kBaseSeconds = 5;
  // Here the owners' bonuses count as seconds.
  return PlusOwners((1 + GetCoinAndPropByRoleLevel()) * kBaseSeconds, type) * (1 + GetVIPAddition(type));
}

// The owner's additionId is a position in the bonus table, so moving rows changes who gets what. A
// 金币和积分 row answers for coins and for score, but not for a prop time.
float AdditionManager::BonusOf(const UpgradableAttr* owner, AdditionType type) const {
  if (!owner) return 0;
  const AdditionAttr& bonus = GetAdditionAttr(owner->additionId);
  const bool applies = bonus.Type() == type || (bonus.Type() == 金币和积分 && (type == 积分 || type == 金币));
  return applies ? bonus.GetAdditionValue(owner->Iitem()->Level()) : 0;
}

float AdditionManager::PlusOwners(float start, AdditionType type) const {
  return start + GetRoleADD(RoleManager::instance->cur_RoleId(), type) +
         GetPetADD(PetManager::instance->cur_PetId(), type) +
         GetShoesADD(ShoesManager::instance->cur_ShoesId(), type);
}

// A start of 1 counts the coins themselves, 0 leaves the bonus alone. For 101 coins, role level 4
// and VIP status with no owners' bonuses, the factor is 1 + 0.3 + 0.15 = 1.45, and 146.45 is cut
// to 146.
int AdditionManager::CoinsTimes(float start) const {
  const float factor = PlusOwners(start + GetCoinAndPropByRoleLevel(), 金币) + GetVIPAddition(积分);
  return engine::FloorToInt(factor * static_cast<float>(RunInf()->GetPlayCoin()));
}

// The score loses its fraction before the bonuses apply, and the product is cut again. The role
// level's own share is for coins and props, so it is absent here.
int AdditionManager::ScoreTimes(float start) const {
  return engine::FloorToInt(std::floor(RunInf()->GetGameScore()) *
                            (PlusOwners(start, 积分) + GetVIPAddition(积分)));
}

}  // namespace tamber
