#pragma once

#include "obstacles/creatures/roamer.h"

namespace engine {
class ClipPlayer;
}  // namespace engine

namespace tamber {

/// The bulldozer.
class TuitujiControl : public WithPooledModel<ItemControl> {
 public:
  static void Describe(engine::Fields<TuitujiControl>& fields);

  void Reset() override;
  void ResetStart() { Reset(); }
  void RecycleChild() override;

  std::string animName = "Idle";
  /// 1 drives; any other works on the spot.
  int type = 1;
  /// The model as placed while authoring; in a run the model comes from the pool.
  engine::Ref<engine::SceneObject> gunmu;

 private:
  void Step() override;
};

/// The breakfast cart, which rolls backwards.
class ZaocancheControl : public ItemControl {
  void Step() override;
};

/// The pickup truck.
class PiKaCtrol : public Roamer {
 public:
  static void Describe(engine::Fields<PiKaCtrol>& fields);

  // Older trucks name their clip and model; the truck only drives.
  std::string animName = "Idle";
  engine::Ref<engine::SceneObject> piKaCar;

 private:
  void Step() override { AdvanceWhenNear(); }
};

/// It drives its parent, which must be its own, backwards.
class CarControl : public Roamer {
  void WhenCreated() override;
  void Reset() override;
  void Step() override;

  engine::Vector3 holderLocation;
};

/// A bus that its clip drives onto the road as the runner comes near.
class BusControl : public engine::Component {
 public:
  static void Describe(engine::Fields<BusControl>& fields);

  engine::Ref<engine::SceneObject> bus;
  std::string animName = "Idle";
  float distance = 500;

 private:
  void WhenEnabled() override;
  void Step() override;

  engine::Ref<engine::ClipPlayer> ani;
};

/// A plain forward mover, for the last stretch before the runner.
class MoveObstacle : public engine::Component {
 public:
  static void Describe(engine::Fields<MoveObstacle>& fields);

  float speed = 0;

 private:
  void Step() override;
};

/// A forward mover with a pooled model. An invincible runner turns its collider solid for good.
class MoveObstacleCtrol : public WithPooledModel<Roamer> {
  void FixedStep() override;
};

}  // namespace tamber
