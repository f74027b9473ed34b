/*
 * Converts placement records between their stored form and the twins used in play, and describes
 * the twins' fields to the engine. Deserialize first copies the base that record and twin share,
 * then replaces nested pointers with fresh objects; Serialize does the same in the other
 * direction. TwinOf turns a null pointer into a default object while CopyOf keeps it null, so a
 * loaded obstacle has its clips even where the record had none. Fields of a shared base are taken
 * from the record's own layout and need no second list here.
 */
#include "leveldata/records/placements.h"

#include "engine/core/fields.h"

namespace tamber {
namespace {

/// Lists the fields of the stored record `Data` that lie in the base it shares with `Twin`.
template <class Data, class Shared, class Twin>
void DescribeShared(engine::Fields<Twin>& fields) {
  // Byte distance from the start of an object to its Shared base. It can differ between Data and
  // Twin, so it is measured on an object of each type.
  const auto startOfShared = [](const auto& whole) {
    const Shared& shared = whole;
    return reinterpret_cast<const char*>(&shared) - reinterpret_cast<const char*>(&whole);
  };
  const Data data;
  for (const RecordField& field : data.Layout()) {
    // Rebases the offset from Data to Shared. If Shared began at byte 8 of Data, a field at 24
    // would give 16, and a twin whose Shared began at 0 would list it at 16.
    const std::ptrdiff_t offset = field.offset - startOfShared(data);
    // Drops the fields that Data holds outside the base, since the twin has no counterpart at that
    // place. The twin's Describe adds its own members by hand.
    if (offset < 0 || offset >= std::ptrdiff_t{sizeof(Shared)}) continue;
    fields.AddAt(field.name, field.type, startOfShared(Twin()) + offset);
  }
}

/// A fresh twin, filled from the stored record when there is one.
template <class Twin, class Data>
std::shared_ptr<Twin> TwinOf(const std::shared_ptr<Data>& data) {
  auto twin = std::make_shared<Twin>();
  // Assigns through the Data part only, so members that the twin adds, such as `startTime`, keep
  // their defaults.
  if (data) static_cast<Data&>(*twin) = *data;
  return twin;
}

template <class Data, class Twin>
std::shared_ptr<Data> CopyOf(const std::shared_ptr<Twin>& twin) {
  // Builds a Data from the twin, which leaves out whatever the twin adds. The result is a separate
  // object, so later changes to the twin do not reach the record.
  return twin ? std::make_shared<Data>(*twin) : nullptr;
}

}  // namespace

void ObstacleAnimClip::Describe(engine::Fields<ObstacleAnimClip>& fields) {
  fields.Extends<ObstacleAnimClipData>();
  // Described here although CopyOf drops it on the way back to ObstacleAnimClipData.
  fields.Add("startTime", &ObstacleAnimClip::startTime);
}

void TriggerResultData::Describe(engine::Fields<TriggerResultData>& fields) {
  using Self = TriggerResultData;
  fields.Add("createObject", &Self::createObject);
  fields.Add("triggerAnimClip", &Self::triggerAnimClip);
  fields.Add("upSpeed", &Self::upSpeed);
  fields.Add("flySpeed", &Self::flySpeed);
  fields.Add("gravity", &Self::gravity);
  fields.Add("shiftAngle", &Self::shiftAngle);
  fields.Add("bounceTarget", &Self::bounceTarget);
  fields.Add("bounceStart", &Self::bounceStart);
  fields.Add("openMechanism1", &Self::openMechanism1);
  fields.Add("openMechanism2", &Self::openMechanism2);
  fields.Add("openMechanism3", &Self::openMechanism3);
  fields.Add("openMechanism4", &Self::openMechanism4);
  fields.Add("mechanismCount", &Self::mechanismCount);
  fields.Add("isCanShift", &Self::isCanShift);
  fields.Add("accSpeed", &Self::accSpeed);
  fields.Add("accTime", &Self::accTime);
  fields.Add("pickupTrigger", &Self::pickupTrigger);
}

void ObstacleComponentFieldInfo::Describe(engine::Fields<ObstacleComponentFieldInfo>& fields) {
  using Self = ObstacleComponentFieldInfo;
  DescribeShared<ObstacleComponentFieldInfoData, ObstaclePlacement>(fields);
  fields.Add("resurrentType", &Self::resurrentType);
  fields.Add("animClip", &Self::animClip);
  fields.Add("activeAnimClip", &Self::activeAnimClip);
  fields.Add("keyframeAttribute", &Self::keyframeAttribute);
  fields.Add("pickupTrigger", &Self::pickupTrigger);
}

void ObstacleComponentFieldInfo::Deserialize(const ObstacleComponentFieldInfoData& data) {
  // Has to come first: it also copies the pointers of the base, which would leave twin and record
  // sharing objects. The lines below replace them. `isSpawned`, `isHide` and `pickupTrigger` are
  // not touched.
  ObstaclePlacement::operator=(data);
  resurrentType = data.resurrectionType;
  triggerTargetInfo = CopyOf<TriggerTargetInfo>(data.triggerTargetInfo);
  brokenLineAnimEvent = std::vector<BrokenLineAnimEvent>(data.brokenLineAnimEvent);
  catchObsInfo = TwinOf<CatchObstacleInfo>(data.catchObsInfo);
  animClip = TwinOf<ObstacleAnimClip>(data.animClip);
  activeAnimClip = TwinOf<ObstacleAnimClip>(data.activeAnimClip);
  keyframeAttribute = TwinOf<KeyframeAnimAttribute>(data.keyframeAttribute);
}

ObstacleComponentFieldInfoData ObstacleComponentFieldInfo::Serialize() const {
  ObstacleComponentFieldInfoData data;
  // Copies just the shared base; the nested objects are then replaced by copies, for the same
  // reason as in Deserialize.
  data.ObstaclePlacement::operator=(*this);
  data.resurrectionType = resurrentType;
  data.triggerTargetInfo = CopyOf<TriggerTargetData>(triggerTargetInfo);
  data.catchObsInfo = CopyOf<CatchObstacleInfoData>(catchObsInfo);
  data.animClip = CopyOf<ObstacleAnimClipData>(animClip);
  data.activeAnimClip = CopyOf<ObstacleAnimClipData>(activeAnimClip);
  data.keyframeAttribute = CopyOf<KeyframeAnimAttributeData>(keyframeAttribute);
  return data;
}

void ObstacleContainerFieldInfo::Describe(engine::Fields<ObstacleContainerFieldInfo>& fields) {
  DescribeShared<ObstacleContainerFieldInfoData, ContainerPlacement>(fields);
}

void ObstacleContainerFieldInfo::Deserialize(const ObstacleContainerFieldInfoData& data) {
  ContainerPlacement::operator=(data);
}

ObstacleContainerFieldInfoData ObstacleContainerFieldInfo::Serialize() const {
  ObstacleContainerFieldInfoData data;
  data.ContainerPlacement::operator=(*this);
  return data;
}

void BuildComponentInfo::Describe(engine::Fields<BuildComponentInfo>& fields) {
  DescribeShared<BuildComponentInfoData, BuildMotion>(fields);
  fields.Add("animClip", &BuildComponentInfo::animClip);
}

void NewBuildInfo::Describe(engine::Fields<NewBuildInfo>& fields) {
  fields.Add("buildName", &NewBuildInfo::buildName);
  fields.Add("localPosition", &NewBuildInfo::localPosition);
  fields.Add("localRotation", &NewBuildInfo::localRotation);
  fields.Add("localScale", &NewBuildInfo::localScale);
  fields.Add("buildCompInfo", &NewBuildInfo::buildCompInfo);
}

void NewBuildInfo::Deserialize(const BuildInfoData& data) {
  buildName = data.buildName;
  localPosition = data.localPosition;
  localRotation = data.localRotation;
  localScale = data.localScale;
  // Created before the null check, so it exists even without a stored component. In that case its
  // `animClip` stays null; with a stored component the clip is there too.
  buildCompInfo = std::make_shared<BuildComponentInfo>();
  if (!data.buildCompInfo) return;
  buildCompInfo->BuildMotion::operator=(*data.buildCompInfo);
  buildCompInfo->animClip = TwinOf<ObstacleAnimClip>(data.buildCompInfo->animClip);
}

BuildInfoData NewBuildInfo::Serialize() const {
  BuildInfoData data;
  data.buildName = buildName;
  data.localPosition = localPosition;
  data.localRotation = localRotation;
  data.localScale = localScale;
  // Without a component the record keeps the `buildCompInfo` it was constructed with.
  if (!buildCompInfo) return data;
  data.buildCompInfo = std::make_shared<BuildComponentInfoData>();
  data.buildCompInfo->BuildMotion::operator=(*buildCompInfo);
  data.buildCompInfo->animClip = CopyOf<ObstacleAnimClipData>(buildCompInfo->animClip);
  return data;
}

}  // namespace tamber
