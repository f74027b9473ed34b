/*
 * Runs a shot at goal on a piece of road, from the runner's approach until control returns to the
 * run. Enabling the piece prepares the keeper, the camera, the clip data for the runner's role and
 * a list of position checks, which LateStep works through each frame. Reaching the ball switches
 * the game to FIFA mode, where the shooting clip's callbacks show and read the power meter and
 * start the shot. A pause freezes clips and sometimes the time scale, and what it holds has to be
 * released before normal running resumes.
 */
#include "events/worldcup/shoot_ball_base.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "foundation/common_tools.h"
#include "gameflow/hud/game_ui.h"
#include "obstacles/clip_helpers.h"
#include "player/attachments.h"
#include "player/camera/camera_follow.h"
#include "player/model/model_control.h"
#include "player/player_control.h"
#include "player/run_context.h"
#include "player/scoll.h"
#include "progression/roles/role_manager.h"
#include "roads/loading/asset_manager.h"
#include "ui/game_helper.h"
#include "ui/models/game_model_helper.h"

namespace tamber {

using engine::ClipPlayer;
using engine::Key;
using engine::Ref;
using engine::SceneObject;

namespace {

constexpr std::string_view kKeeperIdle = "守门待机";

PlayerControl& Runner() { return *PlayerControl::self; }

/// While the road pieces are still being made, a piece is switched on and off without being on the road.
bool IsRoadLoaded() { return AssetManager::self && AssetManager::self->IsLoadingComplete(); }

/// 0 or less once the runner has reached it.
float DistanceTo(const SceneObject& point) {
  // Only the part along the runner's forward direction counts: a point 5 ahead and 3 to the side
  // is 5 away.
  return Dot(Runner().tr->Forward(), point.ExactPosition() - Runner().tr->ExactPosition());
}

/// A TV has no touch screen, so the remote's confirm keys shoot too.
bool WasTapped() {
  constexpr Key kKeys[] = {Key::Space, Key::Return, Key::RemoteCenter, Key::JoystickButton0};
  // The UI check applies to the pointer alone; the keys shoot wherever it is.
  return std::ranges::any_of(kKeys, engine::input::WentDown) ||
         (engine::input::PointerWentDown() && !Scoll::CheckUIEventSystem(engine::input::PointerPosition()));
}

Ref<SceneObject> PlaceRole(int role, Ref<SceneObject> point) {
  const Ref<SceneObject> model = GameModelHelper::getGameModelHelperByItemIDStart(ItemID::Role1)
                                     ->loadModle(role, false, 0, true)
                                     .modelObj;
  // The model stays until it is discarded, so both callers discard the previous one before they
  // place another.
  Attach(model, point)->SetActive(true);
  GameHelper::SetLayer(*model, engine::Layer::Default);
  return model;
}

}  // namespace

void ShootInRate::Describe(engine::Fields<ShootInRate>& fields) {
  fields.Add("type", &ShootInRate::type);
  fields.Add("rate", &ShootInRate::rate);
}

void ShootBallBase::Describe(engine::Fields<ShootBallBase>& fields) {
  fields.Add("lockJumpPoint", &ShootBallBase::lockJumpPoint);
  fields.Add("lockShiftPoint", &ShootBallBase::lockShiftPoint);
  fields.Add("goalKeeperMovePoint", &ShootBallBase::goalKeeperMovePoint);
  fields.Add("ballPoint", &ShootBallBase::ballPoint);
  fields.Add("teammatePoint", &ShootBallBase::teammatePoint);
  fields.Add("goalKeeperPoint", &ShootBallBase::goalKeeperPoint);
  fields.Add("m_camera", &ShootBallBase::m_camera);
  fields.Add("tutorialTamber", &ShootBallBase::tutorialTamber);
  fields.Add("tutorialLomas", &ShootBallBase::tutorialLomas);
  fields.Add("ballNetAnim", &ShootBallBase::ballNetAnim);
  fields.Add("shootStartEffect", &ShootBallBase::shootStartEffect);
  fields.Add("shootBallEffect", &ShootBallBase::shootBallEffect);
  fields.Add("fallGroundEffect", &ShootBallBase::fallGroundEffect);
  fields.Add("catchBallEffect", &ShootBallBase::catchBallEffect);
  fields.Add("ballFlyTime", &ShootBallBase::ballFlyTime);
  fields.Add("minBallShift", &ShootBallBase::minBallShift);
  fields.Add("maxBallShift", &ShootBallBase::maxBallShift);
  fields.Add("minBallHeight", &ShootBallBase::minBallHeight);
  fields.Add("maxBallHeight", &ShootBallBase::maxBallHeight);
  fields.Add("startSpeedForward", &ShootBallBase::startSpeedForward);
  fields.Add("shootStartDelay", &ShootBallBase::shootStartDelay);
  fields.Add("shootInDistance", &ShootBallBase::shootInDistance);
  fields.Add("ballFallGroundDelay", &ShootBallBase::ballFallGroundDelay);
  fields.Add("ballBounceData", &ShootBallBase::ballBounceData);
  fields.Add("goalKeeperMoveTime", &ShootBallBase::goalKeeperMoveTime);
  fields.Add("catchBallEffectAheadTime", &ShootBallBase::catchBallEffectAheadTime);
  fields.Add("shootInPlayerDistance", &ShootBallBase::shootInPlayerDistance);
  fields.Add("catchErrorSlowAnimSpeed", &ShootBallBase::catchErrorSlowAnimSpeed);
  fields.Add("shootInRates", &ShootBallBase::shootInRates);
  fields.Add("tamberCatchBallData", &ShootBallBase::tamberCatchBallData);
  fields.Add("lomasCatchBallData", &ShootBallBase::lomasCatchBallData);
  fields.Add("tamberShootAnimData", &ShootBallBase::tamberShootAnimData);
  fields.Add("lomasShootAnimData", &ShootBallBase::lomasShootAnimData);
  fields.Add("showTamberGizmos", &ShootBallBase::showTamberGizmos);
  fields.Add("showLomasGizmos", &ShootBallBase::showLomasGizmos);
  fields.Add("isShootKeyframePause", &ShootBallBase::isShootKeyframePause);
  fields.Add("isShootIn", &ShootBallBase::isShootIn);
  fields.Add("isSavedOut", &ShootBallBase::isSavedOut);
}

void ShootBallBase::WhenEnabled() {
  // A piece switched on during loading gets no setup. Its curShootAnimData stays unset, which
  // LateStep and WhenDisabled take as the sign to do nothing.
  if (!IsRoadLoaded()) return;
  ShowTutorial();
  AddActions();
  // Outside a game there is no keeper, so the code that moves, resets or pauses one has to cope
  // with none.
  if (GameHelper::isGame()) CreateGoalKeeper();
  cameraAnim = m_camera->Find<ClipPlayer>();
  cameraReadyAnimTime = cameraAnim->State(CameraAnim_Ready).Length();
  m_camera->SetActive(false);
  PlayIfPresent(ballNetAnim, "stand");

  curShootAnimData = Runner().IsRoleLomas() ? &lomasShootAnimData : &tamberShootAnimData;
  curShootAnimData->Init();
  curState = State_None;
  isGoalKeeperMove = isWaitShootTutorial = false;
  // On the tutorial piece taps are ignored until StartTutorial lifts this.
  isTouchStop = RoadSays(&MapManager::isShootGoalTutorial);
  OnEnter();

  // The role may have changed since the piece was last enabled, so the callbacks are bound to the
  // chosen data each time.
  curShootAnimData->RegisterShootBallCallBack({this, &ShootBallBase::OnStart});
  curShootAnimData->RegisterCameraAnimCallBack({this, &ShootBallBase::SetCameraAnimSpeed});
  curShootAnimData->RegisterSlowDownCallBack({this, &ShootBallBase::ShowMeter});
  curShootAnimData->RegisterRestoreAnimCallBack({this, &ShootBallBase::ReadMeter});
}

void ShootBallBase::WhenDisabled() {
  // Clearing the pointer first makes the cleanup run once for each setup, and not at all for a
  // piece that was never set up.
  if (!std::exchange(curShootAnimData, nullptr)) return;
  Discard(teammate);
  Discard(goalKeeper);
  goalKeeperAnim = nullptr;
  OnExit();
  isGamePause = isTimeScaleHeld = false;
  heldClips.clear();
  // The piece can go in the middle of a pause; a time scale left at 0 would hold up the game that
  // follows.
  engine::SetTimeScale(1);
}

void ShootBallBase::ShowTutorial() {
  const bool isDue = RoadSays(&MapManager::isWorldCupTutorial), isLomas = Runner().IsRoleLomas();
  CommonTools::SetSafeActive(tutorialTamber, isDue && !isLomas);
  CommonTools::SetSafeActive(tutorialLomas, isDue && isLomas);
}

void ShootBallBase::AddActions() {
  // Checks run in this order within a frame. UpdateBallPoint comes last because it moves the
  // runner back and changes the mode, so a long frame that passes several points still handles the
  // earlier ones first.
  actionList = {&ShootBallBase::UpdateLockJumpPoint, &ShootBallBase::UpdateLockShiftPoint,
                &ShootBallBase::UpdateGoalKeeperMove, &ShootBallBase::UpdatePlayCameraShoot,
                &ShootBallBase::UpdateBallPoint};
}

void ShootBallBase::CreateGoalKeeper() {
  Discard(goalKeeper);
  const int role = RoleManager::instance->GetProfession(SPORT_PROFESSION::Goalkeeper);
  goalKeeper = PlaceRole(role, goalKeeperPoint);
  isGoalKeeperTamber = RoleManager::instance->isTamber(role);
  goalKeeperAnim = goalKeeper->FindInChildren<ClipPlayer>();
  ResetGoalKeeper();
}

void ShootBallBase::CreateTeammate() {
  Discard(teammate);
  teammate = PlaceRole(RoleManager::instance->GetProfession(SPORT_PROFESSION::Audience), teammatePoint);
}

void ShootBallBase::ResetGoalKeeper() {
  isGoalKeeperMove = false;
  // The keeper hangs from goalKeeperPoint, so a zero local position puts him back on it.
  if (goalKeeper) goalKeeper->SetLocalPosition({});
  PlayIfPresent(goalKeeperAnim, kKeeperIdle);
}

void ShootBallBase::LateStep() {
  if (!curShootAnimData) return;
  // This has to precede the return below, or the tutorial could not be left: the tap leads to
  // ReadMeter, which ends the hold.
  if (Master::IsRunning() && !isTouchStop && WasTapped()) curShootAnimData->RestoreAnimSpeed();
  // Only the tap ends the tutorial's hold: coming back from the pause screen must not.
  if (isWaitShootTutorial) return;

  if (Master::IsRunning()) {
    // A check returns true once it has done its work and is then dropped, so it acts once per
    // enabling.
    std::erase_if(actionList, [this](auto check) { return (this->*check)(); });
    if (isGoalKeeperMove) EndSideStep();
    if (InMode(GameMode::FIFA)) OrFinish(&ShootBallBase::UpdateFlight);
    // Finishing may have taken this piece off the road.
    if (curShootAnimData) curShootAnimData->OnUpdate();
  }
  // This is repeated every frame; isGamePause makes the repeated calls return at once.
  if (InMode(GameMode::FIFA)) Master::gameState == GameState::Pause ? PauseGame() : ResumeGame();
}

bool ShootBallBase::UpdateLockJumpPoint() {
  if (DistanceTo(*lockJumpPoint) > 0) return false;
  PlayerControl& runner = Runner();
  runner.LockAction();
  // The shift leads back to the middle path: from path 1 the direction becomes -1. It has to be
  // taken before curPath is cleared.
  if (runner.curPath != 0) runner.shiftDirect = -runner.curPath;
  runner.curPath = 0;
  return true;
}

bool ShootBallBase::UpdateLockShiftPoint() {
  if (DistanceTo(*lockShiftPoint) > 0) return false;
  Runner().LockShift();
  return true;
}

bool ShootBallBase::UpdateGoalKeeperMove() {
  // A piece without this point has no side step, and true drops the check.
  if (!goalKeeperMovePoint) return true;
  if (DistanceTo(*goalKeeperMovePoint) > 0) return false;
  isGoalKeeperMove = true;
  PlayIfPresent(goalKeeperAnim, GoalKeeperShiftMoveName);
  return true;
}

bool ShootBallBase::UpdatePlayCameraShoot() {
  // The clip starts early enough to end about when the runner reaches the ball: at speed 10 and a
  // length of 0.8 seconds, that is 8 before it.
  if (DistanceTo(*ballPoint) > Runner().curSpeed * cameraReadyAnimTime) return false;
  // The shot camera takes over the follow camera's place and rotation, so the picture does not
  // jump at the switch.
  m_camera->SetPosition(CameraFollow::self->Object().ExactPosition());
  m_camera->SetRotation(CameraFollow::self->Object().Rotation());
  UseShootCamera(true);
  SetCameraAnimSpeed(1);
  cameraAnim->Play(CameraAnim_Ready);
  return true;
}

bool ShootBallBase::UpdateBallPoint() {
  const float distance = DistanceTo(*ballPoint);
  if (distance > 0) return false;
  // The distance is 0 or negative here, so a runner 0.3 past the point moves back by 0.3. The clip
  // thus starts from the same spot at any frame rate.
  Runner().tr->MoveAlongSelf({0, 0, distance});
  // From now on LateStep also updates the flight and follows the pause state.
  Master::gameMode = GameMode::FIFA;
  curShootAnimData->PlayShootAnim(Runner().Model().ani);
  isGamePause = false;
  return true;
}

void ShootBallBase::EndSideStep() {
  const bool isStepping = goalKeeperAnim && goalKeeperAnim->IsPlaying(GoalKeeperShiftMoveName);
  if (isStepping && goalKeeperAnim->State(GoalKeeperShiftMoveName).NormalizedTime() < goalKeeperMoveTime)
    return;
  isGoalKeeperMove = false;
  // If another clip has replaced the side step, only the flag is dropped, so that clip is not cut
  // off by the idle one.
  if (isStepping) goalKeeperAnim->Play(kKeeperIdle);
}

void ShootBallBase::UseShootCamera(bool on) {
  m_camera->SetActive(on);
  CameraFollow::self->cam->Object().SetActive(!on);
}

void ShootBallBase::HandBackToRunner() {
  // Nothing that a pause froze may stay frozen once the shot is over, or the next one could never end.
  ResumeGame();
  UseShootCamera(false);
  Master::gameMode = GameMode::NormalRun;
  Runner().UnlockShift();
  Runner().UnLockAction();
}

void ShootBallBase::SetCameraAnimSpeed(float speed) { cameraAnim->State(CameraAnim_Ready).speed = speed; }

void ShootBallBase::ShowMeter() {
  const Ref<GameUI> hud = GameUI::instnce;
  // Without a HUD there is no meter, and ReadMeter then leaves shootGoalRatio as it was, except in
  // the tutorial.
  if (!hud) return;
  if (RoadSays(&MapManager::isShootGoalTutorial)) {
    hud->ShowGuideEnergyProgress({this, &ShootBallBase::StartTutorial});
  } else {
    hud->ShowEnergyProgress(true);
  }
}

void ShootBallBase::ReadMeter() {
  const Ref<GameUI> hud = GameUI::instnce;
  if (RoadSays(&MapManager::isShootGoalTutorial)) {
    // The tutorial's shot counts as a full meter, whenever the tap comes.
    shootGoalRatio = 1;
    ResumeGame();
    isWaitShootTutorial = isTouchStop = false;
    MapManager::Instance()->ShootGoalTutorialEnd();
  } else if (hud) {
    shootGoalRatio = hud->GetEnergyRatio();
  }
  if (hud) hud->ShowEnergyProgress(false);
}

void ShootBallBase::StartTutorial() {
  isTouchStop = false;
  // While this is set, LateStep returns before its own pause handling, which would otherwise undo
  // the pause below because the game itself is still running.
  isWaitShootTutorial = true;
  PauseGame();
}

void ShootBallBase::GameOver() {
  curState = State_None;
  OnFinish();
}

void ShootBallBase::PauseGame() {
  if (std::exchange(isGamePause, true)) return;
  heldClips.clear();
  for (const Ref<ClipPlayer>& player : {Runner().Model().ani, cameraAnim, goalKeeperAnim}) {
    if (!player) continue;
    // The first enabled clip of each player is stopped and remembered with its speed, so one
    // slowed to 0.2 comes back at 0.2 and not at 1.
    const auto clip = std::ranges::find_if(player->States(), &engine::ClipState::enabled);
    if (clip != player->States().end())
      heldClips.push_back({player, clip->name, std::exchange(clip->speed, 0)});
  }
  // With no shot state active, as after enabling or GameOver, stopping the clips is enough.
  // Otherwise the time scale is held too, and isTimeScaleHeld tells ResumeGame to give it back.
  if (curState == State_None) return;
  curTimeScale = engine::TimeScale();
  engine::SetTimeScale(0);
  isTimeScaleHeld = true;
}

void ShootBallBase::ResumeGame() {
  if (!std::exchange(isGamePause, false)) return;
  for (const HeldClip& held : heldClips) {
    // A player may have been destroyed since the pause began, so the reference is tested first.
    if (held.player) held.player->State(held.name).speed = held.speed;
  }
  // The shot may have ended in this very frame: what the pause took, it gives back all the same.
  if (std::exchange(isTimeScaleHeld, false)) engine::SetTimeScale(curTimeScale);
}

void ShootBallBase::DrawAids() {
  const auto draw = [this](const std::vector<CatchBallData>& dives) {
    // Drawn from the keeper's point rather than the keeper, whose model exists only in a game.
    for (const CatchBallData& dive : dives) dive.OnDrawGizmos(*goalKeeperPoint);
  };
  if (showTamberGizmos) draw(tamberCatchBallData);
  if (showLomasGizmos) draw(lomasCatchBallData);
}

}  // namespace tamber
