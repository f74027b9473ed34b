#pragma once

#include "leveldata/records/placements.h"

namespace engine {
class ClipPlayer;
}  // namespace engine

namespace tamber {

/// Times a moving obstacle so that its key moment comes just as the runner arrives: the obstacle is set off
/// when the runner passes a point that lies the right way back along the track.
namespace KeyframeWalk {

/// The reaction time that the player is allowed.
float RespondTime();
/// Seconds from the start of the keyframe clip to its key moment.
float KeyTime(const KeyframeAnimAttribute& walk, engine::Ref<engine::ClipPlayer> anim);

/// On placing: starts the walk clip and finds that point, which may lie on the piece before `ground`.
void InitTargetPos(KeyframeAnimAttribute& walk, engine::Ref<Ground> ground,
                   engine::Ref<engine::ClipPlayer> anim);
/// Whether the runner has reached it.
bool Update(const KeyframeAnimAttribute& walk);

// Authoring.
/// Finds the key point's place on a track of the piece being edited.
void KeyFrameAnimLogic(KeyframeAnimAttribute& walk, const engine::SceneObject& obstacle,
                       engine::Ref<engine::ClipPlayer> anim, int trackIndex);
/// The same on given waypoints, in the frame of the obstacle's parent.
void LocateKeyPoint(KeyframeAnimAttribute& walk, const engine::SceneObject& obstacle,
                    engine::Ref<engine::ClipPlayer> anim, const std::vector<engine::Vector3>& waypoints);
/// The point `distance` back along the track from the key point, moved by `offset` to the right and up.
engine::Vector3 GetPoint(const KeyframeAnimAttribute& walk, const std::vector<engine::Vector3>& waypoints,
                         float distance, engine::Vector2 offset);
void DrawGizmosSelected(const KeyframeAnimAttribute& walk, const engine::SceneObject& obstacle);

}  // namespace KeyframeWalk

}  // namespace tamber
