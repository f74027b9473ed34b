#pragma once

#include "engine/render/aids.h"
#include "obstacles/creatures/kick_flyaway.h"
#include "obstacles/motion/broken_line_attribute.h"
#include "obstacles/motion/move_obstacle_attribute.h"
#include "obstacles/motion/spline_obstacle_attribute.h"

namespace engine {
class AudioClip;
class AudioSource;
class ClipPlayer;
class ClipState;
class Renderer;
}  // namespace engine

namespace tamber {

class CameraParameterRecorder;
class ObstacleRecycle;
class PlayerControl;

/// Static, or moving between two points, along a spline or along a broken line.
enum class ObstacleType { 静态障碍, 两点移动, 曲线移动, 折线移动 };
ENGINE_ENUM(ObstacleType, 静态障碍, 两点移动, 曲线移动, 折线移动)

/// A touch always counts, or not while jumping, or not while sliding.
enum class TriggerType { 普通, 上跳, 下滑 };
ENGINE_ENUM(TriggerType, 普通, 上跳, 下滑)

enum class TriggerResult {
  角色受伤,                  ///< hurts and vanishes
  生成物体,                  ///< leaves another object in its place
  点击击飞,                  ///< flies off when tapped
  碰撞击飞,                  ///< flies off when run into
  加速,                      ///< starts a sprint
  弹跳,                      ///< bounces the runner to a landing point
  收集,                      ///< is collected
  生成收集物组,              ///< releases pickup groups
  不销毁加角色受伤,          ///< hurts and stays
  复活销毁加角色受伤,        ///< kills, and is cleared away at the revival
  上跳击飞加不上跳角色受伤,  ///< plays as the first
};
ENGINE_ENUM(TriggerResult, 角色受伤, 生成物体, 点击击飞, 碰撞击飞, 加速, 弹跳, 收集, 生成收集物组,
            不销毁加角色受伤, 复活销毁加角色受伤, 上跳击飞加不上跳角色受伤)

/// Whether a cleared obstacle turns see-through.
enum class TriggerEffectType { 无, 半透明效果 };
ENGINE_ENUM(TriggerEffectType, 无, 半透明效果)

/// Alone, or with those around it.
enum class TriggerEffectRangeType { 仅自身, 范围影响 };
ENGINE_ENUM(TriggerEffectRangeType, 仅自身, 范围影响)

/// Silent, endless, at a point of a clip, on contact, by distance, or a loop while moving and a shot at the
/// end.
enum class ObstacleAudioType { 无, 无限循环, 动画触发, 碰撞触发, 距离触发, 移动循环加终点触发 };
ENGINE_ENUM(ObstacleAudioType, 无, 无限循环, 动画触发, 碰撞触发, 距离触发, 移动循环加终点触发)

using ClearDropObsCom = std::function<void(ObstacleComponent&)>;

/// The behaviour of every obstacle template: how it moves, animates and sounds, and what touching it does. A
/// pooled one gets a placement record and Init each time it is placed.
///
/// Each group below has a .cpp of its own.
class ObstacleComponent : public engine::Component, public engine::AidDrawer {
 public:
  using List = std::vector<engine::Ref<ObstacleComponent>>;

  static void Describe(engine::Fields<ObstacleComponent>& fields);

  // Life and motion (obstacle_component.cpp).
  void Init();
  /// The moving part: `obstacleTrans`, or the object itself.
  engine::Ref<engine::SceneObject> ObstacleTrans() const { return obstacleTrans ? obstacleTrans : Object(); }
  /// Null for a static obstacle.
  ObstacleMover* Mover();
  /// The runner entered its trigger box.
  void ActiveTriggerResult();
  void onGetTargetPos() { isOnTargetPos = true; }
  void MoveToEndEvent();
  /// Ahead and nearer than the distance or, when not `isPositive`, behind and further.
  bool CheckActive(float squaredDistance, bool isPositive) const;
  void PlaySound();
  void SetClearFare(ClearDropObsCom callback) { _clearFare = std::move(callback); }

