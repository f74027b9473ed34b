/*
 * Carries an obstacle's placement between its component and its record, and draws its expected
 * paths as editing aids. Deserialize applies the pose, the mover's data, the numbers of the
 * contact result and the common settings; CreateObstacleComponentInfo gathers the same from the
 * object. Both go through CopySettings and CopyResult, so the two directions stay alike. Which
 * numbers count depends on triggerResult, which is taken from the obstacle and not from the
 * record. The drawing steps through the flight in short slices of time.
 */
#include "obstacles/obstacle_component.h"

#include <array>

#include "obstacles/motion/keyframe_walk.h"
#include "obstacles/obstacle_container.h"
#include "obstacles/placing.h"
#include "player/camera/camera_triggers.h"

namespace tamber {

using engine::Color;
using engine::DrawAidLine;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Seconds of flight covered by one drawn segment.
constexpr float kPreviewStep = 0.01f;
// GetBounceSpeedY gives no upward speed at this speed or below, and the preview is drawn no slower
// than this.
constexpr float kSlowestBounce = 5;

/// The settings that an obstacle and its record hold alike.
void CopySettings(auto& to, const auto& from) {
  // Written for either direction: a setting listed here is both saved and loaded. The clips are
  // pointers, so after this call both sides share them.
  to.random = from.random;
  to.randomRate = from.randomRate;
  to.cameraShakeID = from.cameraShakeID;
  to.isRender = from.isRender;
  to.activeAnimDis = from.activeAnimDis;
  to.standDelay = from.standDelay;
  to.resurrentType = from.resurrentType;
  to.animType = from.animType;
  to.animClip = from.animClip;
  to.activeAnimClip = from.activeAnimClip;
  to.idleAnimNames = from.idleAnimNames;
  to.isActiveTargetEffect = from.isActiveTargetEffect;
  to.minRandomTime = from.minRandomTime;
  to.maxRandomTime = from.maxRandomTime;
  to.activeParticleDis = from.activeParticleDis;
  to.cameraParamType = from.cameraParamType;
  to.skillProtected = from.skillProtected;
  to.useOwnShowDistance = from.useOwnShowDistance;
  to.showDistance = from.showDistance;
}

bool IsKnockAway(TriggerResult result) {
  return result == TriggerResult::碰撞击飞 || result == TriggerResult::上跳击飞加不上跳角色受伤;
}

/// The same for the numbers of one contact result.
void CopyResult(TriggerResult result, auto& to, const auto& from) {
  if (IsKnockAway(result) || result == TriggerResult::弹跳) {
    to.flySpeed = from.flySpeed;
    to.gravity = from.gravity;
  }
  if (IsKnockAway(result)) {
    to.upSpeed = from.upSpeed;
    to.shiftAngle = from.shiftAngle;
  } else if (result == TriggerResult::加速) {
    to.accSpeed = from.accSpeed;
    to.accTime = from.accTime;
  } else if (result == TriggerResult::弹跳) {
    to.mechanismCount = from.mechanismCount;
    to.isCanShift = from.isCanShift;
  } else if (result == TriggerResult::生成收集物组) {
    to.pickupTrigger = from.pickupTrigger;
  }
}

// The order is that of the bits in mechanismCount. It serves the obstacle's parts and the record's
// positions alike, so the same index means the same mechanism in both.
auto MechanismsOf(auto& holder) {
  return std::array{&holder.openMechanism1, &holder.openMechanism2, &holder.openMechanism3,
                    &holder.openMechanism4};
}

std::shared_ptr<ObstacleAnimClip> CopyOf(const std::shared_ptr<ObstacleAnimClip>& clip) {
  // A clip of its own keeps later changes to the obstacle's clip out of the record; a missing clip
  // becomes a default one.
  return std::make_shared<ObstacleAnimClip>(clip ? *clip : ObstacleAnimClip());
}

}  // namespace

