#pragma once

#include "engine/core/enum_names.h"

namespace tamber {

/// The kind of path that a character follows.
enum class CharacterState {
  旧版道路普通模式,    ///< an older piece: straight ahead
  旧版道路引导线模式,  ///< an older piece: carried along a guide line by time
  新版道路普通模式,    ///< a ground piece: along the track cursor
  新版道路引导线模式,  ///< a ground piece: along a spline section by distance
};
ENGINE_ENUM(CharacterState, 旧版道路普通模式, 旧版道路引导线模式, 新版道路普通模式, 新版道路引导线模式)

inline constexpr CharacterState kOldRoad = CharacterState::旧版道路普通模式;
inline constexpr CharacterState kOldGuideLine = CharacterState::旧版道路引导线模式;
inline constexpr CharacterState kNewRoad = CharacterState::新版道路普通模式;
inline constexpr CharacterState kNewGuideLine = CharacterState::新版道路引导线模式;

enum class PlayerState { initing, normal, idle, dead, pause, jump };

/// Jiazi is the clamp trap and Dishu the gopher.
enum class DeadMode { Hithead, Falloff, Jiazi, Dishu, River, Mud, WorldCup };
ENGINE_ENUM(DeadMode, Hithead, Falloff, Jiazi, Dishu, River, Mud, WorldCup)

/// A move of the runner that the chaser repeats.
enum class HunterMode { None, Left, Right, HitLeft, HitRight, Jump, Slide };

}  // namespace tamber
