/*
 * Starts the clips and sounds that go with a character's running, swimming, flying, riding and
 * dying. A short action clears canPlayRun, starts its clip and leaves a routine to set the flag
 * again after the clip's length; until then playRun returns at once. The choice of run clip lives
 * in runName, which swimming and the random variants change and playRun reads. Clips are started
 * by a part of their name, but lengths and playing states are looked up by the exact state name.
 */
#include "player/model/model_control.h"

#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "player/attachments.h"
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

ENGINE_COMPONENT(ModelControl)

namespace {

constexpr Key normalRun = "Run";
constexpr std::array<Key, 3> runNames = {"Run_turnround", "Run_makeface", "HitAss"};
constexpr Key driveName = "DriveTiger";
constexpr Key tauntName = "游戏失败嘲讽动作";

constexpr Key swimStartName = "跑步接游泳";
constexpr Key swimCrawlName = "游泳_狗刨式";
constexpr Key swimJumpGroundName = "游泳上跳出水";
constexpr Key swimExitName = "游泳接跑步";
constexpr Key swimDeadName = "游泳死亡";
constexpr Key swimName = "Swim";
constexpr Key fallName = "Fly";
constexpr Key coastName = "Coast";

/// How many loops of the plain run in a hundred are followed by a variant.
constexpr int kVariantChance = 20;

// Reads PlayerControl::self without a test, so the flight methods need a PlayerControl unless the
// character is the Monkey King.
bool IsOnGlider() { return !IsMonkeyKing() && PlayerControl::self->flyType == 1; }

// An empty key means that this death has no clip, and playDie then leaves the current one alone.
Key DeathClip(DeadMode mode) {
  switch (mode) {
    case DeadMode::Hithead:
    case DeadMode::WorldCup:
      return "DieHithead";
    case DeadMode::Falloff:
      return "DieFalloff";
    case DeadMode::Jiazi:
      return "DieJiazi";
    case DeadMode::Dishu:
      return "SinkintuHole";
    case DeadMode::River:
      return "FallInRiver";
    default:
      return {};
  }
}

// For callers that ask in every frame: a sound still playing isn't started over.
void KeepSounding(Ref<AudioSource> source) {
  if (source && !source->IsPlaying()) source->Play();
}

}  // namespace

void ModelControl::Describe(engine::Fields<ModelControl>& fields) {
  fields.Add("skateName", &ModelControl::skateName);
  fields.Add("idleName", &ModelControl::idleName);
  fields.Add("headName", &ModelControl::headName);
  fields.Add("anryName", &ModelControl::anryName);
  fields.Add("aniSpeed", &ModelControl::aniSpeed);
  fields.Add("hitWallSound", &ModelControl::hitWallSound);
  fields.Add("slideSound", &ModelControl::slideSound);
  fields.Add("fallSound", &ModelControl::fallSound);
  fields.Add("runSound", &ModelControl::runSound);
  fields.Add("jumpSound", &ModelControl::jumpSound);
  fields.Add("swimSound", &ModelControl::swimSound);
  fields.Add("dieSound", &ModelControl::dieSound);
  fields.Add("turnSound", &ModelControl::turnSound);
  fields.Add("ragdollTemplate", &ModelControl::ragdollTemplate);
  fields.Add("Dust", &ModelControl::Dust);
  fields.Add("clothTrans", &ModelControl::clothTrans);
  fields.Add("clothes", &ModelControl::clothes);
  fields.Message("playFall", &ModelControl::playFall);
  fields.Message("playCoast", &ModelControl::playCoast);
  fields.Message("playSwim", &ModelControl::playSwim);
  fields.Message("playSkate", &ModelControl::playSkate);
  fields.Message("PlayHead", &ModelControl::PlayHead);
  fields.Message("PlayAngry", &ModelControl::PlayAngry);
  fields.Message("PlayGrowUp", &ModelControl::PlayGrowUp);
  fields.Message("PauseAnim", &ModelControl::PauseAnim);
  fields.Message("StopPlay", &ModelControl::StopPlay);
  fields.Message("playDieSound", &ModelControl::playDieSound);
  fields.Message("FallSound", &ModelControl::FallSound);
  fields.Message("HitWallSound", &ModelControl::HitWallSound);
  fields.Message("JumpSound", &ModelControl::JumpSound);
  fields.Message("EnableRagdoll", &ModelControl::EnableRagdoll);
  fields.Message("DisableRagdoll", &ModelControl::DisableRagdoll);
  fields.Message("ChangeClothes", &ModelControl::ChangeClothes);
  fields.Message("setRevivePose", &ModelControl::setRevivePose);
  // PlayIdle is a routine and does its work only when run, so the message goes to StartIdle, which
  // runs it.
  fields.Message("PlayIdle", &ModelControl::StartIdle);
}

