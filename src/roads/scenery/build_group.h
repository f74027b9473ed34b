#pragma once

#include "engine/scene/component.h"

namespace tamber {

struct BuildInfoData;
class BallControl;
class BirdControl;
class MonkeyWalkControl;
class MoveObstacleCtrol;
class SongshukickCtrol;
class TigerControl;
class TigerControl1;
class TuitujiControl;

/// One decoration of an older piece.
struct BuildInfo {
  static void Describe(engine::Fields<BuildInfo>& fields);

  std::string buildName;
  engine::Vector3 localPos;
  /// Euler angles.
  engine::Vector3 localRot;
  engine::Vector3 localScale = engine::Vector3::kOne;
  /// It has had its turn in this use of the piece.
  bool isSpawned = false;
  /// Gone back behind the runner, not to come again in this use of the piece.
  bool isHide = false;
  /// Borrowed from the spawn pool while shown.
  engine::Ref<engine::SceneObject> build;
};

/// The decorations under one child of the piece, or without a `rootName` under the piece itself.
struct BuildConfig {
  static void Describe(engine::Fields<BuildConfig>& fields);

  std::string rootName;
  engine::Ref<engine::SceneObject> rootTrans;
  std::vector<BuildInfo> infos;
  /// Shown at once, and until the piece is recycled.
  bool isStatic = false;
};

/// A creature or moving obstacle that is part of an older piece and follows that piece's life.
class PieceCreature {
 public:
  /// The piece is being recycled: give back what was borrowed.
  virtual void RecycleChild() {}
  /// The runner was revived on the piece: go back to the start.
  virtual void ResetForRevival() = 0;

 protected:
  ~PieceCreature() = default;
};

/// On the root of an older piece: streams its decorations from the spawn pool and looks after its creatures.
class BuildGroup : public engine::Component {
 public:
  static void Describe(engine::Fields<BuildGroup>& fields);

  /// When the piece is recycled.
  void HideBuilds();
  /// When the runner is revived on it.
  void Reset();
  /// The records of one config, placed relative to the piece.
  std::vector<BuildInfoData> GetBuildInfoData(int configIndex);

  // Authoring: from the children of each config's root to records, and back.
  void CreateBuildInfos();
  void CreateBuilds();
  /// Finds the creatures in the piece.
  void MatchControl();

  std::vector<BuildConfig> buildCfgs;
  // The piece's creatures. A piece that lists none has them found when it is made.
  std::vector<engine::Ref<SongshukickCtrol>> songshukickCtrlList;
  std::vector<engine::Ref<MonkeyWalkControl>> monkeyWalkControlList;
  std::vector<engine::Ref<TuitujiControl>> tuitujiCtrlList;
  std::vector<engine::Ref<TigerControl>> tigerCtrlList;
  std::vector<engine::Ref<TigerControl1>> tigerCtrl1List;
  std::vector<engine::Ref<MoveObstacleCtrol>> moveObstacleCtrlList;
  std::vector<engine::Ref<BirdControl>> birdCtrlList;
  std::vector<engine::Ref<BallControl>> ballCtrlList;

 private:
  void WhenCreated() override;
  void WhenEnabled() override { StartShowBuild = true; }
  void Step() override;
  engine::Ref<engine::SceneObject> RootOf(BuildConfig& config) const;
  void Stream(BuildConfig& config, const engine::SceneObject& runner);
  /// Every creature of the eight lists.
  std::vector<PieceCreature*> Creatures() const;

  bool StartShowBuild = false;
};

}  // namespace tamber
