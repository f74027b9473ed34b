/*
 * Keeps the local pose as the source and derives the world pose from it on demand. Setters that
 * change it mark this object and everything below as stale; the next World() composes it again
 * from the parent's. World-space setters convert to local values and go through the local ones.
 * `axes` holds the local axes as they lie in the world, scale included, so points keep the shear
 * that rotation and scale leave out.
 */
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

Vector3 Along(const Vector3 (&axes)[3], Vector3 v) { return axes[0] * v.x + axes[1] * v.y + axes[2] * v.z; }

/// In double: a runner far down the road is a long offset from its parent.
WorldPoint Along(const Vector3 (&axes)[3], Vector3 v, const WorldPoint& origin) {
  const auto sum = [&](int row) {
    return double(axes[0][row]) * v.x + double(axes[1][row]) * v.y + double(axes[2][row]) * v.z;
  };
  return {origin.x + sum(0), origin.y + sum(1), origin.z + sum(2)};
}

bool IsExactly(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

void SceneObject::SetLocalPosition(Vector3 position) {
  if (!IsFinite(position)) return ReportFault("a position that is not a number was given to " + Path());
  // Compared exactly, because a tolerance would swallow slow movement made of tiny steps.
  if (IsExactly(position, localPosition)) return;
  localPosition = position;
  InvalidatePose();
}

void SceneObject::SetLocalRotation(const Quaternion& rotation) {
  // The sum of squares is not finite if any component is NaN or infinite, so one test covers all
  // four.
  if (!std::isfinite(Dot(rotation, rotation))) {
    return ReportFault("a rotation that is not a number was given to " + Path());
  }
  localRotation = rotation.Normalized();
  InvalidatePose();
}

void SceneObject::SetLocalScale(Vector3 scale) {
  if (!IsFinite(scale)) return ReportFault("a scale that is not a number was given to " + Path());
  if (IsExactly(scale, localScale)) return;
  localScale = scale;
  InvalidatePose();
}

void SceneObject::SetPosition(const WorldPoint& position) {
  SetLocalPosition(parent ? parent->PointToLocal(position) : position.Rounded());
}

void SceneObject::SetRotation(const Quaternion& rotation) {
  SetLocalRotation(parent ? parent->Rotation().Inverse() * rotation.Normalized() : rotation);
}

void SceneObject::LookAt(Vector3 point, Vector3 up) {
  const Vector3 direction = WorldPoint(point) - ExactPosition();
  // A point at the object's own position gives no direction, and the rotation stays.
  if (direction != Vector3::kZero) SetRotation(Quaternion::LookRotation(direction, up));
}

Vector3 SceneObject::PointToWorld(Vector3 local) const {
  return Along(World().axes, local, ExactPosition()).Rounded();
}

Vector3 SceneObject::PointToLocal(const WorldPoint& point) const {
  const auto& axes = World().axes;
  const Vector3 offset = point - ExactPosition();
  // Solves for the local point with cross products, which also holds for sheared axes. With axes
  // (2,0,0), (0,1,0), (0,0,1) the volume is 2, and an offset of (6,0,0) gives x = 3. A volume near
  // 0 means flattened axes with no inverse, so the result is zero.
  const float volume = Dot(axes[0], Cross(axes[1], axes[2]));
  if (std::abs(volume) < 1e-30f) return Vector3::kZero;
  return {Dot(offset, Cross(axes[1], axes[2]) / volume), Dot(offset, Cross(axes[2], axes[0]) / volume),
          Dot(offset, Cross(axes[0], axes[1]) / volume)};
}

Matrix4 SceneObject::WorldMatrix(const WorldPoint& origin) const {
  const auto& [x, y, z] = World().axes;
  // Subtracted as world points first, so that an object near `origin` keeps its precision far from
  // the world's own.
  const Vector3 at = ExactPosition() - origin;
  return {{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, at.x, at.y, at.z, 1}};
}

void SceneObject::ComposeWorld() const {
  world = {localPosition,
           localRotation,
           localScale,
           {localRotation * Vector3{localScale.x, 0, 0}, localRotation * Vector3{0, localScale.y, 0},
            localRotation * Vector3{0, 0, localScale.z}}};
  if (parent) {
    // Brings stale ancestors up to date first, so a fresh object never has a stale parent.
    // InvalidatePose relies on this when it stops early.
    const WorldPose& above = parent->World();
    // A parent at x = 10 with scale 2 puts a local x of 3 at 16.
    world.position = Along(above.axes, localPosition, above.position);
    world.rotation = above.rotation * localRotation;
    world.scale = Scale(above.scale, localScale);
    for (Vector3& axis : world.axes) axis = Along(above.axes, axis);
  }
  poseStale = false;
}

void SceneObject::InvalidatePose() {
  // Everything below a stale object is stale already.
  if (std::exchange(poseStale, true)) return;
  // Reached only when the pose goes from fresh to stale: several moves with no read of the world
  // pose between them call WhenMoved once.
  if (poseWatched) {
    for (const auto& component : components) {
      if (component->live) component->WhenMoved();
    }
  }
  for (SceneObject* child : children) child->InvalidatePose();
}

}  // namespace engine
