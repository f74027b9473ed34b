/*
 * Drives one audio source as a small state machine. Play starts the intro, and Update, called each
 * frame, then moves the emitter, switches from intro to loop, advances fades and returns the
 * channel to Idle when the sound ends. Outside Idle, playingSoundProp is set, and the volume
 * calculation relies on that. Callbacks run from within Update and may start or stop this same
 * channel, so state is settled before they are called.
 */
#include "foundation/inhouse/sound/quarn_sound_channel.h"

#include "engine/render/camera.h"

namespace tamber {

using enum QuarnSoundChannel::SoundChannelMode;

QuarnSoundChannel::QuarnSoundChannel(engine::Ref<engine::AudioSource> emitter) : audio(emitter) {
  audio->playOnEnable = false;
  audio->spatial = true;
  audio->SetEnabled(false);
}

void QuarnSoundChannel::Play(QuarnSound introVal, QuarnSound loopVal, float introOffset,
                             SoundManagerCallback introFinished, engine::Vector3 position,
                             engine::Ref<engine::SceneObject> follow, bool followCamera) {
  if (!introVal || !introVal->GetAudioClip() || !audio) return;
  // The camera takes precedence over the given object, and the fixed position counts only when
  // neither exists.
  const auto camera = followCamera ? engine::Camera::Main() : nullptr;
  transformToFollow = camera ? camera->Object() : follow;
  audio->Object().SetPosition(transformToFollow ? transformToFollow->Position() : position);

  intro = std::move(introVal);
  loop = std::move(loopVal);
  introFinishedCallback = std::move(introFinished);
  introPlayed = false;
  PlaySoundInternal(intro, introOffset);
  mode = Playing;
}

void QuarnSoundChannel::PlaySoundInternal(QuarnSound sp, float offset) {
  // Must be set before FullVolume is called below, which reads the record's volume through it.
  playingSoundProp = sp;
  audio->IsEnabled() ? audio->Stop() : audio->SetEnabled(true);
  audio->clip = sp->GetAudioClip();
  audio->loop = sp->loop;
  audio->volume = FullVolume();
  audio->pitch = 1;
  audio->minDistance = sp->minDistance;
  audio->maxDistance = sp->maxDistance;
  // An offset at or past the end starts from the beginning: 12 s into a 10 s clip becomes 0.
  audio->SetTime(audio->clip && offset < audio->clip->length ? offset : 0);
  audio->Play();
}

void QuarnSoundChannel::Stop() {
  if (audio) {
    audio->Stop();
    audio->SetEnabled(false);
    audio->clip = nullptr;
  }
  mode = Idle;
  intro = loop = playingSoundProp = nullptr;
  introFinishedCallback = fadeCompleteCallback = nullptr;
  transformToFollow = nullptr;
}

void QuarnSoundChannel::Pause() {
  // A second pause must not get through, or Paused would be saved as the mode to return to and
  // Resume could not leave it.
  if (!audio || mode == Idle || mode == Paused) return;
  modePrevPause = std::exchange(mode, Paused);
  audio->Pause();
}

void QuarnSoundChannel::Resume() {
  if (mode != Paused) return;
  mode = modePrevPause;
  if (audio) audio->Resume();
}

void QuarnSoundChannel::FadeOut(float time, SoundManagerCallback completeCallback) {
  if (!BeginFade(FadingOut, time, std::move(completeCallback))) return;
  audio->volume = FullVolume();
  introFinishedCallback = nullptr;
}

void QuarnSoundChannel::FadeIn(float time, SoundManagerCallback completeCallback) {
  if (BeginFade(FadingIn, time, std::move(completeCallback))) audio->volume = 0;
}

bool QuarnSoundChannel::BeginFade(SoundChannelMode fadeMode, float time,
                                  SoundManagerCallback completeCallback) {
  if (mode == Idle || !audio) return false;
  mode = fadeMode;
  fadeDuration = time;
  fadeInitialTime = engine::RealTime();
  // Replaces the callback of a fade still running, which is then not called.
  fadeCompleteCallback = std::move(completeCallback);
  return true;
}

void QuarnSoundChannel::Update() {
  if (mode == Idle || mode == Paused) return;
  if (!audio) return Stop();
  const SoundChannelMode before = mode;
  // The intro's callback may have stopped, restarted or faded the channel, in which case the fade
  // step waits for the next frame.
  if (UpdatePlaying() || mode != before || !audio) return;
  if (mode == FadingOut) {
    UpdateFadingOut();
  } else if (mode == FadingIn) {
    UpdateFadingIn();
  }
}

bool QuarnSoundChannel::UpdatePlaying() {
  if (transformToFollow) audio->Object().SetPosition(transformToFollow->Position());
  bool introEndedAlone = false;
  // A duration other than 0 cuts the intro short: with 2.5, the loop takes over at the first
  // update at or after 2.5 s.
  if (!introPlayed && (!audio->IsPlaying() || (intro->duration != 0 && audio->Time() >= intro->duration))) {
    introPlayed = true;
    // Taken out first because Stop clears the field, and because a Play inside the callback stores
    // a new one there.
    const SoundManagerCallback finished = std::exchange(introFinishedCallback, nullptr);
    introEndedAlone = !loop;
    introEndedAlone ? Stop() : PlaySoundInternal(loop, 0);
    finished();
  }
  // Also a loop whose clip is missing ends here.
  if (audio && !audio->IsPlaying()) Stop();
  return introEndedAlone;
}

void QuarnSoundChannel::UpdateFadingOut() {
  const float progress = FadeProgress();
  audio->volume = FullVolume() * (1 - progress);
  if (progress < 1) return;
  // Copied before Stop clears it, and called afterwards so that it finds an idle channel it can
  // play on.
  const SoundManagerCallback complete = fadeCompleteCallback;
  Stop();
  complete();
}

void QuarnSoundChannel::UpdateFadingIn() {
  const float progress = FadeProgress();
  audio->volume = FullVolume() * progress;
  if (progress < 1) return;
  // Mode and field are both settled before the call, so a fade begun by the callback keeps its own
  // mode and callback.
  mode = Playing;
  std::exchange(fadeCompleteCallback, nullptr)();
}

bool QuarnSoundChannel::CanBeReused() const {
  return !playingSoundProp || (!playingSoundProp->loop && !introFinishedCallback && !fadeCompleteCallback);
}

void QuarnSoundChannel::SetVolume(float value) {
  volume = value;
  // A running fade picks up the new volume at its next step, and an idle channel has no record to
  // scale by.
  if (audio && (mode == Playing || mode == Paused)) audio->volume = FullVolume();
}

float QuarnSoundChannel::FullVolume() const {
  // The record's volume is a percentage: 0.5 for the channel and 80 for the record give 0.4.
  return volume * static_cast<float>(playingSoundProp->volume) / 100;
}

float QuarnSoundChannel::FadeProgress() const {
  const float elapsed = engine::RealTime() - fadeInitialTime;
  // A duration of 0 gives 1 at once and is not divided by; 0.5 s of a 2 s fade gives 0.25.
  return elapsed < fadeDuration ? elapsed / fadeDuration : 1;
}

}  // namespace tamber
