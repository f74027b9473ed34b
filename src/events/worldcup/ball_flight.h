#pragma once

#include <stdexcept>

#include "engine/math/vector.h"

namespace tamber {

/// What the solvers throw when no motion fits.
struct NoSuchMotion : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

// Solvers for x(t) = v t + a t² / 2.
/// The v of the motion whose extreme is `maxOffset` and which is at `minOffset` after `totalTime`.
float GetStartSpeed(float minOffset, float maxOffset, float totalTime);
/// The a that brings it to `minOffset` after `totalTime`.
float GetAccelerate(float startSpeed, float minOffset, float totalTime);
/// When it first reaches `distance`.
float GetTotalTime(float distance, float startSpeed, float accelerate);

/// A curled shot: three evenly accelerated motions, along the line of the shot, across it and upwards.
struct BallFlight {
  /// The flight that reaches `target` after `seconds`, bulging `bulge` to the right and peaking `rise` above
  /// the target.
  static BallFlight Solve(engine::Vector3 start, engine::Vector3 target, float seconds, float bulge,
                          float rise, float startSpeedForward);

  /// Above the start.
  float HeightAt(float time) const;
  /// At the start's height.
  engine::Vector3 GroundAt(float time) const;
  engine::Vector3 PositionAt(float time) const {
    return GroundAt(time) + engine::Vector3::kUp * HeightAt(time);
  }

  engine::Vector3 ballStartPos, forward, right;
  float startSpeedShift = 0, accerateShift = 0;
  float startSpeedHeight = 0, gravity = 0;
  float startSpeedForward = 0, accerateForward = 0;
};

}  // namespace tamber
