/*
 * Defines what a decoration scheme stores: flat records get their field list and factory through
 * LEVEL_RECORD, and the group record at the end gathers seven lists of such records. The group
 * writes its ListFields by hand because each list is paired with the factory of its elements. A
 * member missing from these lists, such as isSpawned of BuildPathSelectData, stays out of the
 * stored form.
 */
#include "leveldata/records/build_records.h"

#include "leveldata/record_fields.h"

namespace tamber {

// Seven of these names are inherited from BuildMotion; only animClip is the record's own.
LEVEL_RECORD(BuildComponentInfoData, BuildComponentFactory, moveType, rotateType, cameraParamType, target,
             speed, acceration, activeDis, animClip)

LEVEL_RECORD(BuildInfoData, BuildInfoFactory, buildName, localPosition, localRotation, localScale,
             buildCompInfo)

LEVEL_RECORD(DeadTriggerData, DeadTriggerFactory, name, localPosition, localRotation, localScale,
             colliderCenter, colliderSize, resurrectPosition)

LEVEL_RECORD(BoxColliderData, BoxColliderFactory, name, localPosition, localRotation, localScale,
             colliderCenter, colliderSize)

LEVEL_RECORD(RoadChangeData, RoadChangeFactory, swipeDir, localPosition, localRotation, localScale,
             colliderCenter, colliderSize)

LEVEL_RECORD(RoadSplineData, RoadSplineFactory, localPosition, localRotation, localScale, colliderCenter,
             colliderSize, splineNodesPos, splineNodesRot, speed, trackId)

LEVEL_RECORD(FishPushData, FishPushFactory, type, localPosition, localRotation, localScale, colliderCenter,
             colliderSize)

LEVEL_RECORD(BuildPathSelectData, BuildPathSelectFactory, buildName, localPosition, localRotation, localScale,
             pathId)

LEVEL_FACTORY(BuildGroupFactory)
void BuildGroupData::ListFields(RecordFields& fields) const {
  fields.AddHidden<BuildInfoFactory>("buildList", buildList);
  fields.AddHidden<DeadTriggerFactory>("deadZone", deadZone);
  fields.AddHidden<BoxColliderFactory>("boxCollider", boxCollider);
  fields.AddHidden<RoadChangeFactory>("roadChange", roadChange);
  fields.AddHidden<RoadSplineFactory>("roadSpline", roadSpline);
  // Stays listed although play ignores it, because it is still part of the stored group.
  fields.AddHidden<FishPushFactory>("fishPush", fishPush);
  fields.AddHidden<BuildPathSelectFactory>("buildPathSelect", buildPathSelect);
}

}  // namespace tamber
