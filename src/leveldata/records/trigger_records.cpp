/*
 * Lists, for each trigger and multi-step obstacle record, the fields that belong to its stored
 * form, and ties the record to its factory. Members left out of a list stay out of storage and out
 * of the SetData copies. All but one record use the macro; ObstacleTriggerData spells out its list
 * because it holds lists of other records.
 */
#include "leveldata/records/trigger_records.h"

#include "leveldata/record_fields.h"

namespace tamber {

// Names the record, its factory and then the stored fields. A member added to the struct has to be
// added here as well to be stored. ObstacleMoreData, for example, leaves out `target`, and
// ObstacleMultiAnimData leaves out `animTarget` and `anim`.
LEVEL_RECORD(CameraBlurTriggerData, CameraBlurTriggerDataFactory, open, dis, range, color, lerpTime,
             localPosition, localRotation, localScale, colcenter, colsize)

LEVEL_RECORD(ShakeCameraTriggerData, ShakeCameraTriggerDataFactory, localPosition, localRotation, localScale,
             shakeTime, shakeIntensity, colCenter, colSize, containerId)

LEVEL_RECORD(ForceRollTriggerData, ForceRollTriggerDataFactory, open, localPosition, localRotation,
             localScale, colcenter, colsize)

LEVEL_RECORD(ExecuteConfigData, ExecuteConfigDataFactory, startTime, executeType, cameraParamName,
             slowMotionDuration, slowTimeScale, showObstacleID)

LEVEL_RECORD(CameraParamData, CameraParamDataFactory, configName, distance, height, shiftAngle,
             distanceDamping, shiftDamping, heightDamping, isFollowTarget, lerpDamping, isAutoRotate,
             fieldOfView, farClipPlane, targetPos, targetRot, targetPosDamping, targetRotDamping,
             fieldOfViewDamping, farDamping)

LEVEL_RECORD(ObstacleMoreData, ObstacleMoreDataFactory, state, gapTime, type, Vec, time, str)

LEVEL_RECORD(ObstacleMultiAnimData, ObstacleMultiAnimDataFactory, animTargetPos, isActive, nextTime, defShow,
             activeShow, animName, speed, wrapMode, isMove, moveVec, moveTime, isRot, rotVec, rotTime)

LEVEL_RECORD(ObstacleMultiAnimTriggerData, ObstacleMultiAnimTriggerDataFactory, activeTime)

LEVEL_RECORD(GamePushItemData, GamePushItemFactory, pushType, id, storyId, wingAnimDistance, localPosition,
             localRotation, localScale, radius, center)

LEVEL_RECORD(BuffPropInfoData, BuffPropInfoFactory, type, localPosition, localRotation, localScale, spawnID,
             buffKeepDuration, showRate, colliderSize, isShow)

LEVEL_RECORD(StoryControlData, StoryControlFactory, localPosition, localRotation, localScale, center, size,
             storyID, openTimeTrigger, time)

LEVEL_RECORD(SwitchRoadModeData, SwicthRoadModeFactory, localPosition, localRotation, localScale, center,
             size, roadType)

LEVEL_RECORD(TutorialShowData, TutorialShowFactory, localPosition, localRotation, localScale, radius, center,
             type)

LEVEL_FACTORY(ObstacleTriggerDataFactory)
void ObstacleTriggerData::ListFields(RecordFields& fields) const {
  // The plain members come first, under their own names.
  STORED_FIELDS(containerId, localPosition, localRotation, localScale, colCenter, colSize);
  // Elements are records themselves, so the call names the factory for one element, not the one
  // for the whole trigger.
  fields.AddHidden<ExecuteConfigDataFactory>("executeConfigs", executeConfigs);
  fields.AddHidden<CameraParamDataFactory>("cameraParams", cameraParams);
}

}  // namespace tamber
