#pragma once

#include "engine/render/aids.h"
#include "engine/scene/component.h"

namespace tamber {

/// A bar of that width across the object, and a nose that shows its forward.
void DrawDirectionAid(const engine::SceneObject& object, float width);

/// Shows which way a marker faces.
class ArrowEditorBehavior : public engine::Component, public engine::AidDrawer {
 public:
  void DrawAids() override { DrawDirectionAid(Object(), 3); }
  void DrawSelectedAids() override { DrawAids(); }
};

/// A raster to place things on: `row` cells across, centred, and `column` cells forwards.
class SquareGridding : public engine::Component, public engine::AidDrawer {
 public:
  static void Describe(engine::Fields<SquareGridding>& fields);
  void DrawAids() override;

  int row = 0;
  int column = 0;
  float size = 0;
  bool showGizmos = false;
};

/// The arc of a jump from this object, at the feet and at the head.
class JumpLine : public engine::Component, public engine::AidDrawer {
 public:
  static void Describe(engine::Fields<JumpLine>& fields);
  std::vector<engine::Vector3> Arc() const;
  void DrawAids() override;

  float jumpSpeed = 65;
  float gravity = 300;
  float runSpeed = 200;
  float height = 8;
};

}  // namespace tamber
