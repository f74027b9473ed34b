#pragma once

#include "engine/core/fields.h"
#include "obstacles/spawn_manager.h"
#include "roads/scenery/build_group.h"

namespace engine {
class ClipPlayer;
}  // namespace engine

namespace tamber {

/// Something on an older piece that sets off when the runner comes within `distance`, and that stands at its
/// authored place again whenever it is switched on.
class Roamer : public engine::Component {
 public:
  static void Describe(engine::Fields<Roamer>& fields);

  virtual void Reset();

  float distance = 300;
  float speed = 20;

 protected:
  void WhenCreated() override;
  void WhenEnabled() override { Reset(); }
  bool IsRunnerNear() const;
  /// One frame's way along its forward axis, or against it.
  void Advance(float direction = 1);
  /// The same while the run goes on and the runner is near.
  void AdvanceWhenNear(float direction = 1);
  /// It belongs to the road left behind during the world-cup sub-run.
  bool IsLeftOut() const;
  /// Makes its collider a trigger while the runner is invincible.
  void YieldToInvincible();

  engine::Vector3 initLocation;
  engine::Quaternion initRot;
};

/// A roamer that, when it sets off from further than usual, stops once it has passed the runner.
class ItemControl : public Roamer {
 public:
  static void Describe(engine::Fields<ItemControl>& fields) { fields.Extends<Roamer>(); }

  void Reset() override;

  bool active = true;

 protected:
  void Step() override;
  void ApproachAndMove(float direction = 1);
};

/// A roamer that borrows its model from the spawn pool's decorations while its piece is in use.
template <class Base>
class WithPooledModel : public Base, public PieceCreature {
 public:
  static void Describe(engine::Fields<WithPooledModel>& fields) {
    fields.template Extends<Base>();
    fields.Add("modelNameInSpawnManager", &WithPooledModel::modelNameInSpawnManager);
    fields.Add("modelPos", &WithPooledModel::modelPos);
    fields.Add("modelRot", &WithPooledModel::modelRot);
    fields.Add("modelScale", &WithPooledModel::modelScale);
  }

  void RecycleChild() override { child.Return(); }
  void ResetForRevival() override { this->Reset(); }
  /// Authoring: replaces the animated child by its name and pose.
  void DoAutoCreateInfoInEdit();

  std::string modelNameInSpawnManager;
  engine::Vector3 modelPos;
  /// Euler angles.
  engine::Vector3 modelRot;
  engine::Vector3 modelScale = engine::Vector3::kOne;

 protected:
  /// True when it had no model and now has.
  bool FetchModel(bool shown);
  engine::Ref<engine::SceneObject> Model() const { return child.Get(); }
  /// None without a model.
  engine::Ref<engine::ClipPlayer> Clips() const { return child ? ani : nullptr; }

 private:
  Lease child;
  engine::Ref<engine::ClipPlayer> ani;
};

extern template class WithPooledModel<Roamer>;
extern template class WithPooledModel<ItemControl>;

}  // namespace tamber
