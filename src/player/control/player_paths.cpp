/*
 * Moves the runner forward each frame, by his own axes or the track cursor on a road, or by
 * placing him on a guide line by time or distance. Swipes are applied on top of that, and on the
 * road only in the modes that obey them. The state change methods reset what the next way of
 * running starts from. On ground with several tracks, CheckGroundPath finds the one under his
 * feet, then moves the cursor and his lane offset over to it.
 */
#include "engine/animation/spline_follower.h"
#include "engine/io/text.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/queries.h"
#include "engine/render/mesh.h"
#include "foundation/inhouse/quarn_log.h"
#include "obstacles/obstacle_component.h"
#include "player/gait.h"
#include "player/player_control.h"
#include "player/run_context.h"
#include "roads/ground/ground.h"
#include "roads/scenery/build_component.h"
#include "roads/scenery/build_group.h"
#include "track/spline.h"

namespace tamber {

using engine::DeltaTime;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

// A runner aloft is kept at least this high above a guide line.
constexpr float kLowestFlight = 20;

/// A piece of generated road floor, as opposed to a bare collider or an obstacle.
bool IsTrackFloor(Ref<engine::Collider> collider) {
  const Ref<engine::MeshCollider> floor = collider.As<engine::MeshCollider>();
  return floor && floor->GetMesh() && !floor->GetMesh()->uvs.empty() &&
         !floor->Object().FindInParents<ObstacleComponent>();
}

/// A floor's grandparent is named for its track: "track2".
std::optional<int> TrackNumberOf(const SceneObject& floor) {
  constexpr std::string_view kPrefix = "track";
  const Ref<SceneObject> track = floor.Parent() ? floor.Parent()->Parent() : nullptr;
  if (!track) return std::nullopt;
  // The prefix may be absent: "track2" and "2" both give 2.
  std::string_view name = track->name;
  if (name.starts_with(kPrefix)) name.remove_prefix(kPrefix.size());
  return engine::ParseInt(name);
}

}  // namespace

bool PlayerControl::ObeysGestures() {
  return InMode(GameMode::NormalRun) || InMode(GameMode::BossFly) || InMode(GameMode::DriveTiger) ||
         InGuide();
}

// The order matters: a jump ends a running slide, and a slide sets the vertical speed last and so
// overrides the jump's.
void PlayerControl::ApplyGestures() {
  applyNormalShift();
  applyNormalJump();
  applyNormalSlide();
}

void PlayerControl::NormalRun() {
  playTime += DeltaTime();
  if (isMonkeyJumpTempFlag) return;

  MoveByOwnAxes();
  if (ObeysGestures()) ApplyGestures();
  const bool onPlank = InMode(GameMode::SinglePlankBridge) && !InGuide();
  // In the air only the vertical part changes, so the forward speed of the last grounded frame
  // carries on. On the ground the whole vector is replaced, including the vertical speed the
  // gestures have just set.
  if (onPlank || (controller->IsGrounded() && !isJump)) moveDirection = {0, 0, speed * speedMulti()};
  if (InMode(GameMode::DriveTiger)) CreateAccSpark(1);
}

// Points at the map's own cursor until OnCharacterStateChange picks one. The map must exist by the
// first call.
const TrackInfo& PlayerControl::Cursor() {
  if (!groundTrackInfo) groundTrackInfo = &MapManager::Instance()->trackInfo;
  return *groundTrackInfo;
}

void PlayerControl::NewNormalRun() {
  gait::FaceAlong(Cursor(), roadRot, *tr);
  // KeepLane fills this only while a lane change runs. Left over, the last step would be repeated
  // every frame and push him off the road.
  shiftDir = Vector3::kZero;
  if (ObeysGestures()) ApplyGestures();
  MoveAlongTrack(speed * speedMulti());
}

void PlayerControl::MoveAlongTrack(float forwardSpeed) {
  // Stride is already scaled to the frame, and shiftDir is a distance rather than a speed, so it
  // is added unscaled.
  controller->Move(gait::Stride(Cursor(), forwardSpeed, moveDirection.y) + shiftDir);
}

void PlayerControl::SplineRun() {
  splineTime += DeltaTime();
  // The time alone decides the place on the line; speed is passed as the turning rate.
  RunAlongGuideLine(splineCtrl->PointAtTime(splineTime), splineCtrl->RotationAtTime(splineTime), speed);
}

void PlayerControl::NewSplineRun() {
  curSplineDis += DeltaTime() * speed * speedMulti();
  const Spline& spline = *MapManager::Instance()->spline;
  RunAlongGuideLine(spline.GetPointAtDistance(curSplineDis).position,
                    spline.GetQuaternionAtDistance(curSplineDis), gait::kTurnRate);
  if (curSplineDis >= spline.lengthTotal && MapManager::Instance()->curGround)
    MapManager::Instance()->ChangeCurGroundFromSpline();
}

