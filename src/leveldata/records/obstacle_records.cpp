/*
 * Sets down the stored form of an obstacle scheme, from obstacles and their containers to props,
 * coin groups and camera zones. The small records are nested in the larger: an obstacle can hold a
 * trigger box, broken-line events, clips, keyframe timing and camera settings. ObstacleGroupData
 * ties the whole together with five lists. An obstacle or pickup group refers to its container by
 * containerId alone, so the lists are joined by number and not by pointer.
 */
#include "leveldata/records/obstacle_records.h"

#include "leveldata/record_fields.h"

namespace tamber {

// These lists name inherited members as well: the obstacle record takes most of its names from
// ObstaclePlacement, the container record all of them from ContainerPlacement. Case matters:
// upSpeed, inherited and set to 7 by the obstacle's constructor, and upspeed, the obstacle's own
// and 10 at first, are two entries.
LEVEL_RECORD(TriggerTargetData, TriggerTargetFactory, localPosition, localRotation, localScale, center, size)

LEVEL_RECORD(BrokenLineAnimEventData, BrokenLineAnimEventFactory, type, animName, animSpeed, loop, moveSpeed,
             isExpend)

LEVEL_RECORD(CatchObstacleInfoData, CatchObstacleInfoFactory, localPosition, localRotation, localScale)

LEVEL_RECORD(ObstacleAnimClipData, ObstacleAnimClipFactory, name, speed, wrapMode)

LEVEL_RECORD(KeyframeAnimAttributeData, KeyframeAnimAttributeFactory, keyframeAnimType, keyframe, totalFrame,
             time, runAnimName, keyframeAnimName, playerSpeed, wayPointIndex, deltaDistance, position)

LEVEL_RECORD(CameraParameterRecorderData, CameraParameterRecorderFactory, name, localPosition, localRotation,
             localScale, type, colliderCenter, colliderRadius, distance, height, shiftAngle, rotationDamping,
             distanceDamping, heightDamping, shiftDamping, restoreParam)

LEVEL_RECORD(ObstacleComponentFieldInfoData, ObstacleComponentFieldInfoFactory, containerId, obstacleID,
             moveSpeed, activeDistance, localPosition, localRotation, localScale, colliderRadius,
             colliderCenter, colliderSize, activeType, triggerTargetInfo, spaceType, moveStart, moveEnd,
             PointB, rotationSmooth, isLoop, AutoClose, splineNodePos, splineNodeRot, openType, brokenLinePos,
             brokenLineAnimEvent, catchObsInfo, spawnType, spawnID, catchAnimID, startSpeed, bounceTarget,
             bounceStart, openMechanism1, openMechanism2, openMechanism3, openMechanism4, mechanismCount,
             isCanShift, upSpeed, flySpeed, gravity, shiftAngle, triggerAnimClipSpeed, accSpeed, accTime,
             animationType, distanceClear, random, randomRate, cameraShakeID, activeAnimDis, standDelay,
             isActiveTargetEffect, resurrectionType, resurrectPos, animType, animClip, activeAnimClip,
             idleAnimNames, minRandomTime, maxRandomTime, particleType, activeParticleDis, isRender,
             openDistanceMode, keyframeAttribute, cameraParamType, cameraParameterRecorderData,
             skillProtected, useOwnShowDistance, showDistance, useParaCurveMove, paraCurveMoveTime, upspeed,
             paraTargetName, paraCurveMove_localPosition, paraCurveMove_localRotation)

LEVEL_RECORD(ObstacleContainerFieldInfoData, ObstacleContainerFieldInfoFactory, containerId, type,
             localPosition, localRotation, localScale, openDistanceMode, center, size, activeType,
             activeDistance, moveSpeed, moveStart, moveEnd, PointB, rotationSmooth, isLoop, AutoClose,
             splineNodePos, splineNodeRot)

LEVEL_RECORD(PropSpawnInfoData, PropSpawnInfoFactory, localPosition, localRotation, localScale, spawnID,
             duration, colliderRadius, showRate, isShow)

LEVEL_RECORD(PickupSpawnGroupData, PickupSpawnGroupFactory, name, containerId, localPosition, localRotation,
             localScale, spawnGroupType, position, spawnType, spawnID, fruitRate, isAllFruit, minFruitIndex,
             maxFruitIndex, isTriggerCreate, splinePointsPos, spawnGroupTriggerType, spawnGroupShowType,
             spawnGroupEffectType, distance, interval, startSpeed, height, time, shift, forward,
             colliderCenter, colliderSize, isAutoAbsorb)

LEVEL_FACTORY(ObstacleGroupFactory)
void ObstacleGroupData::ListFields(RecordFields& fields) const {
  // Each list is paired with the factory of its element type. A new list needs such a pair here,
  // as LEVEL_RECORD takes only member names after the type and its factory.
  fields.AddHidden<ObstacleComponentFieldInfoFactory>("obstacleInfoList", obstacleInfoList);
  // An obstacle whose containerId matches no entry of this list hangs under the group itself.
  fields.AddHidden<ObstacleContainerFieldInfoFactory>("obstacleContainerList", obstacleContainerList);
  fields.AddHidden<PropSpawnInfoFactory>("propSpawnInfos", propSpawnInfos);
  fields.AddHidden<PickupSpawnGroupFactory>("pickupGroups", pickupGroups);
  // An obstacle can carry a record of this same type in cameraParameterRecorderData, so a change
  // to its fields affects both places.
  fields.AddHidden<CameraParameterRecorderFactory>("cameraParameterRecord", cameraParameterRecord);
}

}  // namespace tamber
