#pragma once

#include "engine/render/aids.h"
#include "progression/prop_type.h"
#include "roads/triggers/road_trigger.h"

namespace tamber {

/// A power-up that is there one time in five, or always.
class ChanceItem : public RoadTrigger {
 public:
  static void Describe(engine::Fields<ChanceItem>& fields);

  bool isRandom = true;

 protected:
  bool DrawPresence() const;
  static void Celebrate(PlayerControl& player);
};

class MagnetItem : public ChanceItem {
  void WhenEnabled() override { Show(DrawPresence()); }
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
  void Show(bool shown);
};

/// A random one lies there only while no double-coin time is left.
class DoubleCoinItem : public ChanceItem {
  void WhenEnabled() override;
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

/// A flight for as long as the player's flyer lasts.
class FlyerItem : public ChanceItem {
  void WhenEnabled() override;
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

/// Wings: a flight of a set length.
class FlyItem : public RoadTrigger {
 public:
  static void Describe(engine::Fields<FlyItem>& fields);

  float flySpeed = 40;
  float flyGravity = 40;
  float flyTime = 5;
  /// Which craft.
  int type = 1;

 private:
  void WhenEnabled() override;
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;

  bool isTrigged = false;
  engine::Vector3 initScale;
};

/// The mushroom jump pad.
class HighJumpItem : public RoadTrigger, public engine::AidDrawer {
 public:
  static void Describe(engine::Fields<HighJumpItem>& fields);

  /// Launches the runner from where it is.
  void DoAction();
  void DrawAids() override;

  float speed = 40;
  float gravity = 40;
  /// The mushroom.
  engine::Ref<engine::SceneObject> mogu;
  /// For the author's preview of the arc and of the coins above it.
  float playerSpeed = 200;
  float coinHeight = 8;

 private:
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

/// A sprint.
class AccItem : public RoadTrigger {
 public:
  static void Describe(engine::Fields<AccItem>& fields);

  float accTime = 2;
  float accSpeed = 3;

 private:
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

class TitanItem : public RoadTrigger {
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

/// Ride a tiger, or a seal.
enum class DriveAnimalType { 骑老虎, 骑海豹 };
ENGINE_ENUM(DriveAnimalType, 骑老虎, 骑海豹)

class TigerDriveItem : public RoadTrigger {
 public:
  static void Describe(engine::Fields<TigerDriveItem>& fields);

  DriveAnimalType type{};
  /// The chance that it is there.
  float rate = 1;

 private:
  void WhenEnabled() override;
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
  void Show(bool shown);

  bool isTriggered = false;
};

/// Hands a prop to the player's stock.
class Prop : public RoadTrigger {
 public:
  static void Describe(engine::Fields<Prop>& fields);

  PropType type{};

 private:
  void WhenRunnerEnters(PlayerControl& player, engine::SceneObject& entering) override;
};

}  // namespace tamber
