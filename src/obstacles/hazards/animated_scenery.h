#pragma once

#include "engine/scene/component.h"

namespace engine {
class AudioSource;
class ClipPlayer;
}  // namespace engine

namespace tamber {

/// Plays a clip while the runner is near, and from further away as the run goes on.
class AnimObstacleControl : public engine::Component {
 public:
  static void Describe(engine::Fields<AnimObstacleControl>& fields);

  engine::Ref<engine::ClipPlayer> ani;
  std::string animName = "Idle";
  float distance = 500;
  /// Starts anywhere in the clip.
  bool isRandom = false;

 private:
  void WhenEnabled() override;
  void Step() override;
};

/// Rests in the first pose of "Idle" until the runner is near.
class AniMap : public engine::Component {
 public:
  static void Describe(engine::Fields<AniMap>& fields);

  float distance = 300;
  float speedf = 1;

 private:
  void WhenEnabled() override;
  void Step() override;

  engine::Ref<engine::ClipPlayer> ani;
};

/// Plays one of two clips after another, the first three times in ten.
class RandomAniControl : public engine::Component {
 public:
  static void Describe(engine::Fields<RandomAniControl>& fields);

  std::string ani1 = "Idle1";
  std::string ani2 = "Idle2";

 private:
  void WhenEnabled() override { Run(PickClips()); }
  void WhenDisabled() override { StopAllRoutines(); }
  engine::Routine PickClips();
};

/// An ambient sound that plays, while the music is on, until the runner has left it behind.
class AudioSeting : public engine::Component {
 public:
  static void Describe(engine::Fields<AudioSeting>& fields);

  /// Along the runner's heading.
  float disappearDistance = -100;
  bool isMusicOn = false;

 private:
  void WhenEnabled() override;
  void WhenDisabled() override;
  void LateStep() override;

  engine::Ref<engine::AudioSource> audioSource;
  bool isAudioPlaying = false;
};

}  // namespace tamber
