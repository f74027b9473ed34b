#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace tamber {

class GameUtil {
 public:
  /// The object and all its descendants.
  static void SetObjectLayer(engine::Ref<engine::SceneObject> object, engine::Layer layer);
  /// The index of the weight whose share of 0..total holds `p`; 0 when `p` lies outside.
  static int GetIDByRateArray(const std::vector<int>& rates, int p);
  static bool isFirstEnterPage(std::string_view pageName);
  static void SaveEnterPage(std::string_view pageName);
};

}  // namespace tamber
