/*
 * Runs the player's character: it sets up a run, moves the runner in each frame and books time,
 * distance and score. StartGame resets state through Init and InitRole before the first piece of
 * road is added. From then on LateStep leads each frame: it deals with death and special modes,
 * and RunFrame moves the runner by characterState and Master::gameMode. calcMotion then turns the
 * progress made into distance and score and copies them to DynamicData. The chaser is updated
 * after the runner has moved.
 */
#include "player/player_control.h"

#include "engine/animation/clip_player.h"
#include "engine/input/input.h"
#include "engine/io/preferences.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/registry.h"
#include "events/worldcup/shoot_variants.h"
#include "foundation/dynamic_data.h"
#include "player/attachments.h"
#include "player/camera/camera_follow.h"
#include "player/chaser/hunter_control.h"
#include "player/companions/fairy_control.h"
#include "player/model/model_control.h"
#include "player/run_context.h"
#include "player/tamber_ui_inf_impl.h"
#include "roads/loading/asset_manager.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::DeltaTime;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

ENGINE_COMPONENT(PlayerControl)

namespace {

// With strides capped at 10 units, one frame adds at most 0.8 to the distance and 1.6 to the score
// in calcMotion.
constexpr float kDistancePerUnit = 0.08f;
constexpr float kScorePerUnit = 0.16f;
/// The most progress that one frame can score, so that being placed further on pays next to nothing.
constexpr float kLongestStride = 10;
constexpr float kShortestStride = 0.1f;
constexpr float kDeathFallSpeed = 30;
/// Tells the revival panel that a competition ran out of time.
constexpr std::string_view kTimedOutKey = "isShowFuckCount";

// An id that was never counted gives 0, and asking does not add it to the map.
int CountOf(const std::map<int, int>& counts, int id) {
  const auto found = counts.find(id);
  return found == counts.end() ? 0 : found->second;
}

}  // namespace

void PlayerControl::Describe(engine::Fields<PlayerControl>& fields) {
  // Whatever follows the runner takes its late step afterwards.
  fields.Order(-30);
  fields.Add("speed", &PlayerControl::speed);
  fields.Add("speedMax", &PlayerControl::speedMax);
  fields.Add("speedAdd", &PlayerControl::speedAdd);
  fields.Add("speedStart", &PlayerControl::speedStart);
  fields.Add("shiftSpeed", &PlayerControl::shiftSpeed);
  fields.Add("jumpSpeed", &PlayerControl::jumpSpeed);
  fields.Add("gravity", &PlayerControl::gravity);
  fields.Add("MaxShift", &PlayerControl::MaxShift);
  fields.Add("respondTime", &PlayerControl::respondTime);
  fields.Add("hurtCameraShakeID", &PlayerControl::hurtCameraShakeID);
  fields.Add("sealShiftSpeed", &PlayerControl::sealShiftSpeed);
  fields.Add("sealJumpSpeed", &PlayerControl::sealJumpSpeed);
  fields.Add("sealGravity", &PlayerControl::sealGravity);
  fields.Add("sealRunSpeed", &PlayerControl::sealRunSpeed);
  fields.Add("maxFlyTime", &PlayerControl::maxFlyTime);
  fields.Add("totleTime", &PlayerControl::totleTime);
  fields.Add("tipTime", &PlayerControl::tipTime);
  fields.Add("smokePos", &PlayerControl::smokePos);
  fields.Add("ropeFlap", &PlayerControl::ropeFlap);
  fields.Add("hunterControl", &PlayerControl::hunterControl);
  fields.Add("shadow", &PlayerControl::shadow);
  fields.Add("objShieldParticle", &PlayerControl::objShieldParticle);
  fields.Add("CollisionSmoke", &PlayerControl::CollisionSmoke);
  fields.Add("accSpark", &PlayerControl::accSpark);
  fields.Add("bombSpark", &PlayerControl::bombSpark);
  fields.Add("awardSpark", &PlayerControl::awardSpark);
  fields.Add("mushSpark", &PlayerControl::mushSpark);
  fields.Add("flyerPrefab", &PlayerControl::flyerPrefab);
  fields.Add("flyerPrefab2", &PlayerControl::flyerPrefab2);
  fields.Add("flyerPrefab3", &PlayerControl::flyerPrefab3);
  fields.Add("TigerPrefab", &PlayerControl::TigerPrefab);
  fields.Add("sealPrefab", &PlayerControl::sealPrefab);
  fields.Add("sealLomasPrefab", &PlayerControl::sealLomasPrefab);
  fields.Add("ballPrefab", &PlayerControl::ballPrefab);
  fields.Add("swimEffectPrefab", &PlayerControl::swimEffectPrefab);
  fields.Add("swimEffect2Prefab", &PlayerControl::swimEffect2Prefab);
  fields.Add("swimJumpEffectPrefab", &PlayerControl::swimJumpEffectPrefab);
  fields.Add("swimExitEffectPrefab", &PlayerControl::swimExitEffectPrefab);
  fields.Add("swimStartEffectPrefab", &PlayerControl::swimStartEffectPrefab);
}

