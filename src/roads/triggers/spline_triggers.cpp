/*
 * Puts the runner on curves and takes him off again, in two ways. SplineStart, StartSpline and
 * EndSpline line him up with a piece and, where there is one, hand a spline controller over to
 * follow. RoadSplineTrigger carries him itself: entry builds a timed curve from its nodes, Step
 * sets his position on it in each running frame, and Release gives him back in a set lane.
 * SplineStart also leaves the previous piece with a RecycleRoadTrigger, if its own piece has one.
 */
#include "roads/triggers/spline_triggers.h"

#include "engine/animation/spline_follower.h"
#include "engine/scene/registry.h"
#include "gameflow/master.h"
#include "leveldata/records/build_records.h"
#include "player/chaser/hunter_control.h"
#include "player/player_control.h"
#include "roads/box_records.h"
#include "roads/chain/map_manager.h"
#include "roads/chain/map_node.h"
#include "roads/runner_view.h"
#include "roads/triggers/chain_triggers.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(SplineStart)
ENGINE_COMPONENT(StartSpline)
ENGINE_COMPONENT(EndSpline)
ENGINE_COMPONENT(SplineEnd)
ENGINE_COMPONENT(RoadSplineTrigger)

namespace {

/// The curve places the runner anew in each frame, so a jump is a height above it.
void LayJumpOverCurve(PlayerControl& player) {
  player.doingJumpTime += DeltaTime();
  // With jumpSpeed 10 and gravity 20, after 0.5 s the speed is 10 - 0.3 * 20 * 0.5 = 7 and the
  // height 7 * 0.5 = 3.5. The jump ends once the speed is no longer above zero, after about 1.67
  // s, when the height is back at the curve.
  const float speed = player.jumpSpeed - 0.3f * player.gravity * player.doingJumpTime;
  player.isJump = speed > 0;
  if (player.isJump) player.Object().MoveAlongSelf({0, speed * player.doingJumpTime, 0});
}

}  // namespace

void SplineStart::Describe(Fields<SplineStart>& fields) {
  fields.Add("splineCtrl", &SplineStart::splineCtrl);
  fields.Add("isSpline", &SplineStart::isSpline);
}

void SplineStart::WhenCreated() {
  // Searched for once, at creation. If it stays null, the piece before is not kept and the chain
  // moves on as usual.
  if (Object().Parent()) recycleRoad = Object().Parent()->FindInChildren<RecycleRoadTrigger>();
}

void SplineStart::WhenTriggered(Collider& other) {
  // The chaser needs a branch of its own, because the base class lets only objects tagged as the
  // player through.
  other.Object().tag == "Hunter" ? RedirectChaser() : ChainTrigger::WhenTriggered(other);
}

void SplineStart::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  const Ref<MapNode> piece = Object().FindInParents<MapNode>();
  // TakeTurn stands last, so a contact refused for another reason does not spend the turn.
  if ((piece && piece->isSceneTranslate) || IsSuspended(player) || !TakeTurn()) return;
  LineUpRunner(player, Object(), isSpline, splineCtrl);

  MapManager& chain = *MapManager::Instance();
  // Read before ChangeMap moves the chain on, so it is the piece that counted as previous at this
  // contact.
  if (recycleRoad) recycleRoad->preMap = chain.preMap;
  chain.ChangeMap(ParentName(), 1, !recycleRoad);
  // From here IsSuspended holds back the chain triggers not named "Start", until RecycleKeptPiece
  // clears the flag.
  if (recycleRoad) player.isRecycleRoad = true;
}

void SplineStart::RedirectChaser() {
  const Ref<HunterControl> chaser = HunterControl::self;
  // The chaser answers for itself whether it has had this piece. The turn is not taken here, so
  // the runner's own contact still counts.
  if (!chaser || chaser->isGeneredCurMap(ParentName()) || IsSuspended(*PlayerControl::self)) return;
  chaser->Object().SetRotation(Object().Rotation());
  chaser->SetSplineController(isSpline, splineCtrl);
  chaser->AdjustPlayerPos(Object().Position());
}

void StartSpline::Describe(Fields<StartSpline>& fields) {
  fields.Add("splineCtrl", &StartSpline::splineCtrl);
  fields.Add("isLockShift", &StartSpline::isLockShift);
  fields.Add("pathID", &StartSpline::pathID);
}

void StartSpline::TriggerResult() {
  if (std::exchange(isTriggered, true)) return;
  PlayerControl& player = *PlayerControl::self;
  if (isLockShift) {
    // The lane and the sideways offset are zeroed before the runner is lined up with the curve
    // below.
    player.LockShiftPath(0);
    player.curPath = 0;
    player.curOffX = 0;
    MapManager::Instance()->ChangeMap(ParentName(), pathID);
  }
  LineUpRunner(player, Object(), true, *splineCtrl);
}

void EndSpline::Describe(Fields<EndSpline>& fields) { fields.Add("trackID", &EndSpline::trackID); }

void EndSpline::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  LineUpRunner(player, Object());
  // The lane changes only for a runner whose shifting was locked; any other keeps the lane he is
  // in.
  if (!player.isLockShift) return;
  player.UnlockShift();
  player.curPath = trackID;
}

