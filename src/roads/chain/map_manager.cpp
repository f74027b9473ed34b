/*
 * Lays the road as a chain of pieces: preMap behind, curMap in the middle, nextMap ahead. Init
 * puts down the start piece, ChangeMap shifts the chain and joins a new piece to its end, and
 * ReleaseChain clears it. A piece carries either a MapNode or a Ground, and joining, filling and
 * removal branch on which is found. Neighbouring grounds are also linked to each other through
 * curGround and nextGround, which have to keep step with the chain.
 */
#include "roads/chain/map_manager.h"

#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "gameflow/tamber_game_inf.h"
#include "obstacles/bosses/boss_manager.h"
#include "obstacles/obstacles.h"
#include "obstacles/pickups/object_util.h"
#include "player/player_control.h"
#include "roads/chain/map_node.h"
#include "roads/chain/map_random.h"
#include "roads/chain/piece_name.h"
#include "roads/ground/ground.h"
#include "roads/ground/road_model.h"
#include "roads/loading/asset_manager.h"
#include "roads/loading/scene_load_manager.h"
#include "roads/scenery/build_group.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(MapManager)

namespace {

/// Older pieces up to this id are straight and open to the sky.
constexpr int kLastFlyablePiece = 3;

bool IsAwardPiece(int sceneID, int pieceID) {
  return (sceneID == 1 && pieceID >= 26 && pieceID <= 28) || (sceneID == 2 && pieceID >= 17 && pieceID <= 18);
}

}  // namespace

void MapManager::Describe(Fields<MapManager>& fields) {
  fields.Add("mapRandom", &MapManager::mapRandom);
  fields.Add("hitBallMapRandom", &MapManager::hitBallMapRandom);
  fields.Add("dribbleMapRandom", &MapManager::dribbleMapRandom);
  fields.Add("startScene", &MapManager::startScene);
  fields.Add("KickItems", &MapManager::KickItems);
  fields.Add("CaiHongTansRoads", &MapManager::CaiHongTansRoads);
  fields.Add("FIFARoads", &MapManager::FIFARoads);
  fields.Add("toysCityDoor", &MapManager::toysCityDoor);
  fields.Add("showObstacleDistance", &MapManager::showObstacleDistance);
  fields.Add("hideObstacleDistance", &MapManager::hideObstacleDistance);
  fields.Add("showBuildDistance", &MapManager::showBuildDistance);
  fields.Add("hideBuildDistance", &MapManager::hideBuildDistance);
  fields.Add("testSwimTutorial", &MapManager::testSwimTutorial);
  fields.Add("testRopeTutorial", &MapManager::testRopeTutorial);
  fields.Add("isHitBallMode", &MapManager::isHitBallMode);
  fields.Add("MapCountPerScene", &MapManager::MapCountPerScene);
  fields.Message("EnterWorldCupScene", &MapManager::EnterWorldCupScene);
  fields.Message("addCaiHongTrans", &MapManager::addCaiHongTrans);
  fields.Message("addFIFARoad", &MapManager::addFIFARoad);
}

// Until WhenStarted has run, the manager is looked up through the "Managers" object. The result
// can be null if that object is absent, so callers need to check.
Ref<MapManager> MapManager::Instance() {
  if (instance) return instance;
  if (const Ref<SceneObject> managers = FindObject("Managers")) instance = managers->Find<MapManager>();
  return instance;
}

void MapManager::WhenStarted() {
  instance = this;
  // Despite their names these four hold squares: a distance of 30 is kept as 900. They are worked
  // out once, so changing the plain distances later does not reach them.
  sqrtObstacleShowDistance = showObstacleDistance * showObstacleDistance;
  sqrtObstacleHideDistance = hideObstacleDistance * hideObstacleDistance;
  sqrtBuildShowDistance = showBuildDistance * showBuildDistance;
  sqrtBuildHideDistance = hideBuildDistance * hideBuildDistance;
  isWorldCupTutorial = IsWorldCupTutorial();
  isShootGoalTutorial = IsShootGoalTutorial();
}

