#pragma once

#include "engine/render/aids.h"
#include "events/worldcup/ball_flight.h"
#include "events/worldcup/shoot_anim_data.h"
#include "obstacles/football/football.h"

namespace tamber {

/// How a goal happens.
enum class ShootBallType {
  扑错方向,          ///< the keeper dives the wrong way
  扑对方向有时间差,  ///< he dives the right way, too late
  人球一起进网,      ///< the ball carries him into the net
};
ENGINE_ENUM(ShootBallType, 扑错方向, 扑对方向有时间差, 人球一起进网)

/// The share of goals that are of one type.
struct ShootInRate {
  static void Describe(engine::Fields<ShootInRate>& fields);

  ShootBallType type = ShootBallType::扑错方向;
  float rate = 0;
};

/// The shot at goal that ends a dribble, on the road piece that holds the goal. The outcome is drawn at the
/// kick, from the power meter's reading; the flight, the keeper and the camera then act it out.
class ShootBallBase : public engine::Component, public engine::AidDrawer {
 public:
  using Part = engine::Ref<engine::SceneObject>;
  enum State { State_None, State_Shoot, State_SavedOut, State_ShootIn, State_Wait };

  static constexpr std::string_view CameraAnim_Ready = "WorldCup_Shoot";
  /// The catch point's number follows, from 1.
  static constexpr std::string_view CameraAnim_Shoot = "WorldCup_Shoot_";
  static constexpr std::string_view CameraAnim_Player = "WorldCup_Player";
  static constexpr std::string_view CameraAnim_GoalKeeper = "WorldCup_Goalkeeper";
  static constexpr std::string_view GoalKeeperShiftMoveName = "左右移动";

  static void Describe(engine::Fields<ShootBallBase>& fields);

  /// Ends the attempt without a shot.
  void GameOver();
  /// Holds everything until the player taps.
  void StartTutorial();
  void PauseGame();
  void ResumeGame();
  void SetCameraAnimSpeed(float speed);
  void CreateTeammate();
  void DrawAids() override;

  // Parts of the piece, in the order in which the runner meets them.
  Part lockJumpPoint, lockShiftPoint, goalKeeperMovePoint, ballPoint, teammatePoint, goalKeeperPoint;
  Part m_camera, tutorialTamber, tutorialLomas;
  engine::Ref<engine::ClipPlayer> ballNetAnim;
  // Templates. The second is the ball's trail.
  Part shootStartEffect, shootBallEffect, fallGroundEffect, catchBallEffect;

  // The flight.
  /// Seconds to the catch point.
  float ballFlyTime = 0;
  float minBallShift = 0, maxBallShift = 0, minBallHeight = 0, maxBallHeight = 0;
  float startSpeedForward = 0;
  /// The kick freezes for this long.
  float shootStartDelay = 0;
  /// From the ball to the back of the net, where it hangs for `ballFallGroundDelay`.
  float shootInDistance = 0, ballFallGroundDelay = 0;
  BallBounceData ballBounceData;

  // The keeper.
  /// In loops of his side-step clip.
  float goalKeeperMoveTime = 0;
  float catchBallEffectAheadTime = 0;
  /// How far the ball carries him.
  float shootInPlayerDistance = 0;
  /// The time scale while he dives the wrong way.
  float catchErrorSlowAnimSpeed = 1;
  std::vector<ShootInRate> shootInRates;

  // By the kind of role, the keeper's and the runner's.
  std::vector<CatchBallData> tamberCatchBallData, lomasCatchBallData;
  ShootAnimData tamberShootAnimData, lomasShootAnimData;

  // Switches for tuning.
  bool showTamberGizmos = true, showLomasGizmos = true;
  /// Pauses the game as the ball arrives.
  bool isShootKeyframePause = false;
  /// Force the outcome.
  bool isShootIn = false, isSavedOut = false;

  // The shot under way.
  State curState = State_None;
  /// The chance of scoring.
  float shootGoalRatio = 0;
  bool isShootGoal = false;
  ShootBallType curShootInType = ShootBallType::扑错方向;
  /// Where the ball goes, and where the keeper dives.
  CatchBallData *catchBallData = nullptr, *playerCatchBallData = nullptr;
  ShootAnimData* curShootAnimData = nullptr;
  bool isWaitShootTutorial = false;
  Part goalKeeper, teammate;
  engine::Ref<engine::ClipPlayer> goalKeeperAnim, cameraAnim;

 protected:
  virtual void OnEnter() {}
  /// At the kick. It must call StartShootBall.
  virtual void OnStart() = 0;
  /// The reactions have begun.
  virtual void OnResult(bool isSuccess) = 0;
  /// They are over.
  virtual void OnFinish() = 0;
  virtual void OnExit() {}

  /// Takes the ball off the runner, draws the outcome and launches the shot.
  void StartShootBall();
  void ShowTutorial();
  /// Arms the approach.
  void AddActions();
  void ResetGoalKeeper();
  /// Gives the view and the controls back to the player.
  void HandBackToRunner();

 private:
  /// A clip held by the pause, and the speed that it had.
  struct HeldClip {
    engine::Ref<engine::ClipPlayer> player;
    std::string name;
    float speed = 1;
  };
  enum class SlowMotion { Ahead, Running, Over };

  // Set-up, the approach and the pause (shoot_ball_base.cpp).
  void WhenEnabled() override;
  void WhenDisabled() override;
  void LateStep() override;
  void CreateGoalKeeper();
  void ShowMeter();
  void ReadMeter();
  bool UpdateLockJumpPoint();
  bool UpdateLockShiftPoint();
  bool UpdateGoalKeeperMove();
  bool UpdatePlayCameraShoot();
  bool UpdateBallPoint();
  void EndSideStep();
  void UseShootCamera(bool on);

  // The shot (shoot_ball_flight.cpp).
  void DrawOutcome();
  void CheckShootInType(int catchPointCount);
  bool IsGoalOf(ShootBallType type) const { return isShootGoal && curShootInType == type; }
  void Launch();
  void FreezeKick(bool frozen);
  /// Finishes the attempt when the tuning allows no such motion.
  void OrFinish(void (ShootBallBase::*step)());
  void UpdateFlight();
  void FlyToKeeper();
  void StartCatch(float clipTime);
  void SetCatchTime(float clipTime);
  void Arrive();
  void FlyOut();
  void FlyIntoNet();
  void FallIntoNet();
  void Land();
  void React();
  bool IsKeeperDiving() const;
  void CarryKeeper();
  void UpdateSlowMotion();

  std::vector<bool (ShootBallBase::*)()> actionList;
  bool isGoalKeeperTamber = false, isGoalKeeperMove = false;
  float cameraReadyAnimTime = 0;
  /// Taps are ignored.
  bool isTouchStop = false;

  BallFlight flight;
  int catchBallDataId = 0;
  float curTime = 0;
  /// How late the keeper is.
  float delay = 0;
  /// When the ball reaches the net.
  float shootInTime = 0;
  std::string curCatchBallAnimName, curCameraShootAnim;
  SlowMotion catchBallAnimSlowlyStep = SlowMotion::Ahead;
  bool isStartShootDelay = false, isCatchBallAnimPlayed = false, isCatchBallEffectPlayed = false;
  /// The ball has hung in the net; it has landed; it still bounces.
  bool isBallFallGroundDelay = false, isShootInWait = false, isBallBounce = false;
  Part ballTrailEffect;

  bool isGamePause = false, isTimeScaleHeld = false;
  std::vector<HeldClip> heldClips;
  float curTimeScale = 1;
};

}  // namespace tamber