void SplineEnd::WhenTriggered(Collider&) {
  if (const Ref<SceneObject> runner = RunnerObject()) runner->SetRotation(Object().Rotation());
}

void RoadSplineTrigger::Describe(Fields<RoadSplineTrigger>& fields) {
  fields.Add("mTransforms", &RoadSplineTrigger::mTransforms);
  fields.Add("Duration", &RoadSplineTrigger::Duration);
  fields.Add("speed", &RoadSplineTrigger::speed);
  fields.Add("trackId", &RoadSplineTrigger::trackId);
}

RoadSplineData RoadSplineTrigger::Serialize() const {
  auto data = RecordBox<RoadSplineData>(Object());
  data.speed = speed;
  data.trackId = trackId;
  for (const Ref<SceneObject>& node : mTransforms) {
    // Positions and rotations are local and pushed in pairs, so one index belongs to one node and
    // the curve moves with its piece.
    data.splineNodesPos.push_back(node->LocalPosition());
    data.splineNodesRot.push_back(node->LocalRotation());
  }
  return data;
}

void RoadSplineTrigger::Deserialize(const RoadSplineData& data, Ref<SceneObject> parent) {
  Object().SetParent(parent);
  PlaceBox(Object(), data, Layer::Obstacle, true);
  // The exchange empties the list before the old nodes are destroyed, so a reused trigger starts
  // without them.
  for (const Ref<SceneObject>& old : std::exchange(mTransforms, {})) {
    if (old) old->DestroyNow();
  }
  for (size_t i = 0; i < data.splineNodesPos.size(); ++i) {
    SceneObject& node =
        *mTransforms.emplace_back(SceneObject::Create(fmt::format("pivot{:02}", i + 1), Object()));
    node.SetLocalPosition(data.splineNodesPos[i]);
    // A record may hold fewer rotations than positions; a node without one keeps the rotation it
    // was created with.
    if (i < data.splineNodesRot.size()) node.SetLocalRotation(data.splineNodesRot[i]);
  }
  speed = data.speed;
  trackId = data.trackId;
}

void RoadSplineTrigger::WhenEnabled() {
  updateTime = 0;
  m_enabled = false;
}

void RoadSplineTrigger::WhenDisabled() {
  // A run that ends on the curve must not leave the next one waiting to be carried.
  if (m_enabled && PlayerControl::self) PlayerControl::self->isRoadSpline = false;
}

void RoadSplineTrigger::WhenRunnerEnters(PlayerControl& player, SceneObject&) {
  if (mTransforms.size() < 2) return;
  // Only now is the piece sure to lie where it is run.
  SetUpCurve();
  m_enabled = player.isRoadSpline = true;
}

void RoadSplineTrigger::SetUpCurve() {
  mSplineInterp.Reset();
  const size_t count = mTransforms.size();
  // The check of count keeps count - 2 from wrapping around, as the type is unsigned. With fewer
  // than two nodes the curve stays empty.
  for (size_t i = 0; i < count && count >= 2; ++i) {
    // The last node has no successor and reuses the final segment: four nodes take the spans 0, 1,
    // 2 and 2.
    const size_t span = std::min(i, count - 2);
    const SceneObject& from = *mTransforms[span];
    // The nodes are spread evenly over Duration, whatever their distance: four nodes and a
    // Duration of 3 give the times 0, 1, 2 and 3. Longer segments are therefore run faster.
    mSplineInterp.AddPoint(
        mTransforms[i]->Position(),
        Quaternion::LookRotation(mTransforms[span + 1]->Position() - from.Position(), from.Up()),
        Duration / float(count - 1) * float(i));
  }
}

void RoadSplineTrigger::Step() {
  if (!m_enabled || !Master::IsRunning()) return;
  PlayerControl& player = *PlayerControl::self;
  // Set before the time advances, so the first frame starts at the first node. It also discards
  // the jump height added in the last frame, so heights do not pile up.
  player.Object().SetPosition(mSplineInterp.PositionAt(updateTime));
  // Speed scales time, not distance: a Duration of 2 at speed 2 takes one second.
  updateTime += DeltaTime() * speed;
  if (updateTime >= Duration) Release(player);
  // Release clears isRoadSpline, so no jump is laid over the curve in the frame that ends it.
  if (player.isRoadSpline && player.isJump) LayJumpOverCurve(player);
}

void RoadSplineTrigger::Release(PlayerControl& player) {
  m_enabled = player.isRoadSpline = false;
  player.curPath = trackId;
}

void RoadSplineTrigger::DrawAids() {
  constexpr float kTimeStep = 0.01f;
  // Built anew for each drawing, so the line follows nodes that have been moved.
  SetUpCurve();
  for (float time = kTimeStep; time <= mSplineInterp.EndTime(); time += kTimeStep) {
    DrawAidLine(mSplineInterp.PositionAt(time - kTimeStep), mSplineInterp.PositionAt(time), Color::kGreen);
  }
}

}  // namespace tamber