void MapManager::Init() {
  InitProgress();
  preMapConfig = curMapConfig = nextMapConfig = std::nullopt;
  AssetManager::self->Reset();
  AssetManager::self->guideMapId = 0;
  mapRandom->ResetMapRandom();
  if (BossManager::self) BossManager::self->isBeatCurThemeBoss = false;
  destroyFuliRoad();
  DestroyToySceneDoor();
  // A run laid while another is still on the road, as a late purchase can do, takes that road away:
  // its start piece would otherwise play its intro again over a later run.
  ReleaseChain();

  // ReleaseChain has just emptied the slots, so only the middle of the chain is filled now, and
  // there is no piece ahead until one is laid.
  curMap = Instantiate(startScene, Vector3::kZero, Quaternion::kIdentity);
  curMap->name = kStartPieceName;
  curMap->SetActive(true);
  nextRoadName.clear();
  themeId = totalMapCount = 1;
  normalMapCount = themeMapCount = passMapCount = skipMapCount = 0;
  isInbossScene = isShowTranslate = isWorldCupMode = isAwardMap = false;
  worldCupMapRandom = nullptr;
}

void MapManager::DestroyAll() {
  if (isWorldCupScene) {
    AssetManager::self->DestroyWorldCupRoad();
  } else {
    mapRandom->ResetMapRandom();
    totalMapCount = 0;
  }
  // A match begun over a run leaves that run's road behind it.
  ReleaseChain();
  if (GameInf()) GameInf()->GuideUIHide();
}

void MapManager::ReleaseChain() {
  for (Piece* piece : {&preMap, &curMap, &nextMap, &tmpPreMap, &tmpCurMap, &tmpNextMap}) {
    // Each slot is emptied before its piece is let go, so none keeps pointing at a piece that may
    // be used again. Empty slots are harmless, since DestroyMap ignores null.
    DestroyMap(std::exchange(*piece, {}));
  }
  curGround = nextGround = nullptr;
}

// Outside a match, roadName does not choose the piece; it names the request and is kept in
// nextRoadName. The check comes before any shift, so a refused request leaves the chain as it was.
void MapManager::ChangeMap(std::string roadName, int type, bool recyclePreMap) {
  if (isGeneredCurMap(roadName)) return;
  nextRoadName = std::move(roadName);
  if (isWorldCupMode) return ChangeWorldCupMap();

  ShiftChain(recyclePreMap);
  const Ref<PlayerControl> player = PlayerControl::self;
  // The row is read before GetNextMap is called, so the speed is that of the piece that has just
  // become current and not of the one about to be laid.
  if (player && nextMapConfig && player->curSpeed < player->speedMax) player->curSpeed = nextMapConfig->speed;

  // While a theme is loading, transition pieces of the present scene carry the road on, and
  // GetNextMap is not asked for a row.
  const bool awaitingTheme = SceneLoadManager::self && SceneLoadManager::self->startLoading;
  LayNext(
      awaitingTheme ? OrFallback(AssetManager::self->GetSceneTranslateMap(mapRandom->SceneID)) : GetNextMap(),
      type);
  ++passMapCount;
}

// Pieces A, B, C become B, C, C, so the caller must give nextMap a new piece straight afterwards.
// Without recycling, A merely drops out of the chain and is not cleaned up here.
void MapManager::ShiftChain(bool recyclePreMap) {
  if (recyclePreMap) RecyclePreMap();
  preMap = std::exchange(curMap, nextMap);
}

void MapManager::LayNext(Piece piece, int type) {
  nextMap = piece;
  // The suffix marks this laying of the piece. It must be added before the join, because
  // InitMapComponent notes the name there and compares it a second later.
  if (nextMap) nextMap->name += TimeSuffix();
  AddMapAtMap(curMap, nextMap, type);
}

