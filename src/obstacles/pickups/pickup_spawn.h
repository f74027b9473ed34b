#pragma once

#include "leveldata/records/obstacle_records.h"
#include "roads/triggers/road_trigger.h"

namespace tamber {

/// A pickup pays coins, or score.
enum class GamePickUpType { 金币, 积分 };
ENGINE_ENUM(GamePickUpType, 金币, 积分)

/// The opening dash, the magnet, the shield.
enum class TypeProp { 开局冲刺, 吸铁石, 护盾 };
ENGINE_ENUM(TypeProp, 开局冲刺, 吸铁石, 护盾)

struct PickupData {
  static void Describe(engine::Fields<PickupData>& fields);

  GamePickUpType type = GamePickUpType::积分;
  int num = 0;
};

/// Something that the spawn pool lends by kind and id.
class SpawnBase : public RoadTrigger {
 public:
  static void Describe(engine::Fields<SpawnBase>& fields);

  SpawnType type{};
  int spawnID = 1;
  float duration = 0;
  float showRate = 1;
};

/// A pooled coin of a pickup group. It may fly in, follows the magnet, pays on contact and goes back.
class PickupSpawn : public SpawnBase {
 public:
  static void Describe(engine::Fields<PickupSpawn>& fields);

  /// False shows it without letting it be collected.
  void Init(bool collectable);
  /// Moves it to where its entry starts, from which it lands on its present place after `seconds`.
  void SetParabolaAttribute(SpawnGroupEffectType effect, float upSpeed, float rise, float seconds,
                            float sideways, float ahead);
  /// Lets it fall by `drop`.
  void SetFallAttribute(float downSpeed, float fallGravity, float drop);
  void OnContackPlayer();
  /// A carrier takes it; false when the magnet or the runner got there first.
  bool OnContackTroublemaker();
  void AddPickupData() const;
  void DestroySelf();
  /// Whether the run's magnet is at work.
  static bool canMagnet();

  /// It pays all of these.
  std::vector<PickupData> pickupDatas;

 private:
  void WhenEnabled() override;
  void WhenRunnerEnters(PlayerControl&, engine::SceneObject&) override { OnContackPlayer(); }
  void Step() override;
  void Enter();
  void Fall();
  void SetCollectable(bool collectable) const;

  bool HasHit = false;
  bool isShowEffect = false;
  bool isFall = false;
  float curTime = 0, time = 0;
  float height = 0, shift = 0, forward = 0;
  float startSpeed = 0, gravity = 0;
};

/// Lets an obstacle group place a prop. What the prop does is another component's business.
class PropSpawn : public engine::Component {
 public:
  static void Describe(engine::Fields<PropSpawn>& fields);

  void DeSerialize(const PropSpawnInfoData& info);
  PropSpawnInfoData Serialize() const;
  /// Gives it back, once.
  void GetProp(PlayerControl& player);

  TypeProp propType{};
  int spawnID = 0;
  float showRate = 1;

 private:
  bool isTriggered = false;
};

}  // namespace tamber
