#pragma once

#include <optional>

#include "obstacles/spawn_manager.h"
#include "roads/chain/map_content.h"
#include "roads/scenery/build_group_new.h"

namespace tamber {

/// What the preload calculator needs of one road piece with its two schemes, in the piece's own space.
struct PreloadPiece {
  /// Either kind of piece. Nothing, with the reason logged, when there is none; a missing scheme is logged
  /// and contributes nothing.
  static std::optional<PreloadPiece> Read(const MapConfig& config);

  std::vector<SegmentPointInfo> starts;
  /// One for each path.
  std::vector<SegmentPointInfo> ends;
  std::vector<std::vector<engine::Vector3>> paths;
  std::vector<CalculateObstacleData> obstacles;
  std::vector<CalculateBuildData> builds;
  /// Templates that are borrowed for as long as the piece is in use, once for each copy.
  std::vector<std::string> staticBuilds;
};

}  // namespace tamber
