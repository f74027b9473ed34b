/*
 * Chooses which obstacle scheme and which scenery scheme of a road piece are in use, and takes
 * them down when the piece is released. SetObstacleID stores the choice and starts a routine that
 * switches the other schemes off at once and the chosen ones on a frame later. OnDisableObstacle
 * stops that routine, clears the scenery and has the obstacles put back; the piece then goes to
 * the AssetManager.
 */
#include "obstacles/obstacles.h"

#include "engine/scene/registry.h"
#include "foundation/common_tools.h"
#include "gameflow/master.h"
#include "obstacles/obstacle_group.h"
#include "obstacles/placing.h"
#include "player/player_control.h"
#include "roads/chain/piece_name.h"
#include "roads/ground/road_baking.h"
#include "roads/loading/asset_manager.h"
#include "roads/scenery/build_group_new.h"
#include "track/segment.h"

namespace tamber {

using engine::Fields;
using engine::NextFrame;
using engine::Ref;
using engine::Routine;
using engine::SceneObject;

ENGINE_COMPONENT(Obstacles)

void Obstacles::Describe(Fields<Obstacles>& fields) {
  fields.Add("obstacle", &Obstacles::obstacle);
  fields.Add("build", &Obstacles::build);
}

namespace {

// No index equals -1, so passing it switches off the whole list.
void SwitchOffAllBut(const std::vector<Ref<SceneObject>>& schemes, int kept) {
  for (int i = 0; i < std::ssize(schemes); ++i) {
    if (i != kept) CommonTools::SetSafeActive(schemes[i], false);
  }
}

}  // namespace

void Obstacles::SetObstacleID(int obstacleID, int buildID, BuildLoadType loadType) {
  // Ids count from 1, and 0 or less means no scheme: 3 becomes index 2, while 0 and -4 both become
  // -1.
  ID = std::max(obstacleID, 0) - 1;
  buildId = std::max(buildID, 0) - 1;
  buildLoadType = loadType;
  // Already now, or a piece released within this frame would never reach its pool.
  isInDisable = false;
  // Started under a name so that OnDisableObstacle can stop it while it waits for the next frame.
  Run(SetActive(), "SetActive");
}

Routine Obstacles::SetActive() {
  SwitchOffAllBut(obstacle, ID);
  SwitchOffAllBut(build, buildId);
  co_await NextFrame();
  ShowChosenObstacles();
  ShowChosenBuilds();
}

void Obstacles::ShowChosenObstacles() {
  const Ref<SceneObject> scheme = ItemAt(obstacle, ID);
  if (!scheme) return;
  scheme->SetActive(true);
  obstacleGroup = scheme->Find<ObstacleGroup>();
  // The scheme is switched on either way, but its streaming starts only with a runner present and
  // the game running.
  if (obstacleGroup && PlayerControl::self && Master::IsRunning()) obstacleGroup->ShowObstacles();
}

void Obstacles::ShowChosenBuilds() {
  const Ref<SceneObject> scheme = ItemAt(build, buildId);
  if (!scheme) return;
  scheme->SetActive(true);
  buildGroup = scheme->Find<BuildGroupNew>();
  if (!buildGroup) return;
  buildGroup->Init(buildLoadType);
  if (!buildGroup->IsBuildLoadStatic()) return;
  if (const Ref<RoadBakingReceiver> baking = RoadBakingReceiver::Instance()) {
    // Light is baked for the piece as it is stored, without the time of this use.
    std::string pieceName = Object().name;
    DropTimeSuffix(pieceName);
    buildGroup->SetRoadBakingData(baking->GetRoadBakingData(pieceName, buildId));
  }
  buildGroup->ShowBuild();
}

void Obstacles::OnDisableObstacle() {
  // A second release before the next SetObstacleID does nothing, so the piece is not handed over
  // twice.
  if (isInDisable) return;
  isInDisable = true;
  StopRoutines("SetActive");
  if (const Ref<BuildGroupNew> scenery = std::exchange(buildGroup, {})) scenery->DestroyBuild();
  // Emptied before the call below, which comes back into this object through
  // OnPutbackObstaclesObstacleOver.
  const Ref<ObstacleGroup> shown = std::exchange(obstacleGroup, {});
  if (shown) {
    shown->PutbackObstacles();
  } else {
    // The piece was released before a group was found, so the last step is taken directly.
    OnPutbackObstaclesObstacleOver();
  }
}

void Obstacles::OnPutbackObstaclesObstacleOver() {
  CommonTools::SetSafeActive(ItemAt(obstacle, ID), false);
  if (AssetManager::self) AssetManager::self->addObject(Object());
}

void Obstacles::HideObstacles() {
  for (const Ref<SceneObject>& scheme : obstacle) {
    // Placed objects are turned into records before their schemes are switched off.
    if (const Ref<ObstacleGroup> group = scheme ? scheme->Find<ObstacleGroup>() : nullptr)
      group->SerializeObstacles();
  }
  SwitchOffAllBut(obstacle, -1);
}

void Obstacles::HideBuilds() { SwitchOffAllBut(build, -1); }

std::string Obstacles::GetObstacleName() const {
  const Ref<SceneObject> scheme = ItemAt(obstacle, ID);
  return Object().name + (scheme ? scheme->name : "");
}

}  // namespace tamber
