/*
 * Turns a chain of nodes into points with segment lengths and answers where a given distance along
 * it lies. Init or Reset must run before the queries, which read the stored points and lengths.
 * Rotations come from the nodes themselves, so they need nodes that match the points.
 */
#include "track/spline.h"

#include <algorithm>

#include "engine/core/environment.h"
#include "engine/scene/registry.h"

namespace tamber {

using engine::Vector3;

ENGINE_COMPONENT(Spline)

void Spline::Describe(engine::Fields<Spline>& fields) {
  fields.Add("nodes", &Spline::nodes);
  fields.Add("startIndex", &Spline::startIndex);
}

void Spline::Init() {
  std::vector<Vector3> points;
  for (const engine::Ref<engine::SceneObject>& node : nodes) points.push_back(node->Position());
  Reset(std::move(points));
}

void Spline::Reset(std::vector<Vector3> points) {
  point = std::move(points);
  // The first entry stays 0, as no segment ends at the first point.
  length.assign(point.size(), 0);
  lengthTotal = 0;
  for (size_t i = 1; i < point.size(); ++i) {
    length[i] = Distance(point[i - 1], point[i]);
    lengthTotal += length[i];
  }
}

SplineTrackInfo Spline::GetPointAtDistance(float distance) const {
  return GetPointAtLineDistance(std::min(distance, lengthTotal));
}

SplineTrackInfo Spline::GetPointAtLineDistance(float distance) const {
  float reached = 0;
  int end = 0;
  while (distance > reached && end + 1 < std::ssize(point)) reached += length[++end];
  if (end == 0) return {point.at(0), startIndex, 0};
  // With segments of 3 and 4, distance 5 stops at reached = 7, so along is 4 - 2 = 2. Distance 9
  // gives 4 + 2 = 6, which runs past the last point.
  const float along = length[end] - (reached - distance);
  return {point[end - 1] + (point[end] - point[end - 1]).Normalized() * along, startIndex + end - 1, along};
}

engine::Quaternion Spline::GetQuaternionAtDistance(float distance) const {
  distance = std::min(distance, lengthTotal);
  float reached = 0;
  size_t from = 0;
  while (reached < distance && from + 2 < point.size()) reached += length[++from];
  const engine::Quaternion to = nodes.at(from + 1)->Rotation();
  const float span = length.at(from + 1);
  // A span of zero cannot be divided by, so the later node's rotation is used as it is.
  return span > 0 ? Lerp(nodes[from]->Rotation(), to, 1 - (reached - distance) / span) : to;
}

Vector3 Spline::GetForward(float distance, float totalLen) const {
  // The look-ahead grows with the distance: at 50 the second sample lies at 55, or at totalLen if
  // that is nearer.
  const Vector3 ahead = GetPointAtDistance(std::min(distance * 1.1f, totalLen)).position;
  return (ahead - GetPointAtDistance(distance).position).Normalized();
}

void Spline::DrawAids() {
  // Stopping during play also keeps Init from overwriting points given to Reset.
  if (engine::Env().playing || nodes.size() < 2) return;
  // Read afresh on each draw, so that moved nodes show at once.
  Init();
  for (size_t i = 0; i < point.size(); ++i) {
    if (i > 0) engine::DrawAidLine(point[i - 1], point[i], engine::Color::kRed);
    engine::DrawAidSphere(point[i], 0.5f, engine::Color::kGreen);
  }
}

}  // namespace tamber
