#include "player/model/new_character_bone.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"

namespace tamber {

using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;

ENGINE_COMPONENT(NewCharacterBone)
ENGINE_COMPONENT(NewCharacterBlendshape_1)

namespace {

using enum HumanBone;

constexpr HumanBone bonesToUse[] = {Neck,          Head,          Hips,          Spine,         Chest,
                                    UpperChest,    LeftShoulder,  LeftUpperArm,  LeftLowerArm,  LeftHand,
                                    RightShoulder, RightUpperArm, RightLowerArm, RightHand,     LeftUpperLeg,
                                    LeftLowerLeg,  LeftFoot,      LeftToes,      RightUpperLeg, RightLowerLeg,
                                    RightFoot,     RightToes};
/// A source without a rig has none of these.
constexpr HumanBone kRigOnlyBones[] = {Neck, Chest, UpperChest, LeftUpperArm, RightUpperArm};

}  // namespace

void NewCharacterBone::SourceBone::Describe(engine::Fields<SourceBone>& fields) {
  fields.Add("bone", &SourceBone::bone);
  fields.Add("path", &SourceBone::path);
  fields.Add("object", &SourceBone::object);
}

void NewCharacterBone::Describe(engine::Fields<NewCharacterBone>& fields) {
  fields.Add("srcModel", &NewCharacterBone::srcModel);
  fields.Add("NoAnimator", &NewCharacterBone::NoAnimator);
  fields.Add("sourceBones", &NewCharacterBone::sourceBones);
  fields.Add("srcAnimatorAvatar", &NewCharacterBone::srcAnimatorAvatar);
  fields.Add("HipsPositionOffset", &NewCharacterBone::HipsPositionOffset);
  fields.Add("initedDestroyAnimator", &NewCharacterBone::initedDestroyAnimator);
  fields.Add("Weight", &NewCharacterBone::Weight);
}

void NewCharacterBlendshape_1::Describe(engine::Fields<NewCharacterBlendshape_1>& fields) {
  fields.Add("Renderer", &NewCharacterBlendshape_1::Renderer);
}

void NewCharacterBone::WhenDisabled() { engine::LogInfo(Object().name + ": Script Disabled."); }

void NewCharacterBone::WhenDestroyed() { engine::LogInfo(Object().name + ": Script Destroyed."); }

NewCharacterBone::Bone NewCharacterBone::FindChildRecursive(const SceneObject& parent,
                                                            std::string_view name) {
  for (SceneObject* child : parent.ChildList()) {
    if (child->name == name) return child;
    if (const Bone found = FindChildRecursive(*child, name)) return found;
  }
  return {};
}

NewCharacterBone::Bone NewCharacterBone::GetBoneTransformFromAvatar(const std::optional<RigDescription>& rig,
                                                                    Bone root, HumanBone bone) {
  if (!rig || !rig->isHuman || !root) return {};
  const auto joint = std::ranges::find(rig->joints, bone, &RigDescription::Joint::bone);
  return joint == rig->joints.end() ? nullptr : FindChildRecursive(*root, joint->name);
}

void NewCharacterBone::SetTargetBone(Bone target, bool searchGlobally) {
  srcModel = target;
  for (SourceBone& source : sourceBones) {
    source.object = searchGlobally ? engine::FindObject(source.path) : target->FindChild(source.path);
  }
}

NewCharacterBone::JointPair NewCharacterBone::PairOf(HumanBone bone) const {
  const Ref<HumanoidRig> rig = Object().Find<HumanoidRig>();
  const Bone own = rig ? GetBoneTransformFromAvatar(rig->description, Object(), bone) : nullptr;
  if (!NoAnimator) return {GetBoneTransformFromAvatar(srcAnimatorAvatar, srcModel, bone), own};
  const auto given = std::ranges::find(sourceBones, bone, &SourceBone::bone);
  return {given == sourceBones.end() || std::ranges::count(kRigOnlyBones, bone) ? nullptr : given->object,
          own};
}

void NewCharacterBone::InitRuntime() {
  InitBones();
  SetJointsInitRotation();
  hips = PairOf(Hips);
}

void NewCharacterBone::InitBones() {
  joints.clear();
  if (!Object().Find<HumanoidRig>()) return;
  for (const HumanBone bone : bonesToUse) {
    if (const JointPair pair = PairOf(bone); pair.source && pair.own) joints.push_back(pair);
  }
  const Ref<HumanoidRig> srcAnimator = srcModel && !NoAnimator ? srcModel->Find<HumanoidRig>() : nullptr;
  if (initedDestroyAnimator && srcAnimator) srcAnimator->Remove();
  engine::LogInfo(fmt::format("srcJoints:{}", joints.size()));
}

void NewCharacterBone::SetJointsInitRotation() {
  if (!restPoses.empty()) return engine::LogInfo(fmt::format("SetJointsInitRotation:{}", joints.size()));
  const Quaternion srcInitRotation = srcModel ? srcModel->LocalRotation() : Quaternion::kIdentity;
  selfInitRotation = Object().LocalRotation();
  for (const auto& [source, own] : joints) {
    restPoses.push_back(
        {source->Rotation() * srcInitRotation.Inverse(), own->Rotation() * selfInitRotation.Inverse()});
  }
}

void NewCharacterBone::Step() {
  for (size_t i = 0; i < std::min(joints.size(), restPoses.size()); ++i) {
    const auto& [source, own] = joints[i];
    if (!source || !own) continue;
    const Quaternion pose = source->Rotation() * restPoses[i].source.Inverse() * restPoses[i].own;
    own->SetRotation(NoAnimator ? Slerp(own->Rotation(), pose, Weight) : selfInitRotation * pose);
  }
  if (!hips.source || !hips.own) return;
  const engine::Vector3 offset =
      srcModel ? srcModel->DirectionToWorld(Scale(HipsPositionOffset, srcModel->WorldScale()))
               : HipsPositionOffset;
  hips.own->SetPosition(Lerp(hips.own->Position(), hips.source->Position() + offset, Weight));
}

}  // namespace tamber