void PlayerControl::WhenCreated() {
  self = this;
  tr = Object();
  ani = tr->Find<engine::ClipPlayer>();
  controller = tr->FindOrAdd<engine::CharacterController>();
  // Remembered so that DestroyAll can put it back after a run.
  skinWidth = controller->skinWidth;
  TamberUIManager::getInstance().initialize(std::make_unique<TamberUIInfImpl>());
  ShowShadow(false);
}

void PlayerControl::StartGame() {
  Init();
  InitRole();
  if (FairyControl::self) FairyControl::self->InitFairy();
  if (InGuide()) {
    // Has to follow Init, which sets the mode to NormalRun.
    Master::gameMode = GameMode::Guide;
    GameInf()->ResetPlayInfo();
  }
  MapManager::Instance()->AddFirstMap();
}

int PlayerControl::FullLife() {
  // The menus' value comes first, then the AssetManager's; with neither, the runner has a single
  // life.
  if (GameInf()) return GameInf()->GetCurLife();
  return AssetManager::self ? AssetManager::self->life : 1;
}

void PlayerControl::Init() {
  if (TamberGameInf* menus = GameInf()) {
    menus->SetAwardDis(0);
    menus->SetSingleSurvivalCount(0);
  }
  life = FullLife();
  if (GameInf()) GameInf()->LevelInit();
  ResetCounters();
  Master::gameMode = GameMode::NormalRun;

  curOffX = curOffY = 0;
  curPath = 0;
  dirtPath = kNoLane;
  curSpeed = speed;
  accTime = 0;
  invincible = isLockShift = isLockAction = false;
  isEnterCaiHong = isEnterFIFA = isRecycleRoad = false;
  // Both belong to obstacles of the run before.
  forkDeadEvent = nullptr;
  resurrectClearObstcleEvent = nullptr;

  DestroyRiddenMount();
  if (hunterControl) hunterControl->Object().SetActive(false);
  if (CameraFollow::self) CameraFollow::self->StopSmoothCameraShake();
  moveDirection = {0, 0, speed};
  tr->SetRotation(Quaternion::kIdentity);
  tr->SetPosition(Vector3::kUp);
  ShowShadow(true);
}

void PlayerControl::ResetCounters() {
  avoidObstacles.clear();
  reachItems.clear();
  petReviveNum = roleReviveNum = deadNum = 0;
  coin = redEnvelopeCount = 0;
  runTime = distance = score = 0;
  disCheck = 1;
  isDefeatBoss = false;
  canGetActTreature = true;
}

void PlayerControl::InitRole() {
  isLockShift = isLockAction = isJump = isSlide = false;
  isHighJump = isNewRoadHighJump = isStartMonkeyJump = isMonkeyJumpTempFlag = false;
  isSwimming = isSwimStart = isSwimExit = false;
  isGrounded = true;
  DestroySwimEffect();
  tr->SetPosition(Vector3::kZero);
  tr->SetRotation(Quaternion::kIdentity);
  playTime = splineTime = 0;
  characterState = kOldRoad;
  createRole();
  ropeFlap.Init(*this);
}

void PlayerControl::DestroyAll() {
  StopRoutines("Die");
  DestroyFlyer();
  DestroyFootball();
  Discard(role);
  isLockShift = isLockAction = false;
  mapStartPoint = Vector3::kZero;
  controller->skinWidth = skinWidth;
}

void PlayerControl::Step() {
  frameProtect = false;
  // The revival key works only when there are no menus and the runner is dead.
  if (GameInf() || !IsRunnerDead() || !engine::input::WentDown(engine::Key::R)) return;
  SurrectionPlayer();
  // Whatever placed the runner may have locked his moves; the key gives them back.
  isLockAction = false;
  Master::gameState = GameState::Running;
}

