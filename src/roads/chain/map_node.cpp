/*
 * Keeps a reusable road piece ready for its next run: it finds the joining points by child name,
 * switches obstacle schemes on and off, and moves the map chain on from an exit piece. Creation
 * switches the schemes off, and each enabling clears what the last run left behind. ShowObstacles
 * records its scheme in curObstacle, which HideObstacles needs to find it again.
 */
#include "roads/chain/map_node.h"

#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "obstacles/obstacle_group.h"
#include "player/player_control.h"
#include "roads/chain/map_manager.h"
#include "roads/runner_view.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(MapNode)

void MapNode::Describe(Fields<MapNode>& fields) {
  fields.Add("ThemeID", &MapNode::ThemeID);
  fields.Add("ID", &MapNode::ID);
  fields.Add("transitionType", &MapNode::transitionType);
  fields.Add("isCurve", &MapNode::isCurve);
  fields.Add("isSceneTranslate", &MapNode::isSceneTranslate);
  fields.Add("obstacleGroup", &MapNode::obstacleGroup);
  fields.Message("EnableStartPoint", &MapNode::EnableStartPoint);
}

Ref<SceneObject> MapNode::StartPoint() {
  if (!startPoint) startPoint = Object().FindChild("Start");
  return startPoint;
}

Ref<SceneObject> MapNode::EndPoint() {
  if (!endPoint) endPoint = Object().FindChild("End");
  return endPoint;
}

Ref<SceneObject> MapNode::EndPoint2() {
  if (!endPoint2 && transitionType > 0) endPoint2 = Object().FindChild("End2");
  return endPoint2;
}

void MapNode::ShowObstacles(int id) {
  if (id < 1 || id > int(obstacleGroup.size())) return;
  // Scheme 1 is obstacleGroup[0]. The slot is overwritten without hiding an earlier scheme, so
  // HideObstacles has to run before another is shown.
  curObstacle = obstacleGroup[id - 1];
  if (!curObstacle) return;
  curObstacle->Object().SetActive(true);
  curObstacle->ShowObstacles();
}

void MapNode::HideObstacles() {
  // Emptying curObstacle first makes a second call do nothing.
  const Ref<ObstacleGroup> shown = std::exchange(curObstacle, {});
  if (!shown) return;
  shown->PutbackObstacles();
  shown->Object().SetActive(false);
}

void MapNode::EnableStartPoint() {
  const Ref<Collider> trigger = StartPoint() ? StartPoint()->Find<Collider>() : nullptr;
  if (trigger) trigger->SetEnabled(true);
}

void MapNode::WhenCreated() {
  for (const Ref<ObstacleGroup>& scheme : obstacleGroup) {
    if (scheme) scheme->Object().SetActive(false);
  }
}

void MapNode::WhenEnabled() {
  isTriggered = false;
  // The swap empties the list, so the next enabling doesn't bring the same obstacles back again.
  for (const Ref<SceneObject>& obstacle : std::exchange(obstacleList, {})) {
    if (obstacle) obstacle->SetActive(true);
  }
}

void MapNode::Step() {
  const Ref<PlayerControl> player = PlayerControl::self;
  if (!isSceneTranslate || isTriggered || !player) return;
  const SceneObject& start = *StartPoint();
  // A bend carries the runner up to the start point, and never past it.
  constexpr float kReach = 1;
  // A distance of -1.5 returns here and -0.5 goes on, so the change can fire just before the start
  // point is reached.
  if (DistanceAhead(start, player->Object().Position()) <= -kReach) return;
  isTriggered = true;
  LineUpRunner(*player, start);
  MapManager::Instance()->ChangeMap(Object().name);
}

void MapNode::DrawAids() {
  constexpr float kLaneWidth = 15;
  if (!StartPoint() || !EndPoint()) return;
  for (const float offset : {-kLaneWidth, 0.f, kLaneWidth}) {
    DrawAidLine(StartPoint()->PointToWorld({offset, 0, 0}), EndPoint()->PointToWorld({offset, 0, 0}),
                Color::kGreen);
  }
}

}  // namespace tamber
