/*
 * Works out one fixed step of a body: waiting forces and gravity change its velocity, then a
 * short-lived Hull slides placed copies of its solid colliders along what they meet. The object
 * itself is moved once, by the sum of the Hull's shifts. The contacts noted on the way are
 * compared with those of the step before, so that a touch is told when it begins and not while it
 * lasts.
 */
#include "engine/physics/rigid_body.h"

#include <algorithm>

#include "engine/physics/collision_world.h"
#include "engine/scene/registry.h"

namespace engine {

ENGINE_COMPONENT(RigidBody)

namespace {

using Hit = CollisionWorld::Hit;

constexpr double kSkin = 0.01;
constexpr int kMaxSlides = 3;

/// A solid collider of the body, and where it is in the step being worked out.
struct Part {
  Ref<Collider> collider;
  PlacedShape shape;
};

/// The solid parts of one body, which move together.
class Hull {
 public:
  explicit Hull(SceneObject& object)
      : isObstacle([&object](const CollisionWorld::Entry& entry) {
          // Without the second test the body would be stopped by its own parts.
          return !entry.collider->IsTrigger() && !entry.collider->Object().IsInside(object);
        }) {
    for (const Ref<Collider>& collider : object.FindAllInChildren<Collider>()) {
      // A mesh collider can stop other bodies but is not swept as a part. With no parts at all,
      // Travel moves the whole way unhindered.
      if (!collider->IsLive() || collider->IsTrigger() || collider.As<MeshCollider>()) continue;
      parts.push_back({collider, CollisionWorld::Place(*collider)});
    }
  }

  /// Slides for `seconds`, and takes from `velocity` what goes into solids.
  void Travel(btVector3& velocity, double seconds) {
    // Each pass spends the time up to the nearest hit: one at fraction 0.25 leaves 0.75 of the
    // seconds for the next slide. What remains after the last pass is dropped.
    for (int slide = 0; slide < kMaxSlides && !velocity.fuzzyZero(); ++slide) {
      const btVector3 motion = velocity * seconds;
      std::optional<Hit> first;
      const Part* leading = nullptr;
      for (const Part& part : parts) {
        const auto hit = CollisionWorld::Get().FirstHit(part.shape, motion, kSkin, isObstacle);
        if (!hit || (first && first->fraction <= hit->fraction)) continue;
        first = hit;
        leading = &part;
      }
      Shift(motion * (first ? first->fraction : 1));
      if (!first) return;
      Note(*leading, *first);
      seconds *= 1 - first->fraction;
      // Only the share along the normal goes: (3, -4, 0) against a floor with normal (0, 1, 0)
      // becomes (3, 0, 0).
      velocity -= first->normal * velocity.dot(first->normal);
    }
  }

  /// Notes what it rests against, and backs out of what its object was moved into.
  void Settle() {
    for (const Part& part : parts) {
      for (const Hit& hit : CollisionWorld::Get().Touching(part.shape, 2 * kSkin, isObstacle)) {
        Note(part, hit);
        // A gap of -0.03 gives a shift of 0.04, which leaves a gap of 0.01. That is within the
        // reach of 0.02 asked for above, so the contact is found again in the next step.
        if (hit.gap < 0) Shift(hit.normal * (kSkin - hit.gap));
      }
    }
  }

  btVector3 moved{0, 0, 0};
  /// One for each other collider, with the part that met it.
  std::vector<std::pair<Contact, Ref<Collider>>> contacts;

 private:
  void Shift(const btVector3& offset) {
    moved += offset;
    for (Part& part : parts) part.shape.Shift(offset);
  }

  void Note(const Part& part, const Hit& hit) {
    const auto isSame = [&](const auto& known) { return known.first.collider.Get() == hit.collider; };
    if (std::ranges::none_of(contacts, isSame)) contacts.emplace_back(hit.ToContact(), part.collider);
  }

  std::vector<Part> parts;
  CollisionWorld::Filter isObstacle;
};

void TellCollided(Ref<SceneObject> object, const Contact& contact) {
  TellComponents(object, "WhenCollided", [&](Component& component) {
    if (contact.collider) component.WhenCollided(contact);
  });
}

void NoteBodyChange(const SceneObject& object) {
  for (const Ref<Collider>& collider : object.FindAllInChildren<Collider>()) {
    CollisionWorld::Get().NoteBodyChange(*collider);
  }
}

}  // namespace

void RigidBody::Describe(Fields<RigidBody>& fields) {
  fields.Add("mass", &RigidBody::mass);
  fields.Add("useGravity", &RigidBody::useGravity);
  fields.Add("isKinematic", &RigidBody::isKinematic);
}

void RigidBody::WhenEnabled() { NoteBodyChange(Object()); }

void RigidBody::WhenDisabled() {
  // With the list cleared, a body enabled again is told anew of what it still touches.
  velocity = force = Vector3::kZero;
  touching.clear();
  NoteBodyChange(Object());
}

void RigidBody::FixedStep() {
  // Taken before the kinematic test, so forces on a kinematic body are dropped and do not pile up.
  const Vector3 push = std::exchange(force, Vector3::kZero);
  if (isKinematic) {
    velocity = Vector3::kZero;
    return;
  }
  const Vector3 acceleration =
      (mass > 0 ? push / mass : Vector3::kZero) + (useGravity ? kGravity : Vector3::kZero);
  btVector3 pace = ToBullet(velocity + acceleration * kStepSeconds);
  const Ref<SceneObject> object = Object();
  Hull hull(*object);
  hull.Travel(pace, kStepSeconds);
  hull.Settle();
  velocity = ToVector(pace);
  object->SetPosition(ToPoint(ToBullet(object->ExactPosition()) + hull.moved));

  // The new list is finished before any handler runs, since a handler may disable this body and so
  // clear it.
  const std::vector<Ref<Collider>> before = std::exchange(touching, {});
  for (const auto& [contact, part] : hull.contacts) touching.push_back(contact.collider);
  for (const auto& [contact, part] : hull.contacts) {
    if (!contact.collider || std::ranges::count(before, contact.collider)) continue;
    const Ref<SceneObject> other = contact.Object();
    TellCollided(object, contact);
    TellCollided(other, {part, contact.point, -contact.normal});
  }
}

}  // namespace engine
