// ShootBallBase from the kick to the reactions.

#include <algorithm>

#include "engine/core/environment.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "events/worldcup/shoot_ball_base.h"
#include "foundation/common_tools.h"
#include "gameflow/master.h"
#include "obstacles/clip_helpers.h"
#include "player/attachments.h"
#include "player/model/model_control.h"
#include "player/player_control.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::DeltaTime;
using engine::Quaternion;
using engine::Random;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Added to the start of the dive for 扑对方向有时间差, so the hands reach the catch point this long after
// the ball.
constexpr float kLateDiveSeconds = 0.1f;
constexpr std::string_view kCheer = "欢呼", kDespair = "失败";

SceneObject& Ball() { return *PlayerControl::self->football; }

void ShowEffect(Ref<SceneObject> effect, Vector3 position) {
  const Ref<SceneObject> shown = engine::Instantiate(effect, position, Quaternion::kIdentity);
  shown->SetActive(true);
  shown->Destroy(CommonTools::PlayEffect(shown));
}

}  // namespace

void ShootBallBase::StartShootBall() {
  Ball().SetParent(nullptr);
  DrawOutcome();
  OrFinish(&ShootBallBase::Launch);
}

// Runs a step that may throw NoSuchMotion. On failure the attempt goes to State_Wait with the
// camera and the runner stopped. UpdateFlight waits for just those two, so it calls GameOver on
// the next frame.
void ShootBallBase::OrFinish(void (ShootBallBase::*step)()) {
  try {
    (this->*step)();
  } catch (const NoSuchMotion& error) {
    engine::LogError(error.what());
    engine::SetTimeScale(1);
    // The next frame finishes it, by when the subclass has counted the shot.
    curState = State_Wait;
    cameraAnim->Stop();
    PlayerControl::self->Model().StopPlay();
  }
}

// Settles what the flight will act out: the ball's catch point, goal or save, the type of goal,
// the dive and its delay. The keeper's role needs at least one catch point, since `at` throws on
// an empty list.
void ShootBallBase::DrawOutcome() {
  std::vector<CatchBallData>& dives = isGoalKeeperTamber ? tamberCatchBallData : lomasCatchBallData;
  const int count = int(dives.size());
  catchBallDataId = Random().Int(0, count);
  catchBallData = playerCatchBallData = &dives.at(catchBallDataId);

  // A ratio of 0.7 scores when the roll is below 0.7. isShootIn beats both the roll and
  // isSavedOut.
  const bool isLucky = Random().Float() < shootGoalRatio;
  isShootGoal = isShootIn || (isLucky && !isSavedOut);
  if (isShootGoal) CheckShootInType(count);
  if (IsGoalOf(ShootBallType::扑错方向)) {
    // Draws from one fewer than the catch points and steps over the ball's own: with 4 points and
    // the ball at 1, draws 0, 1 and 2 become dives 0, 2 and 3. CheckShootInType has ruled this
    // type out for fewer than two points.
    const int other = Random().Int(0, count - 1);
    playerCatchBallData = &dives[other < catchBallDataId ? other : other + 1];
  }

  const bool isHit = IsGoalOf(ShootBallType::人球一起进网) && !playerCatchBallData->hitFaceAnimName.empty();
  curCatchBallAnimName =
      isHit ? playerCatchBallData->hitFaceAnimName : playerCatchBallData->catchBallAnimName;
  delay = IsGoalOf(ShootBallType::扑对方向有时间差) ? kLateDiveSeconds : 0;
}

// Takes each share off the roll until one covers what is left. With shares 0.5, 0.3 and 0.2, a
// roll of 0.7 leaves 0.2 after the first, which falls in the second. If the shares run out first,
// curShootInType keeps its earlier value.
void ShootBallBase::CheckShootInType(int catchPointCount) {
  float roll = Random().Float();
  for (const ShootInRate& share : shootInRates) {
    if (roll < share.rate) {
      curShootInType = share.type;
      break;
    }
    roll -= share.rate;
  }
  // A wrong-way dive needs a second catch point to go to; with only one, the other two types are
  // drawn evenly.
  if (curShootInType == ShootBallType::扑错方向 && catchPointCount < 2)
    curShootInType = Random().Int(0, 2) == 0 ? ShootBallType::扑对方向有时间差 : ShootBallType::人球一起进网;
}

void ShootBallBase::Launch() {
  const float bulge = Random().Float(minBallShift, maxBallShift);
  const float rise = Random().Float(minBallHeight, maxBallHeight);
  // Solved before the state changes, so a NoSuchMotion from here leaves no effect or camera clip
  // started.
  flight = BallFlight::Solve(Ball().Position(), catchBallData->catchBallPoint->Position(), ballFlyTime, bulge,
                             rise, startSpeedForward);

  curState = State_Shoot;
  curTime = 0;
  isCatchBallAnimPlayed = isCatchBallEffectPlayed = isBallBounce = false;
  catchBallAnimSlowlyStep = SlowMotion::Ahead;
  curCameraShootAnim = std::string(CameraAnim_Shoot) + std::to_string(catchBallDataId + 1);
  cameraAnim->Play(curCameraShootAnim);
  // Must follow the choice of the clip name, which FreezeKick uses. Without a delay it still runs,
  // to set both speeds to 1.
  FreezeKick(shootStartDelay > 0);

  ShowEffect(shootStartEffect, flight.ballStartPos);
  Discard(ballTrailEffect);
  ballTrailEffect = Attach(engine::Instantiate(shootBallEffect), Ball());
  ballTrailEffect->SetLocalScale(Vector3::kOne);
  ballTrailEffect->SetActive(true);
  MusicManager::PlayKickball();
}