void PlayerControl::LateStep() {
  if (IsRunnerDead() && RoadSays(&MapManager::isWorldCupScene)) {
    FallDead();
    // The game is over only when the death clips have finished. The flag is cleared first, so that
    // later frames do not report it again.
    if (isWorldCupDie && !Model().IsAnyClipPlaying()) {
      isWorldCupDie = false;
      ShootPenalty::Current()->GameOver();
    }
    return;
  }
  if (InMode(GameMode::WorldCup)) return;

  if (Master::IsRunning() && !ropeFlap.IsTutorialPause()) {
    RunFrame();
  } else if (IsRunnerDead() && deadMode == DeadMode::Hithead) {
    // Here a runner who died by Hithead is still brought down; after other deaths this branch
    // leaves him alone.
    FallDead();
  }
  // Runs after RunFrame, so the chaser measures his gap to where the runner is now. It is outside
  // the running check because he also acts once the runner is dead.
  if (hunterControl) hunterControl->OnUpdate();
  if (!InMode(GameMode::Fly)) DestroyFlyer();
  if (Master::IsRunning() && InMode(GameMode::RopeFlap)) ropeFlap.UpdateSound();
}

void PlayerControl::RunFrame() {
  sameColliderCD = std::max(0.f, sameColliderCD - DeltaTime());
  applyAnimation();
  if (characterState == kOldRoad) {
    MoveOnOldRoad();
  } else if (characterState == kNewRoad) {
    MoveOnNewRoad();
  } else {
    // On a guide line Fly does not replace the ride: the spline run below still follows in the
    // same frame.
    if (InMode(GameMode::Fly)) Fly();
    characterState == kOldGuideLine ? SplineRun() : NewSplineRun();
  }
  // Must come after the move, since it compares the new position with the one stored in an earlier
  // frame.
  calcMotion();
  UpdateEffect();
  if (tr->Position().y < mapStartPoint.y - kFatalDrop && !InMode(GameMode::Fly)) SetDead(DeadMode::Falloff);
}

void PlayerControl::MoveOnOldRoad() {
  switch (Master::gameMode) {
    case GameMode::Fly:
      Fly();
      break;
    case GameMode::HighJump:
      HighJump();
      break;
    case GameMode::MonkeyJump:
      MonkeyJump();
      break;
    case GameMode::Acc:
      Acc();
      break;
    case GameMode::RopeFlap:
      ropeFlap.OnUpdate();
      break;
    case GameMode::FIFA:
      // The empty case holds the runner in place; without it the default would let him run on.
      break;
    default:
      NormalRun();
  }
  const Ref<MapManager> map = MapManager::Instance();
  if (map && map->nextGround) map->GetMoveDirectionByGround(tr->Position(), map->nextGround, true);
}

void PlayerControl::MoveOnNewRoad() {
  switch (Master::gameMode) {
    case GameMode::Fly:
      Fly();
      break;
    case GameMode::HighJump:
      NewHighJump();
      break;
    case GameMode::Acc:
      NewAcc();
      break;
    case GameMode::RopeFlap:
      ropeFlap.OnUpdate();
      break;
    default:
      // MonkeyJump and FIFA have no case of their own on this kind of road and end up here too.
      NewNormalRun();
  }
  const Ref<MapManager> map = MapManager::Instance();
  // A chain trigger may have made an older piece current before its start trigger has taken the runner over.
  if (!map->curGround) return;
  // Keeps a pointer to the cursor that the map returns by reference, not a copy. HunterControl
  // reads the runner's place through the same pointer.
  groundTrackInfo = &map->GetMoveDirection(tr->Position(), true);
  map->CheckSplineState(groundTrackInfo->id);
  CheckGroundPath(false);
}

// moveDirection is a velocity along the runner's own axes. The world version is stored, not just
// passed on, because GetTargetPos later reads the heading from it.
void PlayerControl::MoveByOwnAxes() {
  moveDirectionWorld = tr->DirectionToWorld(moveDirection);
  controller->Move(moveDirectionWorld * DeltaTime());
}

void PlayerControl::FallDead() {
  // Replaces the whole velocity, so forward and sideways speed are gone and he sinks at a constant
  // 30 per second without gathering pace.
  moveDirection = {0, -kDeathFallSpeed, 0};
  MoveByOwnAxes();
}

void PlayerControl::calcMotion() {
  if (!GameInf() || InGuide()) return;
  runTime += DeltaTime();
  DynamicData::RunTime = runTime;
  if (GameInf()->isJoinCompetition()) CheckTimeLimit();
  // Time goes on during BossFly, but distance and preLocation stand still. The first stride
  // afterwards may therefore span the whole flight, and the cap below cuts it to 10.
  if (InMode(GameMode::BossFly)) return;

  // Only progress along the runner's forward axis counts, not lane changes or jumps. A stride of
  // 0.5 adds 0.04 to the distance and 0.08 to the score.
  const float stride = std::min(Dot(tr->Position() - preLocation, tr->Forward()), kLongestStride);
  preLocation = tr->Position();
  // preLocation has moved on already, so a stride that is too short, or one backwards, is dropped
  // and not saved up for the next frame.
  if (stride < kShortestStride) return;
  distance += kDistancePerUnit * stride;
  score += kScorePerUnit * stride;
  DynamicData::RunScore = score;
  DynamicData::RunDistance = distance;
}

