#pragma once

#include "engine/scene/scene_object.h"

namespace tamber {
class TrackInfo;
}

/// How a character runs, jumps and slides. The runner and the chaser share it, so that he can repeat its
/// moves exactly.
namespace tamber::gait {

/// A lane change ends this near to the lane.
inline constexpr float kOnLane = 0.05f;
/// The ground does not end a jump that is younger than this.
inline constexpr float kShortestJump = 0.5f;
/// How fast a character turns with the track, a second.
inline constexpr float kTurnRate = 10;

/// The share of gravity that a jump or a slide feels.
inline constexpr float kGravityShare = 0.5f;
/// A jump along a guide line feels less of it, and so lasts longer.
inline constexpr float kGuideLineJumpGravityShare = 0.3f;
/// How hard a slide pulls down, a second, on top of gravity.
inline constexpr float kSlidePull = 100;

/// The vertical speed of a jump, `time` seconds in, so it lasts 4 speed / gravity.
constexpr float JumpRate(float speed, float gravity, float time) {
  return speed - kGravityShare * gravity * time;
}
/// The vertical speed of a character that is not jumping: it hugs the ground or falls.
float FallRate(float rate, float gravity, bool grounded);
/// A slide pulls down hard, also out of a jump.
constexpr float SlideRate(float gravity, float time) { return -kGravityShare * gravity * time - kSlidePull; }
/// The height of a jump above a guide line; 0 once it is over.
float GuideLineJumpHeight(float speed, float gravity, float time);
/// Lowers a model during a slide on a guide line. True once it is down.
bool SinkModel(engine::SceneObject& model, float gravity, float time);

/// Eases `roadRotation` towards the track's heading, which bends into the next segment's along the segment,
/// and turns the body that way, upright.
void FaceAlong(const TrackInfo& cursor, engine::Quaternion& roadRotation, engine::SceneObject& body);
/// To the right of the track.
engine::Vector3 Sideways(const TrackInfo& cursor, const engine::SceneObject& body);
/// The step that brings the body onto the line `offset` to the right of the track's middle.
engine::Vector3 StepToLane(const TrackInfo& cursor, const engine::SceneObject& body, float offset);
/// One frame's way along the track, with a vertical speed of its own.
engine::Vector3 Stride(const TrackInfo& cursor, float speed, float verticalSpeed);

}  // namespace tamber::gait
