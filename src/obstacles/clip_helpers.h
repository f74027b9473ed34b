#pragma once

#include "engine/animation/clip_player.h"

namespace tamber {

// Each of these does nothing without the player or without a clip of that name.

void PlayIfPresent(engine::Ref<engine::ClipPlayer> player, std::string_view name);
void StopClips(engine::Ref<engine::ClipPlayer> player);
/// Plays the clip while `playing` holds, and stops the player otherwise.
void PlayOrStop(engine::Ref<engine::ClipPlayer> player, std::string_view name, bool playing);
/// Seconds, or `fallback`.
float ClipLength(engine::Ref<engine::ClipPlayer> player, std::string_view name, float fallback = 0);
/// Stops the player in the pose at a fraction of the clip, from where the clip goes on when it is next
/// played.
void RestAt(engine::Ref<engine::ClipPlayer> player, std::string_view name, float fraction = 0);

}  // namespace tamber
