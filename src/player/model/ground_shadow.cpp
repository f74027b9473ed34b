/*
 * Each frame casts a ray down past the parent and lays the shadow where it meets the ground,
 * tilted to the slope. The object must have a parent and a renderer.
 */
#include "player/model/ground_shadow.h"

#include "engine/physics/queries.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"

namespace tamber {

using engine::Vector3;

ENGINE_COMPONENT(GroundShadow)

void GroundShadow::LateStep() {
  constexpr float kFromAbove = 4;
  constexpr float kReach = 60;
  const engine::SceneObject& caster = *Object().Parent();
  // Starts 4 above the parent, so ground slightly over its origin is still hit. A distance of 4
  // means standing on it.
  const auto ground = engine::CastRay({caster.Position() + Vector3::kUp * kFromAbove, Vector3::kDown}, kReach,
                                      {engine::MaskOf(engine::Layer::Ground), engine::Triggers::Ignore});
  Object().Find<engine::Renderer>()->SetEnabled(ground.has_value());
  if (!ground) return;
  Object().SetPosition(caster.ExactPosition() + Vector3::kUp * (kFromAbove - ground->distance));
  Object().SetRotation(engine::Quaternion::FromTo(Vector3::kUp, ground->normal));
  // A parent 30 above the ground gives a distance of 34 and a scale of 1 - 30 / 60 = 0.5. The max
  // keeps the scale from passing 1 when the ground is higher than the parent.
  Object().SetLocalScale(Vector3::kOne * (1 - std::max(0.f, ground->distance - kFromAbove) / kReach));
}

}  // namespace tamber
