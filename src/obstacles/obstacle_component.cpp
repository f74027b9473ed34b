/*
 * Runs an obstacle from creation through each placement to its removal. WhenCreated finds its
 * parts and binds the mover for its type, Init puts everything back for a new placement, and Step
 * does the work of a frame. Enabled divides that work: an obstacle with a mover starts with it off
 * and waits in TryActivate or for an outside call to ActiveTriggerResult, while one without a
 * mover has it on from the start. Once it is on, Move hands travel to the mover, which reports
 * back through MoveToEndEvent.
 */
#include "obstacles/obstacle_component.h"

#include "engine/animation/clip_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/environment.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "foundation/common_tools.h"
#include "gameflow/master.h"
#include "obstacles/motion/keyframe_walk.h"
#include "obstacles/obstacle_fittings.h"
#include "obstacles/runner_queries.h"
#include "player/camera/camera_follow.h"
#include "player/model/animation_extensions.h"
#include "player/player_control.h"
#include "roads/chain/map_manager.h"
#include "roads/ground/ground.h"
#include "ui/music_manager.h"

namespace tamber {

using AnimationExtensions::FindState;
using engine::AudioClip;
using engine::AudioSource;
using engine::ClipPlayer;
using engine::ClipState;
using engine::Collider;
using engine::Env;
using engine::Fields;
using engine::MeshRenderer;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Search;
using engine::Vector3;

ENGINE_COMPONENT(ObstacleComponent)

void ObstacleComponent::Describe(Fields<ObstacleComponent>& fields) {
  fields.Add("obstacleID", &ObstacleComponent::obstacleID);
  fields.Add("type", &ObstacleComponent::type);
  fields.Add("obstacleTrans", &ObstacleComponent::obstacleTrans);
  fields.Add("triggerType", &ObstacleComponent::triggerType);
  fields.Add("triggerResult", &ObstacleComponent::triggerResult);
  fields.Add("triggerData", &ObstacleComponent::triggerData);
  fields.Add("triggerEffectType", &ObstacleComponent::triggerEffectType);
  fields.Add("triggerEffect", &ObstacleComponent::triggerEffect);
  fields.Add("triggerEffectAlpha", &ObstacleComponent::triggerEffectAlpha);
  fields.Add("triggerEffectTime", &ObstacleComponent::triggerEffectTime);
  fields.Add("triggerEffectRangeType", &ObstacleComponent::triggerEffectRangeType);
  fields.Add("triggerEffectRange", &ObstacleComponent::triggerEffectRange);
  fields.Add("audioType", &ObstacleComponent::audioType);
  fields.Add("moveClip", &ObstacleComponent::moveClip);
  fields.Add("audioClip", &ObstacleComponent::audioClip);
  fields.Add("audioAnimClip", &ObstacleComponent::audioAnimClip);
  fields.Add("playAudioTime", &ObstacleComponent::playAudioTime);
  fields.Add("playAudioDis", &ObstacleComponent::playAudioDis);
  fields.Add("audioSource", &ObstacleComponent::audioSource);
  fields.Add("particleType", &ObstacleComponent::particleType);
  fields.Add("particle", &ObstacleComponent::particle);
  fields.Add("anim", &ObstacleComponent::anim);
  fields.Add("animClipArry", &ObstacleComponent::animClipArry);
  fields.Add("animStop", &ObstacleComponent::animStop);
  fields.Add("isRandomAnimTime", &ObstacleComponent::isRandomAnimTime);
  fields.Add("hideObjects", &ObstacleComponent::hideObjects);
  fields.Add("resurrectionPoint", &ObstacleComponent::resurrectionPoint);
  fields.Add("moveObstacleAttribute", &ObstacleComponent::moveObstacleAttribute);
  fields.Add("splineObstacleAttribute", &ObstacleComponent::splineObstacleAttribute);
  fields.Add("brokenLineAttribute", &ObstacleComponent::brokenLineAttribute);
  fields.Add("obstacleRecycle", &ObstacleComponent::obstacleRecycle);
  fields.Add("random", &ObstacleComponent::random);
  fields.Add("randomRate", &ObstacleComponent::randomRate);
  fields.Add("cameraShakeID", &ObstacleComponent::cameraShakeID);
  fields.Add("isRender", &ObstacleComponent::isRender);
  fields.Add("activeAnimDis", &ObstacleComponent::activeAnimDis);
  fields.Add("standDelay", &ObstacleComponent::standDelay);
  fields.Add("resurrentType", &ObstacleComponent::resurrentType);
  fields.Add("animType", &ObstacleComponent::animType);
  fields.Add("animClip", &ObstacleComponent::animClip);
  fields.Add("activeAnimClip", &ObstacleComponent::activeAnimClip);
  fields.Add("idleAnimNames", &ObstacleComponent::idleAnimNames);
  fields.Add("isActiveTargetEffect", &ObstacleComponent::isActiveTargetEffect);
  fields.Add("minRandomTime", &ObstacleComponent::minRandomTime);
  fields.Add("maxRandomTime", &ObstacleComponent::maxRandomTime);
  fields.Add("activeParticleDis", &ObstacleComponent::activeParticleDis);
  fields.Add("cameraParamType", &ObstacleComponent::cameraParamType);
  fields.Add("skillProtected", &ObstacleComponent::skillProtected);
  fields.Add("useOwnShowDistance", &ObstacleComponent::useOwnShowDistance);
  fields.Add("showDistance", &ObstacleComponent::showDistance);
  fields.Message("PlaySound", &ObstacleComponent::PlaySound);
  fields.Message("RecycleObstacleAtTime", &ObstacleComponent::RecycleObstacleAtTime);
  // Step has a branch for authoring, outside play, that works out the keyframe meeting point.
  fields.RunsInEditMode();
}

void ObstacleComponent::WhenCreated() {
  // Kept before anything can move the part, because ResetMovingPart returns an obstacle without a
  // mover to this spot.
  if (obstacleTrans) localPos = obstacleTrans->LocalPosition();
  if (animType != ObstacleAnimType::无 || type == ObstacleType::折线移动) FindClipPlayer();
  if (!Env().playing) return;
  if (audioType != ObstacleAudioType::无 && obstacleTrans) {
    audioSource = Object().FindOrAdd<AudioSource>();
    // The source must stay silent when the object is enabled; PlaySound and PlayMoveSound decide
    // when it is heard.
    audioSource->playOnEnable = false;
    audioSource->clip = audioClip;
  }
  BindMover();
}

// Null means that the obstacle does not travel. ResetMovingPart also uses this to decide whether
// it starts enabled.
ObstacleMover* ObstacleComponent::Mover() {
  switch (type) {
    case ObstacleType::两点移动:
      return &moveObstacleAttribute;
    case ObstacleType::曲线移动:
      return &splineObstacleAttribute;
    case ObstacleType::折线移动:
      return &brokenLineAttribute;
    default:
      return nullptr;
  }
}

TimedMover* ObstacleComponent::KeyframedMover() {
  // The cast gives null both for a missing mover and for one that is not timed, so a single test
  // covers the two.
  auto* mover = dynamic_cast<TimedMover*>(Mover());
  return mover && mover->IsKeyframed() ? mover : nullptr;
}

void ObstacleComponent::FindClipPlayer() {
  if (!anim) anim = Object().FindInChildren<ClipPlayer>(Search::IncludeInactive);
}

// Only the mover that fits the type is bound; the others keep their fields but have no model to
// move.
void ObstacleComponent::BindMover() {
  if (type == ObstacleType::两点移动) moveObstacleAttribute.Init(*this, ObstacleTrans());
  if (type == ObstacleType::曲线移动) splineObstacleAttribute.Init(Object(), ObstacleTrans());
  if (type == ObstacleType::折线移动) brokenLineAttribute.Init(*this);
}

// Makes a used obstacle ready for its next placement, so whatever a run changes has to be put back
// here or in the methods it calls.
void ObstacleComponent::Init() {
  ++placementCount;
  // Remembering the last value saves a walk through all the meshes when isRender has not changed
  // since the previous placement.
  if (lastIsRender != isRender) {
    lastIsRender = isRender;
    for (const Ref<MeshRenderer>& mesh : Object().FindAllInChildren<MeshRenderer>(Search::IncludeInactive))
      mesh->SetEnabled(isRender);
  }
  for (const Ref<SceneObject>& hidden : hideObjects) CommonTools::SetSafeActive(hidden, false);
  // Must come before PrepareAnimation: the reset clears isCanbeTap, which some animation types set
  // to true as they are prepared.
  ResetMovingPart();
  PrepareAnimation();
  CommonTools::SetSafeActive(particle, false);
  // Without a music manager, sound counts as switched on.
  enableAudio = !MusicManager::self() || MusicManager::isMusic();
  if (CanSound(ObstacleAudioType::无限循环)) PlayMoveSound(audioClip, true);
  isPlayAudio = false;
  ResetTriggerEffect();
  ResumeAnim();
  if (const TimedMover* mover = KeyframedMover()) {
    // The walk's setup takes the clip player, which WhenCreated looks for only with some types, so
    // it is fetched first.
    FindClipPlayer();
    KeyframeWalk::InitTargetPos(*mover->keyframeAttribute, Object().FindInParents<Ground>(), anim);
  }
  if (!obstacleRecycle) obstacleRecycle = Object().Find<ObstacleRecycle>();
}

void ObstacleComponent::ResetMovingPart() {
  ObstacleMover* mover = Mover();
  if (obstacleTrans) {
    obstacleTrans->SetActive(true);
    // A mover carries the part from the root's own position, so the part starts at zero; without
    // one it goes back to the place it had when created.
    obstacleTrans->SetLocalPosition(mover ? Vector3::kZero : localPos);
    if (mover) obstacleTrans->SetLocalRotation(Quaternion::kIdentity);
  }
  isPlayActiveAnim = isHitFly = isCanbeTap = isTriggered = false;
  triggerEndTime = 0;
  // This type is not reset here. Its clip player's object is hidden, and ActiveTriggerResult
  // resets the mover when it is set off.
  if (type == ObstacleType::折线移动) {
    if (anim) anim->Object().SetActive(false);
  } else if (mover) {
    mover->Reset();
  }
  Enabled = !mover;
}

void ObstacleComponent::WhenDisabled() {
  // Ends a pending change from the active to the idle clip, which would otherwise carry on after
  // the obstacle is put away.
  StopAllRoutines();
  if (type == ObstacleType::折线移动) brokenLineAttribute.RecycleItem();
  if (_clearFare) _clearFare(*this);
}

void ObstacleComponent::WhenTriggered(Collider& other) {
  if (type == ObstacleType::折线移动) brokenLineAttribute.OnCatchItemTrigger(other);
}

void ObstacleComponent::WhenVisible() {
  if (type == ObstacleType::两点移动) moveObstacleAttribute.OnBecameVisible();
}

// The order matters: the authoring branch leaves first, then the pause, then the test for a
// running game. After that, an obstacle that has been hit away uses the whole frame for its flight
// and does nothing else.
void ObstacleComponent::Step() {
  if (!Env().playing) {
    if (TimedMover* mover = KeyframedMover()) mover->KeyFrameAnimLogic(Object(), anim);
    return;
  }
  // Handled ahead of the running test, which may end the frame before the clips could be paused or
  // resumed.
  if (MapManager::instance && MapManager::instance->IsWorldCupMode()) {
    if (Master::gameState == GameState::Die) {
      PauseAnim();
    } else {
      ResumeAnim();
    }
  }
  if (!Master::IsRunning() || !PlayerControl::self) return;
  if (isHitFly) return UpdateHitFly();

  if (Enabled) {
    UpdateResult();
  } else {
    // This may switch Enabled on, and Enabled is read again below, so an obstacle that has just
    // come due starts to move in the same frame.
    TryActivate();
  }
  if (!IsLive()) return;
  if (Enabled) Move();
  // Runs whether or not the obstacle is enabled, so one that still waits for its start plays its
  // idle clip.
  UpdateAnimation();
  // The particle's own active state serves as the flag that it has been played; Init hides it
  // again for the next placement.
  if (particleType == ParticleType::距离触发 && particle && !particle->IsActiveSelf() &&
      IsInRange(activeParticleDis))
    PlayParticle();
  UpdateAudio();
}

void ObstacleComponent::TryActivate() {
  const ObstacleMover* mover = Mover();
  if (!mover) return;
  bool isDue = false;
  if (const TimedMover* keyframed = KeyframedMover()) {
    isDue = KeyframeWalk::Update(*keyframed->keyframeAttribute);
  } else {
    // This is false for any activation type other than by distance, so movers set off by a trigger
    // box are not started from here.
    isDue = mover->IsDueByDistance(ObstacleTrans()->Position());
  }
  if (!isDue) return;
  ActiveTriggerResult();
  // This loop goes on until MoveToEndEvent puts audioClip in its place.
  if (type != ObstacleType::折线移动 && CanSound(ObstacleAudioType::移动循环加终点触发) && moveClip)
    PlayMoveSound(moveClip, true);
}

// Starts the travel at once, without asking about distance or keyframe. The one type that
// ResetMovingPart leaves alone gets its reset here, at the start of its way.
void ObstacleComponent::ActiveTriggerResult() {
  Enabled = true;
  if (type == ObstacleType::折线移动) brokenLineAttribute.Reset();
}

// With random pauses the obstacle travels only while its active clip plays and stands still during
// the idle clip that cuts in. For the other types, a hit that is to throw the obstacle away stops
// its travel.
void ObstacleComponent::Move() {
  if (animType == ObstacleAnimType::距离触发加随机动画 && IsAnimated()) {
    UpdateRandomPauses();
    if (!anim->IsPlaying(ActiveName())) return;
  } else if (isTriggered &&
             (triggerResult == TriggerResult::点击击飞 || triggerResult == TriggerResult::碰撞击飞)) {
    return;
  }
  if (ObstacleMover* mover = Mover()) mover->Update();
}

// Takes the distance already squared, with its sign apart: a reach of 20 is passed as 400 and
// true.
bool ObstacleComponent::CheckActive(float squaredDistance, bool isPositive) const {
  return IsInSphereTest(ObstacleTrans()->Position(), squaredDistance, isPositive);
}

// Called through ReportEnd, so a looping spline brings it up on every lap and a single pass once.
void ObstacleComponent::MoveToEndEvent() {
  if (particleType == ParticleType::移动到终点触发) PlayParticle();
  if (CanSound(ObstacleAudioType::移动循环加终点触发) && audioClip) PlayMoveSound(audioClip, false);
  // A cameraShakeID of 0 or below means no shake.
  if (cameraShakeID > 0 && CameraFollow::self) CameraFollow::self->ShowSmoothCameraShake(cameraShakeID);
}

void ObstacleComponent::PlayParticle() {
  if (!particle) return;
  particle->SetActive(true);
  CommonTools::PlayEffect(particle);
}

void ObstacleComponent::PlaySound() {
  if (enableAudio && audioSource) audioSource->Play();
}

// A null clip plays the one the source already holds. The source itself is not tested, so the
// callers here ask CanSound first.
void ObstacleComponent::PlayMoveSound(std::shared_ptr<AudioClip> clip, bool loop) {
  audioSource->Stop();
  if (clip) audioSource->clip = std::move(clip);
  audioSource->loop = loop;
  audioSource->Play();
}

void ObstacleComponent::UpdateAudio() {
  // The sound plays once for each placement; Init clears the flag. It is set even when PlaySound
  // stays silent because audio is off, so the sound does not come late.
  if (isPlayAudio) return;
  if (CanSound(ObstacleAudioType::距离触发)) {
    isPlayAudio = IsInRange(playAudioDis);
  } else if (CanSound(ObstacleAudioType::动画触发)) {
    const ClipState* watched = FindState(anim, audioAnimClip);
    // The threshold is a share of the clip, not seconds: with a playAudioTime of 0.5 the sound
    // comes once the clip is past its middle. A clip that is not found leaves the flag off, and
    // the search is repeated on the next frame.
    isPlayAudio = watched && watched->NormalizedTime() > playAudioTime;
  }
  if (isPlayAudio) PlaySound();
}

}  // namespace tamber
