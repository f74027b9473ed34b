#pragma once

#include "leveldata/records/scheme_enums.h"

namespace tamber {

/// The box that starts a moving obstacle.
struct TriggerTargetData : Record<TriggerTargetData> {
  void ListFields(RecordFields& fields) const override;

  Vector3 localPosition;
  Quaternion localRotation = Quaternion::kZero;
  Vector3 localScale;
  Vector3 center;
  Vector3 size;
};
struct TriggerTargetFactory : DefaultDataSerializableFactory<TriggerTargetData> {};

/// One change of clip and speed along a broken line.
struct BrokenLineAnimEventData : Record<BrokenLineAnimEventData> {
  void ListFields(RecordFields& fields) const override;

  BrokenLineType type{};
  NullableText animName;
  float animSpeed = 0;
  bool loop = false;
  float moveSpeed = 0;
  bool isExpend = false;
};
struct BrokenLineAnimEventFactory : DefaultDataSerializableFactory<BrokenLineAnimEventData> {};

/// Where a broken-line carrier holds its item.
struct CatchObstacleInfoData : Record<CatchObstacleInfoData> {
  void ListFields(RecordFields& fields) const override;

  Vector3 localPosition;
  /// Euler angles.
  Vector3 localRotation;
  Vector3 localScale;
};
struct CatchObstacleInfoFactory : DefaultDataSerializableFactory<CatchObstacleInfoData> {};

/// A clip and how to play it.
struct ObstacleAnimClipData : Record<ObstacleAnimClipData> {
  void ListFields(RecordFields& fields) const override;

  NullableText name;
  float speed = 1;
  /// The number of an engine::WrapMode.
  int wrapMode = 0;
};
struct ObstacleAnimClipFactory : DefaultDataSerializableFactory<ObstacleAnimClipData> {};

/// Times an obstacle's walk so that it meets the runner at a point of the track.
struct KeyframeAnimAttributeData : Record<KeyframeAnimAttributeData> {
  void ListFields(RecordFields& fields) const override;

  KeyframeAnimType keyframeAnimType{};
  int keyframe = 0;
  int totalFrame = 0;
  /// Seconds of walking before the key moment.
  float time = 0;
  NullableText runAnimName;
  NullableText keyframeAnimName;
  float playerSpeed = 0;
  /// The track segment beside the key point, or -1.
  int wayPointIndex = 0;
  float deltaDistance = 0;
  /// The key point, in the obstacle's frame.
  Vector3 position;
};
struct KeyframeAnimAttributeFactory : DefaultDataSerializableFactory<KeyframeAnimAttributeData> {};

/// A zone that changes the chase camera's settings.
struct CameraParameterRecorderData : Record<CameraParameterRecorderData> {
  void ListFields(RecordFields& fields) const override;

  NullableText name;
  Vector3 localPosition;
  Quaternion localRotation = Quaternion::kZero;
  Vector3 localScale;
  CameraRecorderType type{};
  Vector3 colliderCenter;
  float colliderRadius = 0;
  float distance = 0;
  float height = 0;
  float shiftAngle = 0;
  float rotationDamping = 0;
  float distanceDamping = 0;
  float heightDamping = 0;
  float shiftDamping = 0;
  bool restoreParam = false;
};
struct CameraParameterRecorderFactory : DefaultDataSerializableFactory<CameraParameterRecorderData> {};

/// What a stored obstacle placement and its twin in play have in common.
struct ObstaclePlacement {
  /// The container to hang under, or the group itself when none has this id.
  int containerId = 0;
  /// The template in the spawn pool, from 1.
  int obstacleID = 0;
  Vector3 localPosition;
  Quaternion localRotation = Quaternion::kZero;
  Vector3 localScale;
  /// The three collider values are the author's copies and are never applied.
  float colliderRadius = 1;
  Vector3 colliderCenter;
  Vector3 colliderSize{3, 3, 1};
  ActiveType activeType{};
  float activeDistance = 0;
  /// Measure the start distance in a straight line instead of along the runner's forward.
  bool openDistanceMode = false;
  std::shared_ptr<TriggerTargetData> triggerTargetInfo;
  float moveSpeed = 0;
  MoveSpaceType spaceType{};
  Vector3 moveStart;
  Vector3 moveEnd;
  /// The end of a two-point move in local space.
  Vector3 PointB;
  float rotationSmooth = 0;
  bool isLoop = false;
  bool AutoClose = true;
  NullableList<Vector3> splineNodePos;
  NullableList<Quaternion> splineNodeRot;
  /// A broken-line carrier throws (0) or grabs (1) its item.
  int openType = 0;
  NullableList<Vector3> brokenLinePos;
  NullableList<BrokenLineAnimEventData> brokenLineAnimEvent;
  std::shared_ptr<CatchObstacleInfoData> catchObsInfo;
  /// What it carries: an obstacle (54) or a pickup (55).
  int spawnType = 0;
  int spawnID = 0;
  int catchAnimID = 0;
  float startSpeed = 0;
  Vector3 bounceTarget;
  Vector3 bounceStart;
  Vector3 openMechanism1;
  Vector3 openMechanism2;
  Vector3 openMechanism3;
  Vector3 openMechanism4;
  /// A bit for each mechanism that is shown.
  int mechanismCount = 0;
  bool isCanShift = false;
  float upSpeed = 15;
  float flySpeed = 15;
  float gravity = 15;
  float shiftAngle = 0;
  float triggerAnimClipSpeed = 1;
  float accSpeed = 3;
  float accTime = 0.7f;
  bool random = false;
  float randomRate = 0;
  int cameraShakeID = 0;
  /// Exactly 1 stands for 35.
  float activeAnimDis = 1;
  float standDelay = 0;
  bool isActiveTargetEffect = true;
  Vector3 resurrectPos;
  ObstacleAnimType animType{};
  NullableList<std::string> idleAnimNames;
  float minRandomTime = 0;
  float maxRandomTime = 0;
  ParticleType particleType{};
  float activeParticleDis = 0;
  bool isRender = true;
  CameraParamType cameraParamType{};
  std::shared_ptr<CameraParameterRecorderData> cameraParameterRecorderData;
  bool skillProtected = false;
  bool useOwnShowDistance = false;
  float showDistance = 0;
};

/// One obstacle of a scheme, as stored.
struct ObstacleComponentFieldInfoData : Record<ObstacleComponentFieldInfoData>, ObstaclePlacement {
  ObstacleComponentFieldInfoData() {
    upSpeed = 7;
    flySpeed = 60;
  }
  void ListFields(RecordFields& fields) const override;