void ObstacleComponent::Deserialize(const ObstacleComponentFieldInfo& info, bool) {
  constexpr float kUnsetAnimDistance = 1, kUsualAnimDistance = 35;
  ApplyPose(Object(), info);
  if (ObstacleMover* mover = Mover()) mover->Deserialize(info, Object());
  // For this type the pose and the mover's data are enough; neither contact numbers nor settings
  // are read.
  if (type == ObstacleType::折线移动) return;

  ReadResult(info);
  CopySettings(*this, info);
  // A recorded distance of exactly 1 counts as not set and becomes 35, while 2 stays 2.
  if (activeAnimDis == kUnsetAnimDistance) activeAnimDis = kUsualAnimDistance;
  if (resurrectionPoint) resurrectionPoint->SetLocalPosition(info.resurrectPos);
  if (cameraParamType == CameraParamType::替换相机参数加自动恢复 && info.cameraParameterRecorderData) {
    // The recorder rides on the obstacle, which keeps the place given above and the name that files it in the
    // pool: only the framing is taken.
    CameraParameterRecorderData framing = *info.cameraParameterRecorderData;
    framing.name = Object().name;
    framing.localPosition = Object().LocalPosition();
    framing.localRotation = Object().LocalRotation();
    framing.localScale = Object().LocalScale();
    Object().FindOrAdd<CameraParameterRecorder>()->Deserialize(framing);
  }
}

void ObstacleComponent::ReadResult(const ObstacleComponentFieldInfo& info) {
  CopyResult(triggerResult, triggerData, info);
  if (IsKnockAway(triggerResult)) triggerData.triggerAnimClip.speed = info.triggerAnimClipSpeed;
  if (triggerResult != TriggerResult::弹跳) return;

  if (triggerData.bounceTarget) triggerData.bounceTarget->SetLocalPosition(info.bounceTarget);
  if (triggerData.bounceStart) {
    triggerData.bounceStart->SetLocalPosition(info.bounceStart);
    // The parent of the start point shows when no mechanism is chosen; otherwise the mechanisms
    // picked out below take its place.
    triggerData.bounceStart->Parent()->SetActive(info.mechanismCount == 0);
  }
  // Each mechanism has one bit: a mechanismCount of 5, binary 0101, switches on the first and
  // third and switches off the other two.
  for (int bit = 0; const Ref<SceneObject>* part : MechanismsOf(triggerData)) {
    if (*part) {
      (*part)->SetLocalPosition(*MechanismsOf(info)[bit]);
      (*part)->SetActive(info.mechanismCount >> bit & 1);
    }
    // Counted for a missing part as well, so the parts after it keep their own bits.
    ++bit;
  }
}

ObstacleComponentFieldInfo ObstacleComponent::CreateObstacleComponentInfo() {
  ObstacleComponentFieldInfo info;
  const Ref<ObstacleContainer> container =
      Object().Parent() ? Object().Parent()->Find<ObstacleContainer>() : nullptr;
  // Looks at the direct parent alone; an obstacle anywhere else gets 0, which places it on the
  // scheme.
  info.containerId = container ? container->containerId : 0;
  info.obstacleID = obstacleID;
  RecordPose(Object(), info);
  CopySettings(info, *this);
  // Replaces the pointers that CopySettings has just shared, so the record does not depend on the
  // obstacle's clips.
  info.animClip = CopyOf(animClip);
  info.activeAnimClip = CopyOf(activeAnimClip);
  info.particleType = particleType;
  if (resurrectionPoint) info.resurrectPos = resurrectionPoint->LocalPosition();
  if (const Ref<CameraParameterRecorder> recorder = Object().Find<CameraParameterRecorder>()) {
    info.cameraParameterRecorderData = std::make_shared<CameraParameterRecorderData>(recorder->Serialize());
  }
  if (const ObstacleMover* mover = Mover()) mover->Serialize(info);
  if (type != ObstacleType::折线移动) WriteResult(info);
  return info;
}

