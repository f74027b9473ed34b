/*
 * Defines plain data records whose members are filled from level data, each paired with an empty
 * factory type. Every record derives from Record with itself as the argument and declares
 * ListFields, whose definition in trigger_records.cpp decides which members are stored. The three
 * obstacle step and animation records also offer SetData, which copies by that same list and
 * therefore leaves scene references alone.
 */
#pragma once

// Camera effects, story and tutorial triggers and multi-step obstacles. They are part of the format, but no
// road piece holds them.

#include "engine/math/curve.h"
#include "engine/scene/component.h"
#include "leveldata/record.h"

namespace tamber {

/// The step runs at set-up or on activation.
enum class ObstacleMoreState { 初始化, 激活 };
// Repeats the enumerators by name, so a change above needs the same change here. Unlike the enums
// of scheme_enums.h, the two in this header have no STORED_AS_NUMBER.
ENGINE_ENUM(ObstacleMoreState, 初始化, 激活)

/// Show, hide, move, turn, animate.
enum class ObstacleMoreItemType { 显示, 隐藏, 移动, 旋转, 动画 };
ENGINE_ENUM(ObstacleMoreItemType, 显示, 隐藏, 移动, 旋转, 动画)

struct CameraBlurTriggerData : Record<CameraBlurTriggerData> {
  // Defined by the LEVEL_RECORD entry of this type; the same holds for the other records here
  // except ObstacleTriggerData.
  void ListFields(RecordFields& fields) const override;

  bool open = false;
  float dis = 0;
  float range = 0;
  engine::Color color = engine::Color::kClear;
  float lerpTime = 0;
  Vector3 localPosition;
  // The zero quaternion is not the identity, which has w = 1. A record made in code has no usable
  // rotation until one is assigned, and this goes for every `localRotation` below.
  Quaternion localRotation = Quaternion::kZero;
  Vector3 localScale;
  Vector3 colcenter;
  Vector3 colsize;
};
// Adds nothing to the template, but gives the record a factory type of its own for LEVEL_RECORD to
// name.
struct CameraBlurTriggerDataFactory : DefaultDataSerializableFactory<CameraBlurTriggerData> {};

struct ShakeCameraTriggerData : Record<ShakeCameraTriggerData> {
  void ListFields(RecordFields& fields) const override;

  Vector3 localPosition;
  Quaternion localRotation = Quaternion::kZero;
  Vector3 localScale;
  float shakeTime = 0;
  float shakeIntensity = 0;
  Vector3 colCenter;
  Vector3 colSize;
  int containerId = 0;
};
struct ShakeCameraTriggerDataFactory : DefaultDataSerializableFactory<ShakeCameraTriggerData> {};

struct ForceRollTriggerData : Record<ForceRollTriggerData> {
  void ListFields(RecordFields& fields) const override;

  bool open = false;
  Vector3 localPosition;
  Quaternion localRotation = Quaternion::kZero;
  Vector3 localScale;
  Vector3 colcenter;
  Vector3 colsize;
};
struct ForceRollTriggerDataFactory : DefaultDataSerializableFactory<ForceRollTriggerData> {};

struct ExecuteConfigData : Record<ExecuteConfigData> {
  void ListFields(RecordFields& fields) const override;

  float startTime = 0;
  int executeType = 0;
  NullableText cameraParamName;
  float slowMotionDuration = 0;
  float slowTimeScale = 0;
  int showObstacleID = 0;
};
struct ExecuteConfigDataFactory : DefaultDataSerializableFactory<ExecuteConfigData> {};

struct CameraParamData : Record<CameraParamData> {
  void ListFields(RecordFields& fields) const override;

  // Starts with the Chinese words for camera parameters, so a fresh record already has a name.
  NullableText configName = "相机参数";
  float distance = 0;
  float height = 0;
  float shiftAngle = 0;
  float distanceDamping = 0;
  float shiftDamping = 0;
  float heightDamping = 0;
  // This flag and `isAutoRotate` start out true, while the distances, dampings and view settings
  // start at 0.
  bool isFollowTarget = true;
  float lerpDamping = 0;
  bool isAutoRotate = true;
  float fieldOfView = 0;
  float farClipPlane = 0;
  Vector3 targetPos;
  // Three numbers, unlike the Quaternion that the placed triggers use for `localRotation`.
  Vector3 targetRot;
  float targetPosDamping = 0;
  float targetRotDamping = 0;
  float fieldOfViewDamping = 0;
  float farDamping = 0;
};
struct CameraParamDataFactory : DefaultDataSerializableFactory<CameraParamData> {};

struct ObstacleTriggerData : Record<ObstacleTriggerData> {
  // Written by hand, because the two lists at the end need the factories of their elements.
  void ListFields(RecordFields& fields) const override;

  int containerId = 0;
  Vector3 localPosition;
  Quaternion localRotation = Quaternion::kZero;
  Vector3 localScale;
  Vector3 colCenter;
  Vector3 colSize;
  // Explicitly an empty vector, while `cameraParams` keeps the default of NullableList. Code that
  // tells null from empty should not assume that both start alike.
  NullableList<ExecuteConfigData> executeConfigs = std::vector<ExecuteConfigData>();
  NullableList<CameraParamData> cameraParams;
};
struct ObstacleTriggerDataFactory : DefaultDataSerializableFactory<ObstacleTriggerData> {};

/// One step of a multi-step obstacle.
struct ObstacleMoreData : Record<ObstacleMoreData> {
  void ListFields(RecordFields& fields) const override;
  /// Copies the stored fields.
  void SetData(const ObstacleMoreData& other) { CopyStoredFields(other); }

