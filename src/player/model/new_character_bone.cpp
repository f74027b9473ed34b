/*
 * Copies a source character's pose onto this one by turning each joint as far from its rest
 * rotation as the source's joint has turned from its own. InitRuntime pairs the joints, records
 * both rest rotations once and pairs the hips separately; Step then applies the rotations and
 * finally moves the hips. The source's joints are found through its rig description or, with
 * `NoAnimator`, taken from fields that one table ties to their bones and paths. `joints` and
 * `restPoses` run parallel by index, so pairing has to come before recording.
 */
#include "player/model/new_character_bone.h"

#include <fmt/core.h>

#include <algorithm>
#include <span>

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
// The bones that have a row in `kSourceFields`. The longer list above adds the neck, both chest
// bones and the upper arms, which a source without a rig cannot supply.
constexpr HumanBone NoAnimatorbonesToUse[] = {
    Head,          Hips,          Spine,         LeftShoulder, LeftLowerArm, LeftHand,
    RightShoulder, RightLowerArm, RightHand,     LeftUpperLeg, LeftLowerLeg, LeftFoot,
    LeftToes,      RightUpperLeg, RightLowerLeg, RightFoot,    RightToes};

/// The fields that give a source without a rig its joints.
struct SourceField {
  HumanBone bone;
  const char* name;
  const char* pathName;
  NewCharacterBone::Bone NewCharacterBone::*object;
  std::string NewCharacterBone::*path;
};

// Describe, SetTargetBone and PairOf all work from this table. A new joint needs a row here and an
// entry in `NoAnimatorbonesToUse`; without the row PairOf finds no source for it and InitBones
// leaves it out.
const SourceField kSourceFields[] = {
    {Hips, "Hips", "Hips_str", &NewCharacterBone::Hips, &NewCharacterBone::Hips_str},
    {LeftUpperLeg, "LeftUpperLeg", "LeftUpperLeg_str", &NewCharacterBone::LeftUpperLeg,
     &NewCharacterBone::LeftUpperLeg_str},
    {LeftLowerLeg, "LeftLowerLeg", "LeftLowerLeg_str", &NewCharacterBone::LeftLowerLeg,
     &NewCharacterBone::LeftLowerLeg_str},
    {LeftFoot, "LeftFoot", "LeftFoot_str", &NewCharacterBone::LeftFoot, &NewCharacterBone::LeftFoot_str},
    {LeftToes, "LeftToes", "LeftToes_str", &NewCharacterBone::LeftToes, &NewCharacterBone::LeftToes_str},
    {RightUpperLeg, "RightUpperLeg", "RightUpperLeg_str", &NewCharacterBone::RightUpperLeg,
     &NewCharacterBone::RightUpperLeg_str},
    {RightLowerLeg, "RightLowerLeg", "RightLowerLeg_str", &NewCharacterBone::RightLowerLeg,
     &NewCharacterBone::RightLowerLeg_str},
    {RightFoot, "RightFoot", "RightFoot_str", &NewCharacterBone::RightFoot, &NewCharacterBone::RightFoot_str},
    {RightToes, "RightToes", "RightToes_str", &NewCharacterBone::RightToes, &NewCharacterBone::RightToes_str},
    {Spine, "Spine", "Spine_str", &NewCharacterBone::Spine, &NewCharacterBone::Spine_str},
    {Head, "Head", "Head_str", &NewCharacterBone::Head, &NewCharacterBone::Head_str},
    {LeftShoulder, "LeftShoulder", "LeftShoulder_str", &NewCharacterBone::LeftShoulder,
     &NewCharacterBone::LeftShoulder_str},
    {LeftLowerArm, "LeftLowerArm", "LeftLowerArm_str", &NewCharacterBone::LeftLowerArm,
     &NewCharacterBone::LeftLowerArm_str},
    {LeftHand, "LeftHand", "LeftHand_str", &NewCharacterBone::LeftHand, &NewCharacterBone::LeftHand_str},
    {RightShoulder, "RightShoulder", "RightShoulder_str", &NewCharacterBone::RightShoulder,
     &NewCharacterBone::RightShoulder_str},
    {RightLowerArm, "RightLowerArm", "RightLowerArm_str", &NewCharacterBone::RightLowerArm,
     &NewCharacterBone::RightLowerArm_str},
    {RightHand, "RightHand", "RightHand_str", &NewCharacterBone::RightHand, &NewCharacterBone::RightHand_str},
};

}  // namespace

