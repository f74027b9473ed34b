#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "player/player_states.h"

namespace engine {
class AudioSource;
class ClipPlayer;
class Texture;
}  // namespace engine

namespace tamber {

/// Turns what a character does into the clips of its model, picking those for water, the seal or the football
/// where they apply. The run clip is asked for in every frame; a short action shuts `canPlayRun` for as long
/// as its own clip lasts.
class ModelControl : public engine::Component {
 public:
  struct SideClips;

  static void Describe(engine::Fields<ModelControl>& fields);
  /// The one created last: during a run, the role's.
  static inline engine::Ref<ModelControl> self;

  // Running.
  void playRun();
  /// Whatever else is going on.
  void playNormalRun();
  void ResetPlayRun();
  /// Cuts every short action short.
  void StopAllRoutines();
  /// Drops a variant of the run clip.
  void ResetRun();
  void playSlowWalk() { Play("WalkSlow"); }

  // Swimming.
  void playSwimStart();
  /// Gives the kind of stroke.
  int ChangeSwimName();
  void playSwimExit();
  void PlaySwimJumpGround();
  void playSwim();
  bool IsSwimStartPlaying() const;
  bool IsSwimExitPlaying() const;
  bool IsSwimAnimHold() const { return IsSwimStartPlaying() || IsSwimExitPlaying(); }
  bool IsSwimJumpGroundPlaying() const;

  // Jumps and slides.
  void playJump();
  void PlayJumpInSky();
  void PlayMonkeyHand();
  void playHighJump();
  void StopHighJump();
  void playEndHighJump();
  /// Holds the run clip back for the length of a clip; StopJump ends it when it runs under the name "Jump".
  engine::Routine Jump(std::string key);
  void StopJump();
  /// From that fraction of the clip, in water.
  void playSlide(float normalTime);
  std::string_view GetSlideName() const;
  /// A slide lasts as long as its clip.
  float SlideLength() const { return LengthOf(GetSlideName()); }

  // Sideways.
  void playHitLeft();
  void playHitRight();
  void playJumpLeft();
  void playJumpRight();
  void playTurnLeft();
  void playTurnRight();

  // Flight, rides and the rest.
  void playFly();
  void PlayEndFly();
  void PlayDriveTiger();
  void EndDriveTiger();
  void playTaunt();
  float TauntAnimNormalTime() const;
  void playDie(DeadMode mode);
  void PlayKick();
  void PlayGrowUp();
  /// Any clip whose name contains `key`.
  void Play(std::string_view key, std::optional<float> speed = {});
  bool IsAnyClipPlaying() const;
  void StopPlay();

  // For the events of clips.
  void playFall();
  void playCoast();
  void playSkate() { Play(skateName); }
  void PlayHead() { Play(headName); }
  void PlayAngry() { Play(anryName); }
  engine::Routine PlayIdle();
  void PauseAnim() { StopPlay(); }
  void playDieSound();
  void FallSound();
  void HitWallSound();
  void JumpSound() {}
  void setRevivePose() {}
  void EnableRagdoll();
  void DisableRagdoll();
  void ChangeClothes(int index);

  engine::Ref<engine::ClipPlayer> ani;
  bool canPlayRun = true;
  bool isPlayHighJump = false;
  std::string runName = "Run";
  std::string jumpName = "Jump";
  std::string curAction;

  // Optional, set on a model's template.
  std::string skateName, idleName, headName, anryName;
  /// Shortens the wait of side steps and wall hits.
  float aniSpeed = 1;
  engine::Ref<engine::AudioSource> hitWallSound, slideSound, fallSound, runSound;
  engine::Ref<engine::AudioSource> jumpSound, swimSound, dieSound, turnSound;
  engine::Ref<engine::SceneObject> ragdollTemplate, Dust, clothTrans;
  std::vector<std::shared_ptr<engine::Texture>> clothes;

 private:
  void WhenCreated() override;
  void Step() override;

  void CrossFade(std::string_view key);
  bool IsPlaying(std::string_view state) const;
  /// 0 for a state that the model lacks.
  float LengthOf(std::string_view state) const;
  void Rewind(std::string_view state);
  void StartIdle() { Run(PlayIdle()); }
  void PlaySealRun();
  void VaryRun();
  void ChooseGroundJump();
  void Turn(std::string_view key);
  void StartWallHit(const SideClips& side);
  void StartSideStep(const SideClips& side);

  engine::Routine WaitJumpOver();
  engine::Routine HighJump();
  engine::Routine FinishFlight();
  engine::Routine AllowRunAfter(float seconds);
  engine::Routine RunAgainAfter(std::string_view state);

  bool isEndFling = false;
  bool isPlayJump = false;
  std::string flyAniName;
  engine::Ref<engine::SceneObject> ragdoll;
};

}  // namespace tamber