void PlayerControl::CheckTimeLimit() {
  TamberGameInf& menus = *GameInf();
  const bool timedOut = runTime >= totleTime;
  // Stored first: the panel that opens below reads it.
  engine::Prefs().SetInt(kTimedOutKey, timedOut ? 1 : 0);
  if (!timedOut) {
    // With a tipTime of 50 and a totleTime of 60, a runTime of 52 shows 8 seconds left, and at 60
    // the run ends below.
    if (runTime >= tipTime) menus.showLimitTime(totleTime - runTime);
    return;
  }
  life = 0;
  Master::gameState = GameState::Die;
  // This mode lets LateStep go on pulling him down, which matters when the time runs out in
  // mid-air.
  deadMode = DeadMode::Hithead;
  MusicManager::PauseBackMusic();
  menus.DisableAll();
  DestroyFlyer();
  menus.ShowPreDieUI(true);
}

float PlayerControl::speedMulti() const {
  switch (Master::gameMode) {
    case GameMode::NormalRun:
      // At a speed of 100, a curSpeed of 150 gives 1.5 and one of 260 is held at 2. The division
      // needs a speed other than zero.
      return std::min(curSpeed / speed, 2.f);
    case GameMode::SinglePlankBridge:
      return 0.2f;
    case GameMode::Fly:
      return 2;
    case GameMode::DriveTiger:
      // The seal's pace is an absolute speed, so it is divided by the base speed to become a
      // factor like the others: 90 over 60 gives 1.5.
      return isTiger ? 1.5f : sealRunSpeed / speed;
    case GameMode::FIFA:
      return 0;
    default:
      return 1;
  }
}

void PlayerControl::AddScore(int value) {
  score += static_cast<float>(value);
  // Passed on at once, since calcMotion copies the score only in frames with a long enough stride.
  DynamicData::RunScore = score;
}

int PlayerControl::GetAvoidObstacle(int id) const { return CountOf(avoidObstacles, id); }

void PlayerControl::ReachItems(int id) {
  constexpr int kFirstCount = 6;
  // The first time an id comes in it is stored as 6, the second time it becomes 7. try_emplace
  // leaves an existing entry untouched, so the increment works on the old count.
  const auto [entry, isNew] = reachItems.try_emplace(id, kFirstCount);
  if (!isNew) ++entry->second;
}

int PlayerControl::GetReachItem(int id) const { return CountOf(reachItems, id); }

void PlayerControl::UpdateData() {
  // Uses the controller's full velocity, so sideways and vertical movement count as well, and
  // there is no cap. At 50 per second and a frame of 0.02 s, covered is 0.1, which adds 0.025 to
  // the distance and 0.2 to the score.
  const float covered = controller->Velocity().Length() * DeltaTime() * 0.1f;
  distance += covered * 0.25f;
  score += covered * 2;
}

void PlayerControl::DrawAids() {
  if (ropeFlap.curState != PlayerRopeFlap::State_Pendulum) return;
  // Without a rope bottom the line ends at the runner himself.
  const Ref<engine::SceneObject> bottom = ropeFlap.RopeBottom() ? ropeFlap.RopeBottom() : tr;
  engine::DrawAidLine(ropeFlap.ropeTopPoint, bottom->Position(), engine::Color::kRed);
}

Vector3 PlayerControl::GetTargetPos() {
  // Besides returning the position, this brings moveDir up to date. At a speed of 60 the limit is
  // 30: a world move of (0, 0, -45) gives NegativeZ. When neither axis passes the limit, as in a
  // dead runner's fall, the last direction stays; when both do, z wins.
  const float clearly = speed * 0.5f;
  if (std::abs(moveDirectionWorld.z) > clearly) {
    moveDir = moveDirectionWorld.z > 0 ? MoveDirection::PositiveZ : MoveDirection::NegativeZ;
  } else if (std::abs(moveDirectionWorld.x) > clearly) {
    moveDir = moveDirectionWorld.x > 0 ? MoveDirection::PositiveX : MoveDirection::NegativeX;
  }
  return tr->Position();
}

}  // namespace tamber