void NewCharacterBone::Describe(engine::Fields<NewCharacterBone>& fields) {
  fields.Add("srcModel", &NewCharacterBone::srcModel);
  fields.Add("NoAnimator", &NewCharacterBone::NoAnimator);
  for (const SourceField& field : kSourceFields) {
    fields.Add(field.name, field.object);
    fields.Add(field.pathName, field.path);
  }
  fields.Add("srcAnimatorAvatar", &NewCharacterBone::srcAnimatorAvatar);
  fields.Add("HipsPositionOffset", &NewCharacterBone::HipsPositionOffset);
  fields.Add("initedDestroyAnimator", &NewCharacterBone::initedDestroyAnimator);
  fields.Add("Weight", &NewCharacterBone::Weight);
}

void NewCharacterBlendshape_1::Describe(engine::Fields<NewCharacterBlendshape_1>& fields) {
  fields.Add("Renderer", &NewCharacterBlendshape_1::Renderer);
}

// Pairs and rest poses survive a disabling, so enabling again pairs the joints anew but keeps the
// first rest poses.
void NewCharacterBone::WhenDisabled() { engine::LogInfo(Object().name + ": Script Disabled."); }

void NewCharacterBone::WhenDestroyed() { engine::LogInfo(Object().name + ": Script Destroyed."); }

NewCharacterBone::Bone NewCharacterBone::FindChildRecursive(const SceneObject& parent,
                                                            std::string_view name) {
  // `parent` itself is not tested. A child's whole subtree is searched before its next sibling, so
  // of two objects with the same name the one under the earlier branch wins.
  for (SceneObject* child : parent.ChildList()) {
    if (child->name == name) return child;
    if (const Bone found = FindChildRecursive(*child, name)) return found;
  }
  return {};
}

NewCharacterBone::Bone NewCharacterBone::GetBoneTransformFromAvatar(const std::optional<RigDescription>& rig,
                                                                    Bone root, HumanBone bone) {
  if (!rig || !rig->isHuman || !root) return {};
  // The description gives only the joint's name; the object itself is then searched for below
  // `root`. An unlisted bone or an unmatched name gives an empty result.
  const auto joint = std::ranges::find(rig->joints, bone, &RigDescription::Joint::bone);
  return joint == rig->joints.end() ? nullptr : FindChildRecursive(*root, joint->name);
}

// This fills the joint fields but does not pair them; InitRuntime has to run afterwards for
// `joints` to follow. Unless the search is global, `target` must not be null.
void NewCharacterBone::SetTargetBone(Bone target, bool searchGlobally) {
  srcModel = target;
  for (const SourceField& field : kSourceFields) {
    const std::string& path = this->*field.path;
    this->*field.object = searchGlobally ? engine::FindObject(path) : target->FindChild(path);
  }
}

// Either half may come back empty. InitBones drops such pairs, while `hips` keeps whatever it gets
// and Step checks it.
NewCharacterBone::JointPair NewCharacterBone::PairOf(HumanBone bone) const {
  const Ref<HumanoidRig> rig = Object().Find<HumanoidRig>();
  const Bone own = rig ? GetBoneTransformFromAvatar(rig->description, Object(), bone) : nullptr;
  if (!NoAnimator) return {GetBoneTransformFromAvatar(srcAnimatorAvatar, srcModel, bone), own};
  const auto given = std::ranges::find(kSourceFields, bone, &SourceField::bone);
  return {given == std::end(kSourceFields) ? nullptr : this->*given->object, own};
}

