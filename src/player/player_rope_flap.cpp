/*
 * Moves the runner over a rope road as a small state machine that OnUpdate steps: a hop, then
 * falls and swings by turns, with a lift after a revival. Input comes in beside those steps:
 * OnStart turns a held press into Grab, and OnPendulumEnd turns its end into a fall or a pause.
 * Grab works out the arc, times and top speed of a swing once, and Swing derives the angle from
 * the time since then. Init has to run before OnEnter, which relies on its player, rope and hop
 * time. Hop and swing share curTime, which is set to 0 as each begins.
 */
#include "player/player_rope_flap.h"

#include "engine/core/fields.h"
#include "engine/io/text.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/scene.h"
#include "player/attachments.h"
#include "player/camera/camera_follow.h"
#include "player/model/animation_extensions.h"
#include "player/model/model_control.h"
#include "player/player_control.h"
#include "player/run_context.h"
#include "ui/music_manager.h"

namespace tamber {

namespace clips = AnimationExtensions;
using engine::ClipPlayer;
using engine::ClipState;
using engine::DeltaTime;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

/// The role's clips, in two sets: throwing, swinging, letting go and falling.
struct RoleClips {
  std::string_view grab, swing, loosen, fall;
};
// animId picks the row, so the clips of one swing come from the same set.
constexpr RoleClips kRoleClips[] = {{"荡绳子_扔出绳子一", "荡绳子_抓住绳子空中循环一",
                                     "荡绳子_松开绳子后动作一", "荡绳子_松开绳子后下落循环一"},
                                    {"荡绳子_扔出绳子二", "荡绳子_抓住绳子空中循环二",
                                     "荡绳子_松开绳子后动作二", "荡绳子_松开绳子后下落循环二"}};
constexpr std::string_view playerGroundName = "荡绳子_落地缓冲动作";
constexpr std::string_view ropeThrowName = "扔出绳子";
constexpr std::string_view ropeSwingName = "抓住绳子空中循环";
constexpr std::string_view ropeLoosenName = "松开绳子后动作";

constexpr float kRepeatHintAfter = 7;

Ref<SceneObject> CameraTargetObject() { return CameraFollow::self ? CameraFollow::self->target : nullptr; }

void ShowPressHint() {
  if (GameInf()) GameInf()->GuideUIShow(Gesture::Press);
}

void HidePressHint() {
  if (GameInf()) GameInf()->GuideUIHide();
}

/// Holds the present pose, and gives the time that the clip for `key` had reached. A clip that has ended
/// stays ended, and the pose that it left stays too.
float Freeze(Ref<ClipPlayer> player, std::string_view key) {
  if (!player) return 0;
  const ClipState* state = clips::FindByKey(player, key);
  const float time = state ? state->time : 0;
  // Sample puts the pose for the clip's present time on the model before Stop ends it.
  // OnResurrection relies on this, as it sets the time just before.
  player->Sample();
  player->Stop();
  return time;
}

void Thaw(Ref<ClipPlayer> player, std::string_view key, float time) {
  if (ClipState* state = clips::PlayByName(player, key)) state->time = time;
}

/// How far a body rises in one step under gravity, which then slows it.
float Ballistic(float& verticalSpeed, float gravity, float seconds) {
  // The rise needs the speed from before the step, so it comes first. A speed of 20 under gravity
  // 20 rises 10 - 2.5 = 7.5 in half a second and drops to 10; two quarter-second steps give the
  // same 4.375 + 3.125, so frame length does not change the path.
  const float rise = verticalSpeed * seconds - 0.5f * gravity * seconds * seconds;
  verticalSpeed -= gravity * seconds;
  return rise;
}

}  // namespace

