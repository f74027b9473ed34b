#pragma once

#include <vector>

#include "engine/render/aids.h"
#include "engine/scene/component.h"

namespace tamber {

/// Moves a target from where it stands along a smooth curve through authored points, at an even pace and
/// without turning it.
class Path_tween : public engine::Component, public engine::AidDrawer {
 public:
  static void Describe(engine::Fields<Path_tween>& fields);

  void startPath();
  void startPathDuration(float time);
  /// Both take one second.
  void startCustomPath(const std::vector<engine::Vector3>& points);
  void StartCustomPathWithFun(const std::vector<engine::Vector3>& points, bool is_Disappeared);
  /// When true, this component's object goes two seconds later.
  void destroyObj(bool isDisappeared);
  engine::Routine destroyObjDelay(float time);

  void DrawAids() override;

  std::vector<engine::Ref<engine::SceneObject>> paths;
  engine::Ref<engine::SceneObject> targetObj;
  /// Units a second.
  float speed = 1;

 private:
  std::vector<engine::Vector3> Points() const;
  std::vector<engine::Vector3> RouteThrough(std::vector<engine::Vector3> points) const;
};

}  // namespace tamber
