/*
 * Works out the shared movement: vertical speeds and heights from gravity and time, and headings
 * and steps from the track cursor.
 */
#include "player/gait.h"

#include "engine/core/clock.h"
#include "roads/ground/track_info.h"

namespace tamber::gait {

using engine::DeltaTime;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

float FallRate(float rate, float gravity, bool grounded) {
  constexpr float kHugGround = -10;
  // On the ground the rate stays at -10. Off it, gravity 20 over a frame of 0.05 seconds makes
  // that -11.
  return grounded ? kHugGround : rate - gravity * DeltaTime();
}

float GuideLineJumpHeight(float speed, float gravity, float time) {
  // Speed 10 and gravity 20 give a height of 4 after one second. The clamp holds it at 0 once the
  // jump is over.
  return std::max(0.f, speed - kGuideLineJumpGravityShare * gravity * time) * time;
}

bool SinkModel(SceneObject& model, float gravity, float time) {
  // Takes more off each frame: with gravity 20, a height of 1 becomes 0.9 at 0.1 seconds and 0.5
  // at 0.2. The clamp gives an exact 0 to compare with.
  const float height = std::max(0.f, model.LocalPosition().y - kGravityShare * gravity * time * time);
  model.SetLocalPosition({0, height, 0});
  return height == 0;
}

void FaceAlong(const TrackInfo& cursor, Quaternion& roadRotation, SceneObject& body) {
  roadRotation = Lerp(roadRotation, cursor.GetCurrentTrackRotation(), DeltaTime() * kTurnRate);
  // The slope stays in roadRotation; only the body is levelled.
  body.SetRotation(Quaternion::LookRotation((roadRotation * Vector3::kForward).WithY(0).Normalized()));
}

Vector3 Sideways(const TrackInfo& cursor, const SceneObject& body) {
  return Cross(body.Up(), cursor.direct.Normalized());
}

Vector3 StepToLane(const TrackInfo& cursor, const SceneObject& body, float offset) {
  const Vector3 right = Sideways(cursor, body);
  // Only the sideways part counts, so he is not pulled back to the segment's start.
  return right * Dot(right, engine::WorldPoint(cursor.start) + right * offset - body.ExactPosition());
}

Vector3 Stride(const TrackInfo& cursor, float speed, float verticalSpeed) {
  return (cursor.direct.Normalized() * speed + Vector3::kUp * verticalSpeed) * DeltaTime();
}

}  // namespace tamber::gait
