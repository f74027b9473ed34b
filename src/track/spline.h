#pragma once

#include "engine/render/aids.h"
#include "engine/scene/component.h"

namespace tamber {

struct SplineTrackInfo {
  engine::Vector3 position;
  /// The track waypoint at which the point's segment starts, and the distance from there.
  int wayPointIndex = 0;
  float deltaDistance = 0;
};

/// The path along which a spline run carries the runner: straight segments between `nodes`.
class Spline : public engine::Component, public engine::AidDrawer {
 public:
  static void Describe(engine::Fields<Spline>& fields);

  /// Reads the nodes' world positions afresh.
  void Init();
  void Reset(std::vector<engine::Vector3> points);

  /// Stops at the last node.
  SplineTrackInfo GetPointAtDistance(float distance) const;
  /// Goes on along the last segment.
  SplineTrackInfo GetPointAtLineDistance(float distance) const;
  /// It runs one node ahead of the position.
  engine::Quaternion GetQuaternionAtDistance(float distance) const;
  engine::Vector3 GetForward(float distance, float totalLen) const;
  void DrawAids() override;

  std::vector<engine::Ref<engine::SceneObject>> nodes;
  /// The track waypoint of the first node.
  int startIndex = 0;
  std::vector<engine::Vector3> point;
  /// Of the segment that ends at each point.
  std::vector<float> length;
  float lengthTotal = 0;
};

}  // namespace tamber
