#pragma once

#include "events/jewel_type.h"
#include "roads/triggers/road_trigger.h"

namespace engine {
class Texture;
}  // namespace engine

namespace tamber {

class TamberGameInf;

/// A one-shot pickup that counts towards something outside the run.
class EventItem : public RoadTrigger {
 protected:
  /// Its log line and its cue.
  virtual void Announce() const {}
  virtual void Credit(TamberGameInf& game) const = 0;

 private:
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

class SnowManItem : public EventItem {
 public:
  static void Describe(engine::Fields<SnowManItem>& fields);

  /// Its picture during the new year's party.
  std::shared_ptr<engine::Texture> NewYearIcon;

 private:
  void WhenStarted() override;
  void Announce() const override;
  void Credit(TamberGameInf& game) const override;
};

class WaterItem : public EventItem {
  void Announce() const override;
  void Credit(TamberGameInf& game) const override;
};

class FertilizeItem : public EventItem {
  void Announce() const override;
  void Credit(TamberGameInf& game) const override;
};

class LotteryItem : public EventItem {
  void Credit(TamberGameInf& game) const override;
};

/// The box that is opened after the run.
class PuzzleItem : public EventItem {
 public:
  static void Describe(engine::Fields<PuzzleItem>& fields);

  engine::Ref<engine::SceneObject> normalObj;

 private:
  void WhenCreated() override;
  void Credit(TamberGameInf& game) const override;
};

class MagnetHint : public RoadTrigger {
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

/// Anything that enters it shows the hint.
class HelmetHint : public engine::Component {
  void WhenTriggered(engine::Collider& other) override;
};

/// Counts the runner's arrival under an id.
class ReachItem : public RoadTrigger {
 public:
  static void Describe(engine::Fields<ReachItem>& fields);

  int itemId = 0;

 private:
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

/// The activity's treasure, there only while the runner may still win it.
class ActivityTrigger : public engine::Component {
 public:
  static void Describe(engine::Fields<ActivityTrigger>& fields);

  /// Percent.
  int prob = 100;

 private:
  static constexpr float kCheckSeconds = 0.5f;

  void WhenEnabled() override;
  void WhenDisabled() override { isEnable = false; }
  void WhenTriggered(engine::Collider& other) override;
  void Step() override;

  bool isEnable = false;
  float step = kCheckSeconds;
};

/// A gift ("lipin") that spins for a while, in seconds after it is switched on.
class lipinrotate : public engine::Component {
 public:
  static void Describe(engine::Fields<lipinrotate>& fields);

  float starttime = 0;
  float endtime = 0;

 private:
  void WhenEnabled() override { mTime = engine::GameTime(); }
  void Step() override;

  float mTime = 0;
};

// These three only carry settings.

class JewelItemTrigger : public engine::Component {
 public:
  static void Describe(engine::Fields<JewelItemTrigger>& fields);

  engine::Ref<engine::SceneObject> jewelModel;
  int dropProb = 100;
  JewelType jewelType = JewelType::NONE;
};

enum class newFruitType { PineappleNew = 1, StrawBerryNew, OrangeNew };
ENGINE_ENUM(newFruitType, PineappleNew, StrawBerryNew, OrangeNew)

class NewFruitProps : public engine::Component {
 public:
  static void Describe(engine::Fields<NewFruitProps>& fields);

  newFruitType type = newFruitType::PineappleNew;
  int getscore = 0;
};

class JiaziItem : public engine::Component {};

}  // namespace tamber
