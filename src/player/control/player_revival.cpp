/*
 * Carries the runner from death to getting up again. SetDead records the cause and the camera,
 * deals with the chaser and starts the Die routine, which after the clip either revives him for
 * free or shows the death screen. SurrectionPlayer stops that routine, clears what he was doing
 * and chooses where he gets up, and ResumeRun sets the run going again.
 */
#include "player/camera/camera_follow.h"
#include "player/chaser/hunter_control.h"
#include "player/model/model_control.h"
#include "player/player_control.h"
#include "player/run_context.h"
#include "roads/chain/map_node.h"
#include "roads/ground/ground.h"
#include "roads/scenery/build_group.h"
#include "roads/triggers/chain_triggers.h"
#include "roads/triggers/spline_triggers.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::Ref;
using engine::SceneObject;

namespace {

constexpr float kDeathClipSeconds = 2;
// Limits the wait for the chaser, so the death screen appears even if isHunterTaunt is not
// cleared.
constexpr float kLongestTaunt = 5;
/// How far ahead the fatal obstacle clears the road.
constexpr float kClearAhead = 10;
/// A revived runner drops onto the road from here.
constexpr float kDropHeight = 5;
constexpr float kSwimBack = 200;

bool InAnyGuide() { return InGuide() || Master::is_Swim_Guide; }

// Roles 6, 7 and 8.
bool HasSecondWind(int roleId) { return roleId >= 6 && roleId <= 8; }

Ref<SceneObject> SplineStartOf(const SceneObject& piece) {
  const Ref<SplineStart> start = piece.FindInChildren<SplineStart>();
  return start ? Ref<SceneObject>(start->Object()) : nullptr;
}

// A piece without a MapNode must have a Ground, which is used unchecked. If the node's start point
// is a recycle trigger, the spline start is used instead, and that may be null.
Ref<SceneObject> EntranceOf(const SceneObject& piece) {
  const Ref<MapNode> node = piece.Find<MapNode>();
  if (!node) return piece.Find<Ground>()->StartPoint();
  return node->StartPoint()->Find<RecycleRoadTrigger>() ? SplineStartOf(piece) : node->StartPoint();
}

}  // namespace

void PlayerControl::SetDead(DeadMode mode) {
  // A second hit in the same death must not start another routine or count twice.
  if (IsRunnerDead() || invincible) return;
  life = 0;
  Master::gameState = GameState::Die;
  // Set before SummonChaserToTaunt, which reads it.
  deadMode = mode;
  ShakeCamera();
  MusicManager::PauseBackMusic();
  if (TamberGameInf* menus = GameInf()) {
    menus->DisableAll();
    if (InAnyGuide()) menus->GuideUIHide();
  }
  DestroyFlyer();
  if (const Ref<CameraFollow> camera = CameraFollow::self) {
    deadCameraPos = camera->Object().Position();
    deadCameraRot = camera->Object().Rotation();
  }
  SetSwimEffectActive(false);
  SummonChaserToTaunt();
  // The name lets SurrectionPlayer stop the routine.
  Run(Die(mode), "Die");
  if (GameInf()) GameInf()->AddDeadNum();
}

bool PlayerControl::IsNotFallOffDead() const { return IsRunnerDead() && deadMode != DeadMode::Falloff; }

// The chaser is hidden when he could not reach the runner or when a free revival is due. Otherwise
// isHunterTaunt tells Die whether there is a taunt to wait for.
void PlayerControl::SummonChaserToTaunt() {
  isHunterTaunt = false;
  if (!hunterControl) return;
  const bool isOutOfReach =
      deadMode == DeadMode::Falloff || deadMode == DeadMode::River || deadMode == DeadMode::WorldCup;
  if (isOutOfReach || CanAutoResurrection() || IsRoleLomas()) {
    hunterControl->Object().SetActive(false);
  } else {
    isHunterTaunt = hunterControl->OnStartTaunt();
  }
}

// The order is the priority: guide, rope, pet, role. Nothing is used up here, so
// SummonChaserToTaunt can ask as well; Die does the counting. In a guide, falling kFatalDrop or
// more below mapStartPoint loses the guide's revival.
PlayerControl::FreeRevival PlayerControl::NextFreeRevival() const {
  if (InAnyGuide() && tr->Position().y > mapStartPoint.y - kFatalDrop) return FreeRevival::Guide;
  if (InMode(GameMode::RopeFlap) && ropeFlap.isAutoResurrect) return FreeRevival::Rope;
  TamberGameInf* menus = GameInf();
  if (menus && petReviveNum == 0 && menus->IsSurrection()) return FreeRevival::Pet;
  if (menus && roleReviveNum == 0 && HasSecondWind(menus->GetRoleId())) return FreeRevival::Role;
  return FreeRevival::None;
}

bool PlayerControl::CanAutoResurrection() const { return NextFreeRevival() != FreeRevival::None; }

engine::Routine PlayerControl::Die(DeadMode mode) {
  ++deadNum;
  co_await engine::NextFrame();
  MusicManager::PlayDead(mode, !IsRoleLomas());
  Model().playDie(mode);
  co_await engine::Seconds(kDeathClipSeconds);

  if (const FreeRevival revival = NextFreeRevival(); revival != FreeRevival::None) {
    // Counted before SurrectionPlayer, which stops the "Die" routines, this one among them. The
    // count is what bars a second pet or role revival.
    if (revival == FreeRevival::Pet) ++petReviveNum;
    if (revival == FreeRevival::Role) ++roleReviveNum;
    SurrectionPlayer();
    co_return;
  }
  for (float left = kLongestTaunt; isHunterTaunt && left > 0; left -= engine::DeltaTime()) {
    co_await engine::NextFrame();
  }
  ShowDeadUI();
}

