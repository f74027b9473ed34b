#pragma once

#include <span>

#include "engine/animation/clip_player.h"

/// Starts a clip by a key: the first state, in the player's order, whose clip's name contains it. A key that
/// matches nothing is a warning and changes nothing, and so does a missing player, silently.
namespace tamber::AnimationExtensions {

using Player = engine::Ref<engine::ClipPlayer>;
/// Clips that are added to the player, under the key, when it has no match of its own.
using ClipPool = std::optional<std::span<const std::shared_ptr<const engine::Clip>>>;

inline constexpr float kFade = engine::ClipPlayer::kDefaultFade;

/// Null without a match, as is the result of the others.
engine::ClipState* PlayByName(Player player, std::string_view key, ClipPool pool = {});
void CrossFadeByName(Player player, std::string_view key, float fade = kFade, ClipPool pool = {});
engine::ClipState* PlayByNameQueued(Player player, std::string_view key, ClipPool pool = {});
engine::ClipState* CrossFadeByNameQueued(Player player, std::string_view key, float fade = kFade,
                                         ClipPool pool = {});
/// Leaves the other states playing.
void CrossFadeByNameAlpha(Player player, std::string_view key, float weight, float fade = kFade,
                          ClipPool pool = {});

/// The state that the key would start, left as it is; null without one or without a player.
engine::ClipState* FindByKey(Player player, std::string_view key);
/// The state with exactly that name; null without it or without a player.
engine::ClipState* FindState(Player player, std::string_view name);

}  // namespace tamber::AnimationExtensions
