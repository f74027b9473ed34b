/*
 * Draws helper shapes for whoever places things in a scene: a direction marker, a flat grid and
 * the curve of a jump. The components hold plain settings, which Describe exposes by name, and
 * DrawAids works the shape out again from them at each call. JumpLine first builds its curve as a
 * list of points and then draws it twice, at two heights.
 */
#include "tools/authoring/drawing_aids.h"

#include "engine/core/environment.h"
#include "engine/scene/registry.h"

namespace tamber {

using engine::Color;
using engine::Vector3;

ENGINE_COMPONENT(ArrowEditorBehavior)
ENGINE_COMPONENT(SquareGridding)
ENGINE_COMPONENT(JumpLine)

void DrawDirectionAid(const engine::SceneObject& object, float width) {
  engine::DrawAidBox({}, {width, 1, 1}, {1, 0, 1, 1}, object.WorldMatrix());
  engine::DrawAidBox(Vector3::kForward, {0.5f, 0.5f, 1}, Color::kGreen, object.WorldMatrix());
}

void SquareGridding::Describe(engine::Fields<SquareGridding>& fields) {
  fields.Add("row", &SquareGridding::row);
  fields.Add("column", &SquareGridding::column);
  fields.Add("size", &SquareGridding::size);
  fields.Add("showGizmos", &SquareGridding::showGizmos);
}

void SquareGridding::DrawAids() {
  // The grid is for editing, so it stays hidden during play even when showGizmos is set.
  if (engine::Env().playing || !showGizmos) return;
  const Vector3 across = Vector3::kRight * size;
  const Vector3 along = Vector3::kForward * size;
  // Half the rows lie to the left of the object: 4 rows of size 2 start 4 units left. The axes are
  // the world's, so turning the object does not turn the grid.
  const Vector3 corner = Object().Position() - across * row / 2;
  // A grid of n cells needs n + 1 lines, hence `<=`.
  for (int i = 0; i <= row; ++i)
    engine::DrawAidLine(corner + across * i, corner + across * i + along * column, Color::kRed);
  for (int i = 0; i <= column; ++i)
    engine::DrawAidLine(corner + along * i, corner + along * i + across * row, Color::kRed);
}

void JumpLine::Describe(engine::Fields<JumpLine>& fields) {
  fields.Add("jumpSpeed", &JumpLine::jumpSpeed);
  fields.Add("gravity", &JumpLine::gravity);
  fields.Add("runSpeed", &JumpLine::runSpeed);
  fields.Add("height", &JumpLine::height);
}

std::vector<Vector3> JumpLine::Arc() const {
  constexpr float kStep = 0.01f;
  constexpr float kLongestJump = 5;
  std::vector<Vector3> points{Object().Position()};
  for (float time = 0; time < kLongestJump;) {
    time += kStep;
    const float climb = jumpSpeed - 0.5f * gravity * time;
    points.push_back(points.back() + (Object().Up() * climb + Object().Forward() * runSpeed) * kStep);
    // Ends the curve once it is back at the starting height; kLongestJump bounds one that does not
    // come down in time.
    if (points.back().y <= points.front().y) break;
  }
  return points;
}

void JumpLine::DrawAids() {
  const std::vector<Vector3> points = Arc();
  const Vector3 head = Object().Up() * height;
  for (size_t i = 1; i < points.size(); ++i) {
    engine::DrawAidLine(points[i - 1], points[i], Color::kRed);
    engine::DrawAidLine(points[i - 1] + head, points[i] + head, Color::kYellow);
  }
}

}  // namespace tamber
