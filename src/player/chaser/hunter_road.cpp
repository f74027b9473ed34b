/*
 * Keeps track of where the chaser stands on a road made of two kinds of piece, and places him on
 * it. On a Ground his place is the cursor groundTrackInfo on curGround; on an older MapNode piece
 * curGround is null, and mapStartPoint and mapEndPoint bound the stretch. Placing him and stepping
 * him back can cross the joint into MapManager's preMap, which may be of either kind. Whatever
 * puts him on a Ground ends in ChangeCharaterState, which settles whether he runs freely or rides
 * a guide line from then on.
 */
#include "engine/physics/queries.h"
#include "player/chaser/hunter_control.h"
#include "player/gait.h"
#include "player/player_control.h"
#include "roads/chain/map_manager.h"
#include "roads/chain/map_node.h"
#include "roads/ground/ground.h"
#include "track/spline.h"

namespace tamber {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

/// He enters by dropping onto the road from here.
constexpr float kDropHeight = 5;

template <class Kind>
Ref<Kind> PieceAs(Ref<SceneObject> MapManager::*piece) {
  const Ref<MapManager> map = MapManager::Instance();
  return map && (*map).*piece ? ((*map).*piece)->Find<Kind>() : nullptr;
}

/// Null while the runner is on an older piece.
const TrackInfo* RunnerCursor() {
  const Ref<MapManager> map = MapManager::Instance();
  return map && map->curGround ? PlayerControl::self->groundTrackInfo : nullptr;
}

/// `distance` before the end of that ground, or its start when it is shorter.
TrackInfo CursorFromEnd(Ground& ground, float distance) {
  TrackInfo end;
  ground.SetTrackInfo(ground.SegmentCount() - 1, ground.EndPoint()->Position(), end, false);
  const TrackInfo cursor = end - distance;
  // A negative id says that the subtraction ran off the start of the ground. The leftover distance
  // is dropped here; PlaceBehindPlayer and StepBackOnTrack carry it over to the previous piece.
  return cursor.id >= 0 ? cursor : end.MoveToStart();
}

}  // namespace

bool HunterControl::isGeneredCurMap(const std::string& roadName) {
  if (curRoadName == roadName) return true;
  curRoadName = roadName;
  return false;
}

void HunterControl::SetSplineController(bool isSpline, Ref<engine::SplineFollower>) {
  characterState = isSpline ? kOldGuideLine : kOldRoad;
  curGround = nullptr;
}

void HunterControl::AdjustPlayerPos(Vector3 point) {
  mapStartPoint = point;
  if (const Ref<MapNode> piece = PieceAs<MapNode>(&MapManager::curMap))
    mapEndPoint = piece->EndPoint()->Position();
}

// There are four cases, by whether each of the two is on a Ground. If both are, their cursors are
// subtracted. If only the runner is, the way to the end of the chaser's piece is added to the
// runner's way from the start of his, say 12 + 30 = 42. If only the chaser is, the rest of his
// ground is added to the runner's way past mapStartPoint. Otherwise the gap is measured straight
// along the chaser's forward axis.
float HunterControl::GetDistanceToPlayer() const {
  const PlayerControl& runner = *PlayerControl::self;
  const auto aheadOf = [](const SceneObject& body, const engine::WorldPoint& point) {
    return Dot(point - body.ExactPosition(), body.Forward());
  };
  if (const TrackInfo* cursor = RunnerCursor()) {
    return curGround ? *cursor - groundTrackInfo
                     : aheadOf(Object(), mapEndPoint) + cursor->GetDistanceFromStart();
  }
  return curGround ? groundTrackInfo.GetDistanceToEnd() - aheadOf(*runner.tr, runner.mapStartPoint)
                   : aheadOf(Object(), runner.tr->ExactPosition());
}

void HunterControl::PlaceBehindPlayer() {
  const PlayerControl& runner = *PlayerControl::self;
  if (const TrackInfo* cursor = RunnerCursor()) {
    const TrackInfo behind = *cursor - maxDistance;
    if (behind.id >= 0) {
      PlaceOnTrack(behind);
    } else {
      PlaceOnPreviousPiece(behind.deltaDistance);
    }
    return;
  }
  if (runner.characterState != kOldRoad) return;

  const Ref<MapNode> piece = PieceAs<MapNode>(&MapManager::curMap);
  const Ref<SceneObject> start = piece ? piece->StartPoint() : nullptr;
  if (start && MapManager::Instance()->preMap) {
    const float intoPiece = Dot(runner.tr->ExactPosition() - start->ExactPosition(), start->Forward());
    // With a maxDistance of 80 and the runner 30 into his piece, the chaser goes 50 before the end
    // of the previous one.
    if (intoPiece < maxDistance) return PlaceOnPreviousPiece(maxDistance - intoPiece);
  }
  SetSplineController(false, nullptr);
  AdjustPlayerPos(runner.mapStartPoint);
  Object().SetRotation(runner.tr->Rotation());
  Object().SetPosition(runner.tr->ExactPosition() + runner.tr->Forward() * -maxDistance);
  DropOntoGround();
}

void HunterControl::PlaceOnPreviousPiece(float fromEnd) {
  if (const Ref<MapNode> piece = PieceAs<MapNode>(&MapManager::preMap)) {
    EnterOldPiece(*piece);
    Object().SetRotation(piece->StartPoint()->Rotation());
    // On the piece's own line: his lane comes with the next move that he copies.
    Object().SetPosition(mapEndPoint + Object().Forward() * -fromEnd);
    DropOntoGround();
  } else if (const Ref<Ground> ground = PieceAs<Ground>(&MapManager::preMap)) {
    PlaceOnTrack(CursorFromEnd(*ground, fromEnd));
  }
}