void PlayerRopeFlap::Describe(engine::Fields<PlayerRopeFlap>& fields) {
  fields.Add("offset", &PlayerRopeFlap::offset);
  fields.Add("accelerate", &PlayerRopeFlap::accelerate);
  fields.Add("maxAngle", &PlayerRopeFlap::maxAngle);
  fields.Add("m_startSpeed", &PlayerRopeFlap::m_startSpeed);
  fields.Add("jumpHeight", &PlayerRopeFlap::jumpHeight);
  fields.Add("gravity", &PlayerRopeFlap::gravity);
  fields.Add("fallForwardSpeedStyle", &PlayerRopeFlap::fallForwardSpeedStyle);
  fields.Add("velocity", &PlayerRopeFlap::velocity);
  fields.Add("playerDirDamping", &PlayerRopeFlap::playerDirDamping);
  fields.Add("maxCameraSphereAngle", &PlayerRopeFlap::maxCameraSphereAngle);
  fields.Add("cameraSphereAngleSpeed", &PlayerRopeFlap::cameraSphereAngleSpeed);
  fields.Add("slideAnimKeyframe", &PlayerRopeFlap::slideAnimKeyframe);
  fields.Add("cameraTime", &PlayerRopeFlap::cameraTime);
  fields.Add("tutorialTouchTime", &PlayerRopeFlap::tutorialTouchTime);
  fields.Add("resurrectDamping", &PlayerRopeFlap::resurrectDamping);
  fields.Add("tamberRopeName", &PlayerRopeFlap::tamberRopeName);
  fields.Add("lomasRopeName", &PlayerRopeFlap::lomasRopeName);
}

void PlayerRopeFlap::Init(PlayerControl& player) {
  // CreateRope asks the player for its role and body, so this comes first.
  m_playerControl = player;
  CreateRope();
  Show(rope, false);
  curState = State_None;
  isRopeFlap = isResurrect = false;
  curTouchTime = curCameraSphereAngle = 0;
  // Rising and falling take equal times: height 10 and gravity 20 give 2 * sqrt(1) = 2 seconds.
  // With no downward gravity the time is 0, and Hop becomes a fall on its first step.
  jumpTime = gravity > 0 ? 2 * std::sqrt(2 * jumpHeight / gravity) : 0;
  // The resting place to which RightModel and OnGrounded bring the camera target back after a
  // swing.
  if (const Ref<SceneObject> target = CameraTargetObject()) startCameraTargetPos = target->LocalPosition();
}

void PlayerRopeFlap::CreateRope() {
  const std::string& name = m_playerControl->IsRoleLomas() ? lomasRopeName : tamberRopeName;
  // The rope is recognised by the name it is given below, so a repeated Init for the same role
  // keeps it and a change of role replaces it.
  if (rope && rope->name == name) return;
  Discard(rope);
  const Ref<SceneObject> prefab = name.empty() ? nullptr : engine::LoadTemplate("Rope/" + name);
  if (!prefab) return;
  rope = Attach(engine::Instantiate(prefab), m_playerControl->tr);
  rope->name = name;
  ropeEnd = PlayerControl::FindChildByName(rope, "bottom");
  ropeani = rope->FindInChildren<ClipPlayer>();
}

bool PlayerRopeFlap::IsTutorialPause() const { return InMode(GameMode::RopeFlap) && isTutorialPause; }

bool PlayerRopeFlap::IsGamePause() const {
  return InMode(GameMode::RopeFlap) && (isTutorialPause || isResurrect || isPendulumPause);
}

// While this holds, a press counts only after tutorialTouchTime, and lifting the finger inside the
// band pauses the swing instead of ending it.
bool PlayerRopeFlap::WaitsForPlayer() const {
  return isResurrect || RoadSays(&MapManager::isRunRopeTutorial);
}

// Both bounds count as inside. A grab needs the band, and a swing that leaves it ends.
bool PlayerRopeFlap::IsInsideBand() const {
  const float height = Body().Position().y;
  return height >= minHeight && height <= maxHeight;
}

SceneObject& PlayerRopeFlap::Body() const { return *m_playerControl->tr; }

ModelControl& PlayerRopeFlap::Model() const { return m_playerControl->Model(); }

void PlayerRopeFlap::PlayRole(std::string_view key) {
  // Kept so that PauseSwing can freeze this clip and ResumeSwing can take it up again.
  curRoleAnim = key;
  Model().Play(key);
}

void PlayerRopeFlap::PlayRope(std::string_view key) {
  curRopeAnim = key;
  clips::PlayByName(ropeani, key);
}

// Compares both points in the body's space, which takes the camera target to be a direct child of
// the body.
Vector3 PlayerRopeFlap::CameraTargetFromRopeEnd() const {
  const Ref<SceneObject> target = CameraTargetObject();
  if (!target || !ropeEnd) return {};
  return target->LocalPosition() - Body().PointToLocal(ropeEnd->ExactPosition());
}

