/*
 * Small helpers that find the runner, measure along an object's forward direction, and put the
 * runner on a new line or path.
 */
#include "roads/runner_view.h"

#include "engine/animation/spline_follower.h"
#include "player/player_control.h"

namespace tamber {

using namespace engine;

Ref<SceneObject> RunnerObject() { return PlayerControl::self ? &PlayerControl::self->Object() : nullptr; }

float DistanceAhead(const SceneObject& from, Vector3 point) {
  // Sideways offset does not count: 6 behind and 3 to the side gives -6.
  return Dot(from.Forward(), point - from.Position());
}

void LineUpRunner(PlayerControl& player, const SceneObject& point, bool onPath, Ref<SplineFollower> path) {
  player.Object().SetRotation(point.Rotation());
  if (path) path->Object().SetActive(true);
  player.SetSplineController(onPath, path);
  player.AdjustPlayerPos(point.Position());
}

}  // namespace tamber
