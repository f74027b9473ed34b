/*
 * Drives roadside clips and one ambient sound by where the runner is. The clip components put
 * their clip at rest when enabled, and Step then starts it once the runner is within reach;
 * RandomAniControl instead loops in a routine for as long as it is enabled. AudioSeting settles in
 * WhenEnabled whether it sounds at all, and LateStep ends it.
 */
#include "obstacles/hazards/animated_scenery.h"

#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "gameflow/master.h"
#include "obstacles/clip_helpers.h"
#include "obstacles/runner_queries.h"
#include "player/model/animation_extensions.h"
#include "ui/music_manager.h"

namespace tamber {

using AnimationExtensions::CrossFadeByName;
using AnimationExtensions::FindState;
using AnimationExtensions::PlayByName;
using engine::AudioSource;
using engine::ClipPlayer;
using engine::ClipState;
using engine::Fields;
using engine::NextFrame;
using engine::Random;
using engine::Ref;
using engine::Routine;
using engine::Seconds;

ENGINE_COMPONENT(AnimObstacleControl)

void AnimObstacleControl::Describe(Fields<AnimObstacleControl>& fields) {
  fields.Add("ani", &AnimObstacleControl::ani);
  fields.Add("animName", &AnimObstacleControl::animName);
  fields.Add("distance", &AnimObstacleControl::distance);
  fields.Add("isRandom", &AnimObstacleControl::isRandom);
}

void AnimObstacleControl::WhenEnabled() {
  // A draw of 37 rests the clip at 0.37. The float divisor matters, as whole-number division would
  // give 0 for each draw below 100.
  RestAt(ani, animName, isRandom ? Random().Int(0, 100) / 100.f : 0);
}

void AnimObstacleControl::Step() {
  if (IsRunnerWithin(Object().Position(), GrowingReach(distance))) PlayByName(ani, animName);
}

ENGINE_COMPONENT(AniMap)

void AniMap::Describe(Fields<AniMap>& fields) {
  fields.Add("distance", &AniMap::distance);
  fields.Add("speedf", &AniMap::speedf);
}

void AniMap::WhenEnabled() {
  ani = Object().Find<ClipPlayer>();
  // The speed belongs to the "Idle" state, so it is set again with each enabling, before the clip
  // rests.
  if (ClipState* idle = FindState(ani, "Idle")) idle->speed = speedf;
  RestAt(ani, "Idle");
}

void AniMap::Step() {
  if (Master::IsRunning() && IsRunnerWithin(Object().Position(), distance)) PlayByName(ani, "Idle");
}

ENGINE_COMPONENT(RandomAniControl)

void RandomAniControl::Describe(Fields<RandomAniControl>& fields) {
  fields.Add("ani1", &RandomAniControl::ani1);
  fields.Add("ani2", &RandomAniControl::ani2);
}

Routine RandomAniControl::PickClips() {
  constexpr int kFirstClipPercent = 30;
  const Ref<ClipPlayer> ani = Object().Find<ClipPlayer>();
  co_await NextFrame();
  for (;;) {
    // Draws run from 0 to 99, so the 30 values from 0 to 29 pick ani1.
    const std::string picked = Random().Int(0, 100) < kFirstClipPercent ? ani1 : ani2;
    CrossFadeByName(ani, picked);
    // Waits out the picked clip, so that the next draw doesn't cut it short.
    co_await Seconds(ClipLength(ani, picked));
  }
}

ENGINE_COMPONENT(AudioSeting)

void AudioSeting::Describe(Fields<AudioSeting>& fields) {
  fields.Add("disappearDistance", &AudioSeting::disappearDistance);
  fields.Add("isMusicOn", &AudioSeting::isMusicOn);
}

void AudioSeting::WhenEnabled() {
  audioSource = Object().Find<AudioSource>();
  // The player's setting replaces the authored value, which counts only when there is no
  // MusicManager.
  if (MusicManager::self()) isMusicOn = MusicManager::isMusic();
  // The source itself may come on after this component.
  isAudioPlaying = audioSource->playOnEnable = isMusicOn;
  if (isMusicOn) {
    audioSource->Play();
  } else {
    audioSource->Stop();
  }
}

void AudioSeting::WhenDisabled() {
  if (audioSource) audioSource->Stop();
}

void AudioSeting::LateStep() {
  // At the default of -100 the sound goes on while the object is 99 behind and ends at 100.
  // Clearing isAudioPlaying makes this happen once per enabling.
  if (!isAudioPlaying || !Master::IsRunning() || DistanceAhead(Object().Position()) > disappearDistance)
    return;
  isAudioPlaying = false;
  audioSource->Stop();
}

}  // namespace tamber