// The order is fixed: position and rotation come first, since applyShift and applyJump add their
// offsets along the axes set here. splinePos keeps the bare point, without the flight height.
void PlayerControl::RunAlongGuideLine(Vector3 point, const engine::Quaternion& heading, float turnRate) {
  splinePos = point;
  if (IsAloft()) {
    // Grows by flyOffsetY a second. An offset of 5 is lifted to 20 at once, and a falling one
    // stops there.
    splineFlyOffY = std::max(kLowestFlight, splineFlyOffY + flyOffsetY * DeltaTime());
    point.y += splineFlyOffY;
  }
  tr->SetPosition(point);
  tr->SetRotation(Lerp(tr->Rotation(), heading, DeltaTime() * turnRate));
  applyShift();
  applyJump();
  applySlide();
}

void PlayerControl::SetSplineController(bool isSpline, Ref<engine::SplineFollower> guideLine) {
  characterState = isSpline && guideLine ? kOldGuideLine : kOldRoad;
  splineCtrl = guideLine;
  splineTime = 0;
  if (!guideLine) return;
  guideLine->SetUp();
  // Starting from his present height avoids a leap: at height 30 over a line at 4 he begins with
  // 26. RunAlongGuideLine still applies its minimum.
  if (InMode(GameMode::Fly)) splineFlyOffY = tr->Position().y - guideLine->PointAtTime(0).y;
}

void PlayerControl::OnCharacterStateChange(CharacterState state) {
  characterState = state;
  const Ref<MapManager> map = MapManager::Instance();
  if (state == kNewRoad) {
    // FaceAlong eases from this value, so starting with his present rotation keeps him from
    // snapping round.
    roadRot = tr->Rotation();
    groundTrackInfo = &map->GetMoveDirection(tr->Position(), true);
    return;
  }
  map->spline->Init();
  curSplineDis = 0;
  // Puts him on the line within this call instead of a frame later. Any state but kNewRoad gets
  // here.
  NewSplineRun();
}

void PlayerControl::AdjustPlayerPos(Vector3 point) {
  mapStartPoint = point;
  engine::WorldPoint position = tr->ExactPosition();
  // Only x is set, and Right().x gives the lane its sign: 1 when he faces along +z, -1 when he
  // faces the other way.
  position.x = point.x + MaxShift * static_cast<float>(curPath) * tr->Right().x;
  tr->SetPosition(position);
}

void PlayerControl::CheckGroundPath(bool ignoreShift) {
  const Ref<MapManager> map = MapManager::Instance();
  const Ref<Ground> ground = map->curGround;
  if (!ground) return;
  // Forgetting the floor makes the next one on ground with several tracks be looked at afresh.
  if (ground->trackNodes.size() == 1) curCollider = nullptr;
  if (ground->trackNodes.size() <= 1 || InMode(GameMode::HighJump) || InMode(GameMode::Fly)) return;
  if (!ignoreShift && IsActionShift()) return;

  const Vector3 above = tr->Position() + tr->Up();
  const auto floor = engine::CastRay({above, -tr->Up()}, 10, {engine::MaskOf(engine::Layer::Ground)});
  if (!floor || floor->collider == curCollider || floor->Object().FindInParents<Ground>() != ground) return;
  // GetPathId remembers the collider even when it answers -1, so a floor without a number is not
  // looked up again on each call.
  const int pathId = GetPathId(floor->collider);
  if (pathId == -1 || pathId == ground->curRoadID) return;

  ground->Reset(pathId);
  ResetTrackId(above);
  map->ChangeCharaterState(map->curGround->GetWaypointIndex(floor->point));
}

int PlayerControl::GetPathId(Ref<engine::Collider> collider) {
  curCollider = collider;
  SceneObject& floor = collider->Object();
  if (const Ref<BuildPathSelect> marked = floor.Find<BuildPathSelect>()) {
    // A mark of 0 stands for the ground's own road.
    return marked->pathId != 0 ? marked->pathId : MapManager::Instance()->curGround->roadID;
  }
  if (!IsTrackFloor(collider)) return -1;
  const std::optional<int> number = TrackNumberOf(floor);
  if (!number)
    QuarnLog::Error("路径检测错误，跳过检测，装饰物(" + GetBuildName(floor) + ")做道路时未指明路径");
  return number.value_or(-1);
}

void PlayerControl::ResetTrackId(Vector3 position) {
  const Ref<MapManager> map = MapManager::Instance();
  const TrackInfo& cursor = map->GetMoveDirection(position, true);
  map->curGround->ResetTrackID(position, cursor);
  // The old offset was from the other track's middle, and he may have come in at the very edge of this one.
  if (shiftDirect == 0) GlideToLane();
}

// Measures how far he is from the track's middle and lets applyNormalShift do the rest. With lane
// 0 and a measured -1.2, shiftDirect becomes 1 and he glides right; curPath stays as it is.
void PlayerControl::GlideToLane() {
  const float lane = MaxShift * static_cast<float>(curPath);
  curOffX = Dot(gait::Sideways(Cursor(), *tr).Normalized(), tr->Position() - Cursor().start);
  if (IsActionShift()) {
    shiftDirect = curOffX < lane ? 1 : -1;
  } else {
    curOffX = lane;
  }
}

// Climbs to the object directly below a BuildGroup and returns its name, or an empty one if there
// is no group above.
std::string PlayerControl::GetBuildName(Ref<SceneObject> object) {
  for (; object && object->Parent(); object = object->Parent()) {
    if (object->Parent()->Find<BuildGroup>()) return object->name;
  }
  return "";
}

}  // namespace tamber
