#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace tamber {

/// The joints that all upright characters share.
enum class HumanBone {
  Hips,
  LeftUpperLeg,
  RightUpperLeg,
  LeftLowerLeg,
  RightLowerLeg,
  LeftFoot,
  RightFoot,
  Spine,
  Chest,
  Neck,
  Head,
  LeftShoulder,
  RightShoulder,
  LeftUpperArm,
  RightUpperArm,
  LeftLowerArm,
  RightLowerArm,
  LeftHand,
  RightHand,
  LeftToes,
  RightToes,
  UpperChest = 54,
};
ENGINE_ENUM(HumanBone, Hips, LeftUpperLeg, RightUpperLeg, LeftLowerLeg, RightLowerLeg, LeftFoot, RightFoot,
            Spine, Chest, Neck, Head, LeftShoulder, RightShoulder, LeftUpperArm, RightUpperArm, LeftLowerArm,
            RightLowerArm, LeftHand, RightHand, LeftToes, RightToes, UpperChest)

/// What one model calls its joints.
struct RigDescription {
  struct Joint {
    static void Describe(engine::Fields<Joint>& fields);

    HumanBone bone = HumanBone::Hips;
    std::string name;
  };

  static void Describe(engine::Fields<RigDescription>& fields);

  bool isHuman = true;
  std::vector<Joint> joints;
};

/// Says that the model on its object is a humanoid, and which of its bones is which.
class HumanoidRig : public engine::Component {
 public:
  static void Describe(engine::Fields<HumanoidRig>& fields);

  std::optional<RigDescription> description;
};

}  // namespace tamber
