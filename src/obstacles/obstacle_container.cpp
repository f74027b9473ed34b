/*
 * Moves a container, and the obstacles under it, as a single body, either between points or along
 * a spline. IsSpline decides which of the two attributes is read, saved and run, and Mover hides
 * that choice from the rest. Init arms the container for a placement; then the runner entering its
 * box or coming within range sets m_enabled, and Step drives the mover from there on.
 */
#include "obstacles/obstacle_container.h"

#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "gameflow/master.h"
#include "obstacles/placing.h"
#include "obstacles/runner_queries.h"
#include "player/player_control.h"

namespace tamber {

using engine::BoxCollider;
using engine::Collider;
using engine::Fields;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;

ENGINE_COMPONENT(ObstacleContainer)

void ObstacleContainer::Describe(Fields<ObstacleContainer>& fields) {
  fields.Add("containerId", &ObstacleContainer::containerId);
  fields.Add("type", &ObstacleContainer::type);
  fields.Add("moveObstacleAttribute", &ObstacleContainer::moveObstacleAttribute);
  fields.Add("splineObstacleAttribute", &ObstacleContainer::splineObstacleAttribute);
  fields.Add("Child", &ObstacleContainer::Child);
}

void ObstacleContainer::Deserialize(const ObstacleContainerFieldInfo& info) {
  containerId = info.containerId;
  type = info.type;
  ApplyPose(Object(), info);
  AddTriggerBox(Object(), info.center, info.size);
  if (IsSpline()) {
    splineObstacleAttribute.Deserialize(info, Object());
  } else {
    moveObstacleAttribute.Deserialize(info);
  }
}

ObstacleContainerFieldInfo ObstacleContainer::CreateObstacleContainerInfo() const {
  ObstacleContainerFieldInfo info;
  info.containerId = containerId;
  info.type = type;
  RecordPose(Object(), info);
  // Without a box, the centre and size keep the record's own defaults.
  if (const Ref<BoxCollider> box = Object().Find<BoxCollider>()) {
    info.center = box->Center();
    info.size = box->Size();
  }
  if (IsSpline()) {
    splineObstacleAttribute.Serialize(info);
  } else {
    moveObstacleAttribute.Serialize(info);
  }
  return info;
}

ObstacleMover& ObstacleContainer::Mover() {
  if (IsSpline()) return splineObstacleAttribute;
  return moveObstacleAttribute;
}

// A spline moves a child, created on first need, while the container itself stays put as the
// spline's base. Otherwise the container moves.
Ref<SceneObject> ObstacleContainer::MovingPart() {
  if (!IsSpline()) return Object();
  if (!Child) Child = SceneObject::Create("Spline_Child", Object());
  return Child;
}

void ObstacleContainer::BindMover() {
  if (IsSpline()) {
    splineObstacleAttribute.Init(Object(), MovingPart());
  } else {
    moveObstacleAttribute.Init(*this);
  }
}

// Can be run again for each placement. The box is enabled only for 触发器激活, so a container set off
// in another way does not react to the runner's touch. Child may still be null here, as only
// MovingPart creates it.
void ObstacleContainer::Init() {
  m_enabled = false;
  if (const Ref<Collider> box = Object().Find<Collider>())
    box->SetEnabled(Mover().activeType == ActiveType::触发器激活);
  if (Child) {
    Child->SetLocalPosition({});
    Child->SetLocalRotation(Quaternion::kIdentity);
  }
  Mover().Reset();
}

void ObstacleContainer::WhenTriggered(Collider& other) {
  if (!IsRunner(other)) return;
  // One touch is enough; the box stays off until Init enables it again.
  Object().Find<Collider>()->SetEnabled(false);
  m_enabled = true;
}

void ObstacleContainer::Step() {
  if (!Master::IsRunning() || !PlayerControl::self) return;
  // Distance is checked only until the container is set off, so it keeps moving even if the runner
  // is out of range later. The first move comes in the same step as the check that succeeds.
  if (!m_enabled) m_enabled = Mover().IsDueByDistance(Object().Position());
  if (m_enabled) Mover().Update();
}

void ObstacleContainer::DrawAids() { Mover().DrawGizmos(Object()); }

}  // namespace tamber