void PlayerRopeFlap::OnEnter(Vector3 start, float lowest, float highest) {
  if (isRopeFlap) return;
  isRopeFlap = true;
  isPressed = isPendulumPause = isGrounded = isTutorialPause = false;
  startPoint = start;
  minHeight = lowest;
  maxHeight = highest;
  animId = 0;
  curCameraSphereAngle = 0;
  Attach(rope, Body());
  // Measured before a swing turns the rope; Hang then holds the camera target at this distance
  // from the rope's end.
  ropeEndOffset = CameraTargetFromRopeEnd();
  playSoundIndex = Hint::None;
  // isBeforeTutorial makes OnStart refuse presses until Hop reaches its peak.
  isBeforeTutorial = isAutoResurrect = RoadSays(&MapManager::isRunRopeTutorial);

  curState = State_Jump;
  curTime = 0;
  // The speed that gravity uses up in half the hop: 20 * 2 / 2 = 20 for the 2 seconds in Init's
  // example.
  jumpStartSpeed = gravity * jumpTime / 2;
  m_playerControl->StartRopeJump();
  Body().MoveInWorld({0, start.y - Body().Position().y, 0});
}

// Passing false rules out a pause, so a swing under way becomes a fall. A hop or a fall runs on in
// OnUpdate, but OnStart takes no new grab once isRopeFlap is off.
void PlayerRopeFlap::OnExit() {
  isRopeFlap = false;
  OnPendulumEnd(false);
}

void PlayerRopeFlap::OnUpdate() {
  // A paused swing holds the camera where it is.
  if (curState != State_Pendulum || !isPendulumPause) {
    const float orbit = curState == State_Pendulum ? maxCameraSphereAngle : 0;
    // Turns at an even rate and stops at the goal: 30 degrees at 60 a second take half a second.
    // Outside a swing the goal is 0, so the camera comes back round.
    curCameraSphereAngle =
        engine::MoveTowards(curCameraSphereAngle, orbit, cameraSphereAngleSpeed * DeltaTime());
  }
  switch (curState) {
    case State_Jump:
      return Hop();
    case State_Pendulum:
      return Swing();
    case State_Fall:
      return Fall();
    case State_Resurrect:
      return Lift();
    case State_None:
      return;
  }
}

void PlayerRopeFlap::Hop() {
  // Cuts the last step to what is left of the hop, so the arc ends level with its start whatever
  // the frame length. With 0.01 seconds left, a frame of 0.03 moves the runner for 0.01.
  const float step = std::min(DeltaTime(), jumpTime - curTime);
  const float rise = Ballistic(jumpStartSpeed, gravity, step);
  curTime += DeltaTime();
  m_playerControl->controller->Move(Body().Forward() * m_playerControl->curSpeed * step + Body().Up() * rise);

  // The first step that gains no height marks the peak. Clearing the flag shows the panel just
  // once per road and opens OnStart to presses.
  if (rise <= 0 && isBeforeTutorial) {
    isBeforeTutorial = false;
    ShowTutorialPanel();
    StartHint(Hint::Hold);
  }
  if (curTime < jumpTime || curState != State_Jump) return;
  curState = State_Fall;
  // By now Ballistic has turned the take-off speed into the landing speed, 20 into -20, so the
  // fall carries on without a jolt.
  curFallStartSpeed = jumpStartSpeed;
  curFallVelocity = m_playerControl->curSpeed;
  showFallEffect = false;
}

void PlayerRopeFlap::OnStart() {
  if (isBeforeTutorial || !isRopeFlap || !IsInsideBand()) return;
  // A running swing needs nothing more from a held press, and a revival has to finish its lift
  // first. A paused swing passes, to be resumed.
  if ((curState == State_Pendulum || curState == State_Resurrect) && !isPendulumPause) return;

  if (WaitsForPlayer()) {
    if (!IsPressLongEnough()) return;
    if (isResurrect || isPendulumPause) {
      HidePressHint();
    } else {
      HideTutorialPanel();
    }
    playSoundIndex = Hint::None;
  }
  if (isPendulumPause) {
    ResumeSwing();
  } else {
    Grab();
  }
}

bool PlayerRopeFlap::IsPressLongEnough() {
  // Adds up over the frames of one press; OnPendulumEnd sets it back to 0.
  if (curTouchTime < tutorialTouchTime) curTouchTime += DeltaTime();
  return curTouchTime >= tutorialTouchTime;
}

