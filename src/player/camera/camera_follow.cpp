/*
 * Keeps the chase camera behind and above its target, easing distance, height and side offset
 * separately in each late step. Level triggers change the wanted framing and the dampings, game
 * modes change the multipliers, and LateStep combines them into one pose. InitParam has to record
 * the framing before Init or a restore reads it back, which is why it runs on creation and Init on
 * start. A second component eases the height of a point from a static value shared by its
 * instances.
 */
#include "player/camera/camera_follow.h"

#include "engine/core/environment.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "player/camera/smooth_shake_effect.h"
#include "player/player_control.h"
#include "player/run_context.h"

namespace tamber {

using engine::DeltaTime;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;
using engine::WorldPoint;

ENGINE_COMPONENT(CameraFollow)
ENGINE_COMPONENT(CameraTarget)

namespace {

constexpr float kTurnRate = 10;
constexpr int kSmallMemoryMegabytes = 512;
constexpr float kTargetLead = 15;

}  // namespace

void CameraFollow::Describe(engine::Fields<CameraFollow>& fields) {
  // After the runner, and before whatever looks at the camera.
  fields.Order(-20);
  fields.Add("cam", &CameraFollow::cam);
  fields.Add("target", &CameraFollow::target);
  fields.Add("distance", &CameraFollow::distance);
  fields.Add("height", &CameraFollow::height);
  fields.Add("shiftAngle", &CameraFollow::shiftAngle);
  fields.Add("heightDamping", &CameraFollow::heightDamping);
  fields.Add("rotationDamping", &CameraFollow::rotationDamping);
  fields.Add("distanceDamping", &CameraFollow::distanceDamping);
}

void CameraFollow::WhenCreated() {
  self = this;
  smoothShakeEffect = Object().Find<SmoothShakeEffect>();
  InitParam();
}

void CameraFollow::WhenStarted() { Init(); }

void CameraFollow::InitParam() {
  initParam = {distance, height, shiftAngle, rotationDamping, distanceDamping, heightDamping};
}

void CameraFollow::Init() {
  ReplaceCameraParam(initParam);
  // Starts centred whatever the authored side offset is; initParam still holds that one, and a
  // later RestoreCameraParam brings it back.
  shiftAngle = currentRotationAngle = 0;
  currentDistance = distance;
  SetCameraAttri(1, 1);
  // Steps back along the world z axis, not along the target's own forward.
  if (target) Object().SetPosition(target->ExactPosition() + Vector3{0, height, -distance});

  // Only devices with 512 MB or less get the far clip and fog range below.
  if (engine::Env().memoryMegabytes > kSmallMemoryMegabytes) return;
  if (cam) cam->farClip = 1000;
  engine::WorldFog().start = 500;
  engine::WorldFog().end = 800;
}

void CameraFollow::RestoreCameraParam(const CameraParam* dampings) {
  distance = initParam.distance;
  height = initParam.height;
  shiftAngle = initParam.shiftAngle;
  // Without `dampings` the present ones stay, even those that an earlier trigger set.
  if (!dampings) return;
  rotationDamping = dampings->rotationDamping;
  distanceDamping = dampings->distanceDamping;
  heightDamping = dampings->heightDamping;
}

void CameraFollow::ReplaceCameraParam(const CameraParam& param) {
  RestoreCameraParam(&param);
  distance = param.distance;
  height = param.height;
  shiftAngle = param.shiftAngle;
}

void CameraFollow::SetCameraAttri(float distanceMultiplier, float heightMultiplier) {
  disMulti = distanceMultiplier;
  heightMulti = heightMultiplier;
}

void CameraFollow::ShowSmoothCameraShake(int shakeId) {
  if (smoothShakeEffect) smoothShakeEffect->ShowEffect(shakeId);
}

void CameraFollow::StopSmoothCameraShake() {
  if (smoothShakeEffect) smoothShakeEffect->StopEffect();
}

void CameraFollow::SetSmoothCameraShakeOrigianlPos() {
  if (smoothShakeEffect) smoothShakeEffect->SetOriginalPos();
}

// Gives the weight for the height blend in LateStep. Normally that is a rate times the frame time:
// damping 2 at 0.02 s gives 0.04. On the rope it is the share of cameraTime that has passed, so
// 0.1 s of 0.5 s gives 0.2, and at 1 the height is reached exactly. A cameraTime of 0 gives 1 at
// once and avoids the division.
float CameraFollow::HeightBlend() {
  if (!InMode(GameMode::RopeFlap) || !PlayerControl::self) {
    curRopeTime = 0;
    return heightDamping * DeltaTime();
  }
  const float cameraTime = PlayerControl::self->ropeFlap.cameraTime;
  curRopeTime = std::min(curRopeTime + DeltaTime(), cameraTime);
  return cameraTime > 0 ? curRopeTime / cameraTime : 1;
}

void CameraFollow::LateStep() {
  // Nothing is written while the runner is dead, which leaves this object free for the hunter's
  // taunt to move.
  if (!target || IsRunnerDead()) return;
  if (InMode(GameMode::Acc)) SetCameraAttri(1, 1);
  const WorldPoint focus = target->ExactPosition();
  const Ref<PlayerControl> player = PlayerControl::self;

  // Blends the short way round: from 0 towards 350 at damping 3 and 0.1 s it goes to -3, not to
  // 105.
  currentRotationAngle = engine::LerpAngle(currentRotationAngle, shiftAngle, rotationDamping * DeltaTime());
  currentDistance = engine::Lerp(currentDistance, distance * disMulti, distanceDamping * DeltaTime());
  // Eases from the camera's real height above the target, not from a stored one, so a move made
  // elsewhere is carried on from.
  const float above = engine::Lerp((Object().ExactPosition() - focus).y, height * heightMulti, HeightBlend());

  // On the monkey's swing the runner tilts, and the camera must not.
  const bool isSwung = player && player->isMonkeyJumpTempFlag;
  const Vector3 ahead = isSwung ? Cross(target->Right(), Vector3::kUp) : target->Forward();
  // WithY replaces the vertical part, so a pitched target does not change the camera's height.
  const Vector3 offset = (ahead * -currentDistance).WithY(above) + target->Right() * currentRotationAngle;
  WorldPoint position = focus + offset;
  Quaternion look = Quaternion::LookRotation(-offset);

  // Swings the finished position about the vertical axis through the runner, which keeps its
  // height.
  if (player && player->ropeFlap.curCameraSphereAngle != 0) {
    const Quaternion orbit = Quaternion::AngleAxis(-player->ropeFlap.curCameraSphereAngle, Vector3::kUp);
    const WorldPoint pivot = player->tr->ExactPosition();
    position = pivot + orbit * (position - pivot);
    look = look * orbit;
  }
  Object().SetPosition(position);
  // The position applies at once, while the rotation lags: at 0.02 s it covers 0.2 of the way.
  Object().SetRotation(Lerp(Object().Rotation(), look, DeltaTime() * kTurnRate));
}

void CameraTarget::Describe(engine::Fields<CameraTarget>& fields) {
  fields.Add("damp", &CameraTarget::damp);
  fields.Add("heightMulti", &CameraTarget::heightMulti);
}

void CameraTarget::Step() {
  // With height 11, damp 5 and 0.02 s, the first step goes from 0 to 1.1.
  curY = engine::Lerp(curY, height * heightMulti, DeltaTime() * damp);
  Object().SetLocalPosition({0, curY, kTargetLead});
}

}  // namespace tamber