  ResurrectionType resurrectionType{};
  std::shared_ptr<ObstacleAnimClipData> animClip;
  std::shared_ptr<ObstacleAnimClipData> activeAnimClip;
  std::shared_ptr<KeyframeAnimAttributeData> keyframeAttribute;
  /// From here on the fields are stored and never read in play.
  int animationType = 0;
  float distanceClear = -1;
  bool useParaCurveMove = false;
  float paraCurveMoveTime = 2;
  float upspeed = 10;
  NullableText paraTargetName;
  Vector3 paraCurveMove_localPosition;
  Quaternion paraCurveMove_localRotation = Quaternion::kZero;
};
struct ObstacleComponentFieldInfoFactory : DefaultDataSerializableFactory<ObstacleComponentFieldInfoData> {};

/// What a stored container and its twin in play have in common.
struct ContainerPlacement {
  int containerId = 0;
  ObstacleContainerType type{};
  Vector3 localPosition;
  Quaternion localRotation = Quaternion::kZero;
  Vector3 localScale;
  bool openDistanceMode = false;
  Vector3 center;
  Vector3 size;
  ActiveType activeType{};
  float activeDistance = 0;
  float moveSpeed = 0;
  Vector3 moveStart;
  Vector3 moveEnd;
  Vector3 PointB;
  float rotationSmooth = 0;
  bool isLoop = false;
  bool AutoClose = false;
  NullableList<Vector3> splineNodePos;
  NullableList<Quaternion> splineNodeRot;
};

/// A parent that moves several obstacles and pickup groups together, as stored.
struct ObstacleContainerFieldInfoData : Record<ObstacleContainerFieldInfoData>, ContainerPlacement {
  void ListFields(RecordFields& fields) const override;
};
struct ObstacleContainerFieldInfoFactory : DefaultDataSerializableFactory<ObstacleContainerFieldInfoData> {};

/// A prop that appears with the chance `showRate`.
struct PropSpawnInfoData : Record<PropSpawnInfoData> {
  void ListFields(RecordFields& fields) const override;

  Vector3 localPosition;
  Quaternion localRotation = Quaternion::kZero;
  Vector3 localScale;
  int spawnID = 0;
  float duration = 0;
  float colliderRadius = 1;
  float showRate = 1;
  bool isShow = true;
};
struct PropSpawnInfoFactory : DefaultDataSerializableFactory<PropSpawnInfoData> {};

/// A line or shape of coins.
struct PickupSpawnGroupData : Record<PickupSpawnGroupData> {
  void ListFields(RecordFields& fields) const override;

  NullableText name;
  int containerId = 0;
  Vector3 localPosition;
  Quaternion localRotation = Quaternion::kZero;
  Vector3 localScale;
  SpawnGroupType spawnGroupType{};
  /// One coin for each.
  NullableList<Vector3> position;
  SpawnType spawnType{};
  int spawnID = 0;
  /// Percent.
  float fruitRate = 0;
  bool isAllFruit = false;
  int minFruitIndex = 0;
  int maxFruitIndex = 0;
  /// Shown by an obstacle's contact and never by distance.
  bool isTriggerCreate = false;
  NullableList<Vector3> splinePointsPos;
  SpawnGroupTriggerType spawnGroupTriggerType{};
  SpawnGroupShowType spawnGroupShowType{};
  SpawnGroupEffectType spawnGroupEffectType{};
  float distance = 0;
  float interval = 0;
  float startSpeed = 0;
  float height = 0;
  float time = 0;
  float shift = 0;
  float forward = 0;
  Vector3 colliderCenter;
  Vector3 colliderSize;
  bool isAutoAbsorb = false;
};
struct PickupSpawnGroupFactory : DefaultDataSerializableFactory<PickupSpawnGroupData> {};

/// An obstacle scheme: one of the arrangements that a road piece can show.
struct ObstacleGroupData : Record<ObstacleGroupData> {
  void ListFields(RecordFields& fields) const override;

  NullableList<ObstacleComponentFieldInfoData> obstacleInfoList;
  NullableList<ObstacleContainerFieldInfoData> obstacleContainerList;
  NullableList<PropSpawnInfoData> propSpawnInfos;
  NullableList<PickupSpawnGroupData> pickupGroups;
  NullableList<CameraParameterRecorderData> cameraParameterRecord;
};
struct ObstacleGroupFactory : DefaultDataSerializableFactory<ObstacleGroupData> {};

}  // namespace tamber
