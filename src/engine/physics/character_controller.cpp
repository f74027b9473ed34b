#include "engine/physics/character_controller.h"

#include <algorithm>

#include "engine/physics/collision_world.h"
#include "engine/scene/registry.h"

namespace engine {

ENGINE_COMPONENT(CharacterController)

namespace {

constexpr int kMaxSlides = 8;
/// Ground this near below counts as underfoot, so that a level move keeps the controller grounded.
constexpr double kFooting = 0.02;
constexpr double kThinnestSkin = 1e-4;
constexpr double kNegligible = 1e-7;

/// One move of a capsule, in three legs: up, across and down. Going up by a step more than it must, and down
/// again afterwards, takes it over low edges.
class Walk {
 public:
  explicit Walk(const CharacterController& controller)
      : capsule(CollisionWorld::Place(controller)),
        skin(std::max<double>(controller.skinWidth, kThinnestSkin)),
        walkable(std::cos(controller.slopeLimit * kDegreesToRadians) - 1e-4),
        isSolid([&owner = controller.Object()](const CollisionWorld::Entry& entry) {
          return !entry.collider->IsTrigger() && !entry.collider->Object().IsInside(owner);
        }) {}

  /// Gives the part of `step` that there was room for. Only the real `rise` can bump its head.
  double Climb(double rise, double step) {
    const double wanted = rise + step;
    if (wanted <= 0) return 0;
    const auto hit = Advance(btVector3(0, wanted, 0));
    const double risen = hit ? wanted * hit->fraction : wanted;
    if (risen < rise) Touch(*hit, above);
    return std::max(0.0, risen - rise);
  }

  void Cross(const btVector3& across) {
    btVector3 motion = across;
    for (int slide = 0; slide < kMaxSlides && motion.length() > kNegligible; ++slide) {
      const auto hit = Advance(motion);
      if (!hit) return;
      motion *= 1 - hit->fraction;
      const btVector3& normal = hit->normal;
      if (normal.y() >= walkable) {
        // A slope costs no pace and does not steer.
        Touch(*hit, below);
        motion.setY(motion.y() - motion.dot(normal) / normal.y());
        continue;
      }
      Touch(*hit, sides);
      motion.setY(0);
      const btVector3 wall = btVector3(normal.x(), 0, normal.z()).safeNormalize();
      motion -= wall * std::min(0.0, motion.dot(wall));
      if (motion.dot(across) <= 0) return;
    }
  }

  void Descend(double drop, bool feelsForGround) {
    btVector3 motion(0, -drop, 0);
    for (int slide = 0; slide < kMaxSlides && motion.length() > kNegligible; ++slide) {
      const auto hit = Advance(motion);
      if (!hit) break;
      const bool stands = hit->normal.y() >= walkable || slide == kMaxSlides - 1;
      Touch(*hit, stands ? below : sides);
      if (stands) return;
      motion *= 1 - hit->fraction;
      motion -= hit->normal * motion.dot(hit->normal);
    }
    if (!feelsForGround) return;
    const auto ground = CollisionWorld::Get().FirstHit(capsule, btVector3(0, -kFooting, 0), skin, isSolid);
    if (ground && ground->normal.y() >= walkable) Touch(*ground, below);
  }

  PlacedShape capsule;
  /// One for each collider, in the order met.
  std::vector<Contact> contacts;
  bool below = false, sides = false, above = false;

 private:
  std::optional<CollisionWorld::Hit> Advance(const btVector3& motion) {
    const auto hit = CollisionWorld::Get().FirstHit(capsule, motion, skin, isSolid);
    capsule.Shift(motion * (hit ? hit->fraction : 1));
    return hit;
  }

  void Touch(const CollisionWorld::Hit& hit, bool& side) {
    side = true;
    const auto isSame = [&](const Contact& contact) { return contact.collider.Get() == hit.collider; };
    if (std::ranges::none_of(contacts, isSame)) contacts.push_back(hit.ToContact());
  }

  double skin;
  /// The least upward part of a normal that can be stood on.
  double walkable;
  CollisionWorld::Filter isSolid;
};

}  // namespace

void CharacterController::Describe(Fields<CharacterController>& fields) {
  fields.Extends<CapsuleCollider>();
  fields.Add("skinWidth", &CharacterController::skinWidth);
  fields.Add("stepOffset", &CharacterController::stepOffset);
  fields.Add("slopeLimit", &CharacterController::slopeLimit);
}

void CharacterController::Form(PlacedShape& shape, Vector3 scale) const {
  CapsuleCollider::Form(shape, scale);
  shape.pose.getBasis().setIdentity();
}

void CharacterController::Move(Vector3 motion) {
  if (!IsLive()) return;
  if (!IsFinite(motion))
    return ReportFault(Object().Path() + ": asked to move by a distance that is no number");

  Walk walk(*this);
  const btVector3 start = walk.capsule.Center();
  const btVector3 across(motion.x, 0, motion.z);
  const double stepped = walk.Climb(std::max(motion.y, 0.f), across.isZero() ? 0 : stepOffset);
  walk.Cross(across);
  walk.Descend(stepped + std::max(-motion.y, 0.f), motion.y <= 0);

  const btVector3 moved = walk.capsule.Center() - start;
  touched = {walk.below, walk.sides, walk.above};
  velocity = DeltaTime() > 0 ? ToVector(moved) / DeltaTime() : Vector3::kZero;
  const Ref<SceneObject> object = Object();
  object->SetPosition(ToPoint(ToBullet(object->ExactPosition()) + moved));

  for (const Contact& contact : walk.contacts) {
    TellComponents(object, "WhenControllerHit", [&](Component& component) {
      if (contact.collider && contact.collider->IsLive()) component.WhenControllerHit(contact);
    });
  }
}

}  // namespace engine
