#pragma once

// The twins in play of the stored placement records. A group owns them for the life of its road piece, and an
// obstacle borrows their clips and keyframe walk while it is placed.

#include "engine/scene/scene_object.h"
#include "leveldata/records/build_records.h"

namespace tamber {

class Ground;

// These twins would have nothing of their own.
using TriggerTargetInfo = TriggerTargetData;
using BrokenLineAnimEvent = BrokenLineAnimEventData;
using CatchObstacleInfo = CatchObstacleInfoData;

struct ObstacleAnimClip : ObstacleAnimClipData {
  static void Describe(engine::Fields<ObstacleAnimClip>& fields);

  /// For the idle list; not stored.
  float startTime = 0;
};

/// The keyframe walk's settings, with what the latest placement has worked out from them.
struct KeyframeAnimAttribute : KeyframeAnimAttributeData {
  /// Where the runner sets the obstacle off.
  Vector3 targetPos;
  /// For the author: where the runner is one reaction time before the key point.
  Vector3 respondPos;
  /// The track segment that holds `targetPos`.
  int index = 0;
  /// False when `targetPos` lies on the piece before `ground`.
  bool isCurGound = false;
  engine::Ref<Ground> ground;
};

/// What an obstacle template brings for its contact result; a placement overwrites the numbers.
struct TriggerResultData {
  static void Describe(engine::Fields<TriggerResultData>& fields);

  /// The template for the result that creates an object.
  engine::Ref<engine::SceneObject> createObject;
  ObstacleAnimClip triggerAnimClip;
  float upSpeed = 15;
  float flySpeed = 15;
  float gravity = 15;
  float shiftAngle = 0;
  engine::Ref<engine::SceneObject> bounceTarget, bounceStart;
  engine::Ref<engine::SceneObject> openMechanism1, openMechanism2, openMechanism3, openMechanism4;
  int mechanismCount = 0;
  bool isCanShift = false;
  float accSpeed = 3;
  float accTime = 0.7f;
  std::vector<engine::Ref<engine::SceneObject>> pickupTrigger;
};

/// One obstacle of a scheme. No object exists for it until the runner comes near.
struct ObstacleComponentFieldInfo : ObstaclePlacement {
  static void Describe(engine::Fields<ObstacleComponentFieldInfo>& fields);

  /// Afterwards the catch point, both clips and the keyframe walk are always there.
  void Deserialize(const ObstacleComponentFieldInfoData& data);
  ObstacleComponentFieldInfoData Serialize() const;

  /// Handled in this pass: shown, or rolled hidden.
  bool isSpawned = false;
  bool isHide = false;
  ResurrectionType resurrentType{};
  std::shared_ptr<ObstacleAnimClip> animClip, activeAnimClip;
  std::shared_ptr<KeyframeAnimAttribute> keyframeAttribute;
  /// The pickup groups that a contact shows. Level data cannot name them.
  std::vector<engine::Ref<engine::SceneObject>> pickupTrigger;
};

struct ObstacleContainerFieldInfo : ContainerPlacement {
  static void Describe(engine::Fields<ObstacleContainerFieldInfo>& fields);

  ObstacleContainerFieldInfo() { AutoClose = true; }
  void Deserialize(const ObstacleContainerFieldInfoData& data);
  ObstacleContainerFieldInfoData Serialize() const;
};

struct BuildComponentInfo : BuildMotion {
  static void Describe(engine::Fields<BuildComponentInfo>& fields);

  std::shared_ptr<ObstacleAnimClip> animClip;
};

/// One piece of scenery of a decoration group.
struct NewBuildInfo {
  static void Describe(engine::Fields<NewBuildInfo>& fields);

  /// Afterwards `buildCompInfo` is always there.
  void Deserialize(const BuildInfoData& data);
  BuildInfoData Serialize() const;

  std::string buildName;
  Vector3 localPosition;
  /// Euler angles.
  Vector3 localRotation;
  Vector3 localScale;
  std::shared_ptr<BuildComponentInfo> buildCompInfo;
  bool isSpawned = false;
  bool isHide = false;
  bool isStatic = false;
};

}  // namespace tamber