  // Contacts (obstacle_contact.cpp).
  void GetObstacle(PlayerControl& player);
  void ShowTriggerEffect();
  /// The runner's mount knocks it away.
  void OnHitFly(engine::Vector3 forward, engine::Vector3 up);
  bool CheckHitFly() const { return isHitFly; }
  bool CheckPlayerHurt() const;
  bool CanUseSkill() const { return !skillProtected && CheckPlayerHurt() && !isHitFly; }
  /// Clears the road for a revival: this obstacle, and every hurting one up to `distance` ahead.
  void RecurrentClearObstacleEvent(float distance);
  /// Gives back an obstacle, or all that its container holds, and strikes those off `list`.
  static void RecycleObstalce(engine::Ref<ObstacleComponent> obstacle, List* list);
  void RecycleObstacleAtTime(float seconds);

  // Clips (obstacle_animation.cpp).
  void PauseAnim();
  /// Every clip goes on at speed 1, whatever it had before.
  void ResumeAnim();

  // Placement records (obstacle_placement.cpp).
  void Deserialize(const ObstacleComponentFieldInfo& info, bool isRunning);
  /// The record that would place an obstacle as this one stands. It shares nothing with it.
  ObstacleComponentFieldInfo CreateObstacleComponentInfo();
  void DrawAids() override;
  static float GetBounceSpeedY(engine::Vector3 start, engine::Vector3 target, float speed, float gravity);

  // From the template.
  int obstacleID = 0;
  ObstacleType type{};
  engine::Ref<engine::SceneObject> obstacleTrans;
  TriggerType triggerType{};
  TriggerResult triggerResult{};
  TriggerResultData triggerData;
  TriggerEffectType triggerEffectType{};
  /// The object that fades.
  engine::Ref<engine::SceneObject> triggerEffect;
  float triggerEffectAlpha = 1;
  float triggerEffectTime = 3;
  TriggerEffectRangeType triggerEffectRangeType{};
  float triggerEffectRange = 0;
  ObstacleAudioType audioType{};
  std::shared_ptr<engine::AudioClip> moveClip, audioClip;
  /// The clip whose progress past the fraction `playAudioTime` starts the sound.
  std::string audioAnimClip;
  float playAudioTime = 0.1f;
  float playAudioDis = 30;
  engine::Ref<engine::AudioSource> audioSource;
  ParticleType particleType{};
  engine::Ref<engine::SceneObject> particle;
  engine::Ref<engine::ClipPlayer> anim;
  std::vector<ObstacleAnimClip> animClipArry;
  /// False plays the default clip while a distance-triggered one waits.
  bool animStop = true;
  bool isRandomAnimTime = false;
  /// Switched off at every placement.
  std::vector<engine::Ref<engine::SceneObject>> hideObjects;
  engine::Ref<engine::SceneObject> resurrectionPoint;
  MoveObstacleAttribute moveObstacleAttribute;
  SplineObstacleAttribute splineObstacleAttribute;
  BrokenLineAttribute brokenLineAttribute;
  engine::Ref<ObstacleRecycle> obstacleRecycle;

  // From the placement record, whose clips it borrows.
  bool random = false;
  float randomRate = 0;
  int cameraShakeID = 0;
  bool isRender = true;
  float activeAnimDis = 0;
  float standDelay = 0;
  ResurrectionType resurrentType{};
  ObstacleAnimType animType{};
  std::shared_ptr<ObstacleAnimClip> animClip, activeAnimClip;
  std::vector<std::string> idleAnimNames;
  bool isActiveTargetEffect = true;
  float minRandomTime = 0;
  float maxRandomTime = 0;
  float activeParticleDis = 0;
  CameraParamType cameraParamType{};
  /// A revival's clean-up leaves it alone.
  bool skillProtected = false;
  bool useOwnShowDistance = false;
  float showDistance = 100;

