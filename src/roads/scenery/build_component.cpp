/*
 * Runs a decoration's motion. Enabling it holds its clip on the first frame; Step then waits for
 * the runner to come within activeDis, Activate fixes the axis or end point and starts the clip,
 * and later steps turn or move it. Disabling it clears the progress, so the same object can start
 * afresh.
 */
#include "roads/scenery/build_component.h"

#include "engine/animation/clip_player.h"
#include "engine/scene/registry.h"
#include "leveldata/records/placements.h"
#include "roads/runner_view.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(BuildComponent)
ENGINE_COMPONENT(BuildPathSelect)

void BuildComponent::Describe(Fields<BuildComponent>& fields) {
  fields.Add("moveType", &BuildComponent::moveType);
  fields.Add("rotateType", &BuildComponent::rotateType);
  fields.Add("animType", &BuildComponent::animType);
  fields.Add("target", &BuildComponent::target);
  fields.Add("speed", &BuildComponent::speed);
  fields.Add("acceration", &BuildComponent::acceration);
  fields.Add("activeDis", &BuildComponent::activeDis);
  fields.Add("anim", &BuildComponent::anim);
  fields.Add("animClip", &BuildComponent::animClip);
}

void BuildPathSelect::Describe(Fields<BuildPathSelect>& fields) {
  fields.Add("pathId", &BuildPathSelect::pathId);
}

BuildComponentInfo BuildComponent::Serialize() const {
  return {{int(moveType), int(rotateType), 0, target, speed, acceration, activeDis}, animClip};
}

// animType is not restored from the record, so the object keeps its own.
void BuildComponent::Deserialize(const BuildComponentInfo& info) {
  moveType = MoveType(info.moveType);
  rotateType = RotateType(info.rotateType);
  target = info.target;
  speed = info.speed;
  acceration = info.acceration;
  activeDis = info.activeDis;
  animClip = info.animClip;
}

void BuildComponent::WhenEnabled() {
  // A speed of 0 holds the clip at its start until Activate gives it the clip's own speed.
  if (ClipState* clip = PlayClip()) clip->time = clip->speed = 0;
  isPlayAnim = false;
}

ClipState* BuildComponent::PlayClip() {
  if (animType != AnimType::暂停后播放一次 || !anim || !animClip || animClip->name.empty()) return nullptr;
  return anim->Play(animClip->name) ? anim->Find(animClip->name) : nullptr;
}

void BuildComponent::Step() {
  const Ref<SceneObject> runner = RunnerObject();
  if (moveType == MoveType::静止 || !runner) return;
  if (!showEffect) {
    // The distance is signed, so with activeDis 30 a decoration 25 ahead starts, and so does one
    // already 5 behind. Motion itself begins on the next step.
    if (DistanceAhead(*runner, Object().Position()) <= activeDis) Activate();
  } else if (moveType == MoveType::旋转) {
    Object().SetLocalRotation(Object().LocalRotation() *
                              Quaternion::AngleAxis(speed * DeltaTime(), direction));
  } else if (!isMoveEnd) {
    Move();
  }
}

void BuildComponent::Activate() {
  showEffect = true;
  if (moveType == MoveType::旋转) {
    if (rotateType == RotateType::X轴) direction = Object().Right();
    if (rotateType == RotateType::Y轴) direction = Object().Up();
    if (rotateType == RotateType::Z轴) direction = Object().Forward();
  } else {
    direction = target.Normalized();
    // Fixed once here, because the object's own position changes as it moves.
    startPos = Object().Position() + target;
    startSpeed = speed;
  }
  if (animType != AnimType::暂停后播放一次 || std::exchange(isPlayAnim, true)) return;
  if (ClipState* clip = PlayClip()) {
    clip->speed = animClip->speed;
    clip->wrap = WrapMode::Once;
  }
}

void BuildComponent::Move() {
  const float dt = DeltaTime();
  // The speed is updated after the distance is taken. At speed 10, acceleration 2 and a step of
  // 0.5 it moves 5 + 0.25 = 5.25 and leaves with speed 11.
  const Vector3 next = Object().Position() + direction * (startSpeed * dt + 0.5f * acceration * dt * dt);
  startSpeed += acceration * dt;
  // The product turns negative once the end is passed. With 1 unit left and a step of 1.5 it is
  // -0.5, so the object is put exactly on the end and stops.
  isMoveEnd = Dot(direction, startPos - next) <= 0;
  Object().SetPosition(isMoveEnd ? startPos : next);
}

void BuildComponent::DrawAids() {
  if (moveType != MoveType::两点移动) return;
  // Before activation the end follows the object; afterwards it is the stored one.
  const Vector3 to = showEffect ? startPos : Object().Position() + target;
  DrawAidLine(to - target, to, Color::kYellow);
}

}  // namespace tamber