void ShootBallBase::FreezeKick(bool frozen) {
  isStartShootDelay = frozen;
  curShootAnimData->SetShootAnimSpeed(frozen ? 0 : 1);
  cameraAnim->State(curCameraShootAnim).speed = frozen ? 0 : 1;
}

void ShootBallBase::UpdateFlight() {
  switch (curState) {
    case State_None:
      break;
    case State_Shoot:
      FlyToKeeper();
      break;
    case State_SavedOut:
      FlyOut();
      break;
    case State_ShootIn:
      FlyIntoNet();
      break;
    case State_Wait:
      if (!cameraAnim->IsPlaying() && !PlayerControl::self->Model().IsAnyClipPlaying()) GameOver();
  }
  // The ball may be back at the runner's feet, or gone, once the attempt is over.
  isBallBounce = isBallBounce && curState != State_None && !ballBounceData.OnUpdate();
  // React may have switched to State_Wait in this same frame. The keeper's reaction and the
  // restored time scale must then be left alone.
  if (curState == State_None || curState == State_Wait) return;
  CarryKeeper();
  UpdateSlowMotion();
}

void ShootBallBase::FlyToKeeper() {
  curTime += DeltaTime();
  if (isStartShootDelay) {
    if (curTime < shootStartDelay) return;
    curTime = 0;
    return FreezeKick(false);
  }

  // The clamp ends the flight exactly on its last point and lets the equality test below come
  // true.
  curTime = std::min(curTime, ballFlyTime);
  Ball().SetPosition(flight.PositionAt(curTime));
  // The dive is timed so that the hands meet the ball as it arrives, or `delay` later.
  const float diveStart = ballFlyTime - playerCatchBallData->catchKeyframeTime + delay;
  const bool hasArrived = curTime == ballFlyTime;
  if (hasArrived && isCatchBallAnimPlayed) {
    // Sets the clip to the pose it should have at arrival, wherever its own clock stands. With the
    // catch at 0.3 s and a delay of 0.1 s that is 0.2 s, so the hands arrive 0.1 s after the ball.
    SetCatchTime(std::max(0.f, playerCatchBallData->catchKeyframeTime - delay));
  } else if (hasArrived || (!isCatchBallAnimPlayed && curTime >= diveStart)) {
    // A dive that the ball has caught up with starts from its beginning.
    StartCatch(hasArrived ? 0 : curTime - diveStart);
  }

  // Shown once, and only when the keeper meets the ball: on a save, or on a goal that carries him
  // along. The flag is set for the other goals too.
  if (curTime >= ballFlyTime - catchBallEffectAheadTime && !std::exchange(isCatchBallEffectPlayed, true) &&
      (!isShootGoal || IsGoalOf(ShootBallType::人球一起进网))) {
    ShowEffect(catchBallEffect, catchBallData->catchBallPoint->Position());
  }
  if (hasArrived) Arrive();
}

void ShootBallBase::StartCatch(float clipTime) {
  isCatchBallAnimPlayed = true;
  SetCatchTime(clipTime);
  if (goalKeeperAnim) goalKeeperAnim->Play(curCatchBallAnimName);
}

void ShootBallBase::SetCatchTime(float clipTime) {
  if (goalKeeperAnim) goalKeeperAnim->State(curCatchBallAnimName).time = clipTime;
}

void ShootBallBase::Arrive() {
  if (isShootKeyframePause && engine::Env().IsEditor()) Master::gameState = GameState::Pause;
  if (isShootGoal) {
    curState = State_ShootIn;
    isShootInWait = isBallFallGroundDelay = false;
    // shootInDistance is measured along the runner's forward, and a slanted flight covers more
    // ground: at 60 degrees, 3 units become 6. shootInTime counts from the kick, as does curTime,
    // which a goal doesn't reset.
    const float slant = Angle(PlayerControl::self->tr->Forward(), flight.forward) * engine::kDegreesToRadians;
    shootInTime =
        GetTotalTime(shootInDistance / std::cos(slant), flight.startSpeedForward, flight.accerateForward);
  } else {
    curState = State_SavedOut;
    curTime = 0;
    const Quaternion deflection = Quaternion::AngleAxis(catchBallData->savedOutBallAngle, Vector3::kUp);
    catchBallData->Init(Ball().Position(), deflection * goalKeeperPoint->Forward(),
                        flight.HeightAt(ballFlyTime));
  }
}

