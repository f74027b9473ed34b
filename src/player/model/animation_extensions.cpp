/*
 * Finds an animation state by part of its clip's name, then plays, fades, queues or blends it.
 * Match does the search and the reporting for all the starters, trying the player's own states
 * before the pool; the two Find functions only look and report nothing.
 */
#include "player/model/animation_extensions.h"

#include <fmt/core.h>

namespace tamber::AnimationExtensions {

using engine::ClipState;

namespace {

// Case counts, and "Run" also matches "Run_turnround", so the order of the states decides between
// them. An empty key matches any clip.
bool Matches(const std::shared_ptr<const engine::Clip>& clip, std::string_view key) {
  return clip && clip->name.find(key) != std::string::npos;
}

/// `failure` opens the report of a key that is found nowhere.
ClipState* Match(Player player, std::string_view key, const ClipPool& pool, std::string_view failure) {
  if (!player) return nullptr;
  for (ClipState& state : player->States()) {
    if (Matches(state.clip, key)) return &state;
  }
  // No pool and an empty pool differ: the first ends in this warning, the second falls through to
  // the error below.
  if (!pool) {
    engine::LogWarning(
        fmt::format("{}未在 {} 上找到名为 '{}' 的动画剪辑。", failure, player->Object().name, key));
    return nullptr;
  }
  for (const auto& clip : *pool) {
    // The clip's name contains the key, so later calls find the added state in the first loop and
    // don't add it again.
    if (Matches(clip, key)) return &player->AddClip(clip, key);
  }
  engine::LogError(fmt::format("{}在剪辑池中也未找到动画: {}", failure, key));
  return nullptr;
}

}  // namespace

ClipState* PlayByName(Player player, std::string_view key, ClipPool pool) {
  ClipState* state = Match(player, key, pool, "");
  // Uses the state's name, since the key may be only a part of it.
  if (state) player->Play(state->name);
  return state;
}

void CrossFadeByName(Player player, std::string_view key, float fade, ClipPool pool) {
  if (ClipState* state = Match(player, key, pool, "CrossFade 失败：")) player->CrossFade(state->name, fade);
}

ClipState* PlayByNameQueued(Player player, std::string_view key, ClipPool pool) {
  ClipState* state = Match(player, key, pool, "PlayQueued 失败：");
  return state ? player->PlayQueued(state->name) : nullptr;
}

ClipState* CrossFadeByNameQueued(Player player, std::string_view key, float fade, ClipPool pool) {
  ClipState* state = Match(player, key, pool, "CrossFadeQueued 失败：");
  return state ? player->CrossFadeQueued(state->name, fade) : nullptr;
}

void CrossFadeByNameAlpha(Player player, std::string_view key, float weight, float fade, ClipPool pool) {
  ClipState* state = Match(player, key, pool, "CrossFadeAlpha 失败：");
  if (state) player->Blend(state->name, weight, fade);
}

ClipState* FindByKey(Player player, std::string_view key) {
  if (!player) return nullptr;
  for (ClipState& state : player->States()) {
    if (Matches(state.clip, key)) return &state;
  }
  return nullptr;
}

// Compares the state's name, not the clip's: a clip added from a pool under the key "Fly" is found
// as "Fly", whatever its own name.
ClipState* FindState(Player player, std::string_view name) { return player ? player->Find(name) : nullptr; }

}  // namespace tamber::AnimationExtensions
