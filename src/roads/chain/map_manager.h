#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "roads/chain/map_content.h"
#include "roads/ground/track_info.h"

namespace tamber {

class Ground;
class MapRandom;
class PlayerControl;
class Spline;

/// The live road: the piece behind the runner, the one under it and the one ahead. It chooses each next
/// piece, joins it on, recycles what falls behind, and tells where a point lies on the track.
class MapManager : public engine::Component {
 public:
  using Piece = engine::Ref<engine::SceneObject>;
  using Row = std::optional<MapConfig>;

  static void Describe(engine::Fields<MapManager>& fields);
  /// On the scene object "Managers"; none outside the game scene.
  static engine::Ref<MapManager> Instance();

  // The chain.
  /// Starts a run's road afresh, with only the start piece.
  void Init();
  void AddFirstMap();
  /// Advances by one piece, once for each `roadName`. `type` is the exit: 1 "End", 2 "End2".
  void ChangeMap(std::string roadName, int type = 1, bool recyclePreMap = true);
  bool isGeneredCurMap(std::string_view roadName) const { return nextRoadName == roadName; }
  const std::string& GetNextRoadName() const { return nextRoadName; }
  void ResetNextRoadName() { nextRoadName.clear(); }
  Piece GetNextMap();
  /// Puts the next playable row into `nextMapConfig`, or none when the tables offer none. False when a
  /// tutorial began instead, whose first piece is then in `nextMap`.
  bool AddNextMapConfig(MapRandom& sequencer, bool isMainRandom);
  void AddMapAtMap(Piece cur, Piece next, int type);
  void InitMapData(Piece map, const Row& mapConfig);
  engine::Routine InitMapComponent(Piece map);
  void DestroyMap(Piece map);
  engine::Routine DestroyMapDelay(Piece map);
  void RecyclePreMap();
  void DestroyAll();
  /// Flight does not steer, so a piece ahead that may bend is swapped for the straight one.
  void CheckNextMapForFly();
  /// Puts the runner at the start of the next piece.
  void SurrectionPlayer();
  int getPassedMapCount() const { return passMapCount; }

  // Themes and the boss.
  /// Lays that theme's exit piece next.
  void AddTranslateMap(int theme);
  /// The next piece leads into the newly loaded theme.
  void ShowTranslateMap() { isShowTranslate = true; }
  void EnterBossScene() { isInbossScene = true; }
  void LeaveBossScene() { isInbossScene = false; }
  int CurThemeId() const { return themeId; }
  /// Stored: how often a run has entered theme 3 or 4, up to 2.
  int PlayFlyTimer() const { return playFlyTimer; }
  void SetPlayFlyTimer(int value);

  // Tutorials.
  /// Stored progress: 0 only the guide so far, 1 rope tutorial due, 2 swim tutorial due, 3 all done.
  int PlayEndlessTimer() const;
  void SetPlayEndlessTimer(int value);
  void EndRopeTutorial();
  void EndSwimTutorial() { isSwimTutorial = false; }
  void EndTutorial();

  // Where a point lies on ground pieces. With `changeCurGround`, finding it on a neighbour advances the
  // chain.
  /// The shared cursor, unchanged when the point is on no ground.
  TrackInfo& GetMoveDirection(engine::Vector3 position, bool changeCurGround);
  bool GetMoveDirectionByGround(engine::Vector3 position, engine::Ref<Ground> ground, bool changeCurGround);
  TrackInfo& GetLastTrackInfo() { return trackInfo; }
  /// Whether any floor lies under the point.
  static bool InGround(engine::Vector3 pos);
  void ChangeCurGround(bool changeCurGround);
  /// Switches the runner to spline running inside a spline section, and to normal running outside.
  void ChangeCharaterState(int waypointIndex);
  /// Only the first of those.
  void CheckSplineState(int waypointIndex);
  void ChangeCurGroundFromSpline();

  // The world-cup sub-run: a short chain of its own, high above the road.
  void EnterWorldCupScene();
  void ChangeWorldCupMap();
  void ResetWorldCupScene();
  void EndWorldCupScene();
  bool IsWorldCupMode() const { return isWorldCupMode; }
  bool IsWorldCupDribbleMode() const { return isWorldCupMode && !isHitBallMode; }
  void SetWorldCupDribbleMode();
  void SetTempPlayerSpeed(float speed) { tmpPlayerSpeed = speed; }
  /// Whether something at that place belongs to the road left behind during the sub-run.
  bool PauseBuildLogic(engine::Vector3 buildPos) const;
  static bool IsWorldCupTutorial();
  static void SetIsWorldCupTutorial(bool due);
  static bool IsShootGoalTutorial();
  static void SetIsShootGoalTutorial(bool due);
  void WorldCupTutorialEnd();
  void ShootGoalTutorialEnd();

