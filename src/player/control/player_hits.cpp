/*
 * Decides what touching an obstacle does to the runner. Triggers come in through WhenTriggered and
 * solid contacts through WhenControllerHit, and both choose a handler by tag. The handlers weigh
 * the current mode, invincibility, a helmet and the lives left, and end in a broken helmet, DoHurt
 * or SetDead. Invincibility is a flag with a timer that UpdateEffect counts down, blinking the
 * model meanwhile.
 */
#include "engine/physics/character_controller.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "events/worldcup/shoot_variants.h"
#include "events/worldcup/white_screen_ui.h"
#include "obstacles/creatures/kick_flyaway.h"
#include "obstacles/obstacle_component.h"
#include "obstacles/pickups/power_ups.h"
#include "player/attachments.h"
#include "player/camera/camera_follow.h"
#include "player/chaser/hunter_control.h"
#include "player/model/animation_extensions.h"
#include "player/model/model_control.h"
#include "player/player_control.h"
#include "player/run_context.h"
#include "roads/chain/map_node.h"
#include "ui/music_manager.h"

namespace tamber {

using engine::Ref;
using engine::SceneObject;

namespace {

constexpr std::string_view kBlinkRoutine = "PlayerBlink";
/// The same obstacle counts once in this many seconds.
constexpr float kSameObstaclePause = 2;

// True implies that GameInf() is set, which BreakHelmet and OnGetObstacle rely on when they use it
// without a check.
bool HasHelmet() { return GameInf() && (GameInf()->IsHelmet() || GameInf()->IsFairyHelmet()); }

/// A wall's collider is a part of the obstacle, unless it stands directly on the piece.
Ref<SceneObject> WholeOf(SceneObject& wall) {
  // A parent with a MapNode is the road piece itself. Returning it would make the callers remove
  // the piece along with the wall.
  const Ref<SceneObject> parent = wall.Parent();
  return !parent || parent->Find<MapNode>() ? Ref<SceneObject>(wall) : parent;
}

/// What a helmet takes away. Two kinds of obstacle carry their collider at another depth.
Ref<SceneObject> BrokenPartOf(SceneObject& wall) {
  if (wall.name == "Tiger" || wall.name == "TigerRun") return wall;
  Ref<SceneObject> whole = WholeOf(wall);
  // The loop climbs at most two levels above the wall's parent and stops early at the top of the
  // tree. A wall that stands directly on a piece is its own whole and is left out, since climbing
  // from there would reach the piece.
  if (wall.name == "sdaf1a23s1" && whole.Get() != &wall) {
    for (int level = 0; level < 2 && whole->Parent(); ++level) whole = whole->Parent();
  }
  return whole;
}

/// Its piece brings it back when that is laid again.
void RemoveFromPiece(SceneObject& obstacle) {
  if (const Ref<MapNode> piece = obstacle.FindInParents<MapNode>())
    piece->obstacleList.emplace_back(obstacle);
  obstacle.SetActive(false);
}

/// A harmless copy flies off in its place.
void KickAway(engine::Collider& wall) {
  const Ref<SceneObject> whole = WholeOf(wall.Object());
  // The copy is made while the collider is off, so it starts with a disabled one and cannot be hit
  // again.
  wall.SetEnabled(false);
  engine::Instantiate(whole, whole->Parent())->Add<KickFlyaway>();
  RemoveFromPiece(*whole);
  // The original gets its collider back, because the piece will show this same object again.
  wall.SetEnabled(true);
}

}  // namespace

void PlayerControl::WhenTriggered(engine::Collider& other) {
  SceneObject& touched = other.Object();
  if (touched.tag == "Dead_xiahua") {
    TouchSlideBar(touched);
  } else if (touched.tag == "Obstacle" || touched.tag == "Obstacle_Interective") {
    TouchObstacle(touched);
  }
}

void PlayerControl::TouchSlideBar(SceneObject& bar) {
  if (InMode(GameMode::Titan)) {
    // The bar gets a rigid body on the first touch and is pushed along the runner's own velocity:
    // moving at 80 gives a force of 2400.
    WholeOf(bar)->FindOrAdd<engine::RigidBody>()->AddForce(controller->Velocity() * 30);
  } else if (life >= 2 || !isSlide) {
    HurtOrKill();
  }
}

// The runner's present move must match the obstacle's trigger type. For types other than these two
// the answer is false, whatever the runner does.
bool PlayerControl::IsClearing(const ObstacleComponent& obstacle) const {
  return (obstacle.triggerType == TriggerType::上跳 && isJump) ||
         (obstacle.triggerType == TriggerType::下滑 && isSlide);
}

void PlayerControl::TouchObstacle(SceneObject& touched) {
  const Ref<ObstacleComponent> obstacle = touched.FindInParents<ObstacleComponent>();
  if (!obstacle || obstacle->isHitFly) return;
  // Only the last touched object is remembered. Touching A twice within the pause counts once, but
  // A, B, A counts three times, because B replaces A as the last one.
  if (!Master::is_Swim_Guide && lastObstacle.Get() == &touched && sameColliderCD > 0) return;
  sameColliderCD = kSameObstaclePause;
  lastObstacle = touched;

  if (!IsClearing(*obstacle)) {
    obstacle->GetObstacle(*this);
    // The reference is tested again here and below, in case GetObstacle destroyed the obstacle.
    if (obstacle && obstacle->triggerResult == TriggerResult::生成物体) obstacle->Object().SetActive(false);
  }
  if (obstacle && obstacle->triggerEffectType != TriggerEffectType::无) FadeClearedObstacles(*obstacle);
}

// Shows the trigger effect on the obstacle alone, or on the obstacles whose colliders lie within
// its range. The sphere is centred on obstacleTrans if that is set, otherwise on the obstacle
// itself. An obstacle that the runner has not cleared is passed over unless it is of the plain
// type.
void PlayerControl::FadeClearedObstacles(ObstacleComponent& obstacle) {
  const auto fade = [this](ObstacleComponent& candidate) {
    if (candidate.triggerType == TriggerType::普通 || IsClearing(candidate)) candidate.ShowTriggerEffect();
  };
  if (obstacle.triggerEffectRangeType == TriggerEffectRangeType::仅自身) return fade(obstacle);

  const SceneObject& center = obstacle.obstacleTrans ? *obstacle.obstacleTrans : obstacle.Object();
  for (const Ref<engine::Collider>& collider : engine::CollidersInSphere(
           center.Position(), obstacle.triggerEffectRange, {engine::MaskOf(engine::Layer::Obstacle)})) {
    if (const auto neighbour = collider->Object().FindInParents<ObstacleComponent>()) fade(*neighbour);
  }
}

void PlayerControl::OnGetObstacle(Ref<ObstacleComponent> obstacle, int kind) {
  if (InMode(GameMode::DriveTiger)) return obstacle->OnHitFly(tr->Forward(), tr->Up());
  // This comes before the invincibility test, so an invincible runner still makes the obstacle
  // vanish.
  if (kind == kHurtAndRemove && !Master::is_Swim_Guide) obstacle->Object().SetActive(false);
  if (invincible) return;

  const bool isSubRun = RoadSays(&MapManager::isWorldCupMode);
  // The helmet is asked first, so it saves the runner even from a fatal kind and from failing the
  // World Cup run.
  if (HasHelmet()) {
    GameInf()->DestroyHelmet();
    CreateCollisionSmoke();
    SetInvincible(1.5f);
  } else if (RoadSays(&MapManager::isWorldCupScene) ||
             (isSubRun && RoadSays(&MapManager::isWorldCupTutorial))) {
    FailInWorldCup();
  } else if (kind == kFatal || life < 2) {
    SetDead(isSubRun ? DeadMode::WorldCup : DeadMode::Hithead);
  } else {
    DoHurt();
  }
}

// The scene ends the attempt on the spot, with the game over call and the fall clip. The other
// case covers the screen and hands over ResetWorldCupScene to be called from there.
void PlayerControl::FailInWorldCup() {
  // Two obstacles touched in one frame cost one shot.
  if (Master::gameState == GameState::Die) return;
  Master::gameState = GameState::Die;
  if (GameInf()) GameInf()->GuideUIHide();
  const Ref<MapManager> map = MapManager::Instance();
  if (map->isWorldCupScene) {
    isWorldCupDie = true;
    ShootPenalty::Current()->SetGameOver();
    // Routines of the model are stopped before the fall starts, so that none of them can switch to
    // another clip over it.
    Model().StopAllRoutines();
    Model().Play("DieHithead");
    // The attempt ends with this clip, which after any other death holds its last pose.
    if (engine::ClipState* fall = AnimationExtensions::FindState(Model().ani, "DieHithead"))
      fall->wrap = engine::WrapMode::Once;
  } else {
    WhiteScreenUI::Cover({map.Get(), &MapManager::ResetWorldCupScene});
  }
}

void PlayerControl::WhenControllerHit(const engine::Contact& contact) {
  SceneObject& touched = contact.Object();
  const std::string& tag = touched.tag;
  if (tag.empty() || InMode(GameMode::Fly) || IsRunnerDead()) return;

  if (tag == "Dead" && touched.name == "DeadFall") {
    // Ending the blink first clears invincible and makes the model visible, so the runner falls
    // without protection and in plain sight.
    StopPlayerBlink();
    SetDead(DeadMode::Falloff);
  } else if (tag == "Dead_zhuangtou") {
    HitWall(*contact.collider);
  } else if (tag == "Dead_bomb") {
    HitBomb(touched);
  } else if (tag == "Dead_river") {
    SetDead(DeadMode::River);
  } else if (tag == "Dead_jiazi") {
    HitTrap(touched, DeadMode::Jiazi);
  } else if (tag == "Dead_dishu") {
    HitTrap(touched, DeadMode::Dishu);
  } else if (tag == "HighJump") {
    if (const Ref<HighJumpItem> pad = touched.FindInParents<HighJumpItem>()) pad->DoAction();
  }
}

void PlayerControl::HitWall(engine::Collider& wall) {
  if (InMode(GameMode::RopeFlap) && !ropeFlap.isRopeFlap) ropeFlap.OnFinished();
  if (InMode(GameMode::DriveTiger)) return KickAway(wall);
  if (invincible) return;
  if (HasHelmet()) {
    BreakHelmet();
    RemoveFromPiece(*BrokenPartOf(wall.Object()));
  } else if (!frameProtect) {
    HurtOrKill();
  }
}

void PlayerControl::HitBomb(SceneObject& bomb) {
  if (invincible) return;
  if (HasHelmet()) {
    BreakHelmet();
    bomb.Destroy();
  } else if (frameProtect) {
    return;
  } else if (life >= 2) {
    DoHurt();
    // This must follow DoHurt, which sets one second of its own. The later call replaces it with
    // two.
    SetInvincible(2);
  } else {
    // The spark gets no parent, so it outlives the bomb that is destroyed below.
    Attach(CopyUnder({}, bombSpark, "bombSpark"), {}, bomb.Position() + bomb.Up() * 5);
    SetDead(DeadMode::Hithead);
    bomb.Destroy();
  }
}

// On the last life the mode decides. Jiazi kills whatever the runner is doing and snaps its jaws
// if it has that clip, while the other mode spares a runner who is jumping.
void PlayerControl::HitTrap(SceneObject& trap, DeadMode mode) {
  if (HasHelmet()) {
    BreakHelmet();
    RemoveFromPiece(trap);
  } else if (frameProtect) {
    return;
  } else if (life >= 2) {
    DoHurt();
  } else if (mode == DeadMode::Jiazi) {
    const Ref<engine::ClipPlayer> jaws = trap.FindInChildren<engine::ClipPlayer>();
    if (jaws && jaws->Has("Active")) jaws->Play("Active");
    SetDead(mode);
  } else if (!isJump) {
    SetDead(mode);
  }
}

// Protection comes from frameProtect here. OnGetObstacle breaks the helmet by itself and grants
// 1.5 seconds of invincibility instead.
void PlayerControl::BreakHelmet() {
  frameProtect = true;
  GameInf()->DestroyHelmet();
  CreateCollisionSmoke();
}

void PlayerControl::HurtOrKill() {
  if (life >= 2) {
    DoHurt();
  } else {
    SetDead(DeadMode::Hithead);
  }
}

// The callback runs once at most. DoHurt takes it when the runner is hurt, and the last line takes
// it when nothing happened. After a death it stays in forkDeadEvent.
void PlayerControl::ForkHurt(std::function<void()> callback) {
  forkDeadEvent = std::move(callback);
  HurtOrKill();
  // An invincible runner on the last life is neither hurt nor killed, and must still take a branch.
  if (forkDeadEvent && !IsRunnerDead()) std::exchange(forkDeadEvent, nullptr)();
}

// The callers here make sure that life is at least 2, so it does not drop below 1. The stored fork
// callback runs last, when the life, the invincibility and the menus are already up to date.
void PlayerControl::DoHurt() {
  const bool isLead = !IsRoleLomas();
  MusicManager::PlayerRoleHurt(isLead);
  --life;
  if (isLead && hunterControl) hunterControl->OnStartFollow();
  ShakeCamera();
  SetInvincible(1);
  if (GameInf()) GameInf()->OnHurt();
  if (const auto leaveFork = std::exchange(forkDeadEvent, nullptr)) leaveFork();
}

void PlayerControl::ShakeCamera() {
  if (CameraFollow::self) CameraFollow::self->ShowSmoothCameraShake(hurtCameraShakeID);
}

// The time is replaced, not added to: with 3 seconds left, a call with 1 leaves 1.
void PlayerControl::SetInvincible(float time) {
  invincible = true;
  invincibleTime = time;
}

void PlayerControl::UpdateEffect() {
  if (!invincible) return;
  invincibleTime -= engine::DeltaTime();
  if (invincibleTime < 0) StopPlayerBlink();
  // Also when it has just run out: a last blink marks the end.
  if (isInvisible) Run(PlayerBlink(), kBlinkRoutine);
}

// Stopping the routine halfway could leave the model hidden and isInvisible false. Both are put
// right here, as otherwise no later blink would start.
void PlayerControl::StopPlayerBlink() {
  invincible = false;
  invincibleTime = 0;
  StopRoutines(kBlinkRoutine);
  ShowRole(true);
  isInvisible = true;
}

// One blink lasts half a second, 0.1 hidden and 0.4 shown. One second of invincibility therefore
// gives blinks at about 0 and 0.5 seconds, and a last one when it runs out.
engine::Routine PlayerControl::PlayerBlink() {
  isInvisible = false;
  ShowRole(false);
  co_await engine::Seconds(0.1f);
  ShowRole(true);
  co_await engine::Seconds(0.4f);
  isInvisible = true;
}

// Only the renderers are switched and the model object stays active. An entry may be null, so each
// is tested.
void PlayerControl::ShowRole(bool visible) {
  for (const Ref<engine::Renderer>& renderer : skinnedMeshRenderers) {
    if (renderer) renderer->SetEnabled(visible);
  }
}

}  // namespace tamber