void ObstacleComponent::WriteResult(ObstacleComponentFieldInfo& info) const {
  CopyResult(triggerResult, info, triggerData);
  if (IsKnockAway(triggerResult)) info.triggerAnimClipSpeed = triggerData.triggerAnimClip.speed;
  if (triggerResult != TriggerResult::弹跳) return;

  if (triggerData.bounceTarget) info.bounceTarget = triggerData.bounceTarget->LocalPosition();
  if (triggerData.bounceStart) info.bounceStart = triggerData.bounceStart->LocalPosition();
  // Built anew from the parts switched on now, in place of the number that CopyResult brought
  // over.
  info.mechanismCount = 0;
  for (int bit = 0; const Ref<SceneObject>* part : MechanismsOf(triggerData)) {
    if (*part) {
      *MechanismsOf(info)[bit] = (*part)->LocalPosition();
      // Tests the part's own switch, so an inactive parent does not clear the bit. With the second
      // and fourth parts on, the count becomes 2 + 8 = 10.
      if ((*part)->IsActiveSelf()) info.mechanismCount |= 1 << bit;
    }
    ++bit;
  }
}

void ObstacleComponent::DrawAids() {
  if (ObstacleMover* mover = Mover()) mover->DrawGizmos(Object());
  if (IsKnockAway(triggerResult)) DrawKnockAway();
  if (triggerResult == TriggerResult::弹跳 && triggerData.bounceStart && triggerData.bounceTarget)
    DrawBounce();
  if (const TimedMover* mover = KeyframedMover())
    KeyframeWalk::DrawGizmosSelected(*mover->keyframeAttribute, Object());
}

void ObstacleComponent::DrawKnockAway() const {
  const Vector3 along =
      Quaternion::Euler(0, triggerData.shiftAngle, 0) * Object().Forward() * triggerData.flySpeed;
  Vector3 point = ObstacleTrans()->Position();
  for (int step = 1; step * kPreviewStep <= FlightSeconds(); ++step) {
    // Gravity eats into the upward speed as time passes: with an upSpeed of 10 and a gravity of
    // 20, the path climbs at 9.8 in the first step and levels out near step 50.
    const float rise = triggerData.upSpeed - step * kPreviewStep * triggerData.gravity;
    const Vector3 next = point + (along + Object().Up() * rise) * kPreviewStep;
    DrawAidLine(std::exchange(point, next), next, Color::kYellow);
  }
}

// The upward speed that brings a body from start to target while it crosses the level distance at
// the given speed. It solves height = v * t - gravity * t * t / 2 for v. A target 10 away and 2
// higher, at speed 10 and gravity 20, takes 1 second and needs 2 + 10 = 12. Slow or very short
// bounces give 0: at speed 10, a target 2 away takes 0.2 seconds, below the limit.
float ObstacleComponent::GetBounceSpeedY(Vector3 start, Vector3 target, float speed, float gravity) {
  constexpr float kShortestBounce = 0.3f;
  if (speed <= kSlowestBounce) return 0;
  const float seconds = (target - start).WithY(0).Length() / speed;
  return seconds > kShortestBounce ? (target.y - start.y) / seconds + seconds * gravity / 2 : 0;
}

void ObstacleComponent::DrawBounce() const {
  constexpr int kMostSegments = 1000;
  Vector3 point = triggerData.bounceStart->Position();
  const Vector3 target = triggerData.bounceTarget->Position();
  // Without gravity there is no arc, so one straight line does.
  if (triggerData.gravity == 0) return DrawAidLine(point, target, Color::kYellow);

  const float speed = std::max(triggerData.flySpeed, kSlowestBounce);
  Vector3 velocity = ((target - point).WithY(0).Normalized() * speed)
                         .WithY(GetBounceSpeedY(point, target, speed, triggerData.gravity));
  // Ends within 1 of the target, or after 1000 segments, which is 10 seconds of flight, so a path
  // that misses the target still comes to an end.
  for (int segment = 0; segment < kMostSegments && Distance(point, target) > 1; ++segment) {
    velocity.y -= triggerData.gravity * kPreviewStep;
    const Vector3 next = point + velocity * kPreviewStep;
    DrawAidLine(std::exchange(point, next), next, Color::kYellow);
  }
}

}  // namespace tamber
