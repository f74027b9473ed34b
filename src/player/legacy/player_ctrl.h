#pragma once

#include "engine/scene/component.h"
#include "player/gesture.h"
#include "player/player_states.h"

namespace engine {
class AudioClip;
class AudioSource;
class CharacterController;
}  // namespace engine

namespace tamber {

class ModelControl;

enum class TurnType { none, left, right, both, turned };
enum class LeanWall { none, left, right };

/// A far simpler runner than PlayerControl, without lanes, modes or death. By itself it only runs ahead, ever
/// faster, and notes the turn boxes and revive points that it passes.
class PlayerCtrl : public engine::Component {
 public:
  static void Describe(engine::Fields<PlayerCtrl>& fields);
  static inline engine::Ref<PlayerCtrl> self;

  void Init();
  void InitRole();
  void SetPlayerAni();
  void ShowPlayer() { SetVisible(true); }
  void HidePlayer() { SetVisible(false); }

  // Steps that a scene may drive, once a frame.
  void applyJump();
  void applyDown();
  void applyAnimation();
  void applyGravity();
  void applyShift();
  void SplineRun();
  void UpdateCoinSound();

  void forceDoJump() { m_gestureId = Gesture::up; }
  void forceDoSlide() { m_gestureId = Gesture::down; }
  bool IsSlide() const { return downLastTime > 0; }
  float getMultiSpeed() const { return playTime; }
  void SetForwardDirection(engine::Vector3 direction) { m_forwardDirection = direction; }
  /// About its own x axis, spread over that many frames.
  engine::Routine RotatePlayer(float angle, int frames);
  engine::Routine ChangeTurnState();

  /// Each coin of a streak sounds higher.
  void PlayCoinTrigger();
  void createAwardSpard();
  /// Above the ground, or 0 when that is out of reach.
  static float GetHeight(engine::Vector3 point);
  float getFlyHeightPercent() const { return (height - distance) / height; }
  std::string getFlyHeight() const;

  // What roads ask of a runner, and this one ignores.
  void applyTurn() {}
  void SetGestureId(Gesture) {}
  void ContinueGuideGame() {}
  void SetSplineStart() {}
  void SetSplineEnd() {}
  void SetMustTurn() {}
  void SetDie() {}
  void Revive() {}
  void ShowMagnetParticle() {}

  /// The first one is used.
  std::vector<engine::Ref<engine::SceneObject>> Roles;
  float m_moveSpeed = 20;
  float MaxMultiSpeed = 1.5f;
  float m_shiftSpeed = 70;
  float jumpSpeed = 12;
  float jumpGravity = -25;
  bool canRun = true;
  float pitchOffset = 0.1f, maxPitch = 2, minPitch = 0;
  /// The flight readouts count `distance` down from here.
  float height = 86959;
  // Older scenes set these; nothing reads them.
  float angleValue = 0.6f, length = 10, naviTime = 0.5f, naviAcceleration = 0.2f, m_rotationSpeed = 15;
  float naviMaxShift = 2;
  bool naviCanJump = true;
  float m_swimSpeed = 10, m_accelerationSpeed = 1;
  std::vector<std::shared_ptr<engine::AudioClip>> coinTrigger;
  engine::Ref<engine::SceneObject> awardSpark, m_headTransform;

  engine::Ref<engine::SceneObject> normal, turnTrans, reviveTrans;
  /// The speed factor.
  float playTime = 1;
  float distance = 0;
  engine::Vector3 moveDirection = engine::Vector3::kForward;
  engine::Vector3 m_forwardDirection;
  bool useGravity = true;
  Gesture m_gestureId = Gesture::none;
  PlayerState m_playerState = PlayerState::initing;
  TurnType turnType = TurnType::none;
  bool beforeTurn = false, doingTurn = false, doingJump = false;
  /// 1 right, -1 left.
  int turnDirection = 0;
  LeanWall leanWall = LeanWall::none;
  float normalLookHeight = 0;
  int curPath = 0;
  float splineTime = 0;
  int rotatFrams = 1;

 private:
  void WhenCreated() override;
  void WhenStarted() override;
  void Step() override { NormalRun(); }
  void WhenTriggered(engine::Collider& other) override;
  void NormalRun();
  void SetVisible(bool visible);

  engine::Ref<engine::CharacterController> controller;
  engine::Ref<engine::AudioSource> m_audio;
  engine::Ref<ModelControl> modelControl;
  /// What is left of the wait for the ground after a swipe up, and the time since taking off.
  float doingJumpTime = -1;
  float jumpTime = 0;
  float downLastTime = 0;
  float preCoinTime = 0;
};

}  // namespace tamber
