#pragma once

#include <optional>

#include "engine/render/aids.h"
#include "engine/scene/component.h"
#include "obstacles/motion/node_spline.h"

namespace tamber {

/// Each node as it is turned, or facing the next.
enum class SpawnOrientationMode { NODE, TANGENT };
ENGINE_ENUM(SpawnOrientationMode, NODE, TANGENT)

enum class SpawnWrapMode { ONCE, LOOP };
ENGINE_ENUM(SpawnWrapMode, ONCE, LOOP)

/// The curve that a SpawnCreater lays coins along.
class SpawnSplineController : public NodeSpline {
 public:
  static void Describe(engine::Fields<SpawnSplineController>& fields);

  /// Takes the nodes' poses as they are now; without `isRot` nothing is turned.
  void Setup(bool isRot);
  void DrawGizmos() const { DrawCurve(engine::Color::kYellow); }

  SpawnOrientationMode OrientationMode{};
  SpawnWrapMode WrapMode = SpawnWrapMode::ONCE;
  // Older curves carry these; nothing reads them.
  engine::Ref<engine::SceneObject> SplineRoot;
  bool AutoStart = true;
};

/// Authoring: lays a pickup group's coins evenly along a curve. The nodes are either shown, as children
/// "point_<n>", or stored in `splinePointsPos`.
class SpawnCreater : public engine::Component, public engine::AidDrawer {
 public:
  static void Describe(engine::Fields<SpawnCreater>& fields);

  /// Takes the nodes and the number of coins from the group.
  void CreateSpawnCreater();
  void SetupSplineController(std::vector<engine::Ref<engine::SceneObject>> nodes) {
    splineController.SetupSplineController(std::move(nodes));
  }
  void ShowSpineController();
  void HideSplineController();
  /// False when there is no coin template, or nothing to lay.
  bool CreateSpawn();
  /// Lays the coins again, `numpercent` as many.
  void FixGoldNum();
  void ClearSpawns();
  void Clear();
  const std::vector<engine::Ref<engine::SceneObject>>& GetSplinePoints() const {
    return splineController.mTransforms;
  }
  /// The children "Gold1", "Gold2" and so on, one entry for each child.
  std::vector<engine::Ref<engine::SceneObject>> GetGolds() const;
  void DrawAids() override;

  SpawnSplineController splineController;
  std::vector<engine::Vector3> splinePointsPos;
  int goldNum = 10;
  float numpercent = 0.5f;
  bool isHideSpline = false;
  bool isCreatedGold = false;

 private:
  void WhenCreated() override { normalGoldCount = goldNum; }
  /// The fraction of the curve at which a coin lies; none when it lies at the group itself.
  std::optional<float> PlaceOf(int coin) const;

  int normalGoldCount = 0;
};

}  // namespace tamber