void MapManager::AddTranslateMap(int theme) {
  ShiftChain(true);
  ++totalMapCount;
  const Piece exit = AssetManager::self->GetSceneTranslateMap(theme);
  // If the theme has no exit piece, an ordinary one takes its place, so that the chain still gets
  // a new end.
  nextMap = exit ? exit : GetNextMap();
  AddMapAtMap(curMap, nextMap, 1);
}

void MapManager::CheckNextMapForFly() {
  const Ref<MapNode> node = nextMap ? nextMap->Find<MapNode>() : nullptr;
  if (!node || node->ID <= kLastFlyablePiece) return;
  // The replacement is fetched before the old piece is let go, so if there is none the road stays
  // whole.
  const Piece straight = AssetManager::self->GetNormalMapById(mapRandom->SceneID, 0);
  if (!straight) return;
  DestroyMap(nextMap);
  LayNext(straight, 1);
}

void MapManager::AddMapAtMap(Piece cur, Piece next, int type) {
  if (!cur || !next) return;
  // LeaveThrough has to come first: it settles curGround, to which EnterThrough then ties the new
  // ground.
  const Ref<SceneObject> end = LeaveThrough(*cur, type);
  const Ref<SceneObject> start = EnterThrough(*next);
  if (!end || !start) return ReportFault("cannot join " + next->name + " to " + cur->name);

  const Quaternion rotation = start->LocalRotation().Inverse() * end->Rotation();
  next->SetRotation(rotation);
  // The start point lies at its rotated local position from the piece's origin, so taking that
  // away puts it on the end point. Unrotated, an end at 100 and a local start of -10 put the
  // origin at 110.
  next->SetPosition(end->ExactPosition() + -(rotation * start->LocalPosition()));

  if (const Ref<MapNode> node = next->Find<MapNode>()) {
    Run(InitMapComponent(next));
    if (nextMapConfig) node->ShowObstacles(nextMapConfig->obstacleID);
  } else {
    InitMapData(next, nextMapConfig);
  }
}

Ref<SceneObject> MapManager::LeaveThrough(SceneObject& cur, int type) {
  if (const Ref<MapNode> node = cur.Find<MapNode>()) {
    // A MapNode piece interrupts the run of grounds, so the ground before it loses its forward
    // link and is no longer current.
    if (curGround) curGround->nextGround = nullptr;
    curGround = nullptr;
    isAwardMap = !isWorldCupMode && IsAwardPiece(mapRandom->SceneID, node->ID);
    return type == 2 ? node->EndPoint2() : node->EndPoint();
  }
  const Ref<Ground> ground = cur.Find<Ground>();
  if (!ground) return nullptr;
  // Replacing the next piece joins onto the same ground again, which must not become its own neighbour.
  if (ground != curGround) {
    if (curGround) curGround->nextGround = ground;
    ground->preGround = std::exchange(curGround, ground);
  }
  isAwardMap = false;
  return ground->DefaultEndPoint();
}

Ref<SceneObject> MapManager::EnterThrough(SceneObject& next) {
  const Ref<RoadModelGenerator> generator = next.Find<RoadModelGenerator>();
  if (generator) generator->CreateRoadModel();
  const Ref<MapNode> node = next.Find<MapNode>();
  // A MapNode takes precedence over a Ground. The null it leaves here also clears the forward link
  // of curGround on the next line.
  nextGround = node ? nullptr : next.Find<Ground>();
  if (curGround) curGround->nextGround = nextGround;
  if (!nextGround) return node ? node->StartPoint() : nullptr;
  nextGround->preGround = curGround;
  return nextGround->DefaultStartPoint();
}

