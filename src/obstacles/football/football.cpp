/*
 * Rolls a football towards the runner and computes the motion of balls and goalkeeper around a
 * goal. The ball component acts by itself through Step and its trigger. The two data classes are
 * driven by their owner: Init comes first, then BallBounceData is advanced once per frame, while
 * CatchBallData answers for whatever time it is given.
 */
#include "obstacles/football/football.h"

#include "engine/physics/collider.h"
#include "engine/render/aids.h"
#include "engine/scene/registry.h"
#include "gameflow/master.h"
#include "gameflow/tamber_game_inf.h"
#include "obstacles/creatures/kick_flyaway.h"
#include "obstacles/runner_queries.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::Collider;
using engine::DeltaTime;
using engine::DrawAidLine;
using engine::Fields;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

ENGINE_COMPONENT(FIFABallKickCtrol)

void FIFABallKickCtrol::Describe(Fields<FIFABallKickCtrol>& fields) {
  fields.Add("kickPrefab", &FIFABallKickCtrol::kickPrefab);
  fields.Add("speed", &FIFABallKickCtrol::speed);
  fields.Add("distance", &FIFABallKickCtrol::distance);
  fields.Add("rollObj", &FIFABallKickCtrol::rollObj);
  fields.Add("isRoll", &FIFABallKickCtrol::isRoll);
}

void FIFABallKickCtrol::Step() {
  constexpr Vector3 kRollPerFrame{10, 0, 0};
  if (speed <= 0 || !Master::IsRunning() || !IsRunnerWithin(Object().Position(), distance)) return;
  Object().MoveAlongSelf({0, 0, speed * DeltaTime()});
  if (isRoll && rollObj) rollObj->TurnAboutSelf(kRollPerFrame);
}

void FIFABallKickCtrol::WhenTriggered(Collider& other) {
  if (!IsRunner(other)) return;
  KickFlyaway::Kick(Object(), kickPrefab);
  MusicManager::PlayFIFASound();
  // The score animation is optional; the kick and its sound happen without it.
  if (GameInf()) GameInf()->PlayScoreAni();
}

void BallBounceData::Describe(Fields<BallBounceData>& fields) {
  fields.Add("attenuation", &BallBounceData::attenuation);
  fields.Add("bounceGravity", &BallBounceData::bounceGravity);
  fields.Add("bounceCount", &BallBounceData::bounceCount);
}

void BallBounceData::Init(Ref<SceneObject> bouncing, float height) {
  ball = bouncing;
  curHeight = height;
  count = bounceCount;
  BeginBounce();
}

void BallBounceData::BeginBounce() {
  // Attenuation applies to the first bounce too, so the ball never regains the height given to
  // Init.
  curHeight *= attenuation;
  curTime = 0;
  // Rise and fall take equal time. With height 4, attenuation 0.5 and gravity 4, the peak is 2,
  // the bounce lasts 2 * sqrt(2 * 2 / 4) = 2 s and the start speed is 4. Without a positive height
  // or gravity the bounce lasts no time and the ball does not move.
  totalTime = curHeight > 0 && bounceGravity > 0 ? 2 * std::sqrt(2 * curHeight / bounceGravity) : 0;
  startSpeed = bounceGravity * totalTime / 2;
}

bool BallBounceData::OnUpdate() {
  if (count <= 0) return true;
  // The step is cut at the end of the bounce, so a long frame cannot carry the ball below the
  // level it started from.
  const float step = std::min(DeltaTime(), totalTime - curTime);
  ball->MoveInWorld({0, step * startSpeed - bounceGravity * step * step / 2, 0});
  // Despite its name, startSpeed is the current speed. Taking gravity off after each move keeps
  // the path exact at any frame rate.
  startSpeed -= step * bounceGravity;
  curTime += DeltaTime();
  if (curTime < totalTime) return false;
  --count;
  if (count > 0) BeginBounce();
  // Even the last landing reports false; the next call finds count at zero and returns true.
  return false;
}

void CatchBallData::Describe(Fields<CatchBallData>& fields) {
  fields.Add("offset", &CatchBallData::offset);
  fields.Add("catchBallPoint", &CatchBallData::catchBallPoint);
  fields.Add("catchBallAnimName", &CatchBallData::catchBallAnimName);
  fields.Add("hitFaceAnimName", &CatchBallData::hitFaceAnimName);
  fields.Add("catchKeyframeTime", &CatchBallData::catchKeyframeTime);
  fields.Add("savedOutBallDistance", &CatchBallData::savedOutBallDistance);
  fields.Add("savedOutBallAngle", &CatchBallData::savedOutBallAngle);
  fields.Add("savedOutTime", &CatchBallData::savedOutTime);
  fields.Add("slowDownKeyframe", &CatchBallData::slowDownKeyframe);
  fields.Add("restoreKeyframe", &CatchBallData::restoreKeyframe);
  fields.Add("slowAnimSpeed", &CatchBallData::slowAnimSpeed);
}

void CatchBallData::Init(Vector3 position, Vector3 forward, float height) {
  startPosition = position;
  savedOutBallForward = forward;
  // Solves the fall for the given time: height 2 over 2 s gives -1, and at 2 s the drop is 1 * 4 /
  // 2 = 2. A time of zero or less leaves the ball at its start.
  savedOutGravity = savedOutTime > 0 ? -2 * height / (savedOutTime * savedOutTime) : 0;
}

Vector3 CatchBallData::GetSavedOutBallPosition(float time) const {
  if (savedOutTime <= 0) return startPosition;
  // Time is not clamped, so past savedOutTime the ball goes on outwards and down.
  return startPosition + savedOutBallForward * (savedOutBallDistance * time / savedOutTime) +
         Vector3::kUp * (savedOutGravity * time * time / 2);
}

Vector3 CatchBallData::GetGoalKeeperCatchPosition(const SceneObject& start, float normalTimeRight,
                                                  float normalTimeHeight, float forwardDis) const {
  // An arc that is zero at both ends and highest halfway: offset.y = 3 gives 2 * 3 * 0.5 * 0.5 =
  // 1.5.
  const float rise = 2 * offset.y * normalTimeHeight * (1 - normalTimeHeight);
  return start.Position() + start.DirectionToWorld({offset.x * normalTimeRight, rise, -forwardDis});
}

void CatchBallData::OnDrawGizmos(const SceneObject& start) const {
  constexpr int kSegments = 20;
  Vector3 point = start.Position();
  for (int segment = 1; segment <= kSegments; ++segment) {
    const float fraction = float(segment) / kSegments;
    const Vector3 next = GetGoalKeeperCatchPosition(start, fraction, fraction, 0);
    // The exchange hands over the old point and stores the new one, so each line starts where the
    // last ended.
    DrawAidLine(std::exchange(point, next), next);
  }
}

}  // namespace tamber
