#pragma once

#include "obstacles/bosses/boss_manager.h"

namespace engine {
class ClipPlayer;
}  // namespace engine

namespace tamber {

/// What all bosses share: they keep ahead of the runner and drop bombs on its lane, ever faster.
class Boss : public engine::Component {
 public:
  enum class State { None, FlyInto, Attack, Die, OutScreen, IntoScreen = FlyInto };

  static void Describe(engine::Fields<Boss>& fields);

  /// The model that plays the attack clips.
  engine::Ref<engine::SceneObject> boss;
  /// Ahead of the runner.
  float distance = 0;
  int blood = 6;

  State state = State::None;
  /// Attacks made, and twice the number after which the heavy ones begin.
  int bombNum = 0, TotalBomb = 0;
  float attackGap = 0;

 protected:
  virtual void Enter();
  virtual void Place() = 0;
  virtual void Attack() = 0;
  virtual void Fall() = 0;

  void WhenCreated() override;
  void Begin(float wantedDistance);
  void StartAttacking();
  void Approach();
  /// `distance` ahead of the middle lane.
  engine::Vector3 PointAhead() const;
  void PlayThrow() const;
  /// On the runner's lane and, for a pair, on one of the others.
  void DropBombs(engine::Ref<engine::SceneObject> bomb, bool pair) const;
  void Drop(engine::Ref<engine::SceneObject> dropped, int lane, float ahead = 0) const;

  engine::Ref<engine::ClipPlayer> bossani;
  static constexpr float kThrowSeconds = 0.5f;

 private:
  void Step() override;
  void AttackWhenDue();

  float targetDis = 0;
  /// Into the entrance, or since the last attack.
  float time = 0;
};

/// A boss that now and then drops a weapon as well, and falls when enough of those have hit it.
class ArmedBoss : public Boss, public IBossController {
 public:
  static void Describe(engine::Fields<ArmedBoss>& fields);

  void GetHurt();

  engine::Ref<engine::SceneObject> weapon;

 protected:
  static constexpr float kFightDistance = 350;

  virtual engine::Ref<engine::SceneObject> PickBomb() const = 0;

 private:
  void Attack() override;
  /// The weapon comes that many times in ten.
  engine::Routine CreateBomb(bool pair, int weaponChance);
  void CreateWeapon() const;
};

/// The forest boss, who swoops over the runner on a flying craft.
class BossControl : public ArmedBoss {
 public:
  static void Describe(engine::Fields<BossControl>& fields);

  void FlyIntoScreen() override { Begin(kFightDistance); }

  engine::Ref<engine::SceneObject> flyer;
  engine::Ref<engine::SceneObject> bomb;

 private:
  void Place() override;
  void Fall() override;
  engine::Ref<engine::SceneObject> PickBomb() const override { return bomb; }
};

/// The city boss, who swerves onto the road by car.
class BossCityControl : public ArmedBoss {
 public:
  static void Describe(engine::Fields<BossCityControl>& fields);

  void FlyIntoScreen() override;

  engine::Ref<engine::SceneObject> car;
  /// One kind is drawn for each drop.
  std::vector<engine::Ref<engine::SceneObject>> bombs;

 private:
  void Enter() override;
  void Place() override;
  void Fall() override { BossManager::self->EndBoss(); }
  engine::Ref<engine::SceneObject> PickBomb() const override;
  engine::Routine playBossAni();

  /// Where the entrance leads; zero until its first frame.
  engine::Vector3 intoScreenPos;
};

/// The mountain boss, who cannot be hurt.
class BossShanControl : public Boss {
 public:
  static void Describe(engine::Fields<BossShanControl>& fields);

  void FlyIntoScreen();

  engine::Ref<engine::SceneObject> bomb;

 private:
  void Place() override;
  void Attack() override;
  void Fall() override;
  engine::Routine CreateBomb1();
};

/// Part of the roadside that changes when the city boss drives through it. Enabled, it hides itself, so a
/// template that wants it seen leaves it disabled.
class CityBossObs1 : public engine::Component {
 public:
  static void Describe(engine::Fields<CityBossObs1>& fields);

  std::string animationName;

 private:
  void WhenEnabled() override { Object().SetActive(false); }
  void WhenDisabled() override;
  void WhenTriggered(engine::Collider& other) override;

  bool isMorph = false;
};

/// A barrel of the boss road, which rolls down the world's z axis.
class BossMuTongController : public engine::Component {
  void Step() override;
};

}  // namespace tamber
