/*
 * Shakes an object by moving its local position at constant speed from one stroke's end point to
 * the next. ShowEffect checks and copies a preset, LateStep walks its strokes and counts the
 * loops, and StopEffect puts the object back at rest. The strokes are measured from one recorded
 * rest position, so SetOriginalPos must run before a shake, and again whenever the object gets a
 * new resting place.
 */
#include "player/camera/smooth_shake_effect.h"

#include <fmt/core.h>

#include "engine/scene/registry.h"
#include "gameflow/master.h"

namespace tamber {

using engine::Vector3;

ENGINE_COMPONENT(SmoothShakeEffect)

void SmoothShakeAttribute::Describe(engine::Fields<SmoothShakeAttribute>& fields) {
  fields.Add("shakeDirect", &SmoothShakeAttribute::shakeDirect);
  fields.Add("shakeSpeed", &SmoothShakeAttribute::shakeSpeed);
  fields.Add("shakeOffset", &SmoothShakeAttribute::shakeOffset);
}

void SmoothShakeInfo::Describe(engine::Fields<SmoothShakeInfo>& fields) {
  fields.Add("shakeAttributes", &SmoothShakeInfo::shakeAttributes);
  fields.Add("loopTimer", &SmoothShakeInfo::loopTimer);
}

void SmoothShakeEffect::Describe(engine::Fields<SmoothShakeEffect>& fields) {
  fields.Add("shakeTarget", &SmoothShakeEffect::shakeTarget);
  fields.Add("shakeList", &SmoothShakeEffect::shakeList);
}

void SmoothShakeEffect::SetOriginalPos() {
  if (shakeTarget) m_originalPos = shakeTarget->LocalPosition();
}

void SmoothShakeEffect::ShowEffect(int id) {
  if (!shakeTarget || !shakeTarget->Parent()) return engine::LogError("未找到震动对象父结点");
  // Id 1 is shakeList[0], so 0 is as invalid as an id past the end.
  if (id < 1 || id > std::ssize(shakeList)) return engine::LogError(fmt::format("震屏shakeId={}不存在", id));
  const SmoothShakeInfo& preset = shakeList[id - 1];
  // A count of 0 would otherwise still play one pass, since loops are compared after the strokes.
  if (preset.loopTimer <= 0) return engine::LogError("震屏循环次数必须大于0");

  // Returns the object to rest before a new shake; an empty preset thus ends the running one and
  // starts none.
  StopEffect();
  if (preset.shakeAttributes.empty()) return;
  curShakeInfo = preset;
  isShowEffect = true;
  timer = 0;
  StartStroke(0);
}

void SmoothShakeEffect::StopEffect() {
  // While idle this must not move the object, whose position may have changed since the rest was
  // recorded.
  if (!isShowEffect) return;
  isShowEffect = false;
  shakeTarget->SetLocalPosition(m_originalPos);
}

Vector3 SmoothShakeEffect::GetShakePoint(const SmoothShakeAttribute& stroke) const {
  static constexpr Vector3 kDirections[] = {Vector3::kZero, Vector3::kLeft,    Vector3::kRight, Vector3::kUp,
                                            Vector3::kDown, Vector3::kForward, Vector3::kBack};
  const auto direction = static_cast<size_t>(stroke.shakeDirect);
  // A direction outside the table means the rest position, as Center does.
  if (direction >= std::size(kDirections)) return m_originalPos;
  return m_originalPos + shakeTarget->DirectionToWorld(kDirections[direction]) * stroke.shakeOffset;
}

void SmoothShakeEffect::StartStroke(size_t stroke) {
  index = stroke;
  shakePoint = GetShakePoint(curShakeInfo.shakeAttributes[index]);
}

void SmoothShakeEffect::LateStep() {
  // In other states the shake freezes where it is and later resumes from there.
  if (!isShowEffect || (!Master::IsRunning() && Master::gameState != GameState::Die)) return;
  const float reach = curShakeInfo.shakeAttributes[index].shakeSpeed * engine::DeltaTime();
  shakeTarget->SetLocalPosition(MoveTowards(shakeTarget->LocalPosition(), shakePoint, reach));
  // At most one stroke ends per frame: at speed 20 and 0.02 s the reach is 0.4, so a stroke of 1
  // unit takes three frames.
  if (shakeTarget->LocalPosition() != shakePoint) return;

  if (index + 1 < curShakeInfo.shakeAttributes.size()) {
    StartStroke(index + 1);
    return;
  }
  ++timer;
  // With loopTimer 2, the first pass leaves timer at 1 and restarts; the second makes it 2 and
  // stops.
  if (timer < curShakeInfo.loopTimer) {
    StartStroke(0);
  } else {
    StopEffect();
  }
}

}  // namespace tamber