void MapManager::InitMapData(Piece map, const Row& mapConfig) {
  if (!map) return;
  map->SetActive(true);
  // A stand-in for a missing piece has no row: it runs on its first path and shows no schemes.
  MapConfig standIn;
  standIn.sceneID = mapRandom->SceneID;
  const MapConfig row = mapConfig.value_or(standIn);
  // The piece must have a Ground. AddMapAtMap ensures this, because EnterThrough gives a start
  // point for a piece without a MapNode only if it found one.
  Ground& ground = *map->Find<Ground>();
  // The sceneID comes from the row, but SceneID below comes from the sequencer as it stands now,
  // so the two are not interchangeable.
  ground.sceneID = row.sceneID;
  ground.obstacleID = row.obstacleID;
  ground.buildID = row.decorationID;
  ground.SceneID = mapRandom->SceneID;
  ground.SceneMapId = mapRandom->SceneMapId;
  ground.SetDefaultTrackNode(row.pathID);
  if (const Ref<Obstacles> schemes = map->Find<Obstacles>()) {
    schemes->SetObstacleID(row.obstacleID, row.decorationID, ground.buildLoadType);
  }
  ground.Reset(row.pathID);
  ShowToySceneDoor(ground);
}

Routine MapManager::InitMapComponent(Piece map) {
  map->SetActive(true);
  const std::string laidAs = map->name;
  co_await Seconds(1);
  // During the wait the piece may have been destroyed, switched off, or recycled and laid again
  // under a new name. Without the name check, the earlier laying would act on the later one.
  const bool stillLaid = map && map->IsActiveSelf() && map->name == laidAs;
  if (!stillLaid) co_return;
  if (const Ref<ObjectUtil> coins = map->Find<ObjectUtil>()) coins->ShowCoins();
  map->Send("EnableStartPoint");
}

// A Ground piece is only flagged as old and is not handed over here. Other pieces have their
// scenery and obstacles hidden first and then go to the AssetManager.
void MapManager::DestroyMap(Piece map) {
  if (!map) return;
  if (const Ref<Ground> ground = map->Find<Ground>()) return ground->SetOldFlag(true);
  if (const Ref<BuildGroup> scenery = map->Find<BuildGroup>()) scenery->HideBuilds();
  if (const Ref<MapNode> node = map->Find<MapNode>()) node->HideObstacles();
  AssetManager::self->addObject(map);
}

Routine MapManager::DestroyMapDelay(Piece map) {
  co_await Seconds(1);
  AssetManager::self->addObject(map);
}

// The slot is emptied in the same step, so a second call does nothing.
void MapManager::RecyclePreMap() { DestroyMap(std::exchange(preMap, {})); }

// Outside a match, the chain first moves on by one piece unless the scene's list is finished, so
// the player revives on the piece that was ahead.
void MapManager::SurrectionPlayer() {
  constexpr float kDropHeight = 5;
  if (!mapRandom->IsSceneMapFinished()) {
    ResetNextRoadName();
    // No road piece asks for this step, so a time suffix serves as the request's name.
    ChangeMap(TimeSuffix());
  }
  const Piece piece = curMap ? curMap : nextMap;
  if (!piece) return;
  const Ref<MapNode> node = piece->Find<MapNode>();
  const SceneObject& start = node ? *node->StartPoint() : *piece->Find<Ground>()->StartPoint();
  PlayerControl& player = *PlayerControl::self;
  player.Object().SetRotation(start.Rotation());
  // The player is dropped from 5 above the start along the piece's own up direction, so a tilted
  // piece works too; mapStartPoint takes the point without that height.
  player.Object().SetPosition(start.ExactPosition() + start.Up() * kDropHeight);
  player.mapStartPoint = start.Position();
  if (const Ref<BuildGroup> scenery = piece->Find<BuildGroup>()) scenery->Reset();
  // With no current piece the player was put on nextMap. This shift makes that piece current and
  // lays a new one ahead of it.
  if (!curMap) {
    ResetNextRoadName();
    ChangeMap(piece->name);
  }
  // The name of the piece underfoot replaces the time suffix that the first ChangeMap may have
  // stored.
  nextRoadName = piece->name;
}

}  // namespace tamber
