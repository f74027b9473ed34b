#pragma once

#include "engine/animation/clip_player.h"
#include "foundation/callbacks.h"

namespace tamber {

/// Drives the runner's shooting clip: it slows down for the power meter, and goes on to the kick at a tap or
/// when the time to tap has run out.
class ShootAnimData {
 public:
  /// Each names what is being waited for.
  enum State { State_None, State_SlowDown, State_Restore, State_Shoot };

  static void Describe(engine::Fields<ShootAnimData>& fields);

  void Init() { curState = State_None; }
  void PlayShootAnim(engine::Ref<engine::ClipPlayer> runner);
  void SetShootAnimSpeed(float speed);
  void OnUpdate();
  /// The tap. It counts only while the clip is slowed.
  void RestoreAnimSpeed();

  void RegisterSlowDownCallBack(CallBack_Void call) { slowDownCallBack = std::move(call); }
  void RegisterRestoreAnimCallBack(CallBack_Void call) { restoreAnimCallBack = std::move(call); }
  void RegisterShootBallCallBack(CallBack_Void call) { shootBallCallBack = std::move(call); }
  /// Hears the clip's speed.
  void RegisterCameraAnimCallBack(Callback<float> call) { cameraAnimCallBack = std::move(call); }

  std::string shootAnimName;
  /// Fractions of the clip, increasing.
  float slowDownKeyframe = 0, restoreKeyframe = 0, shootkeyframe = 0;
  float slowAnimSpeed = 1;
  State curState = State_None;

 private:
  /// Once the clip has reached the keyframe, puts it exactly there.
  bool SnapTo(float keyframe);
  void SetPace(float speed);

  engine::Ref<engine::ClipPlayer> playerAnim;
  CallBack_Void slowDownCallBack, restoreAnimCallBack, shootBallCallBack;
  Callback<float> cameraAnimCallBack;
};

}  // namespace tamber
