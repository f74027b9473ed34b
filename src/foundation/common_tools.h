#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {
class Particles;
}

namespace tamber {

/// Small operations on effects, scene trees and arrays.
class CommonTools {
 public:
  using Node = engine::Ref<engine::SceneObject>;
  using Effect = std::vector<engine::Ref<engine::Particles>>;

  /// Restarts the emitters, for an object the active ones on and below it, and gives the seconds until the
  /// last has played out. One that loops does not count.
  static float PlayEffect(Node object);
  static float PlayEffect(const Effect& systems);
  static void StopEffect(Node object);
  static void StopEffect(const Effect& systems);

  /// Breadth first, starting with the node itself.
  static Node FindChildByName(Node node, std::string_view childName);
  static Node FindChildByTag(Node node, std::string_view tag);
  static std::vector<Node> FindChildByTags(Node node, std::string_view tag);
  static void SetSafeActive(Node object, bool active);

  /// Every number from `minValue` to `maxValue`, both included, in random order.
  static std::vector<int> RandomRange(int minValue, int maxValue);

  template <class T>
  static std::vector<T>& RandomArrayElements(std::vector<T>& array) {
    if (array.size() < 2) return array;
    std::vector<T> shuffled;
    for (int index : RandomRange(0, static_cast<int>(array.size()) - 1)) {
      shuffled.push_back(std::move(array[index]));
    }
    return array = std::move(shuffled);
  }

  template <class T, class... More>
  static std::vector<T> CombineArrays(std::vector<T> first = {}, const More&... more) {
    (first.insert(first.end(), more.begin(), more.end()), ...);
    return first;
  }
};

}  // namespace tamber
