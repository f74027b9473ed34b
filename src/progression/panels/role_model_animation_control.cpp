/*
 * Switches the props on a role's model by pose and its shoes by ownership. A pose first hides the
 * full list of props and then shows its own, so a prop missing from the full list would linger
 * into the next pose.
 */
#include "progression/panels/role_model_animation_control.h"

#include "engine/scene/registry.h"
#include "progression/inventory/item_manager.h"
#include "progression/roles/shoes_manager.h"

namespace tamber {

ENGINE_COMPONENT(RoleModelAnimationControl)

void RoleModelAnimationControl::Describe(engine::Fields<RoleModelAnimationControl>& fields) {
  fields.Add("m_NeedHideALLObjs", &RoleModelAnimationControl::m_NeedHideALLObjs);
  fields.Add("m_IdleAnimObjs", &RoleModelAnimationControl::m_IdleAnimObjs);
  fields.Add("m_SitDownAnimObjs", &RoleModelAnimationControl::m_SitDownAnimObjs);
  fields.Add("objShoesModel", &RoleModelAnimationControl::objShoesModel);
  fields.Add("m_ShoesId", &RoleModelAnimationControl::m_ShoesId);
}

// Walking has no props of its own, so hiding the full list is the whole pose.
void RoleModelAnimationControl::SetWalkAnim() {
  for (const auto& part : m_NeedHideALLObjs) part->SetActive(false);
}

void RoleModelAnimationControl::ShowOnly(const Parts& parts) {
  // A model without parts for this pose keeps what the last pose showed.
  if (parts.empty()) return;
  SetWalkAnim();
  for (const auto& part : parts) part->SetActive(true);
}

void RoleModelAnimationControl::CheckIsShowShoes() {
  IsShowShoes(ShoesManager::instance && ItemManager::Owns(m_ShoesId));
}

// A model without a shoes object is left as it is.
void RoleModelAnimationControl::IsShowShoes(bool show) {
  if (objShoesModel) objShoesModel->SetActive(show);
}

}  // namespace tamber