void PlayerControl::ShowDeadUI() {
  if (!GameInf()) return;
  if (isAutoSuss) {
    GameInf()->OnSusuivalSuccuss();
  } else {
    GameInf()->ShowPreDieUI(false);
  }
}

void PlayerControl::SurrectionPlayer() {
  StopRoutines("Die");
  if (TamberGameInf* menus = GameInf()) {
    menus->SetGameDistances();
    menus->AddSusuivalCount();
  }
  if (const Ref<CameraFollow> camera = CameraFollow::self) {
    camera->Object().SetPosition(deadCameraPos);
    camera->Object().SetRotation(deadCameraRot);
  }
  // The handler is cleared before it is called, so it runs for one revival only.
  if (const auto clearRoad = std::exchange(resurrectClearObstcleEvent, nullptr)) clearRoad(kClearAhead);
  ClearActions();
  if (!InMode(GameMode::RopeFlap) && !InMode(GameMode::BossFly)) {
    // The exchange hands the mode he died in to preGameMode. Rope and boss runs skip this and keep
    // their mode.
    Master::preGameMode = std::exchange(Master::gameMode, GameMode::NormalRun);
    Master::gameState = GameState::Resume;
  }
  life = FullLife();

  // In this mode his lane is kept, and of the places below only the fork handler can move him.
  const bool isSubRun = RoadSays(&MapManager::isWorldCupMode);
  if (!isSubRun) {
    curPath = 0;
    curOffX = 0;
    // On a ground piece he gets up where he fell, which may be in a side lane.
    if (characterState == kNewRoad) GlideToLane();
  }
  // Drops the guide line too, since SplineRun would otherwise put him back on it.
  if (characterState == kOldRoad || characterState == kOldGuideLine) SetSplineController(false, nullptr);

  const Ref<MapManager> map = MapManager::Instance();
  // The first match wins: the fork's own handler, then the guide's stored point, then the current
  // map piece.
  if (const auto leaveFork = std::exchange(forkDeadEvent, nullptr)) {
    leaveFork();
  } else if (!isSubRun && InAnyGuide()) {
    curPath = surrectionPath;
    curOffX = MaxShift * static_cast<float>(curPath);
    tr->SetPosition(surrectionPoint);
  } else if (!isSubRun && map && map->curMap && map->curMap->Find<MapNode>()) {
    if (InMode(GameMode::RopeFlap)) {
      ropeFlap.OnResurrection();
      if (GameInf()) GameInf()->ResumeGame();
      // The rope has its own way of getting him up, so ResumeRun is skipped and the game is
      // resumed here.
      return;
    }
    if (isSwimming) {
      // A swimmer goes back along his own axes and needs no restart point.
      tr->MoveAlongSelf({0, kDropHeight, -kSwimBack});
    } else {
      PlaceAtRestartPoint();
    }
  }
  ResumeRun();
}

void PlayerControl::ClearActions() {
  isLockShift = isLockAction = false;
  // With no dirt lane set, CanEnterLane bars only the way past the outer lanes.
  dirtPath = kNoLane;
  // The throw up to the monkey is a high jump too, though `isHighJump` is off during it. Otherwise the mode
  // is left alone: a revival keeps a rope or a boss fight.
  if (isHighJump || isStartMonkeyJump) EndHighJump();
  isJump = isSlide = false;
  doingJumpTime = doingSlideTime = 0;
  isGrounded = true;
  // A swipe made while he lay dead must not start a move on the first frame.
  m_gestureId = Gesture::none;
}

// A recycle road starts again on the current piece, any other road at the entrance of the next. If
// neither gives a place, the fault is reported and he stays where he is.
void PlayerControl::PlaceAtRestartPoint() {
  const Ref<MapManager> map = MapManager::Instance();
  Ref<SceneObject> restart;
  if (isRecycleRoad) {
    restart = SplineStartOf(*map->curMap);
    if (const Ref<BuildGroup> scenery = map->curMap->Find<BuildGroup>()) scenery->Reset();
  } else if (map->nextMap) {
    restart = EntranceOf(*map->nextMap);
  }
  if (!restart) return engine::ReportFault("no place to revive on or after " + map->curMap->name);

  tr->SetRotation(restart->Rotation());
  tr->SetPosition(restart->ExactPosition() + restart->Up() * kDropHeight);
  // KeepLane measures his offset from this point, so it has to move with him.
  mapStartPoint = restart->Position();
}

void PlayerControl::ResumeRun() {
  DestroyRiddenMount();
  DestroyFlyer();
  ShowShadow(true);
  if (hunterControl) hunterControl->Object().SetActive(false);
  if (const Ref<MapManager> map = MapManager::Instance()) map->destroyFuliRoad();
  Model().playNormalRun();
  if (TamberGameInf* menus = GameInf()) {
    if (!InAnyGuide()) SetInvincible(3);
    menus->ResumeGame();
  }
  // A swimmer's camera keeps the place it had at death, restored by SurrectionPlayer.
  if (CameraFollow::self && !Master::is_Swim_Guide && !isSwimming) CameraFollow::self->Init();
}

}  // namespace tamber
