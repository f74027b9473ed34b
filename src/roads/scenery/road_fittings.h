#pragma once

#include "engine/scene/component.h"

namespace tamber {

/// Moves two bridge nodes to their places, a second after the piece first comes alive.
class ResetBridgeNode : public engine::Component {
 public:
  static void Describe(engine::Fields<ResetBridgeNode>& fields);

  engine::Ref<engine::SceneObject> start1, start2, startPos1, startPos2;

 private:
  void WhenStarted() override { Run(PlaceNodes()); }
  engine::Routine PlaceNodes();
};

/// Always faces the chase camera.
class SlinkPlane : public engine::Component {
  void Step() override;
};

/// Marks a bridge of one plank.
class SingleplankBridge : public engine::Component {};

/// Marks the end of a scene.
class EndScene : public engine::Component {};

}  // namespace tamber
