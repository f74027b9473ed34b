#pragma once

#include "engine/scene/component.h"
#include "player/player_states.h"
#include "roads/ground/track_info.h"

namespace engine {
class CharacterController;
class SplineFollower;
}  // namespace engine

namespace tamber {

class Ground;
class MapNode;
class ModelControl;
class Spline;

enum class HunterState { Normal, BackoutScreen, IntoScreen, Taunt };

/// A move of the runner, due once the chaser has run up to where it was made.
struct HunterModeInfo {
  HunterMode mode = HunterMode::None;
  float distance = 0;
  int curPath = 0;
  int shiftDirect = 0;
  float curDistance = 0;
};

/// The antagonist on the runner's heels. He is switched off until the runner is hurt, then closes in, copies
/// its moves for a while and drops back; when it dies he runs up and gloats. The runner steps him.
class HunterControl : public engine::Component {
 public:
  static void Describe(engine::Fields<HunterControl>& fields);
  static inline engine::Ref<HunterControl> self;

  // The chase (hunter_control.cpp).
  void OnStartFollow();
  /// Whether there will be a taunt to wait for.
  bool OnStartTaunt();
  void AddHunterMode(HunterMode mode);
  void OnUpdate();
  float GetCurSpeed() const;

  // His place on the road (hunter_road.cpp).
  /// Whether this piece's start has turned him already; from now on it has.
  bool isGeneredCurMap(const std::string& roadName);
  /// He does not ride guide lines: on one he stands still.
  void SetSplineController(bool isSpline, engine::Ref<engine::SplineFollower> guideLine);
  /// Makes `point` the start of the older piece that he is on.
  void AdjustPlayerPos(engine::Vector3 point);
  /// Along the road; positive when the runner is ahead.
  float GetDistanceToPlayer() const;

  int hunterId = 9;
  float minDistance = 30;
  float maxDistance = 80;
  float maxEnterSpeed = 100;
  float maxExitSpeed = 50;
  float followTime = 5;
  float tauntDistance = 30;
  float tauntSpeed = 100;
  float cameraDamping = 5;
  float modelHeight = -1;
  /// The fraction of the taunt's clip at which he laughs.
  float tauntSoundkeyframe = 0;
  /// Where the chase camera goes to watch the taunt.
  engine::Ref<engine::SceneObject> cameraTarget;
  engine::Ref<engine::SceneObject> shadow;

  HunterState hunterState = HunterState::Normal;
  CharacterState characterState = kOldRoad;
  engine::Ref<ModelControl> modeCtrl;
  bool isJump = false;
  bool isSlide = false;

 private:
  // hunter_control.cpp
  void WhenCreated() override;
  void WhenControllerHit(const engine::Contact& contact) override;
  void ResetChase(HunterState state);
  void Chase();
  void TakeDueMoves();
  bool KeepDistance(float wanted);
  void Taunt();
  void FollowWithShadow();
  engine::Vector3 ShadowPointPos() const;
  void StandBesideSight();

  // hunter_moves.cpp
  void MoveOnRoad();
  void NormalRun();
  void NewNormalRun();
  void NewSplineRun();
  void PlaySideMove();
  float EaseTowardsLane();
  void applyNormalShift();
  void KeepLane();
  void applyNormalJump();
  void applyNormalSlide();
  void applyJump();
  void applySlide();
  void BeginJump();
  bool AdvanceSlide();

  // hunter_road.cpp
  void PlaceBehindPlayer();
  void PlaceOnPreviousPiece(float fromEnd);
  void PlaceOnTrack(const TrackInfo& cursor);
  void EnterOldPiece(MapNode& piece);
  void DropOntoGround();
  void AdjustHunterPos(float offset);
  void StepBackOnTrack(float offset);
  void StepBackOnOldPiece(float offset);
  void StandOnTrack(const TrackInfo& cursor, float height);
  void FindCursor();
  bool StepOnto(engine::Ref<Ground> ground);
  void ChangeCharaterState(int waypointIndex);
  bool CheckSplineState(int waypointIndex);

  engine::Ref<engine::CharacterController> controller;
  engine::Ref<engine::SceneObject> hunter, shadowPoint;
  engine::Vector3 startShadowPos, shadowPointPrePos, startCameraTarget;
  /// How far his model, his shadow and the taunt's view stand to his right. The chase camera looks at the
  /// runner along the runner's lane, and he is taller than the runner: on that line he would hide it.
  float besideSight = 0;

  float curFollowTime = 0;
  bool isStopRun = false, startTaunt = false, isPause = false;
  bool playSound = false, isTauntSoundPlayed = false;

  std::vector<HunterModeInfo> modeList;
  /// The move to make in this frame.
  HunterMode curMode = HunterMode::None;
  int curPath = 0;
  int shiftDirect = 0;
  float curOffX = 0;
  float doingJumpTime = 0, doingSlideTime = 0;
  engine::Vector3 moveDirection, moveDirectionWorld, shiftDir;

  std::string curRoadName;
  engine::Vector3 mapStartPoint, mapEndPoint;
  engine::Ref<Ground> curGround;
  TrackInfo groundTrackInfo;
  engine::Quaternion roadRot;
  engine::Ref<Spline> spline;
  float curSplineDis = 0;
};

}  // namespace tamber
