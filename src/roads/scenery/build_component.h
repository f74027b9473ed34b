#pragma once

#include "engine/render/aids.h"
#include "engine/scene/component.h"

namespace engine {
class ClipPlayer;
class ClipState;
}  // namespace engine

namespace tamber {

struct BuildComponentInfo;
struct ObstacleAnimClip;

/// Moves, turns or animates a decoration once the runner comes close.
class BuildComponent : public engine::Component, public engine::AidDrawer {
 public:
  /// Move to a point, turn, or stand still.
  enum class MoveType { 两点移动, 旋转, 静止 };
  enum class RotateType { X轴, Y轴, Z轴 };
  /// No clip, or one held on its first frame and played once on activation.
  enum class AnimType { 无, 暂停后播放一次 };

  static void Describe(engine::Fields<BuildComponent>& fields);

  BuildComponentInfo Serialize() const;
  void Deserialize(const BuildComponentInfo& info);
  void DrawAids() override;

  MoveType moveType = MoveType::两点移动;
  RotateType rotateType = RotateType::X轴;
  AnimType animType = AnimType::无;
  /// From where it stands to where it goes.
  engine::Vector3 target;
  /// Units or degrees a second.
  float speed = 0;
  float acceration = 0;
  /// It starts when no further than this ahead of the runner.
  float activeDis = 0;
  engine::Ref<engine::ClipPlayer> anim;
  std::shared_ptr<ObstacleAnimClip> animClip;

 private:
  void WhenEnabled() override;
  void WhenDisabled() override { showEffect = isMoveEnd = false; }
  void Step() override;
  void Activate();
  void Move();
  /// Null when it has none to play.
  engine::ClipState* PlayClip();

  bool showEffect = false;
  bool isMoveEnd = false;
  /// Its clip has been played since it was switched on.
  bool isPlayAnim = false;
  engine::Vector3 direction;
  /// Where a move ends.
  engine::Vector3 startPos;
  float startSpeed = 0;
};
ENGINE_ENUM(BuildComponent::MoveType, 两点移动, 旋转, 静止)
ENGINE_ENUM(BuildComponent::RotateType, X轴, Y轴, Z轴)
ENGINE_ENUM(BuildComponent::AnimType, 无, 暂停后播放一次)

/// Marks a decoration whose collider tells the runner standing on it which path it is on.
class BuildPathSelect : public engine::Component {
 public:
  static void Describe(engine::Fields<BuildPathSelect>& fields);

  /// 0 keeps the piece's current path.
  int pathId = 0;
};

}  // namespace tamber
