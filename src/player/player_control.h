#pragma once

#include <deque>
#include <functional>
#include <map>

#include "engine/render/aids.h"
#include "engine/scene/component.h"
#include "player/gesture.h"
#include "player/player_rope_flap.h"
#include "player/player_states.h"

namespace engine {
class CharacterController;
class ClipPlayer;
class Particles;
class Renderer;
class SplineFollower;
}  // namespace engine

namespace tamber {

class CameraParameterRecorder;
class HunterControl;
class ModelControl;
class ObstacleComponent;
class PetControl;
class TrackInfo;

/// The running character. It holds the state of a run and drives it in its late step; roads, obstacles and
/// pickups reach it through `self`. It outlives a run: Init and InitRole, not DestroyAll, start it afresh.
///
/// Each group below has a .cpp of its own, in control/.
class PlayerControl : public engine::Component, public engine::AidDrawer {
 public:
  enum class FlyState { Up, Forward, Down, End, Dispatch };
  enum class MoveDirection { PositiveZ, NegativeZ, PositiveX, NegativeX };

  static void Describe(engine::Fields<PlayerControl>& fields);
  static inline engine::Ref<PlayerControl> self;
  /// The `dirtPath` that blocks no lane.
  static constexpr int kNoLane = -2;
  /// The kinds of OnGetObstacle.
  static constexpr int kHurtAndRemove = 0, kHurtAndStay = 1, kFatal = 2;
  /// This far below the road's start a fall is fatal.
  static constexpr float kFatalDrop = 1200;

  // A run's start, end and counters (player_control.cpp).
  void StartGame();
  void Init();
  void InitRole();
  void DestroyAll();
  /// The factor on `speed` in the current mode.
  float speedMulti() const;
  void AddScore(int value);
  void AddCoin(int value) { coin += value; }
  void AddRedEnvelope(int value) { redEnvelopeCount += value; }
  void AvoidObstacles(int id) { ++avoidObstacles[id]; }
  int GetAvoidObstacle(int id) const;
  void ReachItems(int id);
  int GetReachItem(int id) const;
  void UpdateData();
  void DrawAids() override;
  /// The runner's position; it also brings `moveDir` up to date.
  engine::Vector3 GetTargetPos();
  int PlayCoin() const { return coin; }
  float Score() const { return score; }
  float RunTime() const { return runTime; }
  float Distance() const { return distance; }
  int RedEnvelope() const { return redEnvelopeCount; }

  // Lanes, jumps and slides (player_moves.cpp). Lanes are -1 left, 0 middle, 1 right.
  /// One gesture waits until a step takes or drops it; a newer one replaces it.
  void SetGestureId(Gesture gesture);
  Gesture GetGestureId() const { return m_gestureId; }
  void MoveLeft() { SetGestureId(Gesture::left); }
  void MoveRight() { SetGestureId(Gesture::right); }
  void LockShift() { isLockShift = true; }
  void UnlockShift() { isLockShift = false; }
  /// Sets the lane's number without moving the runner there.
  void LockShiftPath(int path);
  bool IsLockShift() const { return isLockShift; }
  void LockAction() { isLockAction = true; }
  void UnLockAction() { isLockAction = false; }
  void DeletePath(int path) { dirtPath = path; }
  void UnDeletePath() { dirtPath = kNoLane; }
  /// The runner has not reached its lane yet.
  bool IsActionShift() const;
  /// The model must not play lane clips.
  bool LockShiftAction() const { return isSwimStart || isSwimExit; }
  float GetShiftSpeed() const { return IsDriverSeal() ? sealShiftSpeed : shiftSpeed; }
  float GetJumpSpeed() const { return IsDriverSeal() ? sealJumpSpeed : jumpSpeed; }
  float GetGravity() const { return IsDriverSeal() ? sealGravity : gravity; }

