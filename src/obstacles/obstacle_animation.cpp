/*
 * Chooses which clip an obstacle plays, according to its animType. PrepareAnimation sets speeds,
 * wrap modes and the starting pose for a placement, and UpdateAnimation then reacts frame by frame
 * to the runner's distance, a hit or the arrival at a target. The flag isPlayActiveAnim records
 * that the active clip has had its start, so that it is not started again until the moving part is
 * reset. Types with random pauses are also driven from Move, which calls UpdateRandomPauses.
 */
#include "obstacles/obstacle_component.h"

#include "engine/animation/clip_player.h"
#include "engine/io/text.h"
#include "engine/math/random.h"
#include "obstacles/clip_helpers.h"
#include "obstacles/placing.h"
#include "player/model/animation_extensions.h"

namespace tamber {

using AnimationExtensions::FindState;
using AnimationExtensions::PlayByName;
using AnimationExtensions::PlayByNameQueued;
using engine::ClipState;
using engine::DeltaTime;
using engine::Random;
using engine::Routine;
using engine::Seconds;
using engine::WrapMode;

using enum ObstacleAnimType;

// Gives null when the clip is not found, so callers test the result before setting more on the
// state.
ClipState* ObstacleComponent::Tune(const std::string& name, float speed) {
  ClipState* state = FindState(anim, name);
  if (state) state->speed = speed;
  return state;
}

void ObstacleComponent::PlayClip(const std::string& name, bool fromStart) {
  // An empty name leaves whatever is playing alone.
  if (name.empty()) return;
  if (ClipState* state = FindState(anim, name); state && fromStart) state->time = 0;
  PlayByName(anim, name);
}

void ObstacleComponent::PrepareAnimation() {
  if (anim) isOnTargetPos = false;
  if (!IsAnimated()) return;
  switch (animType) {
    case 待机循环:
      if (ClipState* idle = Tune(animClip->name, animClip->speed)) {
        // A random starting phase keeps obstacles with the same clip from moving in step. The clip
        // is set to play once because UpdateAnimation waits for it to stop before it counts
        // standDelay.
        idle->SetNormalizedTime(Random().Float());
        idle->wrap = WrapMode::Once;
      }
      PlayClip(animClip->name);
      isCanbeTap = true;
      curStandDelay = 0;
      break;
    case 待机循环加距离触发:
    case 待机循环加碰撞触发:
      PrepareIdleLoop();
      // Leaves one random start pending, which UpdateIdleUntilActive uses up on its first idle
      // frame.
      isPlayAnim = !animClip->name.empty();
      PoseActiveClip();
      break;
    case 播放一次加距离触发:
      PoseActiveClip();
      break;
    case 距离触发加待机循环:
    case 距离触发加随机动画:
    case 距离触发一个动画:
      PrepareWaitingPose();
      break;
    case 随机动画:
      // The pick overwrites animClip->name, so the later lookups and UpdateAnimation use the
      // chosen clip without knowing of the list.
      PickIdleName();
      if (ClipState* idle = FindState(anim, animClip->name)) {
        idle->SetNormalizedTime(Random().Float());
        idle->wrap = WrapMode::Loop;
      }
      break;
    case 距离触发加循环抵达目标点静止:
      if (!animClip->name.empty()) anim->Stop();
      PrepareIdleLoop();
      break;
    case 待机循环加距离触发加待机循环:
      PrepareIdleLoop();
      // The name may hold two clips with a comma between them. With "a,b", a plays from now on,
      // and b takes over in UpdateAnimation once the active clip has ended.
      PlayClip(engine::Split(animClip->name, ',').front());
      if (ClipState* active = activeAnimClip ? Tune(ActiveName(), activeAnimClip->speed) : nullptr)
        active->time = 0;
      break;
    default:
      break;
  }
}

void ObstacleComponent::PrepareIdleLoop() {
  for (const std::string& name : engine::Split(animClip->name, ',')) {
    if (ClipState* idle = Tune(name, animClip->speed)) idle->wrap = WrapMode::Loop;
  }
}

void ObstacleComponent::PoseActiveClip() {
  if (activeAnimClip && Tune(ActiveName(), activeAnimClip->speed)) RestAt(anim, ActiveName());
}

// Picks what is shown until the runner comes near. Without animStop the default clip loops from
// its start; otherwise the obstacle rests on its active clip, or on the idle clip if the active
// one has no name and the type has an idle to return to.
void ObstacleComponent::PrepareWaitingPose() {
  if (!animStop) {
    if (ClipState* standard = anim->DefaultState()) {
      standard->speed = 1;
      standard->time = 0;
      standard->wrap = WrapMode::Loop;
      anim->Play();
    }
  } else if (!ActiveName().empty()) {
    if (ClipState* active = FindState(anim, ActiveName())) {
      if (animType == 距离触发加随机动画) active->wrap = WrapMode::Loop;
      if (animType == 距离触发一个动画) active->wrap = WrapMode(activeAnimClip->wrapMode);
    }
    PoseActiveClip();
  } else if (animType == 距离触发加待机循环) {
    Tune(animClip->name, activeAnimClip ? activeAnimClip->speed : 1);
    RestAt(anim, animClip->name);
  } else {
    anim->Sample();
    anim->Stop();
  }
}

void ObstacleComponent::PickIdleName() {
  if (!idleAnimNames.empty()) animClip->name = idleAnimNames[Random().Int(0, int(idleAnimNames.size()))];
}

// True only on the frame that starts the clip. The flag is set even when the name is empty, so
// callers that need a real clip must check the name themselves.
bool ObstacleComponent::StartActiveClip(bool fromStart) {
  if (isPlayActiveAnim || !IsInRange(activeAnimDis)) return false;
  isPlayActiveAnim = true;
  PlayClip(ActiveName(), fromStart);
  return true;
}

void ObstacleComponent::UpdateAnimation() {
  if (!IsAnimated()) return;
  switch (animType) {
    case 无:
      break;
    case 待机循环:
      if (isTriggered || anim->IsPlaying()) break;
      // Counts only while nothing plays, so standDelay is the gap between two plays and not the
      // time between two starts. With a delay of 2 and frames of 0.5, the clip starts again on the
      // fourth idle frame.
      curStandDelay += DeltaTime();
      if (curStandDelay < standDelay) break;
      PlayClip(animClip->name);
      curStandDelay = 0;
      break;
    case 待机循环加距离触发:
      // Comes before the idle update, which does nothing once the flag is set; the other way
      // round, the idle clip would be asked for again on the very frame the active one starts.
      StartActiveClip(true);
      UpdateIdleUntilActive();
      break;
    case 播放一次加距离触发:
    case 距离触发一个动画:
      StartActiveClip(false);
      break;
    case 距离触发加待机循环:
      if (!isTriggered) StartActiveThenIdle();
      break;
    case 待机循环加碰撞触发:
      // The flag outlasts isTriggered, so the idle clip stays off after a hit until the moving
      // part is reset.
      isPlayActiveAnim |= isTriggered;
      if (isTriggered) PlayClip(ActiveName());
      if (!isPlayActiveAnim) PlayClip(animClip->name);
      break;
    case 随机动画:
      if (!isTriggered) PlayClip(animClip->name);
      break;
    case 循环抵达目标点触发:
      if (!isOnTargetPos) {
        PlayClip(animClip->name);
      } else if (!isPlayActiveAnim) {
        isPlayActiveAnim = true;
        PlayClip(ActiveName(), true);
      }
      break;
    case 距离触发加循环抵达目标点静止:
      if (isPlayActiveAnim) {
        if (isOnTargetPos) anim->Stop();
      } else if (IsInRange(activeAnimDis)) {
        isPlayActiveAnim = true;
        PlayClip(animClip->name);
      }
      break;
    case 距离触发加随机动画:
      if (StartActiveClip(false)) curRandomTime = Random().Float(minRandomTime, maxRandomTime);
      break;
    case 待机列表循环:
      if (!isTriggered) UpdateIdleList();
      break;
    case 待机循环加距离触发加待机循环:
      StartActiveClip(true);
      // The active clip has started and nothing plays any more, so it has ended and the second
      // clip of the list follows.
      if (isPlayActiveAnim && !anim->IsPlaying())
        PlayClip(ItemAt(engine::Split(animClip->name, ','), 1), true);
      break;
  }
}

void ObstacleComponent::StartActiveThenIdle() {
  const bool hasStarted = StartActiveClip(false);
  // The start is reported only once, so no more than one routine is launched for each reset.
  if (hasStarted && !ActiveName().empty()) Run(PlayActive2Idle(), "PlayActive2Idle");
}

void ObstacleComponent::UpdateIdleUntilActive() {
  if (isPlayActiveAnim) return;
  if (isRandomAnimTime && isPlayAnim) {
    isPlayAnim = false;
    if (ClipState* idle = FindState(anim, animClip->name)) idle->SetNormalizedTime(Random().Float());
  }
  PlayClip(animClip->name);
}

// A clip is due when its startTime is strictly below the clock: 1.5 plays at 1.6 but not at 1.5.
// Its startTime is then overwritten with kPlayed so that the following frames pass over it.
void ObstacleComponent::UpdateIdleList() {
  constexpr float kPlayed = 999;
  curStandDelay += DeltaTime();
  for (ObstacleAnimClip& clip : animClipArry) {
    if (clip.startTime >= curStandDelay) continue;
    PlayClip(clip.name);
    clip.startTime = kPlayed;
  }
}

// When the timer runs out while the active clip plays, a random idle clip cuts in once and the
// active clip is queued behind it. Move sees that the active clip is not playing and keeps the
// obstacle still meanwhile. The timer is drawn again even if no pause could start.
void ObstacleComponent::UpdateRandomPauses() {
  curRandomTime -= DeltaTime();
  if (curRandomTime > 0) return;
  if (anim->IsPlaying(ActiveName())) {
    PickIdleName();
    if (ClipState* pause = FindState(anim, animClip->name)) {
      pause->wrap = WrapMode::Once;
      PlayClip(animClip->name, true);
      PlayByNameQueued(anim, ActiveName());
    }
  }
  curRandomTime = Random().Float(minRandomTime, maxRandomTime);
}

// Waits for the length of the active clip, then loops the idle one and allows taps. WhenDisabled
// stops all routines, so an obstacle put away during the wait does not wake up in its idle clip.
Routine ObstacleComponent::PlayActive2Idle() {
  co_await Seconds(ClipLength(anim, ActiveName()));
  if (ClipState* idle = FindState(anim, animClip->name)) idle->wrap = WrapMode::Loop;
  PlayClip(animClip->name);
  isCanbeTap = true;
}

// The flag lets Step call this on every frame; the speeds are written only when the state changes.
void ObstacleComponent::PauseAnim() {
  if (animType == 无 || isAnimPause) return;
  isAnimPause = true;
  SetClipSpeeds(0);
}

void ObstacleComponent::ResumeAnim() {
  if (animType == 无 || !isAnimPause) return;
  isAnimPause = false;
  SetClipSpeeds(1);
}

void ObstacleComponent::SetClipSpeeds(float speed) {
  if (!anim) return;
  for (ClipState& state : anim->States()) state.speed = speed;
}

}  // namespace tamber