void NewCharacterBone::InitRuntime() {
  InitBones();
  SetJointsInitRotation();
  // The bone is qualified because inside the class a plain `Hips` means the field.
  hips = PairOf(HumanBone::Hips);
}

void NewCharacterBone::InitBones() {
  joints.clear();
  // Without a rig of its own the character has no joints to drive, so the list stays empty.
  if (!Object().Find<HumanoidRig>()) return;
  // The two arrays differ in length, 17 and 22, so the span gives both branches one type.
  for (const HumanBone bone : NoAnimator ? std::span<const HumanBone>(NoAnimatorbonesToUse) : bonesToUse) {
    if (const JointPair pair = PairOf(bone); pair.source && pair.own) joints.push_back(pair);
  }
  const Ref<HumanoidRig> srcAnimator = srcModel && !NoAnimator ? srcModel->Find<HumanoidRig>() : nullptr;
  // Removal has to wait for the test above but cannot disturb later pairing: PairOf reads the
  // source's joints from `srcAnimatorAvatar`, not from this component.
  if (initedDestroyAnimator && srcAnimator) srcAnimator->Remove();
  engine::LogInfo(fmt::format("srcJoints:{}", joints.size()));
}

void NewCharacterBone::SetJointsInitRotation() {
  // InitRuntime runs on enabling and again on starting. Recording again would take joints that
  // Step may already have moved for the rest pose. If the first pairing found nothing, the list is
  // still empty and the next call records.
  if (!restPoses.empty()) return engine::LogInfo(fmt::format("SetJointsInitRotation:{}", joints.size()));
  const Quaternion srcInitRotation = srcModel ? srcModel->LocalRotation() : Quaternion::kIdentity;
  selfInitRotation = Object().LocalRotation();
  for (const auto& [source, own] : joints) {
    // Each model's own starting rotation is divided out of its joint's world rotation.
    restPoses.push_back(
        {source->Rotation() * srcInitRotation.Inverse(), own->Rotation() * selfInitRotation.Inverse()});
  }
}

void NewCharacterBone::Step() {
  // Each pairing rebuilds `joints` but `restPoses` is kept, so the lengths can differ and the
  // shorter one sets the limit.
  for (size_t i = 0; i < std::min(joints.size(), restPoses.size()); ++i) {
    const auto& [source, own] = joints[i];
    // Both halves were present at pairing, so an empty one has lost its object since; the other
    // joints carry on.
    if (!source || !own) continue;
    // With both models starting unrotated and turns about one axis: a source joint at rest at 10
    // degrees and now at 50 has turned 40, so an own joint at rest at 30 goes to 70.
    const Quaternion pose = source->Rotation() * restPoses[i].source.Inverse() * restPoses[i].own;
    // `Weight` eases rotations only with `NoAnimator`; with a rig the joint takes the full pose at
    // once.
    own->SetRotation(NoAnimator ? Slerp(own->Rotation(), pose, Weight) : selfInitRotation * pose);
  }
  if (!hips.source || !hips.own) return;
  // With a source model the offset counts in that model's axes and scale: 0.5 up at scale 2
  // becomes 1 unit along its up axis. Without one it is a world offset.
  const engine::Vector3 offset =
      srcModel ? srcModel->DirectionToWorld(Scale(HipsPositionOffset, srcModel->WorldScale()))
               : HipsPositionOffset;
  // The step is a share of the remaining distance per frame, in both modes: at a `Weight` of 0.5,
  // hips 8 units from a still target are 4 away after one frame and 2 after the next.
  hips.own->SetPosition(Lerp(hips.own->Position(), hips.source->Position() + offset, Weight));
}

}  // namespace tamber