void ModelControl::WhenCreated() {
  self = this;
  ani = Object().Find<engine::ClipPlayer>();
  curAction = runName;
}

void ModelControl::Step() {
  const bool isRopeWaiting = PlayerControl::self && PlayerControl::self->ropeFlap.IsTutorialPause();
  // Repeated in each paused frame, so a clip started meanwhile is stopped as well.
  if ((Master::gameState == GameState::Pause || isRopeWaiting) && !InMode(GameMode::FIFA)) StopPlay();
}

void ModelControl::Play(Key key, std::optional<float> speed) {
  // The optional clip names may be empty, and an empty key would match the first clip of the
  // model.
  ClipState* state = key.empty() ? nullptr : clips::PlayByName(ani, key);
  // Without a speed, the state keeps the one it had, including one set by an earlier call.
  if (state && speed) state->speed = *speed;
}

// Has no guard against an empty key, unlike Play; callers check first.
void ModelControl::CrossFade(Key key) { clips::CrossFadeByName(ani, key); }

void ModelControl::StopPlay() {
  if (ani) ani->Stop();
}

bool ModelControl::IsAnyClipPlaying() const { return ani && ani->IsPlaying(); }

bool ModelControl::IsPlaying(Key state) const {
  const ClipState* found = clips::FindState(ani, state);
  return found && found->enabled;
}

float ModelControl::LengthOf(Key state) const {
  const ClipState* found = clips::FindState(ani, state);
  return found ? found->Length() : 0;
}

void ModelControl::Rewind(Key state) {
  if (ClipState* found = clips::FindState(ani, state)) found->time = 0;
}

// The flags are reset by hand because a stopped routine never reaches the line that would do it,
// and the run clip would stay shut out.
void ModelControl::StopAllRoutines() {
  canPlayRun = true;
  isEndFling = false;
  Component::StopAllRoutines();
}

Routine ModelControl::AllowRunAfter(float seconds) {
  co_await Seconds(seconds);
  canPlayRun = true;
}

Routine ModelControl::RunAgainAfter(Key state) {
  // Scaled by aniSpeed, unlike the plain AllowRunAfter: a clip of 1 s at aniSpeed 2 waits 0.5 s.
  // It must not be 0.
  co_await AllowRunAfter(LengthOf(state) / aniSpeed);
  playRun();
}

// Running.

void ModelControl::playRun() {
  if (!canPlayRun || InMode(GameMode::FIFA) || IsRunnerDead()) return;
  if (IsOnSeal()) return PlaySealRun();
  if (IsDribbling()) return Play(worldCupRunName);

  Play(runName);
  engine::LogInfo("PlayByName:" + runName);
  // Swimming ends here, without variants or the sound of steps.
  if (IsInWater()) return PlayerControl::self->SetSwimEffectActive(true);
  VaryRun();
  KeepSounding(runSound);
}

// Acts once per finished loop; setting the time back to 0 keeps the next frame from counting the
// same loop again.
void ModelControl::VaryRun() {
  ClipState* loop = clips::FindState(ani, runName);
  if (!loop || loop->time < loop->Length()) return;
  loop->time = 0;
  // A variant is always followed by the plain run. After a plain loop, a draw of 19 picks a
  // variant and one of 20 doesn't.
  if (runName != normalRun || RoadSays(&MapManager::isWorldCupMode) ||
      Random().Int(0, 100) >= kVariantChance) {
    // The lookup is by exact name, and a model without the drawn variant just goes on with the
    // plain run.
    runName = normalRun;
  } else if (ClipState* variant = clips::FindState(ani, runNames[Random().Int(0, runNames.size())])) {
    runName = variant->name;
    // Looping keeps the variant going until the check above sees its end.
    variant->wrap = engine::WrapMode::Loop;
  }
}

// Call only when IsOnSeal holds, which also proves that PlayerControl::self is set. The mount gets
// the same key, so both move together.
void ModelControl::PlaySealRun() {
  Play(sealRunName);
  PlayerControl::self->PlayTigerAnim(sealRunName);
}

void ModelControl::playNormalRun() {
  if (IsOnSeal()) {
    PlaySealRun();
  } else {
    Play(IsInWater() ? swimCrawlName : normalRun);
  }
}

void ModelControl::ResetPlayRun() {
  // Has to come first, since playRun does nothing while a short action holds canPlayRun.
  StopAllRoutines();
  playRun();
}

void ModelControl::ResetRun() {
  // In water runName holds the stroke, which has to survive a reset.
  if (!IsInWater()) runName = normalRun;
}

// Swimming.

void ModelControl::playSwimStart() { Play(swimStartName); }

