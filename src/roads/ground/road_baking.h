#pragma once

#include <map>

#include "engine/scene/component.h"
#include "leveldata/records/baking_records.h"

namespace tamber {

class Segment;

/// On a ground piece that is being edited: builds its track and one decoration scheme as real objects, for a
/// light baker to work on.
class RoadBakingTools : public engine::Component {
 public:
  static void Describe(engine::Fields<RoadBakingTools>& fields);

  /// False, with an error logged, when the piece has no scheme `buildId`.
  bool CreateRoadModel();
  /// Collects the editing tree into the segment, and removes the tree and the model.
  void SaveRoadModel();
  int GetBuildGroupCount() const;
  /// The editing object of scheme `buildId`; none, with an error logged, when there is none.
  engine::Ref<engine::SceneObject> ChosenScheme() const;

  static void CreateSegments(Segment& segment, engine::SceneObject& parent);
  static void CreateSegment(Segment& segment, engine::SceneObject& parent, int trackId);
  static engine::Ref<engine::SceneObject> CreateModelObject(engine::SceneObject& parent, int id,
                                                            engine::Vector3 position,
                                                            const engine::Quaternion& rotation);

  /// From 0.
  int buildId = 0;
};

/// On the scene object "Baking": keeps, in memory only, the light that baking gave each piece's renderers.
class RoadBakingReceiver : public engine::Component {
 public:
  using Records = std::vector<std::shared_ptr<RoadBakingData>>;

  /// None in a scene without one.
  static engine::Ref<RoadBakingReceiver> Instance();

  /// Takes a result from each piece under this object, and destroys the pieces.
  void SaveData();
  void ClearData() { roadBakingDic.clear(); }
  /// Null without such a result.
  std::shared_ptr<RoadBakingData> GetRoadBakingData(const std::string& roadName, int buildId) const;

  static std::vector<LightmapBakingData> GetRoadBakingData(const engine::SceneObject& road);
  static std::vector<LightmapBakingArrayData> GetBuildBakingData(const engine::SceneObject& scheme);
  static bool CheckBakingExist(const Records& records, int buildId);

  std::map<std::string, Records> roadBakingDic;

 private:
  void WhenCreated() override { instance = this; }
  void Collect(const engine::SceneObject& road);

  static inline engine::Ref<RoadBakingReceiver> instance;
};

}  // namespace tamber
