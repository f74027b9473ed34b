#pragma once

#include "leveldata/records/obstacle_records.h"

namespace tamber {

/// How a piece of scenery moves once the runner is within `activeDis`.
struct BuildMotion {
  /// 0 moves along `target`, 1 spins, 2 stays.
  int moveType = 0;
  /// The spin axis: 0 right, 1 up, 2 forward.
  int rotateType = 0;
  int cameraParamType = 0;
  Vector3 target;
  float speed = 0;
  float acceration = 0;
  float activeDis = 0;
};

struct BuildComponentInfoData : Record<BuildComponentInfoData>, BuildMotion {
  void ListFields(RecordFields& fields) const override;

  std::shared_ptr<ObstacleAnimClipData> animClip;
};
struct BuildComponentFactory : DefaultDataSerializableFactory<BuildComponentInfoData> {};

/// A "build" is a piece of scenery, taken from the spawn pool by name.
struct BuildInfoData : Record<BuildInfoData> {
  void ListFields(RecordFields& fields) const override;

  NullableText buildName;
  Vector3 localPosition;
  /// Euler angles.
  Vector3 localRotation;
  Vector3 localScale;
  std::shared_ptr<BuildComponentInfoData> buildCompInfo;
};
struct BuildInfoFactory : DefaultDataSerializableFactory<BuildInfoData> {};

/// A death volume.
struct DeadTriggerData : Record<DeadTriggerData> {
  void ListFields(RecordFields& fields) const override;

  NullableText name;
  Vector3 localPosition;
  Quaternion localRotation = Quaternion::kZero;
  Vector3 localScale;
  Vector3 colliderCenter;
  Vector3 colliderSize;
  Vector3 resurrectPosition;
};
struct DeadTriggerFactory : DefaultDataSerializableFactory<DeadTriggerData> {};

/// A solid box on the ground layer.
struct BoxColliderData : Record<BoxColliderData> {
  void ListFields(RecordFields& fields) const override;

  NullableText name;
  Vector3 localPosition;
  Quaternion localRotation = Quaternion::kZero;
  Vector3 localScale;
  Vector3 colliderCenter;
  Vector3 colliderSize;
};
struct BoxColliderFactory : DefaultDataSerializableFactory<BoxColliderData> {};

/// A box that hands the runner a gesture.
struct RoadChangeData : Record<RoadChangeData> {
  void ListFields(RecordFields& fields) const override;

  /// The number of a Gesture.
  int swipeDir = 0;
  Vector3 localPosition;
  Quaternion localRotation = Quaternion::kZero;
  Vector3 localScale;
  Vector3 colliderCenter;
  Vector3 colliderSize;
};
struct RoadChangeFactory : DefaultDataSerializableFactory<RoadChangeData> {};

/// A guide that carries the runner along a curve and leaves it in lane `trackId`.
struct RoadSplineData : Record<RoadSplineData> {
  void ListFields(RecordFields& fields) const override;

  Vector3 localPosition;
  Quaternion localRotation = Quaternion::kZero;
  Vector3 localScale;
  Vector3 colliderCenter;
  Vector3 colliderSize;
  NullableList<Vector3> splineNodesPos;
  NullableList<Quaternion> splineNodesRot;
  float speed = 0;
  int trackId = 0;
};
struct RoadSplineFactory : DefaultDataSerializableFactory<RoadSplineData> {};

/// Kept in the format; nothing reads it in play.
struct FishPushData : Record<FishPushData> {
  void ListFields(RecordFields& fields) const override;

  int type = 0;
  Vector3 localPosition;
  Quaternion localRotation = Quaternion::kZero;
  Vector3 localScale;
  Vector3 colliderCenter;
  Vector3 colliderSize;
};
struct FishPushFactory : DefaultDataSerializableFactory<FishPushData> {};

/// A build that puts a runner who stands on it on a path of the piece.
struct BuildPathSelectData : Record<BuildPathSelectData> {
  void ListFields(RecordFields& fields) const override;

  NullableText buildName;
  Vector3 localPosition;
  /// Euler angles.
  Vector3 localRotation;
  Vector3 localScale;
  /// 0 is the piece's default path.
  int pathId = 0;

  // The group's notes while it streams; not stored.
  bool isSpawned = false;
  bool isHide = false;
};
struct BuildPathSelectFactory : DefaultDataSerializableFactory<BuildPathSelectData> {};

/// A decoration scheme: one of the sets of scenery and track furniture that a road piece can show.
struct BuildGroupData : Record<BuildGroupData> {
  void ListFields(RecordFields& fields) const override;

  NullableList<BuildInfoData> buildList;
  NullableList<DeadTriggerData> deadZone;
  NullableList<BoxColliderData> boxCollider;
  NullableList<RoadChangeData> roadChange;
  NullableList<RoadSplineData> roadSpline;
  NullableList<FishPushData> fishPush;
  NullableList<BuildPathSelectData> buildPathSelect;
};
struct BuildGroupFactory : DefaultDataSerializableFactory<BuildGroupData> {};

}  // namespace tamber
