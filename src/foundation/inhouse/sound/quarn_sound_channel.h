#pragma once

#include "engine/audio/audio_source.h"
#include "foundation/callbacks.h"
#include "foundation/inhouse/sound/quarn_sound_records.h"

namespace tamber {

using SoundManagerCallback = CallBack_Void;
/// Records are shared, and told apart by identity.
using QuarnSound = std::shared_ptr<QuarnSoundPropVO>;

/// One emitter that plays an intro, perhaps a loop after it, and fades in real time.
class QuarnSoundChannel : public engine::Entity {
 public:
  enum class SoundChannelMode { Idle, Playing, Paused, FadingOut, FadingIn };

  explicit QuarnSoundChannel(engine::Ref<engine::AudioSource> emitter);

  /// Changes nothing when the intro has no clip.
  void Play(QuarnSound introVal, QuarnSound loopVal, float introOffset, SoundManagerCallback introFinished,
            engine::Vector3 position, engine::Ref<engine::SceneObject> follow, bool followCamera);
  /// Drops the callbacks without calling them.
  void Stop();
  void Pause();
  void Resume();
  /// Stops at the end, and drops the intro's callback.
  void FadeOut(float time, SoundManagerCallback completeCallback = {});
  void FadeIn(float time, SoundManagerCallback completeCallback = {});
  /// Once a frame, from the owner.
  void Update();

  SoundChannelMode Mode() const { return mode; }
  bool IsPlaying() const { return mode == SoundChannelMode::Playing; }
  bool Available() const { return mode == SoundChannelMode::Idle; }
  /// Nothing loops and nobody waits for a callback.
  bool CanBeReused() const;
  const QuarnSound& PlayingSoundProp() const { return playingSoundProp; }

  float Volume() const { return volume; }
  void SetVolume(float value);
  float Pitch() const { return audio->pitch; }
  void SetPitch(float value) { audio->pitch = value; }
  float Time() const { return audio->Time(); }
  void SetTime(float seconds) { audio->SetTime(seconds); }

 private:
  void PlaySoundInternal(QuarnSound sp, float offset);
  bool BeginFade(SoundChannelMode fadeMode, float time, SoundManagerCallback completeCallback);
  /// True when an intro without a loop has ended.
  bool UpdatePlaying();
  void UpdateFadingOut();
  void UpdateFadingIn();
  float FullVolume() const;
  /// 0..1
  float FadeProgress() const;

  SoundChannelMode mode = SoundChannelMode::Idle;
  SoundChannelMode modePrevPause = SoundChannelMode::Idle;
  QuarnSound intro;
  SoundManagerCallback introFinishedCallback;
  bool introPlayed = false;
  QuarnSound loop;
  SoundManagerCallback fadeCompleteCallback;
  float fadeInitialTime = 0;
  float fadeDuration = 0;
  float volume = 0;
  engine::Ref<engine::AudioSource> audio;
  QuarnSound playingSoundProp;
  engine::Ref<engine::SceneObject> transformToFollow;
};

}  // namespace tamber
