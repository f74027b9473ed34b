#pragma once

#include "engine/scene/scene_object.h"

// What many parts of the road ask about the runner, or do to it.

namespace engine {
class SplineFollower;
}

namespace tamber {

class PlayerControl;

/// None while the scene has no runner.
engine::Ref<engine::SceneObject> RunnerObject();
/// Along the forward direction of `from`; negative behind it.
float DistanceAhead(const engine::SceneObject& from, engine::Vector3 point);
/// Turns the runner as `point` is turned and makes that the origin of its lanes. With `onPath` it follows
/// `path` from there; otherwise it leaves any path.
void LineUpRunner(PlayerControl& player, const engine::SceneObject& point, bool onPath = false,
                  engine::Ref<engine::SplineFollower> path = {});

}  // namespace tamber