  // Following the road (player_paths.cpp).
  /// Enters a guide line of an older piece, or leaves it.
  void SetSplineController(bool isSpline, engine::Ref<engine::SplineFollower> guideLine);
  void OnCharacterStateChange(CharacterState state);
  /// Makes `point` the origin of the lanes and puts the runner on its lane, in x only.
  void AdjustPlayerPos(engine::Vector3 point);
  /// On a piece with several tracks, goes on along the one underfoot.
  void CheckGroundPath(bool ignoreShift);
  /// The track that a floor collider belongs to, or -1.
  int GetPathId(engine::Ref<engine::Collider> collider);
  void ResetTrackId(engine::Vector3 position);
  /// The name of the piece of scenery that `object` is part of, or "".
  static std::string GetBuildName(engine::Ref<engine::SceneObject> object);

  // Flight and mounts (player_mounts.cpp).
  void StartFly(float riseSpeed, float riseGravity, float time, int type);
  void EndFly();
  /// Puts the role model back on the runner.
  void DispatchFlyer();
  /// False rides the seal.
  void StartTigerDrive(bool tiger);
  void EndDriverTiger();
  bool IsDriverSeal() const;
  // The seal's own clips; on any other mount they do nothing.
  void PlayTigerAnim(std::string_view name);
  void StopTigerAnim();
  void CrossTigerAnim(std::string_view name);
  void PlayQueuedTigerAnim(std::string_view name, std::string_view queued);

  // The other modes (player_modes.cpp).
  /// From a pad.
  void StartHighJump(float upSpeed, float jumpGravity);
  /// A bounce that lands on `target`.
  void StartHighJump(engine::Vector3 start, engine::Vector3 target, float forwardSpeed, float jumpGravity,
                     engine::Ref<CameraParameterRecorder> recorder = {});
  /// The launch speed of that bounce; it also sets the bounce's duration.
  float GetBounceSpeedY(engine::Vector3 start, engine::Vector3 target, float forwardSpeed, float jumpGravity);
  void EndHighJump();
  void StartMonkeyJump(float forwardSpeed, float upSpeed, float jumpGravity);
  void StartAcc(float speedFactor, float time);
  void StartTitan();
  void StartBoss(int type);
  void StartRopeJump();
  // Bonus roads (CaiHong is the rainbow) are entered by the road chain; the runner only leaves them.
  void StartCaiHong() {}
  void StartFIFA() {}
  void EndCaiHong();
  void EndFIFA();

  // Hits (player_hits.cpp).
  void OnGetObstacle(engine::Ref<ObstacleComponent> obstacle, int kind);
  void DoHurt();
  /// Hurts or kills; `callback` runs on the hurt or on the revival.
  void ForkHurt(std::function<void()> callback);
  /// The runner does not stumble.
  void TripByObstacle() {}
  void SetInvincible(float time);

  // Death and revival (player_revival.cpp).
  void SetDead(DeadMode mode);
  bool IsNotFallOffDead() const;
  bool CanAutoResurrection() const;
  /// The chaser's taunt is over, one way or the other.
  void HunterTauntFailed() { isHunterTaunt = false; }
  void ShowDeadUI();
  /// Revives the runner.
  void SurrectionPlayer();

  // The role model, its effects and what it carries (player_effects.cpp).
  void createRole(engine::Ref<engine::SceneObject> newModel = {});
  /// `modeCtrl`; without a role model, one that shows nothing, so that the run goes on.
  ModelControl& Model();
  /// The role is an antagonist.
  bool IsRoleLomas() const;
  /// Breadth first, `root` included.
  static engine::Ref<engine::SceneObject> FindChildByName(engine::Ref<engine::SceneObject> root,
                                                          std::string_view name);
  void SetShoes(engine::Ref<engine::SceneObject> model, bool isUnlock);
  void SetShoesShowToHide();
  /// The sparkle of a collected pickup, which hands itself back when it has faded.
  void createAwardSpard();
  void ReleaseAwardSpard(engine::Ref<engine::SceneObject> spark) { hideSparkList.push_back(spark); }
  /// One frame's worth of speed streaks.
  void CreateAccSpark(float heightOffset);
  void CreateCollisionSmoke();
  void CreatMushSpark();
  void IsShowShieldParticle(bool isShow);
  void StartMagnet();
  void StopMagnet();
  void KickObject();
  void CreateFootball();
  void ResetFootball();
  void DestroyFootball();
  void InitPet();

