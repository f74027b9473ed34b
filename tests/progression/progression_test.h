#pragma once

#include "progression/inventory/item_manager.h"
#include "progression/pets/pet_manager.h"
#include "progression/rewards/achievement_manager.h"
#include "progression/rewards/addition_manager.h"
#include "progression/rewards/fragment_exchange_manager.h"
#include "progression/rewards/vip_manager.h"
#include "progression/roles/exp_manager.h"
#include "progression/roles/fight_value_manger.h"
#include "progression/roles/role_manager.h"
#include "progression/roles/shoes_manager.h"
#include "progression/roles/skill_manager.h"
#include "support/scene_test.h"

namespace tamber {

/// The progression managers on the shipped tables and whatever is stored, as after a start of the program.
/// Calling it again stands for a restart.
inline void StartProgression() {
  if (ItemManager::instance) ItemManager::instance->Object().DestroyNow();
  engine::Instantiate(engine::LoadTemplate("managers/progression"));
  AdditionManager::instance->Initailize();
  SkillManager::instance->Initialize();
  VipManager::instance->Initialize();
  FragmentExchangeManager::instance->Initialize();
  RoleManager::instance->Initialize();
  PetManager::instance->Initialize();
  ShoesManager::instance->Initialize();
  FightValueManger::instance->Initialize();
  AchievementManager::instance->Initialize();
}

}  // namespace tamber
