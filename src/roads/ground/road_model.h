#pragma once

#include "engine/scene/component.h"

namespace tamber {

class Segment;
struct TrackWaypoint;

/// Turns a segment of level data into a ground piece.
namespace RoadModelConfig {

/// Builds the meshes and nodes under `model`, a child of `root`, and gives `root` its Ground and its schemes.
/// False, with the reason logged, for a segment that makes no road; what was built by then is of no use.
bool CreateChunkFromSegmentGenerators(Segment& segment, engine::SceneObject& root,
                                      engine::SceneObject& model);
/// One inactive child for each obstacle scheme and each decoration scheme, and their holder.
void CreateObstacles(const Segment& segment, engine::SceneObject& root);
/// In the space of the model object.
engine::Vector3 GetWaypointPosition(const TrackWaypoint& waypoint);
engine::Quaternion GetWaypointRotation(const TrackWaypoint& waypoint);

}  // namespace RoadModelConfig

/// A component that holds a segment for authoring.
class SegmentSource {
 public:
  virtual std::shared_ptr<Segment> GetSegment() = 0;

 protected:
  ~SegmentSource() = default;
};

/// Builds the ground piece of a template that carries its segment in an authoring object.
class RoadModelGenerator : public engine::Component {
 public:
  static void Describe(engine::Fields<RoadModelGenerator>& fields);

  /// Only the first call builds.
  void CreateRoadModel();
  /// Outside play: undoes that, and brings the authoring object back.
  void DeleteRoadMode();

  bool isCreated = false;

 private:
  void WhenStarted() override { CreateRoadModel(); }

  /// The authoring object.
  engine::Ref<engine::SceneObject> behavior;
};

}  // namespace tamber
