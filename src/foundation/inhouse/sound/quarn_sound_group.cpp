/*
 * Shares a fixed set of channels among competing sounds. Each Play asks ChannelFor for a channel,
 * which refuses while the group is paused and otherwise lets GetFreeChannel pick one, and then
 * starts the sound there. The remaining operations pass over all channels, which hold the playback
 * state; the group itself keeps just the volume and the paused flag.
 */
#include "foundation/inhouse/sound/quarn_sound_group.h"

namespace tamber {

using Channel = QuarnSoundGroup::Channel;

QuarnSoundGroup::QuarnSoundGroup(engine::Ref<engine::SceneObject> parent, int count) {
  for (int i = 0; i < count; ++i) {
    const auto object = engine::SceneObject::Create("Channel_" + std::to_string(i), parent);
    _channels.push_back(std::make_unique<QuarnSoundChannel>(object->Add<engine::AudioSource>()));
  }
}

template <class Test>
Channel QuarnSoundGroup::First(Test test) const {
  for (const auto& channel : _channels) {
    if (std::invoke(test, *channel)) return channel.get();
  }
  return {};
}

Channel QuarnSoundGroup::Play(QuarnSound intro, QuarnSound loop, float introOffset,
                              SoundManagerCallback introFinishedCallback) {
  const Channel channel = ChannelFor(intro);
  if (channel) channel->Play(intro, loop, introOffset, std::move(introFinishedCallback), {}, {}, true);
  return channel;
}

Channel QuarnSoundGroup::Play(QuarnSound sound, engine::Vector3 position) {
  const Channel channel = ChannelFor(sound);
  if (channel) channel->Play(sound, nullptr, 0, {}, position, {}, false);
  return channel;
}

Channel QuarnSoundGroup::Play(QuarnSound sound, engine::Ref<engine::SceneObject> transformToFollow) {
  const Channel channel = ChannelFor(sound);
  if (channel) channel->Play(sound, nullptr, 0, {}, {}, transformToFollow, false);
  return channel;
}

Channel QuarnSoundGroup::GetFreeChannel(const QuarnSoundPropVO& sp) {
  if (const Channel idle = First(&QuarnSoundChannel::Available)) return idle;
  const auto reusable = [&](auto compare) {
    return First([&](const QuarnSoundChannel& channel) {
      // No channel is idle at this point, so each one has a record whose priority can be read.
      return channel.CanBeReused() && compare(channel.PlayingSoundProp()->priority, sp.priority);
    });
  };
  // Takes the first lower priority found, not the lowest. For a new sound of priority 5 and
  // reusable channels at 5, 3 and 1, the one at 3 gives way; if all were 5, the first would.
  Channel taken = reusable(std::less());
  if (!taken) taken = reusable(std::equal_to());
  if (taken) taken->Stop();
  return taken;
}

void QuarnSoundGroup::Update() {
  for (const auto& channel : _channels) channel->Update();
}

void QuarnSoundGroup::Stop(const QuarnSound& sound) {
  for (const auto& channel : _channels) {
    // Compares pointers, so a different record with equal contents does not match. A null sound
    // matches idle channels only, where stopping has nothing to end.
    if (channel->PlayingSoundProp() == sound) channel->Stop();
  }
}

void QuarnSoundGroup::StopAll() {
  for (const auto& channel : _channels) channel->Stop();
}

void QuarnSoundGroup::PauseAll() {
  // Also makes ChannelFor refuse new sounds until ResumeAll, since they would otherwise play
  // during the pause.
  paused = true;
  for (const auto& channel : _channels) channel->Pause();
}

void QuarnSoundGroup::ResumeAll() {
  paused = false;
  for (const auto& channel : _channels) channel->Resume();
}

void QuarnSoundGroup::FadeOutAll(float time) {
  for (const auto& channel : _channels) channel->FadeOut(time);
}

// Paused and fading channels count as playing here, unlike in GetFirstPlayingChannel, which
// accepts the mode Playing alone.
bool QuarnSoundGroup::IsPlaying() const { return bool(First(std::not_fn(&QuarnSoundChannel::Available))); }

bool QuarnSoundGroup::IsPlayingSound(const QuarnSound& sound) const {
  // The null test matters because idle channels have a null record and would match.
  return sound &&
         First([&](const QuarnSoundChannel& channel) { return channel.PlayingSoundProp() == sound; });
}

Channel QuarnSoundGroup::GetFirstPlayingChannel() const { return First(&QuarnSoundChannel::IsPlaying); }

void QuarnSoundGroup::SetVolume(float value) {
  volume = value;
  for (const auto& channel : _channels) channel->SetVolume(value);
}

}  // namespace tamber