int ModelControl::ChangeSwimName() {
  // From now on playRun itself plays the stroke, until playSwimExit puts the plain run back.
  runName = swimCrawlName;
  return 0;
}

void ModelControl::playSwimExit() {
  Play(swimExitName);
  runName = normalRun;
}

void ModelControl::PlaySwimJumpGround() { Play(swimJumpGroundName); }

void ModelControl::playSwim() {
  if (!canPlayRun) return;
  StopAllRoutines();
  Play(swimName);
  KeepSounding(swimSound);
}

bool ModelControl::IsSwimStartPlaying() const { return IsPlaying(swimStartName); }

bool ModelControl::IsSwimExitPlaying() const { return IsPlaying(swimExitName); }

bool ModelControl::IsSwimJumpGroundPlaying() const {
  // A jump out of the water on the seal has its own clip and counts too.
  return IsPlaying(swimJumpGroundName) || IsPlaying(sealJumpName);
}

// Flight, rides and the rest.

void ModelControl::playFly() {
  // Keeps the flying clip from covering the landing that PlayEndFly has started.
  if (!isEndFling) Play(IsMonkeyKing() ? "Fly2" : IsOnGlider() ? "Fly" : "Fly3");
}

// Two flags hold off two callers: isEndFling stops playFly and canPlayRun stops playRun.
// FinishFlight frees both after the length of the landing clip.
void ModelControl::PlayEndFly() {
  isEndFling = true;
  canPlayRun = false;
  if (IsPlaying("EndFly")) return;
  flyAniName = IsOnGlider() ? "EndFly" : "EndFly3";
  Play(flyAniName);
  Run(FinishFlight(), "PlayEndFlyAni");
}

Routine ModelControl::FinishFlight() {
  co_await AllowRunAfter(LengthOf(flyAniName));
  isEndFling = false;
}

void ModelControl::PlayDriveTiger() {
  // Lets the ride be asked for repeatedly without starting the clip over.
  if (IsPlaying(driveName)) return;
  StopAllRoutines();
  Play(driveName);
}

void ModelControl::EndDriveTiger() {
  canPlayRun = true;
  playRun();
}

void ModelControl::playTaunt() {
  StopAllRoutines();
  Play(tauntName);
}

// A result of 0 means either a taunt at its start or a model without one.
float ModelControl::TauntAnimNormalTime() const {
  const ClipState* taunt = clips::FindState(ani, tauntName);
  return taunt ? taunt->NormalizedTime() : 0;
}

void ModelControl::playDie(DeadMode mode) {
  // This reopens canPlayRun, so it is the IsRunnerDead test in playRun that keeps the run from
  // covering the death clip.
  StopAllRoutines();
  // Water takes precedence: any death there uses the swimming clip, whatever the mode.
  if (const Key key = IsInWater() ? swimDeadName : DeathClip(mode); !key.empty()) CrossFade(key);
}

void ModelControl::PlayKick() {
  canPlayRun = false;
  Play("Kick");
  // Without a "Kick" state the length is 0, so the run isn't held back for a clip that can't play.
  Run(AllowRunAfter(LengthOf("Kick")), "Kick");
}

void ModelControl::PlayGrowUp() {
  // No routine reopens this; the run stays shut out until a call such as EndDriveTiger or
  // StopAllRoutines.
  canPlayRun = false;
  Play("GrowUp");
}

// For the events of clips.

void ModelControl::playFall() { Play(fallName); }

void ModelControl::playCoast() { CrossFade(coastName); }

// Lasts as long as the clip, so another routine can await its end.
Routine ModelControl::PlayIdle() {
  Play(idleName);
  co_await Seconds(LengthOf(idleName));
}

void ModelControl::playDieSound() {
  if (dieSound) dieSound->Play();
}

void ModelControl::FallSound() { KeepSounding(fallSound); }

void ModelControl::HitWallSound() { KeepSounding(hitWallSound); }

void ModelControl::EnableRagdoll() {
  // Without a template the model stays visible, since nothing would take its place.
  if (!ragdollTemplate) return;
  Object().SetActive(false);
  ragdoll = engine::Instantiate(ragdollTemplate, Object().Position(), Object().Rotation());
}

void ModelControl::DisableRagdoll() {
  Object().SetActive(true);
  Discard(ragdoll);
}

void ModelControl::ChangeClothes(int index) {
  const Ref<engine::Renderer> cloth = clothTrans ? clothTrans->Find<engine::Renderer>() : nullptr;
  // Changes the shared material, so others that use it change as well. An index outside `clothes`
  // throws, but only once a material has been found.
  if (cloth && cloth->SharedMaterial()) cloth->SharedMaterial()->SetTexture("_MainTex", clothes.at(index));
}

}  // namespace tamber