  // Swimming (player_swimming.cpp).
  void StartSwimRoadMode();
  void ExitSwimRoadMode();
  bool IsSwimming() const { return isSwimming; }
  void CreateSwimEffect(int swimKind);
  void CreateSwimStartEffect();
  void DestroySwimEffect();
  void SetSwimEffectActive(bool active);
  void PlaySwimJumpEffect();
  static void PlayParticles(const std::vector<engine::Ref<engine::Particles>>& systems);

  // Authored tuning, in units and seconds.
  float speed = 6;
  /// A new piece sets `curSpeed` only while that is below this.
  float speedMax = 300;
  std::vector<float> speedAdd{3, 2, 1};
  std::vector<float> speedStart{200, 250, 290};
  float shiftSpeed = 20;
  float jumpSpeed = 8;
  float gravity = 20;
  /// The width of a lane.
  float MaxShift = 1;
  /// The reaction time that moving obstacles allow the player.
  float respondTime = 0.5f;
  int hurtCameraShakeID = 1;
  float sealShiftSpeed = 20;
  float sealJumpSpeed = 8;
  float sealGravity = 20;
  float sealRunSpeed = 300;
  float maxFlyTime = 30;
  /// Under the main camera.
  engine::Vector3 smokePos{0, 0.1447563f, 2.708374f};
  PlayerRopeFlap ropeFlap;

  // Authored objects and templates.
  engine::Ref<HunterControl> hunterControl;
  engine::Ref<engine::SceneObject> shadow, objShieldParticle;
  engine::Ref<engine::SceneObject> CollisionSmoke, accSpark, bombSpark, awardSpark, mushSpark;
  /// Flight type 1; the monkey king's cloud; types 2 and 3.
  engine::Ref<engine::SceneObject> flyerPrefab, flyerPrefab2, flyerPrefab3;
  engine::Ref<engine::SceneObject> TigerPrefab, sealPrefab, sealLomasPrefab, ballPrefab;
  engine::Ref<engine::SceneObject> swimEffectPrefab, swimEffect2Prefab, swimJumpEffectPrefab;
  engine::Ref<engine::SceneObject> swimExitEffectPrefab, swimStartEffectPrefab;

  // Its own parts.
  engine::Ref<engine::SceneObject> tr;
  engine::Ref<engine::CharacterController> controller;
  /// The controller's, as authored.
  float skinWidth = 0;
  engine::Ref<engine::SceneObject> role, ballPoint, football, pet, magnetObject;
  engine::Ref<ModelControl> modeCtrl;
  engine::Ref<PetControl> petControl;
  engine::Ref<engine::SceneObject> flyer, tigerDrive;

  // The run so far.
  int life = 1;
  float score = 0;
  int coin = 0;
  float distance = 0;
  float disCheck = 1;
  float runTime = 0;
  /// Seconds of plain running on older pieces; hazards wake earlier as it grows.
  float playTime = 0;
  int redEnvelopeCount = 0;
  int deadNum = 0;
  bool isDefeatBoss = false;
  bool isShowBox = false;
  bool canGetActTreature = true;
  bool isEnterCaiHong = false;
  bool isEnterFIFA = false;
  /// Where the last scoring step saw the runner.
  engine::Vector3 preLocation;

