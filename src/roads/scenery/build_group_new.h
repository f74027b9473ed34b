#pragma once

#include "engine/scene/component.h"
#include "leveldata/records/placements.h"

namespace engine {
class MeshRenderer;
}

namespace tamber {

class DeadTrigger;
class RoadChangeTrigger;
class RoadSplineTrigger;
enum class BuildLoadType;
struct RoadBakingData;

/// One decoration scheme of a ground piece. Its scenery ("builds") is borrowed from the spawn pool while the
/// runner is near; its death zones, blocking boxes, lane changes and guided curves are its own children.
class BuildGroupNew : public engine::Component {
 public:
  using Build = engine::Ref<engine::SceneObject>;

  static void Describe(engine::Fields<BuildGroupNew>& fields);

  void CreateBuildGroup(const BuildGroupData& data);
  /// Before each use. A dynamic scheme streams from then on; a static one waits for ShowBuild.
  void Init(BuildLoadType loadType);
  bool IsBuildLoadStatic() const;
  void ShowBuild();
  /// Gives everything back and switches the group off.
  void DestroyBuild();
  void SetRoadBakingData(std::shared_ptr<RoadBakingData> data) { roadBakingData = std::move(data); }

  // Authoring, between the children of an editing object and its record.
  void TransBuildGroup();
  void SerializeBuilds();
  BuildGroupData TransBuildGroupData() const;
  void DeserializeBulids();
  /// Whether it holds nothing but death zones.
  bool CheckBuildGroup() const;
  void CreateDeadZone();
  void CreateCollision();
  void CreateRoadChangeTrigger();
  void CreateRoadSplineTrigger();

  std::vector<NewBuildInfo> buildList;
  std::vector<BuildPathSelectData> buildPathSelect;
  /// What is shown: a slot for each path-select record, then one for each scenery record.
  std::vector<Build> builds;
  std::vector<engine::Ref<DeadTrigger>> deadZone;
  std::vector<engine::Ref<engine::SceneObject>> boxCollider;
  std::vector<engine::Ref<RoadChangeTrigger>> roadChange;
  std::vector<engine::Ref<RoadSplineTrigger>> roadSpline;
  std::shared_ptr<RoadBakingData> roadBakingData;
  BuildLoadType buildLoadType{};

 private:
  void Step() override;
  void StreamPathSelects(const engine::SceneObject& runner);
  void StreamScenery(const engine::SceneObject& runner);
  Build Place(const BuildPathSelectData& record, Build build);
  Build Place(const NewBuildInfo& record, Build build);
  /// Gives the renderers of the piece's model their baked light.
  void ApplyLighting(bool allStatic) const;
  std::vector<engine::Ref<engine::MeshRenderer>> ModelRenderers() const;
  /// Solid on the ground layer, else a trigger.
  Build AddBox(std::string name, engine::Layer layer);
  std::vector<Build> SceneryChildren() const;
  /// Turns the scenery children, if there are any, into the records.
  void CollectScenery();
};

/// A placement as the preload calculator counts it.
struct CalculateBuildData {
  std::string buildName;
  engine::Vector3 position;
  engine::Quaternion rotation;
};

struct CalculateObstacleData {
  int obstalceID = 0;
  engine::Vector3 position;
  engine::Quaternion rotation;
};

}  // namespace tamber
