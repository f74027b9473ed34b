#pragma once

#include <memory>
#include <vector>

#include "foundation/inhouse/sound/quarn_sound_channel.h"

namespace tamber {

/// A fixed number of channels with one volume, which sounds compete for by priority.
class QuarnSoundGroup {
 public:
  using Channel = engine::Ref<QuarnSoundChannel>;

  /// Makes one child of `parent` for each channel.
  QuarnSoundGroup(engine::Ref<engine::SceneObject> parent, int count);

  /// Each gives the channel taken: none when the group is paused or no channel gives way. Without a place,
  /// the sound follows the camera.
  Channel Play(QuarnSound intro, QuarnSound loop, float introOffset,
               SoundManagerCallback introFinishedCallback);
  Channel Play(QuarnSound sound) { return Play(std::move(sound), nullptr, 0, {}); }
  Channel Play(QuarnSound sound, engine::Vector3 position);
  Channel Play(QuarnSound sound, engine::Ref<engine::SceneObject> transformToFollow);
  /// An idle channel, else a reusable one with a lower priority, else one with the same; it is stopped.
  Channel GetFreeChannel(const QuarnSoundPropVO& sp);
  /// Fades, loops after intros and the end of sounds need this once a frame.
  void Update();

  void Stop(const QuarnSound& sound);
  void StopAll();
  void Clear() { StopAll(); }
  void PauseAll();
  void ResumeAll();
  void FadeOutAll(float time);

  bool IsPlaying() const;
  bool IsPlayingSound(const QuarnSound& sound) const;
  Channel GetFirstPlayingChannel() const;
  const std::vector<std::unique_ptr<QuarnSoundChannel>>& GetChannels() const { return _channels; }
  float Volume() const { return volume; }
  void SetVolume(float value);

 private:
  Channel ChannelFor(const QuarnSound& sound) { return sound && !paused ? GetFreeChannel(*sound) : nullptr; }
  template <class Test>
  Channel First(Test test) const;

  std::vector<std::unique_ptr<QuarnSoundChannel>> _channels;
  float volume = 1;
  bool paused = false;
};

}  // namespace tamber
