#pragma once

#include "player/model/humanoid_rig.h"

namespace engine {
class SkinnedRenderer;
}

namespace tamber {

/// Makes the humanoid that it sits on copy another character's pose, joint by joint, in every frame. The
/// source's joints come from its rig description or, with `NoAnimator`, are given one by one.
class NewCharacterBone : public engine::Component {
 public:
  using Bone = engine::Ref<engine::SceneObject>;

  static void Describe(engine::Fields<NewCharacterBone>& fields);

  /// Pairs the joints. The poses that both characters have at the first pairing count as equal.
  void InitRuntime();
  /// Makes `target` the source, and looks its joints up below it or in the whole scene.
  void SetTargetBone(Bone target, bool searchGlobally);
  /// Depth first, below `parent`.
  static Bone FindChildRecursive(const engine::SceneObject& parent, std::string_view name);
  static Bone GetBoneTransformFromAvatar(const std::optional<RigDescription>& rig, Bone root, HumanBone bone);

  Bone srcModel;
  bool NoAnimator = false;
  // The joints of a source without a rig, each with the path by which SetTargetBone finds it.
  Bone Hips;
  std::string Hips_str;
  Bone LeftUpperLeg;
  std::string LeftUpperLeg_str;
  Bone LeftLowerLeg;
  std::string LeftLowerLeg_str;
  Bone LeftFoot;
  std::string LeftFoot_str;
  Bone LeftToes;
  std::string LeftToes_str;
  Bone RightUpperLeg;
  std::string RightUpperLeg_str;
  Bone RightLowerLeg;
  std::string RightLowerLeg_str;
  Bone RightFoot;
  std::string RightFoot_str;
  Bone RightToes;
  std::string RightToes_str;
  Bone Spine;
  std::string Spine_str;
  Bone Head;
  std::string Head_str;
  Bone LeftShoulder;
  std::string LeftShoulder_str;
  Bone LeftLowerArm;
  std::string LeftLowerArm_str;
  Bone LeftHand;
  std::string LeftHand_str;
  Bone RightShoulder;
  std::string RightShoulder_str;
  Bone RightLowerArm;
  std::string RightLowerArm_str;
  Bone RightHand;
  std::string RightHand_str;
  std::optional<RigDescription> srcAnimatorAvatar;
  engine::Vector3 HipsPositionOffset;
  /// Removes the source's rig component once the joints are paired.
  bool initedDestroyAnimator = false;
  /// The part of the way to the source's pose that each frame covers.
  float Weight = 1;

 private:
  struct JointPair {
    Bone source, own;
  };
  struct RestPose {
    engine::Quaternion source, own;
  };

  void WhenEnabled() override { InitRuntime(); }
  void WhenStarted() override { InitRuntime(); }
  void WhenDisabled() override;
  void WhenDestroyed() override;
  void Step() override;

  JointPair PairOf(HumanBone bone) const;
  void InitBones();
  void SetJointsInitRotation();

  std::vector<JointPair> joints;
  std::vector<RestPose> restPoses;
  engine::Quaternion selfInitRotation;
  JointPair hips;
};

/// The place for copying blend shapes as well. No model has any, so it only logs the request.
class NewCharacterBlendshape_1 : public engine::Component {
 public:
  static void Describe(engine::Fields<NewCharacterBlendshape_1>& fields);

  void SwitchShape(int /*index*/, float /*value*/) { engine::LogInfo("SwitchShape"); }

  engine::Ref<engine::SkinnedRenderer> Renderer;
};

}  // namespace tamber