void PlayerRopeFlap::Grab() {
  curState = State_Pendulum;
  curTime = curAngle = 0;
  isGrounded = false;

  // x runs along the runner's forward and y straight up. An offset of (3, 4) gives a rope of
  // length 5 that leans about 36.9 degrees from the vertical.
  const Vector3 toTop = Body().Forward() * offset.x + Vector3::kUp * offset.y;
  length = offset.Length();
  ropeTopPoint = Body().Position() + toTop;
  startDir = toTop.Normalized();
  accAngle = Angle(Vector3::kUp, startDir);
  arcLength = accAngle * engine::kDegreesToRadians * length;
  // Speed at the lowest point, from v² = u² + 2as. That rope has an arc of about 3.22, so a start
  // speed of 10 and an accelerate of 2 reach about 10.6.
  maxSpeed = std::sqrt(std::max(0.f, m_startSpeed * m_startSpeed + 2 * accelerate * arcLength));
  // Distance over average speed, about 6.44 / 20.6 = 0.31 seconds here. Nothing is divided by
  // accelerate, so a value of 0 needs no case of its own while m_startSpeed is above 0.
  accTime = 2 * arcLength / (m_startSpeed + maxSpeed);
  // Set here as well as in Hang, because the swing can end before the first Hang and StartFall
  // takes its direction from this.
  swingRotation = Quaternion::LookRotation(Cross(-startDir, Body().Right()), startDir);

  Model().StopAllRoutines();
  PlayRole(kRoleClips[animId].grab);
  Show(rope, true);
  PlayRope(ropeThrowName);
  MusicManager::PlayRopeFlap();
}

void PlayerRopeFlap::Swing() {
  if (isPendulumPause) return;
  if (!Model().IsAnyClipPlaying()) {
    PlayRole(kRoleClips[animId].swing);
    PlayRope(ropeSwingName);
  }
  curTime += DeltaTime();
  // Splits the time since the grab at the lowest point, because the runner speeds up before it and
  // slows after it.
  const float down = std::min(curTime, accTime);
  const float up = curTime - down;
  // The speed is used up before maxAngle is reached. Going on would carry the runner back down the
  // arc, so the swing ends here.
  if (up > 0 && maxSpeed - accelerate * up < 0) {
    OnPendulumEnd(false);
    return engine::LogError("不能到达最大角度" + engine::FloatText(maxAngle));
  }

  const float arc =
      m_startSpeed * down + accelerate / 2 * down * down + maxSpeed * up - accelerate / 2 * up * up;
  // maxAngle counts from the vertical but curAngle from the grab: a lean of 36.9 and a maxAngle of
  // 40 let go at 76.9. A rope of no length is at its end at once.
  const float endAngle = accAngle + maxAngle;
  curAngle = length > 0 ? std::min(arc / length * engine::kRadiansToDegrees, endAngle) : endAngle;
  // Hang follows even on the step that ends the swing, so the runner still reaches the last angle.
  if (curAngle >= endAngle || !IsInsideBand()) OnPendulumEnd(false);
  Hang();
}

void PlayerRopeFlap::Hang() {
  const Vector3 right = Body().Right();
  // -startDir points from the rope's top to the runner at the grab; the negative turn carries it
  // down and forward.
  const Vector3 hanging = Quaternion::AngleAxis(-curAngle, right) * -startDir;
  // Move takes a displacement, so the point on the arc is measured from where the body is now. A
  // step that was blocked is made up in the next one.
  m_playerControl->controller->Move(engine::WorldPoint(ropeTopPoint) + hanging * length -
                                    Body().ExactPosition());

  swingRotation = Quaternion::LookRotation(Cross(hanging, right), -hanging);
  if (rope) rope->SetRotation(swingRotation);
  if (m_playerControl->role) m_playerControl->role->SetRotation(swingRotation);
  if (const Ref<SceneObject> target = CameraTargetObject()) {
    // The rope has to be turned before this, since its end is measured anew here.
    target->SetLocalPosition(target->LocalPosition() + ropeEndOffset - CameraTargetFromRopeEnd());
  }
}

void PlayerRopeFlap::OnPendulumEnd(bool released) {
  // Cleared even outside a swing, so that two short touches do not add up to one long press.
  curTouchTime = 0;
  if (curState != State_Pendulum) return;
  // If the swing ends by itself under a finger that is still down, the next grab needs a new
  // press.
  isPressed = false;
  // WaitsForPlayer has to be asked before isResurrect is cleared below. Outside the band, a lifted
  // finger means a fall even in the tutorial.
  if (released && WaitsForPlayer() && isRopeFlap && IsInsideBand()) return PauseSwing();

  HidePressHint();
  playSoundIndex = Hint::None;
  if (const Ref<MapManager> map = MapManager::Instance()) map->EndTutorial();
  isResurrect = isPendulumPause = false;
  StartFall();
}

