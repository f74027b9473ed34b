#pragma once

#include "obstacles/creatures/roamer.h"

namespace engine {
class AudioSource;
class ClipPlayer;
class Collider;
}  // namespace engine

namespace tamber {

/// Something with a model of its own below it, whose clip rolls it while the run goes on.
class RollingThing : public ItemControl, public PieceCreature {
 public:
  static void Describe(engine::Fields<RollingThing>& fields);

  void ResetForRevival() override { Reset(); }

  std::string animName = "Idle";
  /// The model whose clip rolls: the log's, or the stone's and the barrel's. Without one, the first clip
  /// below.
  engine::Ref<engine::SceneObject> gunmu, gunshi;

 protected:
  void WhenCreated() override;
  void Roll() const;

 private:
  engine::Ref<engine::ClipPlayer> ani;
};

/// The rolling log, which rumbles. It rolls only with its model `gunmu` and a collider of its own.
class GunMuControll : public RollingThing {
  void WhenEnabled() override;
  void Step() override;

  engine::Ref<engine::Collider> col;
  engine::Ref<engine::AudioSource> m_audio;
};

/// The rolling stone.
class GunshiControl : public RollingThing {
  void Step() override;
};

/// The rolling barrel, which follows the ground.
class MutongCtrol : public RollingThing {
  void Step() override;
};

/// A log dropped as a bomb: it rolls from the start, and is never used twice.
class Bomb2Control : public RollingThing {
  void WhenEnabled() override {}
  void WhenDisabled() override { Object().Destroy(); }
  void WhenCollided(const engine::Contact& contact) override;
  void Step() override;
};

/// Knock the ball away, or dribble past.
enum class BallSceneMode { 撞飞足球模式, 带球过人模式 };
ENGINE_ENUM(BallSceneMode, 撞飞足球模式, 带球过人模式)

/// A ball of the scenery, which lies still.
class BallControl : public WithPooledModel<Roamer> {
 public:
  static void Describe(engine::Fields<BallControl>& fields);

  BallSceneMode mode{};
};

}  // namespace tamber
