/*
 * Plays the dribble for the tests by choosing one swipe from the obstacles in the scene. It finds
 * the nearest row ahead, grades the three lanes by what blocks them, then changes lane, jumps or
 * waits.
 */
#pragma once

#include <array>

#include "engine/scene/scene.h"
#include "obstacles/obstacle_component.h"
#include "player/player_control.h"
#include "player/run_context.h"

namespace tamber {

/// The swipe that a player would make now to get past the next row of defenders or, with `intoThem`, to be
/// tackled by it.
inline Gesture DribbleMove(bool intoThem = false) {
  // The order matters: min_element picks the easiest lane and max_element the hardest.
  enum Lane { Open, Low, Shut };
  constexpr float kSight = 330, kRowDepth = 110, kBehind = -12, kTakeOff = 85;
  const PlayerControl& runner = *PlayerControl::self;

  struct Seen {
    engine::Vector3 offset;
    Lane kind;
  };
  std::vector<Seen> seen;
  float nearest = kSight;
  for (const engine::Ref<ObstacleComponent>& obstacle : engine::FindAllInScene<ObstacleComponent>()) {
    const engine::Vector3 offset =
        obstacle->obstacleTrans->Position() - runner.tr->Position().WithX(runner.mapStartPoint.x);
    if (offset.z < kBehind || offset.z > kSight || std::abs(offset.y) > 50) continue;
    seen.push_back({offset, obstacle->triggerType == TriggerType::上跳 ? Low : Shut});
    nearest = std::min(nearest, offset.z);
  }

  std::array<Lane, 3> lanes{};
  float ownDistance = kSight;
  const int own = runner.curPath + 1;
  // This needs a second pass, since the nearest obstacle is known only after the first.
  for (const auto& [offset, kind] : seen) {
    if (offset.z > nearest + kRowDepth) continue;
    const int lane = engine::Clamp(engine::RoundToInt(offset.x / runner.MaxShift) + 1, 0, 2);
    lanes[lane] = kind;
    if (lane == own) ownDistance = offset.z;
  }

  const int wanted =
      int((intoThem ? std::ranges::max_element(lanes) : std::ranges::min_element(lanes)) - lanes.begin());
  // Kinds are compared, not positions: with Open, Shut, Open, a runner on the right stays there,
  // although min_element names the left lane.
  if (lanes[wanted] != lanes[own]) return wanted < own ? Gesture::left : Gesture::right;
  return !intoThem && lanes[own] == Low && ownDistance < kTakeOff && !runner.isJump ? Gesture::up
                                                                                    : Gesture::none;
}

}  // namespace tamber