  // Where it is on the road.
  CharacterState characterState = kOldRoad;
  float curSpeed = 0;
  int curPath = 0;
  /// The lane that cannot be entered.
  int dirtPath = kNoLane;
  float curOffX = 0;
  float curOffY = 0;
  /// The side that a lane change is heading for, or 0.
  int shiftDirect = 0;
  /// The origin of the lanes on an older piece, and the height that a fall is measured from.
  engine::Vector3 mapStartPoint;
  /// The road chain's own cursor, shared with it; null before the first ground piece.
  TrackInfo* groundTrackInfo = nullptr;
  engine::Ref<engine::SplineFollower> splineCtrl;
  float splineTime = 0;
  bool isRoadSpline = false;
  bool isRecycleRoad = false;
  /// This frame's velocity, along its own axes and along the world's.
  engine::Vector3 moveDirection, moveDirectionWorld;
  engine::Vector3 fairyPos;
  MoveDirection moveDir = MoveDirection::PositiveZ;

  // What it is doing.
  Gesture m_gestureId = Gesture::none;
  PlayerState playerState = PlayerState::initing;
  bool isGrounded = true;
  bool isJump = false;
  float doingJumpTime = 0;
  bool isSlide = false;
  bool isHighJump = false;
  bool isLockShift = false;
  bool isLockAction = false;
  bool isSwimming = false;
  bool isSwimStart = false;
  bool isSwimExit = false;
  bool isStartMonkeyJump = false;
  /// The monkey swing holds the runner.
  bool isMonkeyJumpTempFlag = false;
  bool isTiger = false;
  int flyType = 1;
  FlyState flyState = FlyState::Up;
  engine::Vector3 beforeCaiHongPos, beforeCaiHongRot;

  // Harm.
  bool invincible = false;
  float invincibleTime = 0;
  DeadMode deadMode = DeadMode::Hithead;
  /// A death counts as survived instead of opening the offer to revive.
  bool isAutoSuss = false;
  /// Where a death in the guide revives.
  engine::Vector3 surrectionPoint;
  int surrectionPath = 0;
  /// Run once at the revival, with the distance ahead to clear.
  std::function<void(float)> resurrectClearObstcleEvent;

 private:
  enum class FreeRevival { None, Guide, Rope, Pet, Role };

  // player_control.cpp
  void WhenCreated() override;
  void Step() override;
  void LateStep() override;
  void RunFrame();
  void MoveOnOldRoad();
  void MoveOnNewRoad();
  void MoveByOwnAxes();
  void FallDead();
  void calcMotion();
  void CheckTimeLimit();
  void ResetCounters();
  static int FullLife();

  // player_moves.cpp
  bool IsBusy();
  void TellChaser(HunterMode mode);
  int TakeSideGesture();
  bool CanEnterLane(int side) const;
  void PlaySideStep(int side);
  void PlayWallHit(int side);
  void applyNormalShift();
  void StartLaneChange(int side);
  void KeepLane();
  /// On a ground piece: from wherever he stands to the middle of `curPath`.
  void GlideToLane();
  void applyNormalJump();
  void applyNormalSlide();
  void applyShift();
  void applyJump();
  void applySlide();
  void BeginJump();
  void BeginSlide();
  void AdvanceSlide();
  void SplashAfterDive();

  // player_paths.cpp
  static bool ObeysGestures();
  void ApplyGestures();
  void NormalRun();
  void NewNormalRun();
  void SplineRun();
  void NewSplineRun();
  void RunAlongGuideLine(engine::Vector3 point, const engine::Quaternion& heading, float turnRate);
  const TrackInfo& Cursor();
  void MoveAlongTrack(float forwardSpeed);

  // player_mounts.cpp
  void Fly();
  void Rise();
  void LeaveFlyer();
  void Descend();
  void MakeFlyer();
  void SeatOnFlyer();
  void DestroyFlyer();
  void DestroyRiddenMount();
  void SeatRole(engine::Ref<engine::SceneObject> mount, std::string_view seatName, engine::Vector3 position);

