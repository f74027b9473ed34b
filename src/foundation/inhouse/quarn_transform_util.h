#pragma once

#include <string_view>
#include <vector>

#include "engine/core/environment.h"
#include "engine/scene/component.h"

namespace tamber {

/// Sorting, resetting and searching scene objects.
class QuarnTransformUtil {
 public:
  using Node = engine::Ref<engine::SceneObject>;

  /// By name, or by the number in the name. Missing nodes come last.
  static void TrasnsSortStr(std::vector<Node>& nodes);
  static void TrasnsSortInt(std::vector<Node>& nodes);
  static int TrasnsCompareNull(Node x, Node y) { return !x - !y; }
  static int TrasnsCompareString(Node x, Node y);
  static int TrasnsCompareInt(Node x, Node y);

  static void ResetTransLocal(Node tr);
  static void ResetTransLocal(Node tr, Node parentTrans);
  /// A name or path below `t`, else below each of its children, depth first.
  static Node Find(Node t, std::string_view s);
  /// The whole subtree.
  static void SetLayer(Node t, engine::Layer layer);
};

/// Adding and removing components. Missing objects in a list are passed over.
class QuarnObjectUtil {
 public:
  using Node = engine::Ref<engine::SceneObject>;

  /// Adds one when there is none.
  template <class T>
  static engine::Ref<T> GetComponent(Node obj) {
    return obj->FindOrAdd<T>();
  }

  template <class T>
  static void AddComponent(const std::vector<Node>& objs) {
    for (const Node& obj : objs) {
      if (obj) obj->Add<T>();
    }
  }

  template <class T>
  static void AddOneComponent(const std::vector<Node>& objs) {
    for (const Node& obj : objs) {
      if (obj) GetComponent<T>(obj);
    }
  }

  /// At the end of the frame during play, else at once.
  template <class T>
  static void DestroyComponent(Node obj) {
    const engine::Ref<T> component = obj->Find<T>();
    if (component) engine::Env().playing ? component->Remove() : component->RemoveNow();
  }
};

}  // namespace tamber
