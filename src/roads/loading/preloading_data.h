#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace tamber {

struct PreloadingBuildData {
  static void Describe(engine::Fields<PreloadingBuildData>& fields);

  std::string buildName;
  int count = 0;
};

struct PreloadingObstacleData {
  static void Describe(engine::Fields<PreloadingObstacleData>& fields);

  /// The template's position in the spawn pool's obstacle list, from 1.
  int obstacleID = 0;
  int count = 0;
};

/// How many copies of each decoration and obstacle a run can need at once. There is an XML file for each map
/// sequencer, named after it, and one with "_<k>" appended for each of its scenes.
struct PreloadingData {
  static void Describe(engine::Fields<PreloadingData>& fields);
  /// The resource "PreloadingData/<name>". Nothing when it is missing, or malformed, which is logged.
  static std::optional<PreloadingData> Load(std::string_view name);

  std::vector<PreloadingBuildData> buildDataList;
  std::vector<PreloadingObstacleData> obstacleDataList;
};

}  // namespace tamber