// Swing returns early while isPendulumPause holds, so curTime and the angle stand still. The clips
// run on their own and have to be frozen, with their times kept for ResumeSwing.
void PlayerRopeFlap::PauseSwing() {
  if (isPendulumPause) return;
  isPendulumPause = true;
  ShowPressHint();
  curTouchTime = tutorialTouchTime;
  curRoleAnimTime = Freeze(Model().ani, curRoleAnim);
  curRopeAnimTime = Freeze(ropeani, curRopeAnim);
  StartHint(Hint::LackTime);
}

void PlayerRopeFlap::ResumeSwing() {
  isPendulumPause = false;
  Thaw(Model().ani, curRoleAnim, curRoleAnimTime);
  Thaw(ropeani, curRopeAnim, curRopeAnimTime);
}

float PlayerRopeFlap::ReleaseSpeed() const {
  // Negative before the lowest point; the absolute value lets one formula serve both halves. At
  // the grab in the example, 3.22 before it, sqrt(112.9 - 12.9) gives back the start speed of 10.
  const float pastLowest = curAngle * engine::kDegreesToRadians * length - arcLength;
  // Where a swing stalls, rounding can take the square below zero.
  return std::sqrt(std::max(0.f, maxSpeed * maxSpeed - 2 * accelerate * std::abs(pastLowest)));
}

void PlayerRopeFlap::StartFall() {
  using enum FallForwrdSpeedStyle;
  // The rotation's forward runs along the arc, so a speed of 10 at 30 degrees past the lowest
  // point splits into about 8.66 forward and 5 up.
  const Vector3 release = swingRotation * Vector3::kForward * ReleaseSpeed();
  const float carried = Dot(release, Body().Forward());
  switch (fallForwardSpeedStyle) {
    case 默认主角速度:
      curFallVelocity = m_playerControl->curSpeed;
      break;
    case 分速度:
      curFallVelocity = carried;
      break;
    case 默认主角速度加分速度:
      curFallVelocity = carried + m_playerControl->curSpeed;
      break;
    case 自定义主角速度:
      curFallVelocity = velocity;
      break;
    case 自定义主角速度加分速度:
      curFallVelocity = carried + velocity;
      break;
  }
  // The vertical part is kept whatever the style. Before the lowest point it is negative, so the
  // runner drops at once.
  curFallStartSpeed = release.y;
  curState = State_Fall;
  showFallEffect = false;
  PlayRole(kRoleClips[animId].loosen);
  PlayRope(ropeLoosenName);
}

void PlayerRopeFlap::Fall() {
  PlayerControl& player = *m_playerControl;
  // After landing the runner already moves on at running speed while the landing clip plays out;
  // the clip's end closes the mode.
  if (isGrounded) {
    if (!Model().IsAnyClipPlaying()) OnFinished();
    player.controller->Move(Body().Forward() * player.speed * player.speedMulti() * DeltaTime());
    return;
  }

  if (!Model().IsAnyClipPlaying()) {
    showFallEffect = true;
    PlayRole(kRoleClips[animId].fall);
  }
  if (showFallEffect) player.CreateAccSpark(0);
  const float rise = Ballistic(curFallStartSpeed, gravity, DeltaTime());
  RightModel();
  player.controller->Move(Vector3::kUp * rise + Body().Forward() * curFallVelocity * DeltaTime());
  // The state is tested again because Move may hit something that ends the mode, and a landing
  // must not follow that.
  if (curState == State_Fall && player.controller->IsGrounded()) OnGrounded();
}

void PlayerRopeFlap::RightModel() {
  // The share of the remaining tilt removed in a frame: a damping of 5 over 0.02 seconds takes a
  // tenth. This only nears upright, so landing sets the final pose outright.
  const float blend = playerDirDamping * DeltaTime();
  if (const Ref<SceneObject> role = m_playerControl->role) {
    const Vector3 up = Lerp(role->Up(), Vector3::kUp, blend);
    role->SetRotation(Quaternion::LookRotation(Cross(Body().Right(), up), up));
  }
  if (const Ref<SceneObject> target = CameraTargetObject()) {
    target->SetLocalPosition(Lerp(target->LocalPosition(), startCameraTargetPos, blend));
  }
}

