/*
 * Loads the skill table, whose rows are keyed by position, and works out how long the opening
 * flight lasts, for which the role table must be loaded and the shoes and addition managers must
 * exist.
 */
#include "progression/roles/skill_manager.h"

#include "engine/scene/registry.h"
#include "progression/rewards/addition_manager.h"
#include "progression/roles/shoes_manager.h"
#include "progression/row_table_loading.h"

namespace tamber {

/// Read at start, so that damage to the built-in table shows before anything loads it.
const DeclaredTable<std::vector<SkillAttr>> kSkillConfigTable("SkillConfig");

ENGINE_COMPONENT(SkillManager)

void SkillAttr::Describe(engine::Fields<SkillAttr>& fields) {
  fields.Add("id", &SkillAttr::id);
  fields.Add("type", &SkillAttr::type);
  fields.Add("describe", &SkillAttr::describe);
}

bool SkillManager::CreateXml() {
  return WriteSampleTable<SkillAttr>(SKILLCONFIGNAME, {{1, 1, "10开放开场飞行"}, {}});
}

void SkillManager::WhenCreated() {
  if (!instance) instance = this;
}

void SkillManager::LoadConfig() { skills.Load(); }

// The two bonuses are added before they scale the base, so 0.2 from shoes and 0.5 from VIP give 6
// * 1.7 = 10.2 seconds. Without owned shoes the id passed on is -1.
float SkillManager::GetStartFlyTime() const {
  constexpr float kBaseSeconds = 6;
  constexpr AdditionType kType = AdditionType::开场飞行时间;
  const AdditionManager& additions = *AdditionManager::instance;
  return kBaseSeconds * (1 + additions.GetShoesADD(ShoesManager::instance->cur_ShoesId(), kType) +
                         additions.GetVIPAddition(kType));
}

}  // namespace tamber
