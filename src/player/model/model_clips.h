#pragma once

#include <string_view>

#include "player/player_control.h"

// What both files of ModelControl know: the clips that the run and the moves share, and how the runner gets
// about.

namespace tamber::model_clips {

using Key = std::string_view;

inline constexpr Key sealRunName = "骑海豹_骑行";
inline constexpr Key sealJumpName = "骑海豹_上跳";
inline constexpr Key worldCupRunName = "带球跑";

inline bool IsOnSeal() { return PlayerControl::self && PlayerControl::self->IsDriverSeal(); }
inline bool IsInWater() { return PlayerControl::self && PlayerControl::self->isSwimming; }

}  // namespace tamber::model_clips
