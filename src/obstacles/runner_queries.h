#pragma once

#include "engine/core/simulation_clock.h"
#include "engine/scene/routine.h"
#include "player/player_control.h"

namespace tamber {

struct PropUseState;

// What everything on the road asks about the runner.

/// Throws while the scene has no runner.
inline engine::SceneObject& Runner() { return PlayerControl::self->Object(); }
bool IsRunner(const engine::Collider& collider);
/// Along the runner's heading; negative behind it.
float DistanceAhead(engine::Vector3 point);
float SquaredDistanceToRunner(engine::Vector3 point);
/// False without a runner.
bool IsRunnerWithin(engine::Vector3 point, float distance);
/// Ahead and nearer than the distance or, when not `isPositive`, behind and further.
bool IsInSphereTest(engine::Vector3 point, float squaredDistance, bool isPositive);
bool IsRunnerInvincible();
/// A waking distance that grows with the time run, as the runner's speed does.
float GrowingReach(float distance);
/// Makes the object's collider a trigger, which the runner passes through, or solid.
void SetPassable(engine::SceneObject& object, bool passable);
/// Switches off something that the runner has knocked away, until its piece is used again.
void KnockOffPiece(engine::SceneObject& object);

/// As the menus report it.
bool IsMagnetOn();
/// The props at work in this run, as coins see them; none without a prop manager.
const PropUseState* PropsInUse();
/// What coins and their score are multiplied by.
int CoinFactor();
/// One frame's flight of a pickup towards the runner.
void PullToRunner(engine::SceneObject& pickup);
/// The same within the magnet's reach.
void PullByMagnet(engine::SceneObject& pickup);

/// The wait until beat `beats` after `start`. Waiting a whole beat each time would fall behind by up to a
/// frame per beat whenever the beat is not a whole number of frames.
inline engine::Seconds UntilBeat(double start, int beats, float beat) {
  return engine::Seconds(float(start + beats * double(beat) - engine::ExactGameTime()));
}

}  // namespace tamber
