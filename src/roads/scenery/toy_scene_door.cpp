/*
 * Keeps a door ahead of the runner in stages: it waits short of the first ground, rides the linked
 * grounds, then follows straight lines through the pieces flagged isSceneTranslate until it comes
 * to rest. OnStart must run first, as it sets the track position that the later stages advance.
 * Once the runner has left the door's end marker far enough behind, the door is switched off and
 * the map manager is told to destroy it.
 */
#include "roads/scenery/toy_scene_door.h"

#include "engine/scene/registry.h"
#include "gameflow/master.h"
#include "roads/chain/map_manager.h"
#include "roads/chain/map_node.h"
#include "roads/ground/ground.h"
#include "roads/runner_view.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(ToySceneDoor)

void ToySceneDoor::Describe(Fields<ToySceneDoor>& fields) {
  fields.Add("distance", &ToySceneDoor::distance);
  fields.Add("end", &ToySceneDoor::end);
  fields.Add("startOffset", &ToySceneDoor::startOffset);
  fields.Add("endOffset", &ToySceneDoor::endOffset);
}

void ToySceneDoor::OnStart(Ground& ground) {
  isNewRoad = true;
  isMoveToEnd = false;
  curStartOffset = startOffset;
  groundTrackInfo.ground = ground;
  groundTrackInfo.MoveToStart();
  PlaceOnTrack(curStartOffset);
}

void ToySceneDoor::LateStep() {
  constexpr float kGoneBehind = 100;
  if (!Master::IsRunning()) return;
  if (DistanceAhead(*RunnerObject(), end->Position()) <= -kGoneBehind) {
    Object().SetActive(false);
    MapManager::Instance()->DestroyToySceneDoor();
  } else if (curStartOffset > 0) {
    Wait();
  } else if (!isMoveToEnd) {
    isNewRoad ? RideGround() : RideExit();
  }
}

void ToySceneDoor::Wait() {
  const float slack =
      Dot(groundTrackInfo.direct.Normalized(), Object().Position() - RunnerObject()->Position()) - distance;
  // Negative slack is how much the lead falls short, and the offset shrinks by just that. From an
  // offset of 5, a slack of -8 leaves -3: the door reaches the track, and subtracting -3 carries
  // it 3 further along.
  if (slack >= 0) return;
  curStartOffset += slack;
  if (curStartOffset <= 0) groundTrackInfo = groundTrackInfo - curStartOffset;
  PlaceOnTrack(std::max(curStartOffset, 0.f));
}

void ToySceneDoor::RideGround() {
  const float lead = GetDistanceToPlayer();
  if (lead < distance) groundTrackInfo = groundTrackInfo - (lead - distance);
  // A negative id means the move ran past this ground's end. The overshoot is carried into the
  // next ground, and the loop repeats because that one may be shorter than the overshoot.
  while (groundTrackInfo.id < 0) {
    const float overshoot = groundTrackInfo.deltaDistance;
    const Ref<Ground> next = groundTrackInfo.ground->nextGround;
    if (!next) {
      // With no further ground the door leaves the track, and later steps go to RideExit.
      isNewRoad = false;
      UpdateMapNodePoint();
      return Place(startPoint + roadDir * overshoot, roadDir);
    }
    groundTrackInfo.ground = next;
    groundTrackInfo = groundTrackInfo.MoveToStart() - -overshoot;
  }
  PlaceOnTrack(0);
}

void ToySceneDoor::RideExit() {
  constexpr float kLeadFromGround = 1000;
  const MapManager& chain = *MapManager::Instance();
  if (chain.curGround) {
    return Object().SetPosition(startPoint +
                                roadDir * (kLeadFromGround - chain.trackInfo.GetDistanceToEnd()));
  }
  // Stays a lambda because UpdateMapNodePoint may change endPoint and roadDir between the calls.
  // With endOffset 20, distance 250 and the runner 300 before endPoint it gives 70, which puts the
  // door 50 before endPoint, 250 ahead of the runner.
  const auto wayToRest = [this] {
    return endOffset + Dot(roadDir, endPoint - RunnerObject()->Position()) - distance;
  };
  if (wayToRest() <= 0) {
    if (!chain.nextMap) return;
    // A next piece that is flagged too supplies new points and the ride goes on; otherwise the
    // door rests endOffset past the old endPoint.
    isMoveToEnd = !UpdateMapNodePoint();
  }
  Object().SetPosition(endPoint + roadDir * (isMoveToEnd ? endOffset : endOffset - wayToRest()));
}

float ToySceneDoor::GetDistanceToPlayer() const {
  const MapManager& chain = *MapManager::Instance();
  if (chain.curGround) return groundTrackInfo - chain.trackInfo;
  // Off the grounds the runner has no track position to subtract, so the lead is measured through
  // the start of the door's ground.
  return groundTrackInfo.GetDistanceFromStart() +
         DistanceAhead(*RunnerObject(), groundTrackInfo.ground->StartPoint()->Position());
}

bool ToySceneDoor::UpdateMapNodePoint() {
  const Ref<SceneObject> next = MapManager::Instance()->nextMap;
  const Ref<MapNode> node = next ? next->Find<MapNode>() : nullptr;
  // Failing before any assignment keeps the old points, which RideExit still needs to place the
  // resting door.
  if (!node || !node->isSceneTranslate) return false;
  roadDir = node->StartPoint()->Forward();
  startPoint = node->StartPoint()->Position();
  endPoint = node->EndPoint()->Position();
  return true;
}

void ToySceneDoor::PlaceOnTrack(float before) {
  const Vector3 direction = groundTrackInfo.direct.Normalized();
  // A positive value puts the door short of its track position, against the direction of travel.
  Place(groundTrackInfo.GetCurrentTrackPosition() - direction * before, direction);
}

void ToySceneDoor::Place(Vector3 position, Vector3 facing) {
  Object().SetPosition(position);
  Object().SetRotation(Quaternion::LookRotation(facing));
}

}  // namespace tamber
