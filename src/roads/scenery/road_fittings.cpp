/*
 * Gives two road fittings their behaviour: one moves a pair of nodes once, the other turns its
 * object on every step. The remaining two components are only registered.
 */
#include "roads/scenery/road_fittings.h"

#include "engine/scene/registry.h"
#include "player/camera/camera_follow.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(ResetBridgeNode)
ENGINE_COMPONENT(SlinkPlane)
ENGINE_COMPONENT(SingleplankBridge)
ENGINE_COMPONENT(EndScene)

void ResetBridgeNode::Describe(Fields<ResetBridgeNode>& fields) {
  fields.Add("start1", &ResetBridgeNode::start1);
  fields.Add("start2", &ResetBridgeNode::start2);
  fields.Add("startPos1", &ResetBridgeNode::startPos1);
  fields.Add("startPos2", &ResetBridgeNode::startPos2);
}

Routine ResetBridgeNode::PlaceNodes() {
  co_await Seconds(1);
  // The targets are read after the wait, so where they stand by then is what counts.
  start1->SetPosition(startPos1->ExactPosition());
  start2->SetPosition(startPos2->ExactPosition());
}

void SlinkPlane::Step() {
  // Without a camera the plane keeps its last rotation.
  if (CameraFollow::self) Object().LookAt(CameraFollow::self->Object().Position(), Vector3::kBack);
}

}  // namespace tamber
