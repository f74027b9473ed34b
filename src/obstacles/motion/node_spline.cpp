/*
 * Turns a list of node objects into timed spline points and draws the resulting curve. NodePoses
 * reads the nodes, FaceNext may turn them along the way, and Fill loads them into the shared
 * interpolator, which the point and rotation getters then sample by time.
 */
#include "obstacles/motion/node_spline.h"

#include "engine/core/fields.h"
#include "engine/render/aids.h"

namespace tamber {

using engine::Color;
using engine::DrawAidLine;
using engine::Fields;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

void NodeSpline::Describe(Fields<NodeSpline>& fields) {
  fields.Add("mTransforms", &NodeSpline::mTransforms);
  fields.Add("Duration", &NodeSpline::Duration);
  fields.Add("AutoClose", &NodeSpline::AutoClose);
  fields.Add("drawGizmos", &NodeSpline::drawGizmos);
  fields.Add("HideOnExecute", &NodeSpline::HideOnExecute);
}

std::vector<NodeSpline::Pose> NodeSpline::NodePoses(bool local) const {
  std::vector<Pose> poses;
  for (const Ref<SceneObject>& node : mTransforms) {
    if (!node) break;
    poses.push_back({local ? node->LocalPosition() : node->Position(), node->Rotation()});
  }
  return poses;
}

// An open spline of four nodes turns nodes 0 to 2; a closed one also turns node 3, which wraps
// round to face node 0.
void NodeSpline::FaceNext(std::vector<Pose>& poses) const {
  for (size_t i = 0; i + (AutoClose ? 0 : 1) < poses.size(); ++i) {
    const Vector3 toNext = poses[(i + 1) % poses.size()].position - poses[i].position;
    poses[i].rotation = Quaternion::LookRotation(toNext, poses[i].rotation * Vector3::kUp);
  }
}

void NodeSpline::Fill(const std::vector<Pose>& poses, bool loop) {
  mSplineInterp.Reset();
  mSplineInterp.loop = loop;
  // With five nodes and a Duration of 10, an open spline has four spans of 2.5 and ends on its
  // last node at 10. Closed, it has five spans of 2, reaches the last node at 8 and uses the rest
  // to return.
  const int spans = int(poses.size()) - (AutoClose ? 0 : 1);
  // One node or none would give zero or fewer spans, hence the floor of 1.
  const float step = Duration / std::max(spans, 1);
  for (size_t i = 0; i < poses.size(); ++i)
    mSplineInterp.AddPoint(poses[i].position, poses[i].rotation, step * i);
  if (AutoClose && !poses.empty()) mSplineInterp.Close(Duration);
}

void NodeSpline::DrawCurve(const Color& color) const {
  constexpr float kTimeStep = 0.01f;
  if (!drawGizmos || mSplineInterp.IsEmpty()) return;
  for (int step = 1; step * kTimeStep <= Duration; ++step) {
    DrawAidLine(getPointAtTime((step - 1) * kTimeStep), getPointAtTime(step * kTimeStep), color);
  }
}

}  // namespace tamber
