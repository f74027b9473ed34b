#pragma once

#include "engine/animation/motion.h"
#include "engine/ui/controls.h"
#include "foundation/callbacks.h"
#include "ui/iptv_panel.h"

namespace tamber {

/// A "+5" that rises and fades.
class PlantingTreeRewardTips : public engine::Component {
 public:
  static void Describe(engine::Fields<PlantingTreeRewardTips>& fields);

  void Show(int num, engine::Vector3 pos);

  engine::Ref<engine::Label> tipText;
  float offsetY = 100;
};

/// A reward thrown out of a tree. It bounces, waits to be tapped and fades. A coin is granted when it reaches
/// the wallet, anything else as it is thrown.
class ThrowItem : public engine::Widget {
 public:
  /// The `number` of a drop from the player's own tree, whose amount is one of `AddNums`.
  static constexpr int kTreeDrop = -1;

  static void Describe(engine::Fields<ThrowItem>& fields);

  void ResetAni(bool toLeft, CallBack_Void callback, int number);
  void OnClickItem();
  void onMoveToTarget() const { onArrival(); }
  bool IsWaiting() const { return phase == Phase::Waiting; }

  /// For a tree drop the position of its reward row, otherwise the item.
  int ID = 0;
  float Power = 10;
  /// Degrees from the vertical, and their spread either way.
  float Angle = 15, AngleOffset = 1;
  float Gravity = -10;
  engine::Vector3 FromPosL, FromPosR, FloorPos;
  /// The share of its fall that a bounce takes away.
  float Damping = 0.6f;
  int BounceCount = 3;
  float StayTime = 3;
  std::vector<int> AddNums;
  bool isCoin = false;
  engine::Vector3 coinFlyToPos;
  engine::Ref<engine::SceneObject> coinParticle;

 private:
  enum class Phase { Idle, Bouncing, Waiting, Leaving };

  void FixedStep() override;
  void Step() override;
  void Bounce();
  void Leave(bool tapped);
  void ShowTip() const;

  Phase phase = Phase::Idle;
  engine::Vector3 MoveSpeed, GritySpeed;
  engine::Quaternion tempAngle;
  /// Since the last bounce.
  float dTime = 0;
  /// Bounces left.
  int tempCount = 0;
  /// It has bounced and not yet left the floor.
  bool changeFlag = false;
  float tempStayTime = 0;
  int itemID = 0, dropCoinNum = 0;
  CallBack_Void onArrival;
};

/// A panel with a tree that throws rewards: the player's own, or a neighbour's.
class TreePanel : public IptvPanel {
 public:
  static void Describe(engine::Fields<TreePanel>& fields);

  void CreateTips(int num, engine::Vector3 pos);

  engine::Ref<engine::Puppet> tree;
  engine::Ref<engine::SceneObject> dropParent, tipTemplate, tipParent;
  /// Seconds between two pairs of drops.
  float growTreeTime = 0.5f;

 protected:
  static constexpr float kFirstDropSeconds = 0.01f;

  void ClearDrops();
  /// To the left or to the right.
  void Throw(engine::Ref<engine::SceneObject> dropTemplate, int number);
  engine::Routine ThrowInPairs(engine::Ref<engine::SceneObject> dropTemplate, int count, int number);
};

}  // namespace tamber
