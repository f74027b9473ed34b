/*
 * Guards clip playback with one lookup, FindState, whose null result covers both a missing player
 * and an unknown clip.
 */
#include "obstacles/clip_helpers.h"

#include "player/model/animation_extensions.h"

namespace tamber {

using AnimationExtensions::FindState;
using engine::ClipPlayer;
using engine::ClipState;
using engine::Ref;

void PlayIfPresent(Ref<ClipPlayer> player, std::string_view name) {
  if (FindState(player, name)) player->Play(name);
}

void StopClips(Ref<ClipPlayer> player) {
  if (player) player->Stop();
}

void PlayOrStop(Ref<ClipPlayer> player, std::string_view name, bool playing) {
  if (playing) {
    PlayIfPresent(player, name);
  } else {
    StopClips(player);
  }
}

float ClipLength(Ref<ClipPlayer> player, std::string_view name, float fallback) {
  const ClipState* state = FindState(player, name);
  return state ? state->Length() : fallback;
}

// The time is set after the stop, and the pose sampled from it last. A fraction of 0.5 in a clip
// of 2 seconds samples at 1 second.
void RestAt(Ref<ClipPlayer> player, std::string_view name, float fraction) {
  ClipState* state = FindState(player, name);
  if (!state) return;
  player->Stop();
  state->SetNormalizedTime(fraction);
  player->Sample(name, state->time);
}

}  // namespace tamber
