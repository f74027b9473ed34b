/*
 * Chooses and starts the runner's clips for jumps, slides, wall hits, side steps and turns. A move
 * looks at what the runner is on or in (seal, water, ball or plain ground) to pick a clip, then
 * usually starts a routine that waits the clip out before running may resume. The moves and these
 * routines share `canPlayRun`, `isPlayJump` and `jumpName`, so jumps and slides stop pending
 * routines before starting their own. On the seal, jumps, wall hits and side steps give the mount
 * the same clip.
 */
#include "player/model/model_control.h"

#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "obstacles/hazards/monkey_jump.h"
#include "player/legacy/player_ctrl.h"
#include "player/model/animation_extensions.h"
#include "player/model/model_clips.h"
#include "player/player_control.h"
#include "player/run_context.h"

namespace tamber {

namespace clips = AnimationExtensions;
using engine::AudioSource;
using engine::ClipState;
using engine::Random;
using engine::Ref;
using engine::Routine;
using engine::Seconds;
using namespace model_clips;

/// The clips of a move to one side, for each way of getting about.
struct ModelControl::SideClips {
  // `step` and `wallHit` also name the waits that StartSideStep and StartWallHit start, even when
  // a seal or swim clip is the one played.
  std::string_view step, wallHit, seal, swim, worldCup;
};

namespace {

// ChooseGroundJump relies on index 0 being the plain hop.
constexpr std::array<Key, 2> jumpNames = {"Jump", "Jump_rotate"};
constexpr Key kInSky = "JumpInSky";
constexpr Key slideName = "Slide";
constexpr Key swimJumpName = "游泳上跳";
constexpr Key swimSlideName = "游泳下滑";
constexpr Key worldCupJumpName = "上跳";

constexpr Key sealLeftName = "骑海豹_左滑", sealRightName = "骑海豹_右滑";
constexpr Key swimLeftName = "游泳左滑", swimRightName = "游泳右滑";
constexpr Key worldCupLeftName = "带球左移", worldCupRightName = "带球右移";
constexpr Key turnLeft = "TurnLeft", turnRight = "TurnRight";

// Filled by position. The fields share one type, so a swapped pair would still compile and play
// the wrong clip.
constexpr ModelControl::SideClips kLeft{"JumpLeft", "HitLeftWall", sealLeftName, swimLeftName,
                                        worldCupLeftName};
constexpr ModelControl::SideClips kRight{"JumpRight", "HitRightWall", sealRightName, swimRightName,
                                         worldCupRightName};

// True while the runner is entering or leaving the water; without a player nothing is held.
bool AreSideClipsHeld() { return PlayerControl::self && PlayerControl::self->LockShiftAction(); }
/// The rope lesson halts this hop at its top until the player presses, and would halt a somersault upside
/// down.
bool IsHopIntoRopeLesson() {
  return PlayerControl::self && PlayerControl::self->ropeFlap.isRopeFlap &&
         RoadSays(&MapManager::isRunRopeTutorial);
}

void Silence(Ref<AudioSource> source) {
  if (source) source->Stop();
}

}  // namespace

// Jumps and slides.

void ModelControl::playJump() {
  // The Jump routine still holds the flag, so the clip is only rewound and the routines keep
  // running.
  if (isPlayJump) return Rewind(jumpName);
  if (IsOnSeal()) {
    jumpName = sealJumpName;
    StopPlay();
    Play(jumpName);
    PlayerControl::self->StopTigerAnim();
    PlayerControl::self->PlayTigerAnim(jumpName);
  } else if (IsInWater()) {
    jumpName = swimJumpName;
    Play(jumpName);
  } else {
    // A ground jump whose clip still plays keeps its choice; a new draw could change hop to
    // somersault halfway.
    if (!IsPlaying(jumpName)) ChooseGroundJump();
    CrossFade(jumpName);
  }
  // An earlier move's wait that ran out during this jump would set `canPlayRun` too soon.
  StopAllRoutines();
  ResetRun();
  Run(WaitJumpOver(), "waitJumpOver");
  Silence(runSound);
}

void ModelControl::ChooseGroundJump() {
  if (IsDribbling()) {
    jumpName = worldCupJumpName;
  } else {
    const bool isPlain = MonkeyJump::isReady || IsHopIntoRopeLesson();
    jumpName = isPlain ? jumpNames[0] : jumpNames[Random().Int(0, jumpNames.size())];
  }
}

Routine ModelControl::WaitJumpOver() {
  co_await Seconds(LengthOf(jumpName));
  // The flag is read before it is set below: still false means that nothing has allowed the run
  // meanwhile, so the runner is shown hanging in the air.
  if (!canPlayRun && !IsOnSeal() && !IsInWater() && !RoadSays(&MapManager::isWorldCupMode)) Play(kInSky);
  canPlayRun = true;
  isPlayJump = false;
}

// The key is taken by value so that the coroutine owns its text across the wait.
Routine ModelControl::Jump(std::string key) {
  canPlayRun = false;
  isPlayJump = true;
  co_await AllowRunAfter(LengthOf(key));
  isPlayJump = false;
}

void ModelControl::StopJump() {
  StopRoutines("Jump");
  // A stopped routine never reaches its own last line, so the flag is lowered here; otherwise
  // playJump would go on merely rewinding.
  isPlayJump = false;
}

void ModelControl::PlayJumpInSky() {
  if (!IsPlaying(kInSky)) clips::CrossFadeByNameQueued(ani, kInSky);
}

void ModelControl::PlayMonkeyHand() {
  CrossFade("MonkeyHang");
  clips::CrossFadeByNameQueued(ani, kInSky);
}

void ModelControl::playHighJump() {
  if (isPlayHighJump) return;
  StopAllRoutines();
  Run(HighJump(), "HighJump");
}

Routine ModelControl::HighJump() {
  isPlayHighJump = true;
  Play("HighJump");
  co_await Seconds(LengthOf("HighJump"));
  // Unlike WaitJumpOver, this leaves `canPlayRun` alone; the wait for the run starts with the
  // landing clip, in playEndHighJump.
  Play(kInSky);
}

void ModelControl::StopHighJump() { StopRoutines("HighJump"); }

void ModelControl::playEndHighJump() {
  Play("EndHighJump");
  Run(AllowRunAfter(LengthOf("EndHighJump")), "doPlayEndHighJump");
}

Key ModelControl::GetSlideName() const { return IsInWater() ? swimSlideName : slideName; }

void ModelControl::playSlide(float normalTime) {
  StopAllRoutines();
  if (IsOnSeal()) return PlaySealRun();
  canPlayRun = false;
  ResetRun();
  float left = SlideLength();
  if (!IsInWater()) {
    StopPlay();
  } else if (ClipState* dive = clips::FindState(ani, swimSlideName)) {
    dive->SetNormalizedTime(normalTime);
    // Only the rest of the dive is waited for: a 2 s slide entered at 0.25 leaves 1.5 s. On land
    // `normalTime` has no effect.
    left *= 1 - normalTime;
  }
  Play(GetSlideName());
  Run(AllowRunAfter(left), "doSlider");
  Silence(runSound);
}

// Sideways.

void ModelControl::playHitLeft() { StartWallHit(kLeft); }

void ModelControl::playHitRight() {
  if (InMode(GameMode::NormalRun)) StartWallHit(kRight);
}

void ModelControl::StartWallHit(const SideClips& side) {
  if (AreSideClipsHeld()) return;
  // Only this side's earlier wait is stopped, lest it end in the middle of the new clip.
  StopRoutines(side.wallHit);
  const Key key = IsOnSeal() ? side.seal : IsInWater() ? side.swim : side.wallHit;
  canPlayRun = false;
  // A second hit during the same clip starts it from the beginning instead of fading into it where
  // it stands.
  Rewind(key);
  CrossFade(key);
  if (IsOnSeal()) PlayerControl::self->CrossTigerAnim(key);
  ResetRun();
  Run(RunAgainAfter(key), side.wallHit);
}

void ModelControl::playJumpLeft() { StartSideStep(kLeft); }

void ModelControl::playJumpRight() { StartSideStep(kRight); }

void ModelControl::StartSideStep(const SideClips& side) {
  if (InMode(GameMode::CaiHong) || AreSideClipsHeld()) return;
  // The first match wins, so dribbling outranks the seal, and the seal outranks water.
  const Key key = IsDribbling() ? side.worldCup
                  : IsOnSeal()  ? side.seal
                  : IsInWater() ? side.swim
                                : side.step;
  canPlayRun = false;
  ResetRun();
  Rewind(key);
  Play(key);
  clips::PlayByNameQueued(ani, IsDribbling() ? worldCupRunName : IsOnSeal() ? sealRunName : Key(runName));
  if (IsOnSeal()) PlayerControl::self->PlayQueuedTigerAnim(key, sealRunName);
  Run(RunAgainAfter(key), side.step);
}

void ModelControl::playTurnLeft() { Turn(turnLeft); }

void ModelControl::playTurnRight() { Turn(turnRight); }

void ModelControl::Turn(Key key) {
  curAction = key;
  Play(key);
  // The dust needs the older PlayerCtrl, not PlayerControl; without it the turn still plays.
  if (!Dust || !PlayerCtrl::self) return;
  const engine::SceneObject& runner = PlayerCtrl::self->Object();
  engine::Instantiate(Dust, runner.Position() + runner.Forward() * 3, engine::Quaternion::Euler(270, 0, 0));
}

}  // namespace tamber
