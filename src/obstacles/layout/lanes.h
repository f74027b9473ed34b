#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {
class Document;
class SplineFollower;
}  // namespace engine

namespace tamber {

/// The authors' coordinates on an older piece: x across the road, y above it and z along it. On a piece with
/// a child "Path" they bend with that guide line.
class RoadFrame {
 public:
  static constexpr float kLaneWidth = 15;

  explicit RoadFrame(engine::SceneObject& piece);

  /// In the piece's own space.
  engine::Vector3 Point(engine::Vector3 onRoad) const;
  engine::Quaternion Heading(float z) const;

 private:
  engine::SceneObject& piece;
  engine::Ref<engine::SplineFollower> path;
  float length = 0;
};

/// The coins of one authored line, arc, swerve or path (docs/content.md), in the piece's own space. Throws
/// ContentError.
std::vector<engine::Vector3> ReadCoinShape(const engine::Document& shape, const RoadFrame& road);

}  // namespace tamber
