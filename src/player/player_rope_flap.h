#pragma once

#include <string>

#include "engine/scene/scene_object.h"

namespace engine {
class ClipPlayer;
}

namespace tamber {

class ModelControl;
class PlayerControl;

/// How fast the runner goes forward after letting go of the rope.
enum class FallForwrdSpeedStyle {
  默认主角速度,            ///< the road's speed
  分速度,                  ///< the forward part of the release speed
  默认主角速度加分速度,    ///< both
  自定义主角速度,          ///< `velocity`
  自定义主角速度加分速度,  ///< `velocity` and the forward part
};
ENGINE_ENUM(FallForwrdSpeedStyle, 默认主角速度, 分速度, 默认主角速度加分速度, 自定义主角速度,
            自定义主角速度加分速度)

/// Drives the runner over a rope road: a hop, a swing for as long as the player presses, a fall, and as many
/// more swings as it takes. In the tutorial and after a revival it waits for the press.
class PlayerRopeFlap {
 public:
  enum State { State_None, State_Jump, State_Pendulum, State_Fall, State_Resurrect };

  static void Describe(engine::Fields<PlayerRopeFlap>& fields);

  /// For each new role model.
  void Init(PlayerControl& player);
  void CreateRope();

  /// The rope road begins; swinging is possible between the two world heights.
  void OnEnter(engine::Vector3 start, float lowest, float highest);
  void OnExit();
  /// In every frame of a press.
  void OnStart();
  /// Lets go; `released` says that the player lifted the finger.
  void OnPendulumEnd(bool released);
  void OnResurrection();
  void OnFinished();

  void OnUpdate();
  void UpdateSound();

  bool IsTutorialPause() const;
  /// The runner waits for the player, and so should whatever hunts it.
  bool IsGamePause() const;

  /// The rope's top, ahead of and above the runner at the grab.
  engine::Vector2 offset;
  /// Along the arc: it speeds the swing up to the lowest point and slows it afterwards.
  float accelerate = 0;
  /// Degrees past the vertical at which the runner lets go by itself.
  float maxAngle = 0;
  float m_startSpeed = 200;
  float jumpHeight = 10;
  float gravity = 0;
  FallForwrdSpeedStyle fallForwardSpeedStyle = FallForwrdSpeedStyle::默认主角速度;
  float velocity = 0;
  float playerDirDamping = 0;
  float maxCameraSphereAngle = 0;
  float cameraSphereAngleSpeed = 0;
  float slideAnimKeyframe = 0.25f;
  float cameraTime = 2;
  float tutorialTouchTime = 0.2f;
  float resurrectDamping = 10;
  std::string tamberRopeName = "藤蔓绳子";
  std::string lomasRopeName = "藤蔓绳子（洛马斯）";

  State curState = State_None;
  /// Inside a rope road.
  bool isRopeFlap = false;
  /// The press that is under way began on this rope road.
  bool isPressed = false;
  bool isAutoResurrect = false;
  bool IsTutorial = false;
  /// Degrees by which the camera has gone round the runner.
  float curCameraSphereAngle = 0;
  engine::Vector3 ropeTopPoint;
  /// The rope's lower end, in the runner's hands; none before the first role has a rope.
  engine::Ref<engine::SceneObject> RopeBottom() const { return ropeEnd; }

 private:
  enum class Hint { None, Hold, LackTime };

  void Hop();
  bool IsPressLongEnough();
  void Grab();
  void Swing();
  void Hang();
  void PauseSwing();
  void ResumeSwing();
  float ReleaseSpeed() const;
  void StartFall();
  void Fall();
  void RightModel();
  void StandUpright();
  void OnGrounded();
  void Lift();

  void ShowTutorialPanel();
  void HideTutorialPanel();
  void StartHint(Hint hint);
  bool IsInsideBand() const;
  bool WaitsForPlayer() const;
  engine::Vector3 CameraTargetFromRopeEnd() const;
  void PlayRole(std::string_view key);
  void PlayRope(std::string_view key);
  engine::SceneObject& Body() const;
  ModelControl& Model() const;

  engine::Ref<PlayerControl> m_playerControl;
  engine::Ref<engine::SceneObject> rope, ropeEnd;
  engine::Ref<engine::ClipPlayer> ropeani;
  /// Which of the role's two sets of rope clips plays.
  int animId = 0;

  engine::Vector3 startPoint;
  float minHeight = 0, maxHeight = 0;
  float curTime = 0;
  float jumpTime = 0, jumpStartSpeed = 0;

  float length = 0;
  engine::Vector3 startDir;
  /// The angle, arc and time from the grab down to the lowest point, and the speed there.
  float accAngle = 0, arcLength = 0, accTime = 0, maxSpeed = 0;
  float curAngle = 0;
  /// Up the rope, and forward along the arc.
  engine::Quaternion swingRotation;

  float curFallStartSpeed = 0, curFallVelocity = 0;
  bool isGrounded = false;
  bool showFallEffect = false;
  engine::Vector3 startCameraTargetPos, ropeEndOffset;

  bool isBeforeTutorial = false, isTutorialPause = false, isPendulumPause = false, isResurrect = false;
  float curTouchTime = 0;
  /// The role's clips that the tutorial has brought to a halt.
  std::vector<std::string> heldClips;
  std::string curRoleAnim, curRopeAnim;
  float curRoleAnimTime = 0, curRopeAnimTime = 0;
  engine::Vector3 startPlayerPosResurrect, startCameraPosResurrect;
  float yOffsetResurrect = 0, curOffsetY = 0;
  Hint playSoundIndex = Hint::None;
  float playSoundTime = 0;
};

}  // namespace tamber