  // Bonus ("fuli") roads, the toy city's door and kickable items.
  void addCaiHongTrans();
  void addFIFARoad();
  void destroyFuliRoad();
  void ShowToySceneDoor(Ground& ground);
  void DestroyToySceneDoor();
  /// A new copy of one of KickItems; none when there are none.
  engine::Ref<engine::SceneObject> GetKickItem();

  static inline engine::Ref<MapManager> instance;

  // Authored.
  engine::Ref<MapRandom> mapRandom, hitBallMapRandom, dribbleMapRandom;
  Piece startScene;
  std::vector<engine::Ref<engine::SceneObject>> KickItems, CaiHongTansRoads, FIFARoads;
  engine::Ref<engine::SceneObject> toysCityDoor;
  float showObstacleDistance = 1800;
  float hideObstacleDistance = 300;
  float showBuildDistance = 1200;
  float hideBuildDistance = 150;
  bool testSwimTutorial = false;
  bool testRopeTutorial = false;
  /// Kept for older scenes; no rule reads it.
  int MapCountPerScene = 18;

  /// The squares of the four distances.
  float sqrtObstacleShowDistance = 0, sqrtObstacleHideDistance = 0;
  float sqrtBuildShowDistance = 0, sqrtBuildHideDistance = 0;

  Piece preMap, curMap, nextMap;
  Row preMapConfig, curMapConfig, nextMapConfig;
  /// `curMap` and `nextMap` where they are ground pieces.
  engine::Ref<Ground> curGround, nextGround;
  TrackInfo trackInfo;
  /// The spline section being run.
  engine::Ref<Spline> spline;

  int themeId = 0;
  int playFlyTimer = 0;
  /// Normal pieces since the last theme change.
  int totalMapCount = 0;
  int passMapCount = 0;
  int normalMapCount = 0;
  int themeMapCount = 0;
  bool isInbossScene = false;
  bool isAwardMap = false;
  /// That tutorial's pieces are being served.
  bool isRopeTutorial = false, isSwimTutorial = false;
  /// The runner is inside the rope tutorial.
  bool isRunRopeTutorial = false;

  /// The whole run is a world-cup match, without a chain.
  bool isWorldCupScene = false;
  bool isWorldCupMode = false;
  bool isHitBallMode = false;
  bool isWorldCupTutorial = false, isShootGoalTutorial = false;
  engine::Ref<MapRandom> worldCupMapRandom;
  Piece caiHongRoad, fifaRoad;
  engine::Ref<engine::SceneObject> toysDoorObj;

 private:
  void WhenStarted() override;

  // map_manager.cpp
  /// Gives every piece of the chain, and of a main run kept during a sub-run, back to the store.
  void ReleaseChain();
  void ShiftChain(bool recyclePreMap);
  /// Names the piece for this use and joins it on.
  void LayNext(Piece piece, int type);
  /// Each links the grounds, and gives the point at which the two pieces meet.
  engine::Ref<engine::SceneObject> LeaveThrough(engine::SceneObject& cur, int type);
  engine::Ref<engine::SceneObject> EnterThrough(engine::SceneObject& next);

  // map_manager_choice.cpp
  void InitProgress();
  void ShiftRows();
  Piece PieceOfNextRow(const MapRandom& sequencer) const;
  Piece ChooseNextMap();
  bool IsBossDue() const;
  Piece TakeTransitionMap();
  /// For none, any plain piece of the current scene, without a row.
  Piece OrFallback(Piece piece);
  bool StartTutorialAt(const MapConfig& row);
  /// The row that a special row leads to.
  Row FollowSpecialRow(MapRandom& sequencer, const MapConfig& row);

  // map_manager_special.cpp
  void SaveMainRun(const PlayerControl& player);
  void RestoreMainRun(PlayerControl& player);
  /// The camera moves as far as the runner's new place is from `from`.
  void PutRunnerOnWorldCupStart(engine::Vector3 from);

  /// The name that last advanced the chain.
  std::string nextRoadName;
  bool isShowTranslate = false;
  /// Armed, and waiting for their special row.
  bool isRopeTutorialStart = false, isSwimTutorialStart = false;
  int skipMapCount = 0;
  int startPlayEndlessTimer = 0;
  bool isToysDoorShow = false;

  // The main run, kept during the sub-run.
  engine::Vector3 playerPos, cameraPos, mapStartPos;
  engine::Quaternion playerRot, cameraRot;
  Piece tmpPreMap, tmpCurMap, tmpNextMap;
  Row tmpPreMapConfig, tmpCurMapConfig, tmpNextMapConfig;
  std::string tmpNextRoadName;
  int tmpCurPath = 0;
  int tmpShiftDirect = 0;
  float tmpCurOffsetX = 0;
  float tmpPlayerSpeed = 0;
};

}  // namespace tamber
