/*
 * Opens the view for a rope swing and closes it again. Entry saves the far clip and the fog
 * distances, from which every later widening is computed. Step then runs Approach until the runner
 * passes start, and Swing until he passes target. Being disabled midway puts the saved view and
 * the runner's fall style back.
 */
#include "roads/triggers/rope_flap_trigger.h"

#include <tuple>

#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "player/camera/camera_follow.h"
#include "player/player_control.h"
#include "roads/runner_view.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(RopeFlapTrigger)

namespace {

float AheadOfRunner(const SceneObject& point) { return DistanceAhead(*RunnerObject(), point.Position()); }

}  // namespace

void RopeFlapTrigger::Describe(Fields<RopeFlapTrigger>& fields) {
  fields.Add("start", &RopeFlapTrigger::start);
  fields.Add("target", &RopeFlapTrigger::target);
  fields.Add("minHeight", &RopeFlapTrigger::minHeight);
  fields.Add("maxHeight", &RopeFlapTrigger::maxHeight);
  fields.Add("maxCameraFar", &RopeFlapTrigger::maxCameraFar);
  fields.Add("isRestoreCamera", &RopeFlapTrigger::isRestoreCamera);
  fields.Add("fallForwardSpeedStyle", &RopeFlapTrigger::fallForwardSpeedStyle);
  fields.Add("velocity", &RopeFlapTrigger::velocity);
}

void RopeFlapTrigger::WhenRunnerEnters(PlayerControl&, SceneObject&) {
  // A revival before the rope brings the runner through here again, with the view already wide.
  if (std::exchange(isRunning, true)) return;
  startCameraFar = CameraFollow::self->cam->farClip;
  startFogStart = WorldFog().start;
  startFogEnd = WorldFog().end;
  triggerDisToStart = AheadOfRunner(*start);
  // The far clip opens fully at once, while the fog opens bit by bit during the approach.
  WidenFarClip(1);
}

void RopeFlapTrigger::WhenDisabled() {
  // Stands before the check of isRunning because it has a guard of its own and does nothing when
  // no style is lent.
  GiveBackFallStyle();
  if (!std::exchange(isRunning, false)) return;
  WidenFog(0);
  WidenFarClip(0);
}

void RopeFlapTrigger::Step() {
  if (isRunning) isStart ? Swing() : Approach();
}

void RopeFlapTrigger::Approach() {
  const float toStart = AheadOfRunner(*start);
  // With 200 units between trigger and start, 50 units left give a share of 1 - 0.25 = 0.75.
  WidenFog(1 - InverseLerp(0, triggerDisToStart, toStart));
  if (toStart >= 0) return;
  isStart = true;
  LendFallStyle();
  // The band is measured from this object: at height 30 with the default limits the runner may
  // swing between 20 and 40.
  const float height = Object().Position().y;
  PlayerControl::self->ropeFlap.OnEnter(start->Position(), height + minHeight, height + maxHeight);
  // Measured as the swing starts, so that the share in Swing begins at 1 and falls as the target
  // nears.
  maxDistance = AheadOfRunner(*target);
}

void RopeFlapTrigger::Swing() {
  const float toTarget = AheadOfRunner(*target);
  // With 400 units at the start of the swing and 100 left, the share is 0.25; a far clip saved as
  // 1000 with a maximum of 2000 then stands at 1250.
  const float share = InverseLerp(0, maxDistance, toTarget);
  WidenFog(share);
  WidenFarClip(share);
  if (toTarget >= 0) return;
  isRunning = false;
  if (isRestoreCamera) CameraFollow::self->RestoreCameraParam();
  PlayerRopeFlap& rope = PlayerControl::self->ropeFlap;
  rope.isRopeFlap = false;
  rope.OnPendulumEnd(false);
  // Comes after OnPendulumEnd, so that call still finds this rope's style and speed.
  GiveBackFallStyle();
}

void RopeFlapTrigger::LendFallStyle() {
  // Lending twice would save the rope's style as the runner's own and lose the real one.
  if (!fallForwardSpeedStyle || runnersFallStyle) return;
  PlayerRopeFlap& rope = PlayerControl::self->ropeFlap;
  runnersFallStyle.emplace(rope.fallForwardSpeedStyle, rope.velocity);
  rope.fallForwardSpeedStyle = *fallForwardSpeedStyle;
  rope.velocity = velocity;
}

void RopeFlapTrigger::GiveBackFallStyle() {
  if (!runnersFallStyle) return;
  if (PlayerControl::self) {
    PlayerRopeFlap& rope = PlayerControl::self->ropeFlap;
    std::tie(rope.fallForwardSpeedStyle, rope.velocity) = *runnersFallStyle;
  }
  runnersFallStyle.reset();
}

void RopeFlapTrigger::WidenFog(float share) const {
  Fog& fog = WorldFog();
  if (!fog.enabled) return;
  const float widening = share * (maxCameraFar - startCameraFar);
  // Both distances move by the same amount, so the fog band keeps its depth: a share of 0.5
  // between 1000 and 2000 shifts each by 500.
  fog.start = startFogStart + widening;
  fog.end = startFogEnd + widening;
}

void RopeFlapTrigger::WidenFarClip(float share) const {
  // The camera may already be gone when this is called from WhenDisabled.
  const Ref<Camera> camera = CameraFollow::self ? CameraFollow::self->cam : nullptr;
  if (camera) camera->farClip = Lerp(startCameraFar, maxCameraFar, share);
}

void RopeFlapTrigger::DrawAids() {
  if (!start || !target) return;
  const float low = Object().Position().y + minHeight, high = Object().Position().y + maxHeight;
  const Vector3 from = start->Position(), to = target->Position();
  const Vector3 corners[] = {from.WithY(low), from.WithY(high), to.WithY(high), to.WithY(low)};
  // The modulo joins corner 3 to corner 0 and closes the rectangle.
  for (int i = 0; i < 4; ++i) DrawAidLine(corners[i], corners[(i + 1) % 4], Color::kRed);
}

}  // namespace tamber
