/*
 * Names the fields of the rig component, its description and the joints nested in it, so that each
 * level can be filled in from data by those names.
 */
#include "player/model/humanoid_rig.h"

#include "engine/scene/registry.h"

namespace tamber {

ENGINE_COMPONENT(HumanoidRig)

void RigDescription::Joint::Describe(engine::Fields<Joint>& fields) {
  fields.Add("bone", &Joint::bone);
  fields.Add("name", &Joint::name);
}

void RigDescription::Describe(engine::Fields<RigDescription>& fields) {
  fields.Add("isHuman", &RigDescription::isHuman);
  fields.Add("joints", &RigDescription::joints);
}

void HumanoidRig::Describe(engine::Fields<HumanoidRig>& fields) {
  fields.Add("description", &HumanoidRig::description);
}

}  // namespace tamber
