// The runner's query of where it is on ground pieces, and the hand-over from one to the next.

#include "engine/physics/queries.h"
#include "foundation/inhouse/quarn_log.h"
#include "player/player_control.h"
#include "roads/chain/map_manager.h"
#include "roads/chain/piece_name.h"
#include "roads/ground/ground.h"
#include "roads/runner_view.h"
#include "track/spline.h"

namespace tamber {

using namespace engine;

// Answers where a point lies on the track and moves the chain on when the runner has crossed to a
// neighbouring ground. The current ground is asked first, then the next and the previous one, and
// all of them write into the shared `trackInfo`. A hit on a neighbour with `changeCurGround` set
// advances the chain, finds the runner's path on the new ground and picks spline or normal running
// for it.
TrackInfo& MapManager::GetMoveDirection(Vector3 position, bool changeCurGround) {
  const Ref<Ground> ground = curGround;
  if (!ground || ground->MoveDirection(position, trackInfo, changeCurGround)) return trackInfo;
  if (!GetMoveDirectionByGround(position, ground->nextGround, changeCurGround)) {
    GetMoveDirectionByGround(position, ground->preGround, changeCurGround);
  }
  return trackInfo;
}

bool MapManager::GetMoveDirectionByGround(Vector3 position, Ref<Ground> ground, bool changeCurGround) {
  if (!ground || ground->isOld || !InGround(position)) return false;
  if (!ground->MoveDirection(position, trackInfo, changeCurGround)) return false;
  ChangeCurGround(changeCurGround);
  // During a sideways shift the track ID is left alone, except on a start piece. Otherwise it is
  // worked out again from the runner's own position, which may differ from `position`.
  if (ground->isStartPos || !PlayerControl::self->IsActionShift()) {
    ground->ResetTrackID(RunnerObject()->Position(), trackInfo);
  }
  return true;
}

bool MapManager::InGround(Vector3 pos) {
  // Starts 10 above the point and is 100 long, so it finds floor down to 90 below it.
  return CastRay({pos + Vector3::kUp * 10, Vector3::kDown}, 100, {MaskOf(Layer::Ground)}).has_value();
}

void MapManager::ChangeCurGround(bool changeCurGround) {
  if (!changeCurGround) return;
  // ChangeMap advances once per road name, and no road trigger supplies one here, so a time-based
  // name is used. `curGround` is the new piece from the next line on.
  ChangeMap(TimeSuffix());
  if (!curGround) return;
  QuarnLog::Log("进入新路段：" + curGround->Object().name);

  PlayerControl& player = *PlayerControl::self;
  if (curGround->trackNodes.size() > 1) {
    const Vector3 up = player.Object().Up();
    // Cast along the runner's own up axis, so it also finds the floor on tilted road. The collider
    // that was hit tells which of several tracks he is on.
    const auto floor = CastRay({player.Object().Position() + up, -up}, 10, {MaskOf(Layer::Ground)});
    if (floor) curGround->Reset(player.GetPathId(floor->collider));
  }
  ChangeCharaterState(0);
  player.mapStartPoint = curGround->DefaultStartPoint()->Position();
}

void MapManager::ChangeCharaterState(int waypointIndex) {
  const std::optional<SplineSection> section = curGround->GetSplineNodesInfo(waypointIndex);
  if (section) {
    const auto nodes = curGround->trackNode.begin();
    spline = curGround->Object().FindOrAdd<Spline>();
    // Both ends of the section are included, hence the + 1: a section from 3 to 7 copies five
    // nodes, and `startIndex` 3 maps them back to the ground's numbering.
    spline->nodes.assign(nodes + (*section)[0], nodes + (*section)[1] + 1);
    spline->startIndex = (*section)[0];
  }
  PlayerControl::self->OnCharacterStateChange(section ? kNewGuideLine : kNewRoad);
}

void MapManager::CheckSplineState(int waypointIndex) {
  if (curGround && curGround->GetSplineNodesInfo(waypointIndex)) ChangeCharaterState(waypointIndex);
}

void MapManager::ChangeCurGroundFromSpline() {
  const int segment = curGround->GetWaypointIndex(RunnerObject()->Position());
  // With a SegmentCount of 10, segment 8 goes on to look up waypoint 10, while segment 9 would
  // need 11 and returns to normal running. A negative index does the same.
  if (segment < 0 || segment + 2 > curGround->SegmentCount()) {
    return PlayerControl::self->OnCharacterStateChange(kNewRoad);
  }
  ChangeCharaterState(segment + 2);
}

}  // namespace tamber
