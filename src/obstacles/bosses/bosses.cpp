/*
 * Runs the boss fights as a small state machine. Begin puts a boss into its entrance; after that
 * Step picks the work by `state`, and the subclasses fill in Enter, Place, Attack and Fall.
 * StartAttacking ends the entrance, and from then on a shrinking timer calls Attack, which starts
 * a routine that drops bombs half a second later. An armed boss also drops weapons; hits come back
 * through GetHurt, and when blood runs out Step goes over to Fall. `time` and `distance` are
 * shared between entrance and attack, so their values at the changeover matter.
 */
#include "obstacles/bosses/bosses.h"

#include "engine/animation/clip_player.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "gameflow/master.h"
#include "obstacles/clip_helpers.h"
#include "obstacles/placing.h"
#include "obstacles/runner_queries.h"
#include "player/model/animation_extensions.h"
#include "player/player_control.h"
#include "roads/chain/map_manager.h"

namespace tamber {

using AnimationExtensions::PlayByName;
using AnimationExtensions::PlayByNameQueued;
using engine::Clamp;
using engine::ClipPlayer;
using engine::Collider;
using engine::DeltaTime;
using engine::Fields;
using engine::Instantiate;
using engine::Lerp;
using engine::Quaternion;
using engine::Random;
using engine::Ref;
using engine::Routine;
using engine::SceneObject;
using engine::Seconds;
using engine::Vector3;

namespace {

// A boss without a model gets a null player here.
Ref<ClipPlayer> ClipsOf(Ref<SceneObject> model) {
  return model ? model->FindInChildren<ClipPlayer>() : nullptr;
}

}  // namespace

void Boss::Describe(Fields<Boss>& fields) {
  fields.Add("boss", &Boss::boss);
  fields.Add("distance", &Boss::distance);
  fields.Add("blood", &Boss::blood);
}

void Boss::WhenCreated() { bossani = ClipsOf(boss); }

void Boss::Begin(float wantedDistance) {
  state = State::FlyInto;
  targetDis = wantedDistance;
  attackGap = 2;
  TotalBomb = Random().Int(20, 30);
}

// A boss that has not been through Begin stays in None and does nothing. While the game is not
// running, neither place nor timers change, so the fight goes on where it stopped.
void Boss::Step() {
  if (!Master::IsRunning()) return;
  switch (state) {
    case State::None:
      return;
    case State::FlyInto:
      return Enter();
    case State::Attack:
      Place();
      return AttackWhenDue();
    case State::Die:
      Place();
      return Fall();
    case State::OutScreen:
      Master::gameMode = GameMode::NormalRun;
      return Object().Destroy(2);
  }
}

// The step that starts the attack still approaches and places the boss. Approach is not called
// from the attack state itself, so a boss whose Place leaves it out keeps the distance it had
// reached by then.
void Boss::Enter() {
  time += DeltaTime();
  if (time > 1) StartAttacking();
  Approach();
  Place();
}

// Clearing the timer makes the first attack wait a full attackGap, however long the entrance took.
void Boss::StartAttacking() {
  time = 0;
  state = State::Attack;
  BossManager::self->PlayBossEnter();
}

// Each call covers a share of what is left, so the boss slows down as it nears the target. From 0
// towards 350 with a step of 0.02 seconds, the share is 0.04 and the first move 14.
void Boss::Approach() { distance = Lerp(distance, targetDis, 2 * DeltaTime()); }

// Taking curOffX away sideways cancels the runner's shift, so the boss does not follow lane
// changes.
Vector3 Boss::PointAhead() const {
  return Runner().Position() + Runner().DirectionToWorld({-PlayerControl::self->curOffX, 0, distance});
}

// The first attack comes after more than 2 seconds, the next after 1.95, and so on down to 1.2,
// reached after about sixteen attacks. bombNum is raised before Attack, so the first attack sees
// 1.
void Boss::AttackWhenDue() {
  constexpr float kGapShrink = 0.05f, kShortestGap = 1.2f;
  time += DeltaTime();
  if (time <= attackGap) return;
  time = 0;
  ++bombNum;
  attackGap = std::max(attackGap - kGapShrink, kShortestGap);
  Attack();
}

// The upper bound of Int is left out, so this draws 0 or 1: even odds for either hand.
void Boss::PlayThrow() const { PlayByName(bossani, Random().Int(0, 2) == 1 ? "RightBomb" : "LeftBomb"); }

void Boss::DropBombs(Ref<SceneObject> bomb, bool pair) const {
  // Row lane + 1 holds the two lanes other than the runner's, so a pair cannot land on one lane.
  // In lane 1, for example, row 2 offers 0 or -1.
  constexpr int kOtherLanes[3][2] = {{0, 1}, {-1, 1}, {0, -1}};
  const int lane = Clamp(PlayerControl::self->curPath, -1, 1);
  Drop(bomb, lane);
  if (pair) Drop(bomb, kOtherLanes[lane + 1][Random().Int(0, 2)]);
}

// Lanes are measured along the runner's right but from the boss's position, and `ahead` along the
// boss's own forward.
void Boss::Drop(Ref<SceneObject> dropped, int lane, float ahead) const {
  const Vector3 point = Object().Position() + Runner().Right() * (PlayerControl::self->MaxShift * lane) +
                        Object().Forward() * ahead;
  const Ref<SceneObject> copy = Instantiate(dropped, point, Quaternion::kIdentity);
  copy->SetParent(MapManager::Instance()->curMap);
  // Set after parenting, so the copy is turned as the map is, not as the world.
  copy->SetLocalRotation(Quaternion::kIdentity);
}

void ArmedBoss::Describe(Fields<ArmedBoss>& fields) {
  fields.Extends<Boss>();
  fields.Add("weapon", &ArmedBoss::weapon);
  // WeaponControl sends this message by name, so the string must stay the same in both places.
  fields.Message("GetHurt", &ArmedBoss::GetHurt);
}

// TotalBomb is drawn from 20 to 29. At 29, attacks 1 to 10 drop one bomb, 11 to 14 a pair with the
// one-handed throw, and from 15 on the heavy throw is used and a weapon is likelier. At 20, the
// heavy attacks begin at 11 too, so that middle stage is missing.
void ArmedBoss::Attack() {
  constexpr int kFirstPair = 11;
  const bool isHeavy = bombNum > TotalBomb / 2;
  const bool pair = isHeavy || bombNum >= kFirstPair;
  if (isHeavy) {
    PlayByName(bossani, "DoubleBomb");
  } else {
    PlayThrow();
  }
  if (pair) PlayByNameQueued(bossani, "FlyIdle");
  Run(CreateBomb(pair, isHeavy ? 7 : 3));
}

// Boss position and runner lane are read after the wait, so the bombs fall where both are at the
// moment of release. A weaponChance of 3 succeeds on draws 0, 1 and 2.
Routine ArmedBoss::CreateBomb(bool pair, int weaponChance) {
  co_await Seconds(kThrowSeconds);
  DropBombs(PickBomb(), pair);
  if (Random().Int(0, 10) < weaponChance) CreateWeapon();
}

void ArmedBoss::CreateWeapon() const {
  constexpr float kAheadOfBoss = 50;
  // Any of the lanes -1, 0 and 1, whatever lanes the bombs took.
  Drop(weapon, Random().Int(0, 3) - 1, kAheadOfBoss);
}

// With 6 blood, the first five hits play the hurt reaction and the sixth sets Die. Fall is left to
// the next Step.
void ArmedBoss::GetHurt() {
  if (--blood > 0) return BossManager::self->PlayBossHurt();
  state = State::Die;
  BossManager::self->PlayBossDie();
}

ENGINE_COMPONENT(BossControl)

void BossControl::Describe(Fields<BossControl>& fields) {
  fields.Extends<ArmedBoss>();
  fields.Add("flyer", &BossControl::flyer);
  fields.Add("bomb", &BossControl::bomb);
}

// The height is counted from the start of the map, not from the runner, so the boss keeps level
// when the runner jumps.
void BossControl::Place() {
  constexpr float kHeight = 40;
  Object().SetPosition(PointAhead().WithY(PlayerControl::self->mapStartPoint.y + kHeight));
}

// The clip's length is the delay before the object goes. ClipLength gives 0 if the flyer has no
// such clip, which leaves no delay.
void BossControl::Fall() {
  PlayByName(ClipsOf(flyer), "FallOff");
  Object().Destroy(ClipLength(ClipsOf(flyer), "FallOff"));
  BossManager::self->EndBoss();
}

ENGINE_COMPONENT(BossCityControl)

void BossCityControl::Describe(Fields<BossCityControl>& fields) {
  fields.Extends<ArmedBoss>();
  fields.Add("car", &BossCityControl::car);
  fields.Add("bombs", &BossCityControl::bombs);
}

// A zero intoScreenPos tells Enter to work out the goal afresh. Begin sets the state that makes
// Step call Enter; the routine, not the timer, ends this entrance.
void BossCityControl::FlyIntoScreen() {
  intoScreenPos = {};
  Begin(kFightDistance);
  PlayByName(ClipsOf(car), "Turn");
  PlayByNameQueued(ClipsOf(car), "Idle");
  Run(playBossAni());
}

// The attack starts at 45 percent of the clip: 1.8 seconds into one of 4. The distance is first
// measured from where the car really is, so that Approach eases on from there instead of jumping.
Routine BossCityControl::playBossAni() {
  constexpr float kEntranceShare = 0.45f;
  PlayByName(bossani, "CityBossShow");
  co_await Seconds(kEntranceShare * ClipLength(bossani, "CityBossShow"));
  distance = Object().DirectionToLocal(Object().Position() - Runner().Position()).z;
  StartAttacking();
}

// The first call only fixes the goal, in the boss's own axes at that moment. Later calls cover 3
// percent of the remaining way, about 7 units of the first 233. The share is not scaled by time,
// so the pace depends on the step rate.
void BossCityControl::Enter() {
  constexpr Vector3 kEntrance{120, 0, 200};
  constexpr float kSharePerFrame = 0.03f;
  if (intoScreenPos == Vector3::kZero) {
    intoScreenPos = Object().Position() + Object().DirectionToWorld(kEntrance);
  } else {
    Object().SetPosition(Lerp(Object().Position(), intoScreenPos, kSharePerFrame));
  }
}

// Taking the runner's height away again keeps the car level. With the goal at height 10 and the
// runner at 25, it is 25 + (10 - 25 + 3) = 13.
void BossCityControl::Place() {
  constexpr float kLift = 3;
  Approach();
  Object().SetPosition(PointAhead() + Vector3::kUp * (intoScreenPos.y - Runner().Position().y + kLift));
}

Ref<SceneObject> BossCityControl::PickBomb() const {
  return ItemAt(bombs, Random().Int(0, int(bombs.size())));
}

ENGINE_COMPONENT(BossShanControl)

void BossShanControl::Describe(Fields<BossShanControl>& fields) {
  fields.Extends<Boss>();
  fields.Add("bomb", &BossShanControl::bomb);
}

void BossShanControl::FlyIntoScreen() {
  constexpr float kFightDistance = 650;
  Begin(kFightDistance);
}

// The height is added to the runner's own position, so this boss rises and sinks with the runner.
void BossShanControl::Place() {
  constexpr float kHeight = 10, kFleeingHeight = 70;
  Object().SetPosition(PointAhead() + Runner().Up() * (state == State::Die ? kFleeingHeight : kHeight));
}

// Neither bombNum nor TotalBomb is looked at: it is one bomb for each attack, and no weapon.
void BossShanControl::Attack() {
  PlayThrow();
  Run(CreateBomb1());
}

Routine BossShanControl::CreateBomb1() {
  co_await Seconds(kThrowSeconds);
  DropBombs(bomb, false);
}

void BossShanControl::Fall() {
  Object().Destroy();
  BossManager::self->EndBoss();
}

ENGINE_COMPONENT(CityBossObs1)

void CityBossObs1::Describe(Fields<CityBossObs1>& fields) {
  fields.Add("animationName", &CityBossObs1::animationName);
}

// Switched off during a run, the object is only hidden; otherwise it is removed.
void CityBossObs1::WhenDisabled() {
  if (!Master::IsRunning()) Object().Destroy();
}

// isMorph is not cleared again, so the clip is started once in the life of the object.
void CityBossObs1::WhenTriggered(Collider& other) {
  if (other.Object().tag != "BossFly" || isMorph) return;
  isMorph = true;
  PlayByName(ClipsOf(Object()), animationName);
}

ENGINE_COMPONENT(BossMuTongController)

void BossMuTongController::Step() {
  // One step of kBack a call, not scaled by DeltaTime, so the pace follows the step rate.
  if (Master::IsRunning()) Object().MoveInWorld(Vector3::kBack);
}

}  // namespace tamber
