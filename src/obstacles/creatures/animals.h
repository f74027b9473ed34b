#pragma once

#include "obstacles/creatures/roamer.h"

namespace tamber {

/// An animal that the runner kicks away for points.
class KickableAnimal : public WithPooledModel<Roamer> {
 public:
  static void Describe(engine::Fields<KickableAnimal>& fields);

  /// What flies off in its place.
  engine::Ref<engine::SceneObject> kickPrefab;

 protected:
  void WhenTriggered(engine::Collider& other) override;
};

/// On the monkey's model.
class MonkeyModelHelper : public engine::Component {
 public:
  static void Describe(engine::Fields<MonkeyModelHelper>& fields);

  /// The watermelon that a slow monkey carries.
  engine::Ref<engine::SceneObject> xiguaObj;
};

class MonkeyWalkControl : public KickableAnimal {
 public:
  static void Describe(engine::Fields<MonkeyWalkControl>& fields);

  void ResetStart() { Reset(); }

  bool inScreen = true;

 private:
  void Step() override;
  void ChooseGait();
};

/// The squirrel.
class SongshukickCtrol : public KickableAnimal {
 public:
  static void Describe(engine::Fields<SongshukickCtrol>& fields);
  SongshukickCtrol() { distance = speed = 0; }

  void Reset() override;

  bool isRoll = false;

 private:
  void WhenTriggered(engine::Collider& other) override;
  void Step() override;
};

/// A tiger that is there only while the runner is near.
class TigerControl : public WithPooledModel<ItemControl> {
  void Step() override;
};

/// A tiger that waits in plain sight.
class TigerControl1 : public WithPooledModel<Roamer> {
  void Step() override;
};

/// Two monkeys who carry a bar at the runner, to be slid under.
class TwoMonkeyControl : public Roamer {
  void WhenTriggered(engine::Collider& other) override;
  void Step() override;
};

/// It shows when the runner is within `activeDis`, and flies on in waves.
class BirdControl : public WithPooledModel<Roamer> {
 public:
  static void Describe(engine::Fields<BirdControl>& fields);
  BirdControl() {
    speed = 100;
    distance = 500;
  }

  /// Authoring: removes every child.
  void DoAutoDestroy();

 private:
  void WhenStarted() override;
  void Step() override;

  float time = 0;
};

}  // namespace tamber