  // This placement.
  /// A moving obstacle has been set off.
  bool Enabled = true;
  /// The contact result has fired, and further contacts do nothing.
  bool isTriggered = false;
  bool isCanbeTap = false;
  bool isHitFly = false;
  bool isOnTargetPos = false;

 private:
  // obstacle_component.cpp
  void WhenCreated() override;
  void WhenStarted() override { BindMover(); }
  void WhenDisabled() override;
  void WhenTriggered(engine::Collider& other) override;
  void WhenVisible() override;
  void WhenInvisible() override { Enabled = false; }
  void Step() override;
  TimedMover* KeyframedMover();
  /// Where the template names no clip player, the first one under the obstacle.
  void FindClipPlayer();
  void BindMover();
  void ResetMovingPart();
  void TryActivate();
  void Move();
  bool IsInRange(float distance) const { return CheckActive(distance * distance, distance > 0); }
  bool CanSound(ObstacleAudioType kind) const { return audioType == kind && enableAudio && audioSource; }
  void PlayMoveSound(std::shared_ptr<engine::AudioClip> clip, bool loop);
  void UpdateAudio();
  void PlayParticle();

  // obstacle_contact.cpp
  void ApplyResult(PlayerControl& player);
  void BeginKnockAway(const engine::SceneObject& runner);
  void Bounce(PlayerControl& player);
  void Kill(PlayerControl& player);
  engine::Ref<CameraParameterRecorder> FireCamera();
  void PlayTriggerClip();
  void UpdateResult();
  void UpdateTap();
  void UpdateKnockAway();
  void UpdateHitFly();
  void ReleasePickups();
  void Vanish();
  void GiveBack();
  void ResetTriggerEffect();
  void SetFade(float alpha);
  engine::Routine UpdateTriggerEffect();
  engine::Routine Recycle(float seconds);

  // obstacle_animation.cpp
  bool IsAnimated() const { return anim && animClip && type != ObstacleType::折线移动; }
  std::string ActiveName() const { return activeAnimClip ? activeAnimClip->name : std::string(); }
  engine::ClipState* Tune(const std::string& name, float speed);
  void PlayClip(const std::string& name, bool fromStart = false);
  void PrepareAnimation();
  void PrepareIdleLoop();
  void PrepareWaitingPose();
  void PoseActiveClip();
  void PickIdleName();
  void UpdateAnimation();
  /// Plays the active clip, once for each placement.
  bool StartActiveClip(bool fromStart);
  void UpdateIdleUntilActive();
  void StartActiveThenIdle();
  void UpdateIdleList();
  void UpdateRandomPauses();
  engine::Routine PlayActive2Idle();
  void SetClipSpeeds(float speed);

  // obstacle_placement.cpp
  void ReadResult(const ObstacleComponentFieldInfo& info);
  void WriteResult(ObstacleComponentFieldInfo& info) const;
  void DrawKnockAway() const;
  void DrawBounce() const;
  /// The moving part's trigger clip, or two seconds where it has none.
  float FlightSeconds() const;

  /// Where the template has its moving part.
  engine::Vector3 localPos;
  /// Tells one placement from the next.
  int placementCount = 0;
  ClearDropObsCom _clearFare;
  bool lastIsRender = true;
  bool enableAudio = true;
  bool isPlayAudio = false;

  /// Seconds since the result fired.
  float triggerEndTime = 0;
  float hitFlyTime = 0;
  float triggerDataUpspeed = 15;
  engine::Vector3 moveDirection;
  KnockedFlight hitFlight;
  bool showTriggerEffect = false;
  std::vector<engine::Ref<engine::Renderer>> triggerEffectRenderers;

  bool isAnimPause = false;
  bool isPlayAnim = false;
  bool isPlayActiveAnim = false;
  float curRandomTime = 0;
  float curStandDelay = 0;
};

}  // namespace tamber