void HunterControl::EnterOldPiece(MapNode& piece) {
  SetSplineController(false, nullptr);
  mapStartPoint = piece.StartPoint()->Position();
  mapEndPoint = piece.EndPoint()->Position();
}

void HunterControl::PlaceOnTrack(const TrackInfo& cursor) {
  StandOnTrack(cursor, 0);
  DropOntoGround();
  // Comes last because it goes by the curGround and rotation set above, and on a guide-line
  // section moves him onto the spline at once.
  ChangeCharaterState(cursor.id);
}

void HunterControl::StandOnTrack(const TrackInfo& cursor, float height) {
  curGround = cursor.ground;
  groundTrackInfo = cursor;
  Object().SetRotation(cursor.GetCurrentTrackRotation());
  Object().SetPosition(cursor.GetCurrentTrackPosition() + Vector3::kUp * height +
                       gait::Sideways(cursor, Object()) * curOffX);
}

void HunterControl::DropOntoGround() {
  // The ray starts 50 above him and is 150 long, so it finds ground up to 100 below. On a miss he
  // is raised from where he is.
  const auto ground =
      engine::CastRay({Object().Position() + Object().Up() * 50, Vector3::kDown}, 150,
                      {~engine::MaskOf(engine::Layer::UI), engine::Triggers::Ignore, Object()});
  Object().SetPosition((ground ? ground->point : Object().Position()) + Object().Up() * kDropHeight);
}

void HunterControl::AdjustHunterPos(float offset) {
  if (characterState == kNewRoad) {
    StepBackOnTrack(offset);
  } else if (characterState == kOldRoad) {
    StepBackOnOldPiece(offset);
  }
}

void HunterControl::StepBackOnTrack(float offset) {
  // Kept so that a step back in mid-jump does not set him down on the road.
  const float height = Object().Position().y - groundTrackInfo.GetCurrentTrackPosition().y;
  TrackInfo cursor = groundTrackInfo - offset;
  if (cursor.id < 0) {
    const float rest = cursor.deltaDistance;
    if (const Ref<MapNode> piece = PieceAs<MapNode>(&MapManager::preMap)) {
      Object().SetRotation(piece->EndPoint()->Rotation());
      Object().MoveAlongSelf({0, 0, -rest});
      return EnterOldPiece(*piece);
    }
    const Ref<Ground> ground = PieceAs<Ground>(&MapManager::preMap);
    // Either there is no earlier ground or he is on it already, so he stays where he is.
    if (!ground || ground == curGround) return;
    cursor = CursorFromEnd(*ground, rest);
  }
  StandOnTrack(cursor, height);
  ChangeCharaterState(cursor.id);
}

void HunterControl::StepBackOnOldPiece(float offset) {
  const Vector3 fromStart = Object().ExactPosition() - mapStartPoint;
  // The part of the step that reaches beyond the piece's start: stepping back 30 when 12 past it
  // leaves 18 for the previous ground. At zero or below, the whole step fits on this piece.
  const float rest = offset - std::max(0.f, Dot(fromStart, Object().Forward()));
  const Ref<Ground> ground = PieceAs<Ground>(&MapManager::preMap);
  if (rest <= 0 || !ground) {
    curGround = nullptr;
    return Object().MoveAlongSelf({0, 0, rest <= 0 ? -offset : -rest});
  }
  const TrackInfo cursor = CursorFromEnd(*ground, rest);
  StandOnTrack(cursor, fromStart.y);
  ChangeCharaterState(cursor.id);
}

void HunterControl::FindCursor() {
  if (!curGround || curGround->MoveDirectionBehindPlayer(Object().Position(), groundTrackInfo)) return;
  if (!StepOnto(curGround->nextGround)) StepOnto(curGround->preGround);
}

// StepOnto, ChangeCharaterState and FindCursor call one another. The round ends because curGround
// is set only after that ground has accepted his position, so the nested FindCursor asks the same
// ground about the same position.
bool HunterControl::StepOnto(Ref<Ground> ground) {
  const Vector3 position = Object().Position();
  if (!ground || ground->isOld || !MapManager::InGround(position)) return false;
  if (!ground->MoveDirectionBehindPlayer(position, groundTrackInfo)) return false;
  curGround = ground;
  ChangeCharaterState(0);
  return true;
}

void HunterControl::ChangeCharaterState(int waypointIndex) {
  if (CheckSplineState(waypointIndex)) return;
  characterState = kNewRoad;
  roadRot = Object().Rotation();
  FindCursor();
}

bool HunterControl::CheckSplineState(int waypointIndex) {
  const auto section = curGround ? curGround->GetSplineNodesInfo(waypointIndex) : std::nullopt;
  if (!section) return false;
  const auto& nodes = curGround->trackNodes.at(curGround->roadID - 1).nodes;
  const int first = (*section)[0];
  // The section's end is cut to the last node there is: for {4, 9} on a road of 8 nodes, last is 7
  // and nodes 4 to 7 are copied. The copy below adds one because its end is exclusive.
  const int last = std::min((*section)[1], static_cast<int>(nodes.size()) - 1);
  // A spline of his own: the ground's may be carrying the runner through a later section.
  spline = Object().FindOrAdd<Spline>();
  spline->nodes.assign(nodes.begin() + first, nodes.begin() + last + 1);
  spline->startIndex = first;
  spline->Init();
  characterState = kNewGuideLine;
  curSplineDis = 0;
  NewSplineRun();
  return true;
}

}  // namespace tamber
