#include "foundation/path_tween.h"

#include "engine/animation/tween.h"
#include "engine/core/environment.h"
#include "engine/scene/registry.h"

namespace tamber {
namespace {

using engine::Vector3;

constexpr int kStepsPerSpan = 16;
constexpr float kCustomPathSeconds = 1;
constexpr float kLingerSeconds = 2;
constexpr engine::Color kStraightColor = engine::Color::Hex(0xFFEB04);

/// A Catmull-Rom curve through the points, as short straight pieces.
std::vector<Vector3> Smoothed(const std::vector<Vector3>& points) {
  if (points.size() < 3) return points;
  std::vector<Vector3> curve;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector3 from = points[i], to = points[i + 1], span = to - from;
    const Vector3 leave = i > 0 ? (to - points[i - 1]) / 2 : span;
    const Vector3 arrive = i + 2 < points.size() ? (points[i + 2] - from) / 2 : span;
    for (int step = 0; step < kStepsPerSpan; ++step) {
      const float t = static_cast<float>(step) / kStepsPerSpan;
      curve.push_back(from +
                      t * (leave + t * (3 * span - 2 * leave - arrive + t * (leave + arrive - 2 * span))));
    }
  }
  curve.push_back(points.back());
  return curve;
}

}  // namespace

ENGINE_COMPONENT(Path_tween)

void Path_tween::Describe(engine::Fields<Path_tween>& fields) {
  fields.Add("paths", &Path_tween::paths);
  fields.Add("targetObj", &Path_tween::targetObj);
  fields.Add("speed", &Path_tween::speed);
  fields.Message("startPath", &Path_tween::startPath);
  fields.Message("destroyObj", &Path_tween::destroyObj);
}

void Path_tween::startPath() {
  engine::FollowPathAtSpeed(*targetObj, RouteThrough(Points()), speed).With(engine::Ease::Linear);
}

void Path_tween::startPathDuration(float time) {
  engine::FollowPath(*targetObj, RouteThrough(Points()), time).With(engine::Ease::Linear);
}

void Path_tween::startCustomPath(const std::vector<Vector3>& points) {
  StartCustomPathWithFun(points, false);
}

void Path_tween::StartCustomPathWithFun(const std::vector<Vector3>& points, bool is_Disappeared) {
  engine::FollowPath(*targetObj, RouteThrough(points), kCustomPathSeconds)
      .With(engine::Ease::Linear)
      .Then(WhileAlive([this, is_Disappeared] { destroyObj(is_Disappeared); }));
}

void Path_tween::destroyObj(bool isDisappeared) {
  if (isDisappeared) Run(destroyObjDelay(kLingerSeconds));
}

engine::Routine Path_tween::destroyObjDelay(float time) {
  co_await engine::Seconds(time);
  Object().Destroy();
}

void Path_tween::DrawAids() {
  if (engine::Env().playing) return;
  engine::DrawAidPolyline(Points(), kStraightColor);
  engine::DrawAidPolyline(Smoothed(Points()), engine::Color::kRed);
}

std::vector<Vector3> Path_tween::Points() const {
  std::vector<Vector3> points;
  for (const auto& point : paths) {
    if (point) points.push_back(point->Position());
  }
  return points;
}

std::vector<Vector3> Path_tween::RouteThrough(std::vector<Vector3> points) const {
  const Vector3 start = targetObj->Position();
  if (points.empty() || points.front() != start) points.insert(points.begin(), start);
  return Smoothed(points);
}

}  // namespace tamber