  // Value-initialised to the first enumerator, as is `type`, so an untouched step means show at
  // set-up.
  ObstacleMoreState state{};
  float gapTime = 0;
  ObstacleMoreItemType type{};
  Vector3 Vec;
  float time = 0;
  NullableText str;

  /// Not stored.
  engine::Ref<engine::SceneObject> target;
};
struct ObstacleMoreDataFactory : DefaultDataSerializableFactory<ObstacleMoreData> {};

/// One animated part of an obstacle.
struct ObstacleMultiAnimData : Record<ObstacleMultiAnimData> {
  void ListFields(RecordFields& fields) const override;
  /// Copies the stored fields.
  void SetData(const ObstacleMultiAnimData& other) { CopyStoredFields(other); }

  Vector3 animTargetPos;
  bool isActive = false;
  // The defaults from here on describe a part that is visible before and after activation, plays
  // at speed 1 and wraps as Once.
  float nextTime = 0.2f;
  bool defShow = true;
  bool activeShow = true;
  NullableText animName = "";
  float speed = 1;
  engine::WrapMode wrapMode = engine::WrapMode::Once;
  // Moving and turning are both off at first, though `moveTime` and `rotTime` already stand at
  // 0.8.
  bool isMove = false;
  Vector3 moveVec;
  float moveTime = 0.8f;
  bool isRot = false;
  Vector3 rotVec;
  float rotTime = 0.8f;

  // Not stored.
  engine::Ref<engine::SceneObject> animTarget;
  // SetData keeps the destination's own `anim` and `animTarget`, since neither is in the stored
  // list.
  engine::Ref<engine::Component> anim;
};
struct ObstacleMultiAnimDataFactory : DefaultDataSerializableFactory<ObstacleMultiAnimData> {};

struct ObstacleMultiAnimTriggerData : Record<ObstacleMultiAnimTriggerData> {
  void ListFields(RecordFields& fields) const override;
  // Copies `activeTime`, the one stored field.
  void SetData(const ObstacleMultiAnimTriggerData& other) { CopyStoredFields(other); }

  float activeTime = 2;
};
struct ObstacleMultiAnimTriggerDataFactory : DefaultDataSerializableFactory<ObstacleMultiAnimTriggerData> {};

struct GamePushItemData : Record<GamePushItemData> {
  void ListFields(RecordFields& fields) const override;

  int pushType = 0;
  int id = 0;
  int storyId = 0;
  float wingAnimDistance = 0;
  Vector3 localPosition;
  Quaternion localRotation = Quaternion::kZero;
  Vector3 localScale;
  // A radius around `center`, as in TutorialShowData; StoryControlData and SwitchRoadModeData have
  // a `size` on three axes instead.
  float radius = 0;
  Vector3 center;
};
struct GamePushItemFactory : DefaultDataSerializableFactory<GamePushItemData> {};

struct BuffPropInfoData : Record<BuffPropInfoData> {
  void ListFields(RecordFields& fields) const override;

  int type = 0;
  Vector3 localPosition;
  Quaternion localRotation = Quaternion::kZero;
  Vector3 localScale;
  int spawnID = 0;
  float buffKeepDuration = 0;
  float showRate = 1;
  // One on each axis, where the other sizes and scales in this header rely on the default of
  // Vector3.
  Vector3 colliderSize{1, 1, 1};
  bool isShow = true;
};
struct BuffPropInfoFactory : DefaultDataSerializableFactory<BuffPropInfoData> {};

struct StoryControlData : Record<StoryControlData> {
  void ListFields(RecordFields& fields) const override;

  Vector3 localPosition;
  Quaternion localRotation = Quaternion::kZero;
  Vector3 localScale;
  Vector3 center;
  Vector3 size;
  int storyID = 0;
  bool openTimeTrigger = false;
  float time = 0;
};
struct StoryControlFactory : DefaultDataSerializableFactory<StoryControlData> {};

struct SwitchRoadModeData : Record<SwitchRoadModeData> {
  void ListFields(RecordFields& fields) const override;

  Vector3 localPosition;
  Quaternion localRotation = Quaternion::kZero;
  Vector3 localScale;
  Vector3 center;
  Vector3 size;
  int roadType = 0;
};
// The spelling has to match the LEVEL_RECORD entry that names this type.
struct SwicthRoadModeFactory : DefaultDataSerializableFactory<SwitchRoadModeData> {};

struct TutorialShowData : Record<TutorialShowData> {
  void ListFields(RecordFields& fields) const override;

  Vector3 localPosition;
  Quaternion localRotation = Quaternion::kZero;
  Vector3 localScale;
  float radius = 0;
  Vector3 center;
  int type = 0;
};
struct TutorialShowFactory : DefaultDataSerializableFactory<TutorialShowData> {};

}  // namespace tamber
