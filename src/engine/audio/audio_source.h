#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

/// Plays one clip at a time, plus any number of one-shots on top. What plays and for how long is simulated
/// in unscaled time, so it is the same with a sound device and without. Switching it off stops everything.
class AudioSource : public Component {
 public:
  static void Describe(Fields<AudioSource>& fields);

  /// Starts `clip` over, or goes on after Pause. Without a clip, or when not live, nothing plays.
  void Play();
  void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1);
  /// Ends the one-shots too.
  void Stop();
  void Pause();
  void Resume();
  /// The clip or any one-shot; false while paused.
  bool IsPlaying() const;

  /// Seconds into the clip. Set while stopped, it is where the next Play starts.
  float Time() const;
  void SetTime(float seconds);

  /// Replacing it ends the clip that plays.
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  /// Plays whenever the source is switched on.
  bool playOnEnable = false;
  bool mute = false;
  float volume = 1;
  float pitch = 1;
  /// Fades with the distance from the AudioListener: full up to `minDistance`, silent from `maxDistance`.
  bool spatial = false;
  float minDistance = 1;
  float maxDistance = 500;

 private:
  friend class Mixer;

  struct Voice {
    std::shared_ptr<AudioClip> clip;
    bool oneShot = false;
    float volumeScale = 1;
    float time = 0;
    /// The device's channel, 0 until it has one.
    unsigned channel = 0;
  };

  void WhenEnabled() override;
  void WhenDisabled() override { Stop(); }
  void Start(Voice voice);
  void EndClip();
  const Voice* ClipVoice() const;
  void Advance();
  float Gain() const;

  std::vector<Voice> voices;
  float startTime = 0;
  bool paused = false;
};

/// The ear for spatial sources. The one switched on last counts; without any, they play at full volume.
class AudioListener : public Component {
 private:
  void WhenEnabled() override;
  void WhenDisabled() override;
};

/// Until this is called the game is silent, and so it stays on a machine without a sound device: then false,
/// so that the program can say so.
bool OpenAudioDevice();
void CloseAudioDevice();
/// Holds everything that sounds, for a program that has lost the focus.
void SuspendAudioDevice(bool suspended);

}  // namespace engine