void ShootBallBase::FlyOut() {
  const float total = catchBallData->savedOutTime;
  if (curTime < total) {
    // The clamp lets curTime reach the total once, so the ball lands once. It then lies there
    // until the dive is over.
    curTime = std::min(curTime + DeltaTime(), total);
    Ball().SetPosition(catchBallData->GetSavedOutBallPosition(curTime));
    if (curTime == total) Land();
  }
  if (curTime >= total && !IsKeeperDiving()) React();
}

void ShootBallBase::FlyIntoNet() {
  if (!isShootInWait) FallIntoNet();
  if (isShootInWait && !IsKeeperDiving()) React();
}

void ShootBallBase::FallIntoNet() {
  curTime += DeltaTime();
  // With shootInTime 1.2 and a delay of 0.5, the ball stays put until 1.7. The clock then goes
  // back by 0.5, and the fall resumes from about 1.2 as if no time had passed.
  if (curTime >= shootInTime && ballFallGroundDelay > 0 && !isBallFallGroundDelay) {
    if (curTime < shootInTime + ballFallGroundDelay) return;
    isBallFallGroundDelay = true;
    curTime -= ballFallGroundDelay;
    PlayIfPresent(ballNetAnim, "shoot");
    if (ballNetAnim) ballNetAnim->PlayQueued("stand");
    return;
  }

  // The net stops the ball, which goes on falling.
  const float untilNet = std::min(curTime, shootInTime);
  const float height = std::max(0.f, flight.HeightAt(curTime));
  Ball().SetPosition(flight.GroundAt(untilNet) + Vector3::kUp * height);
  if (height > 0) return;
  Land();
  isShootInWait = isBallBounce = true;
  ballBounceData.Init(Ball(), std::max(0.f, flight.HeightAt(untilNet)));
}

void ShootBallBase::Land() {
  ballTrailEffect->SetActive(false);
  ShowEffect(fallGroundEffect, Ball().Position());
}

void ShootBallBase::React() {
  curState = State_Wait;
  // The shot's camera clip is replaced next, and UpdateSlowMotion watches only that clip, so a
  // slow motion still running must end here.
  if (catchBallAnimSlowlyStep == SlowMotion::Running) engine::SetTimeScale(1);
  cameraAnim->Play(isShootGoal ? CameraAnim_Player : CameraAnim_GoalKeeper);
  PlayIfPresent(goalKeeperAnim, isShootGoal ? kDespair : kCheer);
  PlayerControl::self->Model().Play(isShootGoal ? kCheer : kDespair);
  OnResult(isShootGoal);
  isShootGoal ? MusicManager::PlayShootInDoor() : MusicManager::PlayLoseTheBall();
}

bool ShootBallBase::IsKeeperDiving() const {
  return isCatchBallAnimPlayed && goalKeeperAnim && goalKeeperAnim->IsPlaying(curCatchBallAnimName);
}

// Moves the keeper by his clip's progress. When the ball carries him, his sideways move stops at
// contact and a backward one begins: in a 1 s clip with contact at 0.4 s and shootInPlayerDistance
// 2, at 0.9 s sideways is 0.4 and backwards is 2 * 0.5 / 1 = 1.
void ShootBallBase::CarryKeeper() {
  if (!IsKeeperDiving()) return;
  const engine::ClipState& dive = goalKeeperAnim->State(curCatchBallAnimName);
  float sideways = dive.NormalizedTime(), backwards = 0;
  if (IsGoalOf(ShootBallType::人球一起进网) && shootInDistance > 0) {
    const float contact = playerCatchBallData->catchKeyframeTime;
    sideways = std::min(sideways, contact / dive.Length());
    backwards = shootInPlayerDistance * std::max(0.f, dive.time - contact) / dive.Length();
  }
  goalKeeper->SetPosition(playerCatchBallData->GetGoalKeeperCatchPosition(*goalKeeperPoint, sideways,
                                                                          dive.NormalizedTime(), backwards));
}

// Goes once per shot from Ahead through Running to Over, by the camera clip's progress. Both
// keyframes come from the ball's catch point, even when the keeper dives elsewhere.
void ShootBallBase::UpdateSlowMotion() {
  if (!cameraAnim->IsPlaying(curCameraShootAnim)) return;
  const float progress = cameraAnim->State(curCameraShootAnim).NormalizedTime();
  if (catchBallAnimSlowlyStep == SlowMotion::Ahead && progress >= catchBallData->slowDownKeyframe) {
    catchBallAnimSlowlyStep = SlowMotion::Running;
    engine::SetTimeScale(IsGoalOf(ShootBallType::扑错方向) ? catchErrorSlowAnimSpeed
                                                           : catchBallData->slowAnimSpeed);
  } else if (catchBallAnimSlowlyStep == SlowMotion::Running && progress >= catchBallData->restoreKeyframe) {
    catchBallAnimSlowlyStep = SlowMotion::Over;
    engine::SetTimeScale(1);
  }
}

}  // namespace tamber
