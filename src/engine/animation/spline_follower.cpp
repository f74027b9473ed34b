/*
 * Builds a world-space spline from authored points or child objects and answers where a traveller
 * should be. SetUp gathers the poses, turns them along the path if asked, spaces them evenly in
 * time and fills the spline. Queries run SetUp while the spline is empty, and afterwards read the
 * stored curve.
 */
#include "engine/animation/spline_follower.h"

#include "engine/scene/registry.h"

namespace engine {

ENGINE_COMPONENT(SplineFollower)

void SplineFollower::Describe(Fields<SplineFollower>& fields) {
  fields.Add("Duration", &SplineFollower::Duration);
  fields.Add("points", &SplineFollower::points);
  fields.Add("root", &SplineFollower::root);
  fields.Add("orientation", &SplineFollower::orientation);
  fields.Add("closed", &SplineFollower::closed);
  fields.Add("loop", &SplineFollower::loop);
}

void SplineFollower::SetUp() {
  std::vector<Pose> nodes = NodePoses();
  if (orientation == Orientation::Tangent) FaceAlong(nodes);
  // Four nodes over 10 seconds make three spans when open, and four when closed: nodes at 0, 2.5,
  // 5 and 7.5, with Close returning at 10. The minimum of 1 avoids dividing by zero for a single
  // node.
  const int spans = std::max(int(nodes.size()) - (closed ? 0 : 1), 1);
  spline.Reset();
  spline.loop = loop;
  for (size_t i = 0; i < nodes.size(); ++i) {
    spline.AddPoint(nodes[i].position, nodes[i].rotation, Duration * float(i) / float(spans));
  }
  if (closed) spline.Close(Duration);
}

Vector3 SplineFollower::PointAtTime(float time) {
  if (spline.IsEmpty()) SetUp();
  return spline.PositionAt(time);
}

Quaternion SplineFollower::RotationAtTime(float time) {
  if (spline.IsEmpty()) SetUp();
  return spline.RotationAt(time);
}

std::vector<SplineFollower::Pose> SplineFollower::NodePoses() const {
  std::vector<Pose> nodes;
  for (const Vector3& point : points) nodes.push_back({Object().PointToWorld(point), Object().Rotation()});
  if (!nodes.empty()) return nodes;
  for (const SceneObject* node : (root ? *root : Object()).ChildList()) {
    nodes.push_back({node->Position(), node->Rotation()});
  }
  return nodes;
}

void SplineFollower::FaceAlong(std::vector<Pose>& nodes) const {
  const size_t count = nodes.size();
  if (count < 2) return;
  for (size_t i = 0; i < count; ++i) {
    // An open end stands in for its missing neighbour, so it faces along its one span; a closed
    // path wraps round.
    const size_t before = i > 0 ? i - 1 : closed ? count - 1 : i;
    const size_t after = i + 1 < count ? i + 1 : closed ? 0 : i;
    nodes[i].rotation = Quaternion::LookRotation(nodes[after].position - nodes[before].position,
                                                 nodes[i].rotation * Vector3::kUp);
  }
}

}  // namespace engine
