// The world-cup sub-run, the bonus roads and the toy city's door.

#include "engine/io/preferences.h"
#include "engine/math/random.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/scene.h"
#include "gameflow/master.h"
#include "player/camera/camera_follow.h"
#include "player/player_control.h"
#include "roads/chain/map_manager.h"
#include "roads/chain/map_node.h"
#include "roads/chain/map_random.h"
#include "roads/chain/piece_name.h"
#include "roads/ground/ground.h"
#include "roads/runner_view.h"
#include "roads/scenery/toy_scene_door.h"
#include "ui/music_manager.h"

namespace tamber {

using namespace engine;

namespace {

// Moves the runner onto roads outside the main chain and back again. The world-cup sub-run stores
// the main chain, the runner's lane state and the camera, lays a chain of its own through the same
// `preMap`, `curMap` and `nextMap`, and swaps the stored state back at the end. Bonus roads leave
// the chain in place and only record where the runner was before giving him a new start point. The
// toy city's door and the kick items are plain copies of authored objects.
constexpr std::string_view kWorldCupTutorialKey = "WorldCupTutorial";
constexpr std::string_view kShootGoalTutorialKey = "ShootGoalTutorial";
constexpr float kSubRunAltitude = 5000;
// Must stay well below the altitude: the main road is about 5000 away from a runner in the
// sub-run, so PauseBuildLogic counts it as left behind, while things near him on the sub-run's
// road keep working.
constexpr float kSubRunReach = 2000;
constexpr float kSubRunSkinWidth = 0.08f;
/// The runner drops onto either road from this height.
constexpr float kDropHeight = 30;

Ref<SceneObject> CopyOfAny(const std::vector<Ref<SceneObject>>& templates) {
  // The upper bound of the draw is exclusive, so the list's size is a valid argument, but an empty
  // list has to be caught first.
  return templates.empty() ? nullptr : Instantiate(templates[Random().Int(0, int(templates.size()))]);
}

/// A bonus road, turned like the runner and with its start at `height` above it.
Ref<SceneObject> LayBonusRoad(const std::vector<Ref<SceneObject>>& templates, float height) {
  const Ref<SceneObject> road = CopyOfAny(templates);
  if (!road) return nullptr;
  PlayerControl& player = *PlayerControl::self;
  const SceneObject& runner = player.Object();
  const SceneObject& start = *road->FindChild("Start");
  // Turn first, then move: turning the road shifts its "Start", and the move is measured from
  // where that point ends up.
  road->SetRotation(runner.Rotation());
  road->MoveInWorld(runner.ExactPosition() + runner.Up() * height - start.ExactPosition());

  // The runner comes back to the middle of the road that he leaves, and the new one's middle is where he is.
  player.beforeCaiHongPos = runner.Position().WithX(player.mapStartPoint.x);
  player.beforeCaiHongRot = runner.LocalEuler();
  // `start` refers to the live child, so this is its place after the move.
  player.mapStartPoint = start.Position();
  player.curPath = player.shiftDirect = 0;
  player.curOffX = 0;
  return road;
}

void DestroyAndForget(Ref<SceneObject>& object) {
  if (object) object->Destroy();
  object = nullptr;
}

}  // namespace

void MapManager::EnterWorldCupScene() {
  // A second entry would save the sub-run over the stored main run, and the main chain would be
  // lost.
  if (isWorldCupMode) return;
  PlayerControl& player = *PlayerControl::self;
  // Also empties the live chain, which is why a null `nextMap` further down means that the sub-run
  // found no piece.
  SaveMainRun(player);
  // Must be set before the failure exit below, since EndWorldCupScene does nothing while it is
  // false.
  isWorldCupMode = true;
  worldCupMapRandom = isHitBallMode ? hitBallMapRandom : dribbleMapRandom;
  if (!isHitBallMode) player.CreateFootball();
  if (worldCupMapRandom) {
    worldCupMapRandom->ResetMapRandom();
    if (AddNextMapConfig(*worldCupMapRandom, false)) nextMap = PieceOfNextRow(*worldCupMapRandom);
  }
  if (!nextMap) {
    LogError("the world-cup sub-run has no first piece");
    return EndWorldCupScene();
  }

  nextMap->SetRotation(playerRot);
  nextMap->SetPosition(player.Object().ExactPosition() + player.Object().Up() * kSubRunAltitude);
  Run(InitMapComponent(nextMap));
  if (nextMapConfig) {
    player.curSpeed = nextMapConfig->speed;
    nextMap->Find<MapNode>()->ShowObstacles(nextMapConfig->obstacleID);
  }
  // Moves the first piece from next to current and lays the second one ahead.
  // PutRunnerOnWorldCupStart reads `curMap`, so it has to come after this.
  ChangeWorldCupMap();
  PutRunnerOnWorldCupStart(playerPos);
  player.controller->skinWidth = kSubRunSkinWidth;
  MusicManager::PlayWorldCupBackMusic();
}

void MapManager::SaveMainRun(const PlayerControl& player) {
  // The height comes from the road's start rather than from the runner, so a jump or fall at the
  // moment of entry is not restored; he drops 30 onto the road.
  playerPos = player.Object().Position().WithY(player.mapStartPoint.y + kDropHeight);
  playerRot = player.Object().Rotation();
  mapStartPos = player.mapStartPoint;
  tmpCurPath = player.curPath;
  tmpCurOffsetX = player.curOffX;
  tmpShiftDirect = player.shiftDirect;
  tmpPlayerSpeed = player.curSpeed;
  cameraPos = CameraFollow::self->Object().Position();
  cameraRot = CameraFollow::self->Object().Rotation();
  // Exchanging rather than copying leaves the live chain empty, so the sub-run cannot recycle
  // pieces of the main road.
  tmpPreMap = std::exchange(preMap, {});
  tmpCurMap = std::exchange(curMap, {});
  tmpNextMap = std::exchange(nextMap, {});
  tmpPreMapConfig = std::exchange(preMapConfig, {});
  tmpCurMapConfig = std::exchange(curMapConfig, {});
  tmpNextMapConfig = std::exchange(nextMapConfig, {});
  tmpNextRoadName = nextRoadName;
}

void MapManager::RestoreMainRun(PlayerControl& player) {
  player.Object().SetPosition(playerPos);
  player.Object().SetRotation(playerRot);
  player.mapStartPoint = mapStartPos;
  player.curPath = tmpCurPath;
  player.curOffX = tmpCurOffsetX;
  player.shiftDirect = tmpShiftDirect;
  player.curSpeed = tmpPlayerSpeed;
  CameraFollow::self->Object().SetPosition(cameraPos);
  CameraFollow::self->Object().SetRotation(cameraRot);
  // The inner exchange takes the stored piece and clears its slot, the outer one makes it live,
  // and the sub-run's piece that it replaces goes to DestroyMap. A slot left filled would have
  // ReleaseChain count the same piece twice.
  DestroyMap(std::exchange(preMap, std::exchange(tmpPreMap, {})));
  DestroyMap(std::exchange(curMap, std::exchange(tmpCurMap, {})));
  DestroyMap(std::exchange(nextMap, std::exchange(tmpNextMap, {})));
  preMapConfig = tmpPreMapConfig;
  curMapConfig = tmpCurMapConfig;
  nextMapConfig = tmpNextMapConfig;
  nextRoadName = tmpNextRoadName;
}

void MapManager::ChangeWorldCupMap() {
  // The penalty match marks itself as the sub-run but lays no chain of its own, so there is nothing to
  // advance; a trigger of a road left lying near its pitch must not drive one.
  if (!worldCupMapRandom)
    return LogError("a road piece asked to advance the world-cup sub-run, which has no chain");
  ShiftChain(true);
  ShiftRows();
  const bool tookRow = AddNextMapConfig(*worldCupMapRandom, false);
  // A `loop` above 0 marks a repeated pass through the table. Dropping the row makes
  // PieceOfNextRow return null, so the sub-run's table is laid only once.
  if (nextMapConfig && nextMapConfig->loop > 0) nextMapConfig.reset();
  // When a tutorial began, its piece is already in `nextMap` and there is no row to look up.
  LayNext(tookRow ? PieceOfNextRow(*worldCupMapRandom) : nextMap, 1);
}

// Restarts the current piece without relaying it, so `curMap` must be set. Hiding the obstacles
// before showing the same set again brings them back for the new attempt.
void MapManager::ResetWorldCupScene() {
  MapNode& node = *curMap->Find<MapNode>();
  node.HideObstacles();
  if (curMapConfig) node.ShowObstacles(curMapConfig->obstacleID);
  // The position is passed by value before the runner moves, so the camera keeps its offset from
  // him.
  PutRunnerOnWorldCupStart(RunnerObject()->Position());
  Master::gameState = GameState::Running;
}

void MapManager::PutRunnerOnWorldCupStart(Vector3 from) {
  constexpr float kRunUp = 50;
  const SceneObject& start = *curMap->Find<MapNode>()->StartPoint();
  // Puts him 50 in front of the start point and 30 above it, along the piece's own axes, so it
  // also holds on a turned piece.
  const Vector3 place = start.Position() + start.Forward() * kRunUp + start.Up() * kDropHeight;
  PlayerControl& player = *PlayerControl::self;
  player.Object().SetPosition(place);
  player.curPath = 0;
  player.curOffX = 0;
  player.mapStartPoint = start.Position();
  CameraFollow::self->Object().MoveInWorld(place - from);
}

void MapManager::EndWorldCupScene() {
  // Makes a second call harmless: without it the emptied slots would be restored over the live
  // main chain.
  if (!std::exchange(isWorldCupMode, false)) return;
  // From here on a late trigger on a sub-run piece is turned away by ChangeWorldCupMap.
  worldCupMapRandom = nullptr;
  PlayerControl& player = *PlayerControl::self;
  RestoreMainRun(player);
  // `isHitBallMode` must still have the value it had on entry, because it decides there whether a
  // football was created.
  if (!isHitBallMode) player.DestroyFootball();
  player.controller->skinWidth = player.skinWidth;
  MusicManager::PlayBackgroundMusic();
}

// Sets the mode only: unlike EnterWorldCupScene it saves no main run and lays no chain.
void MapManager::SetWorldCupDribbleMode() {
  isWorldCupMode = true;
  isHitBallMode = false;
}

bool MapManager::PauseBuildLogic(Vector3 buildPos) const {
  return isWorldCupMode && Distance(RunnerObject()->Position(), buildPos) > kSubRunReach;
}

// A missing entry reads as 1, so both tutorials are due until their end is stored.
bool MapManager::IsWorldCupTutorial() { return Prefs().Int(kWorldCupTutorialKey, 1) == 1; }
void MapManager::SetIsWorldCupTutorial(bool due) { Prefs().SetInt(kWorldCupTutorialKey, due); }
bool MapManager::IsShootGoalTutorial() { return Prefs().Int(kShootGoalTutorialKey, 1) == 1; }
void MapManager::SetIsShootGoalTutorial(bool due) { Prefs().SetInt(kShootGoalTutorialKey, due); }

void MapManager::WorldCupTutorialEnd() {
  isWorldCupTutorial = false;
  SetIsWorldCupTutorial(false);
}

void MapManager::ShootGoalTutorialEnd() {
  isShootGoalTutorial = false;
  SetIsShootGoalTutorial(false);
}

void MapManager::addCaiHongTrans() {
  // With no templates the previous road stays referenced, so destroyFuliRoad can still remove it.
  if (const Piece road = LayBonusRoad(CaiHongTansRoads, 0)) caiHongRoad = road;
}

void MapManager::addFIFARoad() {
  constexpr float kAltitude = 500, kRunUp = 30, kClearance = 10;
  // Must come before the runner is moved, as it records his place on the road below. The road lies
  // 500 above him, so he and the camera are then carried up to it.
  const Piece road = LayBonusRoad(FIFARoads, kAltitude);
  if (!road) return;
  fifaRoad = road;
  const SceneObject& start = *road->FindChild("Start");
  SceneObject& runner = *RunnerObject();
  runner.SetPosition(start.ExactPosition() + (start.Forward() * kRunUp + runner.Up() * kClearance));
  if (const Ref<CameraFollow> camera = CameraFollow::self) {
    camera->Object().SetPosition(start.ExactPosition());
    camera->Object().SetLocalRotation(start.LocalRotation());
  }
  road->SetActive(true);
}

void MapManager::destroyFuliRoad() {
  DestroyAndForget(caiHongRoad);
  DestroyAndForget(fifaRoad);
}

void MapManager::ShowToySceneDoor(Ground& ground) {
  // The flag outlasts the object, so the door comes up once until DestroyToySceneDoor clears it.
  if (toysDoorObj || isToysDoorShow || !toysCityDoor || ground.sceneID != kToyCityTheme) return;
  isToysDoorShow = true;
  toysDoorObj = Instantiate(toysCityDoor);
  toysDoorObj->SetActive(true);
  toysDoorObj->Find<ToySceneDoor>()->OnStart(ground);
}

void MapManager::DestroyToySceneDoor() {
  isToysDoorShow = false;
  DestroyAndForget(toysDoorObj);
}

Ref<SceneObject> MapManager::GetKickItem() { return CopyOfAny(KickItems); }

}  // namespace tamber
