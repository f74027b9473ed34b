#pragma once

#include "engine/math/color.h"

namespace engine {
class SceneObject;
}

/// Whether a point lies on a stretch of road, seen from above. An end given as a node is cut along that
/// node's right axis; one given as a position is cut square to the road. Widths are half widths.
namespace tamber::GroundUtil {

/// At height 0, apart from the bank of an end.
struct Quad {
  engine::Vector3 startLeft, startRight, endLeft, endRight;
};

Quad MakeQuad(const engine::SceneObject& a, const engine::SceneObject& b, float w1, float w2);
Quad MakeQuad(engine::Vector3 a, const engine::SceneObject& b, float w1, float w2);
/// The end at `b` is cut square to the following segment, which leads to `c`.
Quad MakeQuad(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float w1, float w2);
Quad MakeQuad(const engine::SceneObject& a, engine::Vector3 b, float w);

bool IsPointInQuad(engine::Vector3 p, const Quad& quad);
/// By areas, with a tolerance of half a square unit. `a` and `b` are one end, `c` and `d` the other.
bool IsPointInRect(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b, engine::Vector3 c,
                   engine::Vector3 d);
double TriangleArea(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c);
void DrawQuad(const Quad& quad, float height, const engine::Color& color);

}  // namespace tamber::GroundUtil
