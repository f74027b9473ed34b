/*
 * Simulates what each source plays and lets the sound device, if one is open, follow. Play,
 * PlayOneShot and SetTime put voices in a source's list; once a frame the Mixer advances the
 * sources that have any, which ends voices, gives them channels and moves their time. The Mixer is
 * the shared state: it holds the device, the listeners and the sounding sources.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/scene/frame.h"
#include "engine/scene/registry.h"

namespace engine {

ENGINE_COMPONENT(AudioSource)
ENGINE_COMPONENT(AudioListener)

/// Advances the sources that sound, once a frame.
class Mixer {
 public:
  static Mixer& Get() {
    // Never freed: sources may still stop while the program ends.
    static Mixer& mixer = *[] {
      AddFrameHook(Phase::Animation, [] { Get().Advance(); });
      return new Mixer;
    }();
    return mixer;
  }

  void Add(Ref<AudioSource> source) {
    // Twice in the list, a source would advance twice a frame and its sounds would end too early.
    if (std::ranges::find(sounding, source) == sounding.end()) sounding.push_back(source);
  }

  void Silence(unsigned channel) {
    if (device) device->Stop(channel);
  }

  std::unique_ptr<AudioDevice> device;
  std::vector<Ref<AudioListener>> listeners;

 private:
  void Advance() {
    std::erase_if(sounding, [](const Ref<AudioSource>& source) { return !source || source->voices.empty(); });
    for (const Ref<AudioSource>& source : sounding) source->Advance();
  }

  std::vector<Ref<AudioSource>> sounding;
};

void AudioSource::Describe(Fields<AudioSource>& fields) {
  fields.Add("clip", &AudioSource::clip);
  fields.Add("loop", &AudioSource::loop);
  fields.Add("playOnEnable", &AudioSource::playOnEnable);
  fields.Add("mute", &AudioSource::mute);
  fields.Add("volume", &AudioSource::volume);
  fields.Add("pitch", &AudioSource::pitch);
  fields.Add("spatial", &AudioSource::spatial);
  fields.Add("minDistance", &AudioSource::minDistance);
  fields.Add("maxDistance", &AudioSource::maxDistance);
}

void AudioSource::Play() {
  // The flag is cleared either way. After a pause the clip goes on if its voice is still there;
  // otherwise it starts over, while held one-shots resume beside it.
  if (std::exchange(paused, false) && ClipVoice()) return;
  EndClip();
  Start({.clip = clip, .time = std::exchange(startTime, 0)});
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
  Start({.clip = std::move(shot), .oneShot = true, .volumeScale = volumeScale});
}

void AudioSource::Stop() {
  for (const Voice& voice : std::exchange(voices, {})) Mixer::Get().Silence(voice.channel);
  paused = false;
}

// With nothing to hold the flag stays off, or a later one-shot would start paused.
void AudioSource::Pause() { paused = !voices.empty(); }
void AudioSource::Resume() { paused = false; }

bool AudioSource::IsPlaying() const {
  return !paused && (ClipVoice() || std::ranges::any_of(voices, &Voice::oneShot));
}

float AudioSource::Time() const { return ClipVoice() ? ClipVoice()->time : startTime; }

void AudioSource::SetTime(float seconds) {
  seconds = std::max(seconds, 0.f);
  if (!ClipVoice()) {
    startTime = seconds;
    return;
  }
  // The device takes an offset only when a channel starts, so a jump needs a new voice. `paused`
  // is left alone: a held clip stays held at the new time.
  EndClip();
  Start({.clip = clip, .time = seconds});
}

void AudioSource::WhenEnabled() {
  if (playOnEnable) Play();
}

void AudioSource::Start(Voice voice) {
  if (!voice.clip || !IsLive()) return;
  voices.push_back(std::move(voice));
  Mixer::Get().Add(this);
}

void AudioSource::EndClip() {
  std::erase_if(voices, [](const Voice& voice) {
    if (!voice.oneShot) Mixer::Get().Silence(voice.channel);
    return !voice.oneShot;
  });
}

// Matches the present `clip`, so after a replacement it finds nothing and Advance ends the old
// voice. The pointer is into `voices` and holds only until that list changes.
const AudioSource::Voice* AudioSource::ClipVoice() const {
  const auto found = std::ranges::find_if(
      voices, [this](const Voice& voice) { return !voice.oneShot && voice.clip == clip; });
  return found == voices.end() ? nullptr : &*found;
}

void AudioSource::Advance() {
  if (!ClipVoice()) EndClip();
  Mixer& mixer = Mixer::Get();
  std::erase_if(voices, [&](const Voice& voice) {
    const bool over = voice.time >= voice.clip->length && (voice.oneShot || !loop);
    if (over) mixer.Silence(voice.channel);
    return over;
  });
  for (Voice& voice : voices) {
    const bool loops = loop && !voice.oneShot;
    if (mixer.device) {
      // Channel 0 means not started yet, because the device was opened later or had no channel
      // left. Each frame tries again from the voice's present time, so a late sound joins in the
      // middle.
      if (voice.channel == 0) voice.channel = mixer.device->Start(*voice.clip, voice.time);
      mixer.device->Update(voice.channel, {Gain() * voice.volumeScale, pitch, loops, paused});
    }
    if (!paused) voice.time += kStepSeconds * std::max(pitch, 0.f);
    if (loops && voice.clip->length > 0) voice.time = Repeat(voice.time, voice.clip->length);
  }
}

float AudioSource::Gain() const {
  const Mixer& mixer = Mixer::Get();
  const float gain = mute ? 0 : Clamp01(volume);
  if (!spatial || mixer.listeners.empty()) return gain;
  const float distance = Distance(Object().Position(), mixer.listeners.back()->Object().Position());
  // With distances 1 and 500, a listener 250.5 away gives 1 - 249.5 / 499 = 0.5, half the gain.
  return gain * (1 - InverseLerp(minDistance, maxDistance, distance));
}

void AudioListener::WhenEnabled() { Mixer::Get().listeners.push_back(this); }

void AudioListener::WhenDisabled() {
  // References whose listener is gone are swept out too. If the last one goes, the one enabled
  // before it counts again.
  std::erase_if(Mixer::Get().listeners,
                [this](const Ref<AudioListener>& listener) { return !listener || listener.Get() == this; });
}

bool OpenAudioDevice() {
  if (!Mixer::Get().device) Mixer::Get().device = AudioDevice::Open();
  return Mixer::Get().device != nullptr;
}

void CloseAudioDevice() { Mixer::Get().device.reset(); }

void SuspendAudioDevice(bool suspended) {
  if (Mixer::Get().device) Mixer::Get().device->Suspend(suspended);
}

}  // namespace engine
