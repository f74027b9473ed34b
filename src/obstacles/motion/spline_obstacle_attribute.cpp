/*
 * Moves a model along a spline by a clock that runs at a chosen speed. Reading a record only
 * creates or repositions the nodes; Reset then builds the curve from them and rewinds the clock,
 * so it has to follow before the new way is travelled. Update places the model itself, while
 * UpdateLocalPos hands the position to the caller, and both move the same clock on through
 * AdvanceTime. The authoring methods reorder or rename the nodes and leave the built curve as it
 * was.
 */
#include "obstacles/motion/spline_obstacle_attribute.h"

#include <fmt/core.h>
#include <algorithm>

#include "engine/core/environment.h"
#include "engine/core/fields.h"
#include "engine/io/text.h"
#include "foundation/inhouse/quarn_log.h"
#include "obstacles/obstacle_component.h"
#include "obstacles/placing.h"

namespace tamber {

using engine::Color;
using engine::DeltaTime;
using engine::Env;
using engine::Fields;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

void SplineObstacleAttribute::Describe(Fields<SplineObstacleAttribute>& fields) {
  fields.Extends<TimedMover>();
  fields.Extends<NodeSpline>();
  fields.Add("speed", &SplineObstacleAttribute::speed);
  fields.Add("WrapMode", &SplineObstacleAttribute::WrapMode);
  fields.Add("isLoop", &SplineObstacleAttribute::isLoop);
  fields.Add("isLocal", &SplineObstacleAttribute::isLocal);
}

namespace {

// Names count from 1: index 0 gives pivot01 and index 9 gives pivot10.
std::string NodeName(size_t index) { return fmt::format("pivot{:02}", index + 1); }

/// 0 for a name without one.
int NumberInName(std::string_view name) {
  constexpr int kPrefixLength = 12;
  return engine::ParseInt(engine::Utf8Substring(name, kPrefixLength)).value_or(0);
}

}  // namespace

void SplineObstacleAttribute::Init(Ref<SceneObject> root, Ref<SceneObject> model) {
  Self = root;
  Child = model;
  // A root without an ObstacleComponent leaves this null; ReportEnd then does nothing and
  // HoldForKeyframe never holds.
  targetObs = root->Find<ObstacleComponent>();
  Reset();
}

void SplineObstacleAttribute::Reset() {
  ResetKeyframe();
  updateTime = 0;
  SetupSplineInterpolator();
}

void SplineObstacleAttribute::SetupSplineInterpolator() {
  std::vector<Pose> poses = NodePoses(isLocal);
  FaceNext(poses);
  if (!AutoClose && !poses.empty())
    poses.back().rotation = poses.size() > 1 ? poses[poses.size() - 2].rotation : Quaternion::kIdentity;
  Fill(poses, WrapMode == ObstacleWrapMode::LOOP);
}

// The model is placed before the clock moves, so the first frame after Reset shows the start of
// the curve. While the keyframe clip holds, the clock stands still too, and the model goes on from
// the same point.
void SplineObstacleAttribute::Update() {
  if (!Child || mSplineInterp.IsEmpty() || HoldForKeyframe()) return;
  Child->SetPosition(getPointAtTime(updateTime));
  Child->SetRotation(GetQuaternionAtTime(updateTime));
  if (AdvanceTime()) ReportEnd();
}

bool SplineObstacleAttribute::AdvanceTime() {
  // A finished single pass stops here, so its end is reported once and not on every later frame.
  if (updateTime >= Duration) return false;
  updateTime += DeltaTime() * speed;
  if (updateTime < Duration) return false;
  // Subtracting keeps the overshoot, so laps stay even: with a Duration of 10, a clock at 10.02
  // goes on from 0.02.
  if (isLoop) updateTime -= Duration;
  return true;
}

bool SplineObstacleAttribute::UpdateLocalPos(Vector3& position) {
  position = getPointAtTime(updateTime);
  const Ref<SceneObject> first = ItemAt(mTransforms, 0);
  // When the nodes hang under some other object than the root, the point is turned by the first
  // node's rotation.
  if (first && first->Parent() != Self) position = first->Rotation() * position;
  AdvanceTime();
  // Read after the advance: a looping pass has already been wound back below Duration, so it gives
  // false where a single pass gives true.
  return updateTime >= Duration;
}

void SplineObstacleAttribute::ReadWay(const auto& info, SceneObject& root) {
  isLoop = info.isLoop;
  AutoClose = info.AutoClose;
  speed = info.moveSpeed;
  // The nodes of the last placement are used again, so that placing makes no objects.
  for (; mTransforms.size() > info.splineNodePos.size(); mTransforms.pop_back()) {
    if (mTransforms.back()) mTransforms.back()->Destroy();
  }
  mTransforms.resize(info.splineNodePos.size());
  for (size_t i = 0; i < mTransforms.size(); ++i) {
    if (!mTransforms[i]) mTransforms[i] = SceneObject::Create(NodeName(i), root);
    mTransforms[i]->SetLocalPosition(info.splineNodePos[i]);
    mTransforms[i]->SetLocalRotation(ItemAt<Quaternion>(info.splineNodeRot, i));
  }
}

// Nodes are appended, so the record's lists should start empty, and each node must exist. Local
// poses are written because ReadWay sets local poses.
void SplineObstacleAttribute::WriteWay(auto& info) const {
  info.isLoop = isLoop;
  info.AutoClose = AutoClose;
  info.moveSpeed = speed;
  for (const Ref<SceneObject>& node : mTransforms) {
    info.splineNodePos.push_back(node->LocalPosition());
    info.splineNodeRot.push_back(node->LocalRotation());
  }
  WriteActivation(info);
}

void SplineObstacleAttribute::Deserialize(const ObstacleComponentFieldInfo& info, SceneObject& root) {
  // The attribute is shared with the record, not copied, so what KeyFrameAnimLogic writes shows up
  // in both.
  keyframeAttribute = info.keyframeAttribute;
  ReadWay(info, root);
  ReadActivation(info, root);
}

void SplineObstacleAttribute::Deserialize(const ObstacleContainerFieldInfo& info, SceneObject& root) {
  ReadWay(info, root);
  ReadActivation(info);
}

void SplineObstacleAttribute::Serialize(ObstacleComponentFieldInfo& info) const {
  // An empty way is only logged; the record is still written.
  if (mTransforms.empty())
    QuarnLog::Error(fmt::format("移动障碍没有设置引导点，obstacleID = {}", info.obstacleID));
  WriteWay(info);
  WriteKeyframe(info);
}

void SplineObstacleAttribute::Serialize(ObstacleContainerFieldInfo& info) const {
  if (mTransforms.empty())
    QuarnLog::Error(fmt::format("移动障碍容器没有设置引导点，containerID = {}", info.containerId));
  WriteWay(info);
}

Vector3 SplineObstacleAttribute::PointAfter(float seconds, const SceneObject& root) {
  SetupSplineInterpolator();
  // Seconds become spline time through speed, matching TravelTime: at speed 2 and a Duration of
  // 10, a pass takes 5 seconds and ends at spline time 10.
  return root.DirectionToLocal(getPointAtTime(speed * seconds) - root.Position());
}

void SplineObstacleAttribute::DrawGizmos(const SceneObject&) {
  // Outside play the curve is rebuilt on each draw, so it follows nodes that are being moved.
  if (!Env().playing) SetupSplineInterpolator();
  DrawCurve(Color::kGreen);
}

void SplineObstacleAttribute::RenameChildren() {
  for (size_t i = 0; i < mTransforms.size(); ++i) mTransforms[i]->name = NodeName(i);
}

void SplineObstacleAttribute::Inverse() { std::ranges::reverse(mTransforms); }

void SplineObstacleAttribute::Sort() {
  const auto number = [](const Ref<SceneObject>& node) { return NumberInName(node->name); };
  for (const Ref<SceneObject>& node : mTransforms) {
    // Logs how many nodes have a smaller number, which is the node's place after sorting; nodes
    // with equal numbers log the same place.
    const auto place = std::ranges::count_if(
        mTransforms, [&](const Ref<SceneObject>& other) { return number(other) < number(node); });
    QuarnLog::Log(fmt::format("id:{}", place));
  }
  // A stable sort keeps nodes with equal numbers in their present order.
  std::ranges::stable_sort(mTransforms, {}, number);
}

int SplineObstacleAttribute::CompareString(std::string_view first, std::string_view second) {
  return NumberInName(first) > NumberInName(second) ? 1 : -1;
}

}  // namespace tamber
