/*
 * Moves an object between two ends, once or back and forth, and turns it towards its way. There
 * are two ways to drive it: after Reset, Update moves child itself, in world or local space; after
 * Init with a root and a model, UpdateLocalPos runs a timer and hands the offset to its caller.
 * Both share A_B, which is true on the way back. pointA and pointB are the world ends, derived
 * from the root and the offset PointB.
 */
#include "obstacles/motion/move_obstacle_attribute.h"

#include "engine/core/fields.h"
#include "engine/render/aids.h"
#include "obstacles/obstacle_component.h"
#include "obstacles/obstacle_container.h"

namespace tamber {

using engine::Clamp;
using engine::Color;
using engine::DeltaTime;
using engine::DrawAidLine;
using engine::Fields;
using engine::Lerp;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

void MoveObstacleAttribute::Describe(Fields<MoveObstacleAttribute>& fields) {
  fields.Extends<TimedMover>();
  fields.Add("spaceType", &MoveObstacleAttribute::spaceType);
  fields.Add("PointA", &MoveObstacleAttribute::PointA);
  fields.Add("PointB", &MoveObstacleAttribute::PointB);
  fields.Add("pointA", &MoveObstacleAttribute::pointA);
  fields.Add("pointB", &MoveObstacleAttribute::pointB);
  fields.Add("Speed", &MoveObstacleAttribute::Speed);
  fields.Add("isLoop", &MoveObstacleAttribute::isLoop);
  fields.Add("RoationSmooth", &MoveObstacleAttribute::RoationSmooth);
  fields.Add("dis", &MoveObstacleAttribute::dis);
  fields.Add("MinDis", &MoveObstacleAttribute::MinDis);
}

void MoveObstacleAttribute::Init(ObstacleComponent& obstacle, Ref<SceneObject> model) {
  targetObs = obstacle;
  Self = obstacle.Object();
  child = model;
}

// Root and model are the same object here, and targetObs is not set, which is why Update tests it.
void MoveObstacleAttribute::Init(ObstacleContainer& container) { Self = child = container.Object(); }

void MoveObstacleAttribute::Reset() {
  ResetKeyframe();
  A_B = false;
  enableMove = start = true;
}

void MoveObstacleAttribute::OnBecameVisible() {
  if (child) child->SetPosition(Self->ExactPosition());
}

// Replaces the ends read from a record with ones based on where the root stands now. QTemp keeps
// the present rotation for a way too short to give a direction.
void MoveObstacleAttribute::BeginAtRoot() {
  pointA = Self->Position();
  pointB = pointA + Self->DirectionToWorld(PointB);
  QTemp = IsInWorld() ? child->Rotation() : child->LocalRotation();
  OnBecameVisible();
}

void MoveObstacleAttribute::Update() {
  if (!child) return;
  // Put off from Reset to the first Update, so the root's pose is read then. It comes before the
  // keyframe hold, so the ends are already fixed while waiting.
  if (start) {
    start = false;
    BeginAtRoot();
  }
  if (!enableMove || HoldForKeyframe()) return;
  bool hasArrived = false;
  if (IsInWorld()) {
    hasArrived = MoveInWorld();
  } else {
    hasArrived = MoveLocally();
  }
  if (hasArrived) {
    ReportEnd();
    // Without a loop the move stops at the far end and reports it once; a return leg happens only
    // in a loop.
    if (!A_B && !isLoop) {
      enableMove = false;
      if (targetObs) targetObs->onGetTargetPos();
      return;
    }
    A_B = !A_B;
  }
  Face();
}

bool MoveObstacleAttribute::MoveInWorld() {
  const Vector3 goal = A_B ? pointA : pointB;
  const Vector3 way = A_B ? pointA - pointB : pointB - pointA;
  child->MoveInWorld(way.Normalized() * Speed * DeltaTime());
  // The product is zero or negative once the goal is reached or passed. From 9.8 a step of 0.5
  // towards 10 ends at 10.3, and the child is put back on 10. A way without length arrives at
  // once.
  if (Dot(way, goal - child->Position()) > 0) return false;
  child->SetPosition(goal);
  return true;
}

// The ends are zero and PointB in the parent's frame, so the move follows a parent that is itself
// moving.
bool MoveObstacleAttribute::MoveLocally() {
  const Vector3 goal = A_B ? Vector3::kZero : PointB;
  const Vector3 way = A_B ? -PointB : PointB;
  child->MoveAlongSelf(way.Normalized() * Speed * DeltaTime());
  if (Dot(way, goal - child->LocalPosition()) > 0) return false;
  child->SetLocalPosition(goal);
  return true;
}

void MoveObstacleAttribute::Face() {
  const Vector3 way = (IsInWorld() ? pointB - pointA : PointB) * (A_B ? -1 : 1);
  constexpr float kLeastSquaredLength = 1e-10f;
  if (way.SquaredLength() >= kLeastSquaredLength) QTemp = Quaternion::LookRotation(way);
  if (RoationSmooth <= 0) return;
  // A share of the remaining turn, not an angle: 0.02 s at RoationSmooth 5 closes a tenth of it
  // per frame.
  const float blend = DeltaTime() * RoationSmooth;
  if (IsInWorld()) {
    child->SetRotation(Lerp(child->Rotation(), QTemp, blend));
  } else {
    child->SetLocalRotation(Lerp(child->LocalRotation(), QTemp, blend));
  }
}

void MoveObstacleAttribute::ReadWay(const auto& info) {
  pointA = info.moveStart;
  pointB = info.moveEnd;
  PointB = info.PointB;
  Speed = info.moveSpeed;
  RoationSmooth = info.rotationSmooth;
  isLoop = info.isLoop;
}

// Also writes the activation, which ReadWay leaves to its callers because the component's version
// needs the root.
void MoveObstacleAttribute::WriteWay(auto& info) const {
  info.moveStart = pointA;
  info.moveEnd = pointB;
  info.PointB = PointB;
  info.moveSpeed = Speed;
  info.rotationSmooth = RoationSmooth;
  info.isLoop = isLoop;
  WriteActivation(info);
}

void MoveObstacleAttribute::Deserialize(const ObstacleComponentFieldInfo& info, SceneObject& root) {
  spaceType = info.spaceType;
  keyframeAttribute = info.keyframeAttribute;
  ReadWay(info);
  ReadActivation(info, root);
}

void MoveObstacleAttribute::Deserialize(const ObstacleContainerFieldInfo& info) {
  ReadWay(info);
  ReadActivation(info);
}

void MoveObstacleAttribute::Serialize(ObstacleComponentFieldInfo& info) const {
  info.spaceType = spaceType;
  WriteWay(info);
  WriteKeyframe(info);
}

void MoveObstacleAttribute::Serialize(ObstacleContainerFieldInfo& info) const { WriteWay(info); }

// A length of 10 at speed 5 takes 2 s. Zero speed gives 0, which GetLocalPos answers with no
// offset.
float MoveObstacleAttribute::TravelTime() const { return Speed == 0 ? 0 : PointB.Length() / Speed; }

Vector3 MoveObstacleAttribute::PointAfter(float seconds, const SceneObject&) {
  return (PointB - PointA).Normalized() * Speed * seconds;
}

void MoveObstacleAttribute::DrawGizmos(const SceneObject& root) {
  // Once a world move has begun its ends are fixed, so they are not recomputed from the root.
  if (start || !IsInWorld()) {
    pointA = root.Position();
    pointB = pointA + root.DirectionToWorld(PointB);
  }
  DrawAidLine(pointA, pointB, Color::kYellow);
}

void MoveObstacleAttribute::Init(Ref<SceneObject> root, Ref<SceneObject> model) {
  Self = root;
  child = model;
  BeginAtRoot();
  moveTimer = 0;
  Duration = TravelTime();
  A_B = false;
}

Vector3 MoveObstacleAttribute::GetLocalPos() const {
  // PointB turned by the model's rotation and scaled by elapsed time: 0.5 s of 2 s gives a quarter
  // of the way.
  return Duration > 0 ? child->DirectionToWorld(PointB) * (moveTimer / Duration) : Vector3::kZero;
}

bool MoveObstacleAttribute::UpdateLocalPos(Vector3& position) {
  moveTimer = Clamp(moveTimer + (A_B ? -DeltaTime() : DeltaTime()), 0.f, Duration);
  position = GetLocalPos();
  // Exact comparison works because Clamp returns the bound itself: 1.99 + 0.02 with Duration 2
  // becomes 2. True is returned only at the far end without a loop.
  if (moveTimer != (A_B ? 0 : Duration)) return false;
  if (!A_B && !isLoop) return true;
  A_B = !A_B;
  return false;
}

}  // namespace tamber
