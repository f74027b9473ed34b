#pragma once

#include "roads/triggers/road_trigger.h"

namespace tamber {

/// A one-shot pickup that faces the way the runner runs and follows the magnet.
class FloatingItem : public RoadTrigger {
 protected:
  void FaceWithRunner();
  void Step() override;

 private:
  float curTime = 0;
};

/// A fruit or a sweet. It is never pooled, so it goes for good when it is switched off.
class TreatItem : public FloatingItem {
 protected:
  void WhenDisabled() override { Object().Destroy(); }
  /// For those that pay plain score.
  void Pay(PlayerControl& player, int score);
};

enum class ScorePropType {
  Pineapple = 1,
  Banana,
  Lollipop,
  RedEnvelope,
  PineappleNew,
  StrawBerryNew,
  OrangeNew
};
ENGINE_ENUM(ScorePropType, Pineapple, Banana, Lollipop, RedEnvelope, PineappleNew, StrawBerryNew, OrangeNew)

/// Pays score or, as one of the new fruits, a sprint or a life. A red envelope cannot be collected.
class ScoreProp : public TreatItem {
 public:
  static void Describe(engine::Fields<ScoreProp>& fields);

  int getScore = 500;
  ScorePropType type = ScorePropType::Pineapple;

 private:
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
  void GiveNewFruit(PlayerControl& player);
  /// The fruit goes the moment it is taken, so the part of it that its path moves leaves it first, to fly in
  /// sight and go when the flight ends.
  void ReleaseFlyer();
};

class lollipopItem : public TreatItem {
 public:
  static void Describe(engine::Fields<lollipopItem>& fields);

  int lollipopValue = 2000;

 private:
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject&) override { Pay(player, lollipopValue); }
};

class bananaItem : public TreatItem {
 public:
  static void Describe(engine::Fields<bananaItem>& fields);

  int bananaValue = 1000;

 private:
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject&) override { Pay(player, bananaValue); }
};

/// A pair of shoes to try for the rest of the run.
class ShoesItemTrigger : public FloatingItem {
  void WhenEnabled() override { FaceWithRunner(); }
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

}  // namespace tamber