void PlayerRopeFlap::StandUpright() {
  Show(rope, false);
  if (m_playerControl->role) m_playerControl->role->SetLocalRotation(Quaternion::kIdentity);
}

void PlayerRopeFlap::OnGrounded() {
  isGrounded = true;
  StandUpright();
  if (const Ref<SceneObject> target = CameraTargetObject()) target->SetLocalPosition(startCameraTargetPos);
  if (m_playerControl->isSwimming) {
    OnFinished();
    m_playerControl->isSlide = true;
    Model().playSlide(slideAnimKeyframe);
  } else if (IsRunnerDead()) {
    // The game mode stays as it is, because IsGamePause needs it to be RopeFlap after a revival.
    curState = State_None;
  } else {
    // The state stays State_Fall, so that Fall can wait for this clip and then call OnFinished.
    PlayRole(playerGroundName);
  }
}

void PlayerRopeFlap::OnFinished() {
  // Keeps a late second call from forcing NormalRun on a mode that has begun since.
  if (curState == State_None) return;
  curState = State_None;
  Master::gameMode = GameMode::NormalRun;
  // A wall can end the mode in mid-air, and nothing would put these right afterwards.
  StandUpright();
  curCameraSphereAngle = 0;
}

void PlayerRopeFlap::OnResurrection() {
  Master::gameState = GameState::Running;
  if (ClipState* pose = clips::PlayByName(Model().ani, "JumpInSky")) pose->SetNormalizedTime(0.5f);
  Freeze(Model().ani, "JumpInSky");
  startPlayerPosResurrect = Body().Position();
  if (CameraFollow::self) startCameraPosResurrect = CameraFollow::self->Object().Position();
  // The lift ends at the height of the hop's peak: a start at 2, a jumpHeight of 10 and a body at
  // -5 give 17.
  yOffsetResurrect = startPoint.y + jumpHeight - startPlayerPosResurrect.y;
  curOffsetY = 0;
  curState = State_Resurrect;
  // Stays set through the next swing, so a finger lifted in that swing pauses it.
  isResurrect = true;
  playSoundIndex = Hint::None;
  ShowPressHint();
}

void PlayerRopeFlap::Lift() {
  curOffsetY = engine::Lerp(curOffsetY, yOffsetResurrect, resurrectDamping * DeltaTime());
  // The easing alone would only creep towards its goal, so the last 0.1 is skipped. State_None
  // then leaves the runner hanging until OnStart grabs.
  if (std::abs(curOffsetY - yOffsetResurrect) < 0.1f) {
    curOffsetY = yOffsetResurrect;
    curState = State_None;
    StartHint(Hint::Hold);
  }
  const Vector3 lift = Vector3::kUp * curOffsetY;
  Body().SetPosition(startPlayerPosResurrect + lift);
  if (CameraFollow::self) CameraFollow::self->Object().SetPosition(startCameraPosResurrect + lift);
}

void PlayerRopeFlap::ShowTutorialPanel() {
  if (!GameInf()) return;
  isTutorialPause = true;
  ShowPressHint();
  if (!Model().ani) return;
  for (ClipState& state : Model().ani->States()) {
    if (!state.enabled) continue;
    // Speed 0 holds a clip at its present time without stopping it. The names are noted so that
    // HideTutorialPanel restarts just these clips.
    state.speed = 0;
    heldClips.push_back(state.name);
  }
}

void PlayerRopeFlap::HideTutorialPanel() {
  isTutorialPause = false;
  // The exchange empties the list, so a second call restarts no clip.
  for (const std::string& name : std::exchange(heldClips, {})) {
    if (ClipState* state = clips::FindState(Model().ani, name)) state->speed = 1;
  }
  HidePressHint();
}

// Also restarts the clock that UpdateSound reads, so the hint keeps coming round until
// playSoundIndex is None.
void PlayerRopeFlap::StartHint(Hint hint) {
  playSoundIndex = hint;
  playSoundTime = 0;
  MusicManager::PlayOneShotUI(hint == Hint::Hold ? "ropeTouchHold" : "ropeLackTime", true);
}

void PlayerRopeFlap::UpdateSound() {
  if (playSoundIndex == Hint::None) return;
  playSoundTime += DeltaTime();
  if (playSoundTime >= kRepeatHintAfter) StartHint(playSoundIndex);
}

}  // namespace tamber
