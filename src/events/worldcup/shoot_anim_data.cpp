/*
 * Takes the shooting clip through its waits in a fixed order: slowing down, restoring the speed,
 * shooting, then nothing. OnUpdate compares the clip's progress with the keyframe of the current
 * wait, and a tap can end the slow stretch early through RestoreAnimSpeed.
 */
#include "events/worldcup/shoot_anim_data.h"

#include "engine/core/fields.h"

namespace tamber {

void ShootAnimData::Describe(engine::Fields<ShootAnimData>& fields) {
  fields.Add("shootAnimName", &ShootAnimData::shootAnimName);
  fields.Add("slowDownKeyframe", &ShootAnimData::slowDownKeyframe);
  fields.Add("restoreKeyframe", &ShootAnimData::restoreKeyframe);
  fields.Add("shootkeyframe", &ShootAnimData::shootkeyframe);
  fields.Add("slowAnimSpeed", &ShootAnimData::slowAnimSpeed);
}

void ShootAnimData::PlayShootAnim(engine::Ref<engine::ClipPlayer> runner) {
  playerAnim = runner;
  SetShootAnimSpeed(1);
  playerAnim->Play(shootAnimName);
  curState = State_SlowDown;
}

void ShootAnimData::SetShootAnimSpeed(float speed) { playerAnim->State(shootAnimName).speed = speed; }

void ShootAnimData::OnUpdate() {
  if (curState == State_SlowDown && SnapTo(slowDownKeyframe)) {
    SetPace(slowAnimSpeed);
    curState = State_Restore;
    slowDownCallBack();
  } else if (curState == State_Restore && SnapTo(restoreKeyframe)) {
    RestoreAnimSpeed();
  } else if (curState == State_Shoot && SnapTo(shootkeyframe)) {
    curState = State_None;
    shootBallCallBack();
  }
}

void ShootAnimData::RestoreAnimSpeed() {
  if (curState != State_Restore) return;
  // The callback comes before the new speed because it may end a pause, which writes the slowed
  // speed back to the clip.
  restoreAnimCallBack();
  SetPace(1);
  curState = State_Shoot;
}

bool ShootAnimData::SnapTo(float keyframe) {
  engine::ClipState& clip = playerAnim->State(shootAnimName);
  if (clip.NormalizedTime() < keyframe) return false;
  // A long frame cannot skip a wait: with keyframes at 0.3 and 0.5, a clip found at 0.6 goes back
  // to 0.3 and meets 0.5 later.
  clip.SetNormalizedTime(keyframe);
  return true;
}

void ShootAnimData::SetPace(float speed) {
  SetShootAnimSpeed(speed);
  cameraAnimCallBack(speed);
}

}  // namespace tamber
