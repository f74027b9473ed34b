/*
 * Holds what movers share: the settings that decide when they start, carried to and from placement
 * records, and the timing of a keyframe clip during travel. Reading a record may build or reuse a
 * trigger box, while IsDueByDistance answers for movers that start by distance. For timed movers,
 * HoldForKeyframe stops travel while the clip plays, and KeyFrameAnimLogic works out the meeting
 * point from the subclass's TravelTime and PointAfter.
 */
#include "obstacles/motion/obstacle_mover.h"

#include "engine/animation/clip_player.h"
#include "engine/core/fields.h"
#include "engine/physics/collider.h"
#include "foundation/common_tools.h"
#include "obstacles/motion/keyframe_walk.h"
#include "obstacles/obstacle_component.h"
#include "obstacles/obstacle_fittings.h"
#include "obstacles/placing.h"
#include "obstacles/runner_queries.h"
#include "player/model/animation_extensions.h"

namespace tamber {

using AnimationExtensions::PlayByName;
using AnimationExtensions::PlayByNameQueued;
using engine::BoxCollider;
using engine::Clamp;
using engine::ClipPlayer;
using engine::DeltaTime;
using engine::Fields;
using engine::Layer;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

void ObstacleMover::Describe(Fields<ObstacleMover>& fields) {
  fields.Add("activeType", &ObstacleMover::activeType);
  fields.Add("ActiveDistance", &ObstacleMover::ActiveDistance);
  fields.Add("openDistanceMode", &ObstacleMover::openDistanceMode);
  fields.Add("triggerTarget", &ObstacleMover::triggerTarget);
}

bool ObstacleMover::IsDueByDistance(Vector3 position) const {
  if (activeType != ActiveType::距离激活) return false;
  if (!openDistanceMode) return DistanceAhead(position) < ActiveDistance;
  // Squaring loses the sign, so it goes along separately: an ActiveDistance of -5 is passed as 25
  // and false.
  return IsInSphereTest(position, ActiveDistance * ActiveDistance, ActiveDistance > 0);
}

void ObstacleMover::ReadActivation(const ObstacleContainerFieldInfo& info) {
  activeType = info.activeType;
  ActiveDistance = info.activeDistance;
  openDistanceMode = info.openDistanceMode;
}

void ObstacleMover::ReadActivation(const ObstacleComponentFieldInfo& info, SceneObject& root) {
  activeType = info.activeType;
  ActiveDistance = info.activeDistance;
  openDistanceMode = info.openDistanceMode;

  // The box of an earlier placement must not set this one off.
  CommonTools::SetSafeActive(triggerTarget, false);
  // Returning here leaves a box from an earlier placement hidden but still held, so a later
  // placement can use it again.
  if (activeType != ActiveType::触发器激活 || !info.triggerTargetInfo) return;
  if (!triggerTarget) triggerTarget = SceneObject::Create("Trigger_Box", root);
  triggerTarget->layer = Layer::Obstacle;
  ApplyPose(*triggerTarget, *info.triggerTargetInfo);
  AddTriggerBox(*triggerTarget, info.triggerTargetInfo->center, info.triggerTargetInfo->size);
  triggerTarget->FindOrAdd<ActiveTrigger>();
  // The box is shown only once its layer, pose and size are those of the new placement, so it is
  // not active at the old spot in between.
  triggerTarget->SetActive(true);
}

void ObstacleMover::WriteActivation(ObstacleContainerFieldInfo& info) const {
  info.activeType = activeType;
  info.activeDistance = ActiveDistance;
  info.openDistanceMode = openDistanceMode;
}

void ObstacleMover::WriteActivation(ObstacleComponentFieldInfo& info) const {
  info.activeType = activeType;
  if (activeType == ActiveType::距离激活) {
    info.activeDistance = ActiveDistance;
    info.openDistanceMode = openDistanceMode;
  } else if (activeType == ActiveType::触发器激活 && triggerTarget) {
    // The target must carry a BoxCollider, since the result of Find is dereferenced without a
    // test.
    const BoxCollider& box = *triggerTarget->Find<BoxCollider>();
    info.triggerTargetInfo = std::make_shared<TriggerTargetInfo>();
    RecordPose(*triggerTarget, *info.triggerTargetInfo);
    info.triggerTargetInfo->center = box.Center();
    info.triggerTargetInfo->size = box.Size();
  }
}

void TimedMover::Describe(Fields<TimedMover>& fields) {
  fields.Extends<ObstacleMover>();
  fields.Add("keyframeAttribute", &TimedMover::keyframeAttribute);
  fields.Add("pathId", &TimedMover::pathId);
}

void TimedMover::ResetKeyframe() {
  time = 0;
  keyframeAnimPlayed = false;
}

bool TimedMover::HoldForKeyframe() {
  if (!IsKeyframed() || keyframeAttribute->keyframeAnimType != KeyframeAnimType::行走循环加关键帧动画)
    return false;
  const Ref<ClipPlayer> anim = targetObs ? targetObs->anim : nullptr;
  const std::string& keyClip = keyframeAttribute->keyframeAnimName;
  if (!anim || keyClip.empty()) return false;
  // The clock runs only until the clip starts. Before that the method returns false and the mover
  // travels on; afterwards the result follows the clip, so travel resumes when it ends. With a
  // keyframe time of 2, the clip starts on the first frame that brings the sum to 2 or more.
  if (!keyframeAnimPlayed) {
    time += DeltaTime();
    if (time >= keyframeAttribute->time) {
      keyframeAnimPlayed = true;
      PlayByName(anim, keyClip);
      if (!keyframeAttribute->runAnimName.empty()) PlayByNameQueued(anim, keyframeAttribute->runAnimName);
    }
  }
  return anim->IsPlaying(keyClip);
}

void TimedMover::ReportEnd() const {
  if (targetObs) targetObs->MoveToEndEvent();
}

void TimedMover::WriteKeyframe(ObstacleComponentFieldInfo& info) const {
  // The record gets its own copy, so later changes to the live attribute do not reach it.
  if (IsKeyframed()) info.keyframeAttribute = std::make_shared<KeyframeAnimAttribute>(*keyframeAttribute);
}

// Needs a keyframeAttribute, so callers check IsKeyframed first. The clamped time and speed are
// written back into the attribute.
void TimedMover::KeyFrameAnimLogic(SceneObject& root, Ref<ClipPlayer> anim) {
  KeyframeAnimAttribute& walk = *keyframeAttribute;
  walk.time = Clamp(walk.time, 0.f, TravelTime());
  walk.playerSpeed = std::max(walk.playerSpeed, 0.f);
  // The part of the respond time that the key time does not cover is added to the travel. With a
  // respond time of 2, a key time of 1.5 and a walk.time of 3, the point is taken after 3.5
  // seconds, or at the end of the pass if that comes sooner.
  const float walksOn = std::max(KeyframeWalk::RespondTime() - KeyframeWalk::KeyTime(walk, anim), 0.f);
  walk.position = PointAfter(std::min(TravelTime(), walksOn + walk.time), root);
  // pathId counts from 1, but the walk takes an index from 0.
  KeyframeWalk::KeyFrameAnimLogic(walk, root, anim, pathId - 1);
}

}  // namespace tamber