  // player_modes.cpp
  void applyAnimation();
  void PlayGroundClip();
  void EnterHighJump();
  void HighJump();
  void NewHighJump();
  void MonkeyJump();
  void Acc();
  void NewAcc();
  void CountAccDown();
  void ShiftLaneOnly();
  engine::Routine GrowIntoTitan();
  void LeaveBonusRoad();

  // player_hits.cpp
  void WhenTriggered(engine::Collider& other) override;
  void WhenControllerHit(const engine::Contact& contact) override;
  void TouchSlideBar(engine::SceneObject& bar);
  void TouchObstacle(engine::SceneObject& touched);
  bool IsClearing(const ObstacleComponent& obstacle) const;
  void FadeClearedObstacles(ObstacleComponent& obstacle);
  void FailInWorldCup();
  void HitWall(engine::Collider& wall);
  void HitBomb(engine::SceneObject& bomb);
  void HitTrap(engine::SceneObject& trap, DeadMode mode);
  void BreakHelmet();
  void HurtOrKill();
  void ShakeCamera();
  void UpdateEffect();
  void StopPlayerBlink();
  engine::Routine PlayerBlink();
  void ShowRole(bool visible);

  // player_revival.cpp
  FreeRevival NextFreeRevival() const;
  void SummonChaserToTaunt();
  engine::Routine Die(DeadMode mode);
  void ClearActions();
  void ResumeRun();
  void PlaceAtRestartPoint();

  // player_effects.cpp
  void ShowShadow(bool visible);
  static void FrameCamera(float distanceMultiplier, float heightMultiplier);

  engine::Ref<engine::ClipPlayer> ani;
  std::vector<engine::Ref<engine::Renderer>> skinnedMeshRenderers;
  std::map<int, engine::Ref<engine::SceneObject>> tempShoesEffect;
  std::deque<engine::Ref<engine::SceneObject>> hideSparkList;
  std::map<int, int> avoidObstacles, reachItems;
  /// A competition run's limit, and when its countdown appears.
  float totleTime = 1800;
  float tipTime = 1;

  float doingSlideTime = 0;
  bool isJumpBeforeSlide = false;
  /// The sideways correction that the next move on a ground piece includes.
  engine::Vector3 shiftDir;
  engine::Quaternion roadRot;
  engine::Vector3 splinePos;
  float splineFlyOffY = 0;
  float curSplineDis = 0;
  /// The floor that the track check looked at last.
  engine::Ref<engine::Collider> curCollider;

  /// Seconds into the current special mode.
  float upTime = 0;
  float flySpeed = 0, flyGravity = 0, flyTime = 5, flyOffsetY = 0;
  float highJumpSpeed = 0, highJumpGravity = 0;
  bool isNewRoadHighJump = false;
  float bounceTotalTime = 0, bounceSpeed = 0, bounceTime = 0;
  engine::Vector3 bounceDiretion, bounceTarget;
  float monkeyJumpForwardSpeed = 0, monkeyJumpUpSpeed = 0, monkeyJumpGravity = 0;
  float accSpeed = 0, accTime = 0;
  engine::Ref<engine::ClipPlayer> tigerani;

  /// A helmet broke in this frame, which pays for the frame's other contacts too.
  bool frameProtect = false;
  engine::Ref<engine::SceneObject> lastObstacle;
  float sameColliderCD = 0;
  /// True while no blink is under way.
  bool isInvisible = true;
  std::function<void()> forkDeadEvent;
  bool isWorldCupDie = false;
  bool isHunterTaunt = false;
  int petReviveNum = 0, roleReviveNum = 0;
  engine::Vector3 deadCameraPos;
  engine::Quaternion deadCameraRot;

  engine::Ref<engine::SceneObject> swimEffect, swimJumpEffect, swimStartEffect, swimExitEffect;
  std::vector<engine::Ref<engine::Particles>> swimJumpParticles, swimExitParticles;
};

}  // namespace tamber
