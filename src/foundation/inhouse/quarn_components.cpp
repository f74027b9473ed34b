/*
 * Spins objects, scrolls textures, sets drawing order and changes the game's speed from a trigger.
 * Each Describe registers the editable fields with their labels, and the last two components also
 * register the messages that their buttons name. The spin and the scroll advance in Step from a
 * value the component keeps itself, while the other two act when started, triggered or sent a
 * message.
 */
#include "foundation/inhouse/quarn_components.h"

#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "foundation/inhouse/quarn_inspector.h"
#include "foundation/inhouse/quarn_log.h"

namespace tamber {

using Label = QuarnInspectorLabel;
using Button = QuarnInspectorButton;

ENGINE_COMPONENT(QuarnMonoRotation)

void QuarnMonoRotation::Describe(engine::Fields<QuarnMonoRotation>& fields) {
  Inspect(fields.Add("rotSpeed", &QuarnMonoRotation::rotSpeed), Label("旋转速度"));
}

void QuarnMonoRotation::Rest(engine::Vector3 localVec) {
  rotCurr = localVec;
  Object().SetLocalEuler(rotCurr);
}

void QuarnMonoRotation::Rest(const engine::Quaternion& localQuat) {
  // Kept as angles because Step adds the speed to them.
  rotCurr = localQuat.EulerAngles();
  Object().SetLocalRotation(localQuat);
}

// Adds to the kept angles instead of reading the object back, so a rotation set elsewhere is
// overwritten; use Rest to change it. A speed of 90 over half a second adds 45 degrees.
void QuarnMonoRotation::Step() { Rest(rotCurr + rotSpeed * engine::DeltaTime()); }

ENGINE_COMPONENT(QuarnUVAnim)

void QuarnUVAnim::Describe(engine::Fields<QuarnUVAnim>& fields) {
  Inspect(fields.Add("offsetSpeed", &QuarnUVAnim::offsetSpeed), Label("偏移速度"));
  Inspect(fields.Add("offsetMin", &QuarnUVAnim::offsetMin), Label("最小偏移"));
  Inspect(fields.Add("offsetMax", &QuarnUVAnim::offsetMax), Label("最大偏移"));
}

// A usable material restarts the scroll from its own offset, but does not switch a disabled
// component on again.
void QuarnUVAnim::SetMaterial(std::shared_ptr<engine::Material> animMaterialVal) {
  animMaterial = std::move(animMaterialVal);
  if (CheckMaterial()) {
    SetEnabled(false);
  } else {
    Init();
  }
}

bool QuarnUVAnim::CheckMaterial() const { return !animMaterial || !animMaterial->texture; }

void QuarnUVAnim::Init() {
  // The same offset is the start of the scroll and what WhenDestroyed restores, so a call in
  // mid-scroll changes what is put back.
  if (animMaterial) defOffset = currOffset = animMaterial->textureOffset;
}

float QuarnUVAnim::GetOffset(float offsetVal, float min, float max) {
  // With limits -1 and 1, 1.2 becomes 0.2 and -1.5 becomes -0.5. It shifts only once, so 2.5 gives
  // 1.5; a limit itself counts as inside.
  return offsetVal > max ? offsetVal - 1 : offsetVal < min ? offsetVal + 1 : offsetVal;
}

void QuarnUVAnim::WhenStarted() {
  const auto renderer = Object().Find<engine::Renderer>();
  if (renderer) {
    SetMaterial(renderer->SharedMaterial());
  } else {
    SetEnabled(false);
  }
}

void QuarnUVAnim::Step() {
  if (CheckMaterial()) return SetEnabled(false);
  for (const auto axis : {&engine::Vector2::x, &engine::Vector2::y}) {
    // An axis at rest keeps its offset, even one outside the limits.
    if (offsetSpeed.*axis == 0) continue;
    const float moved = currOffset.*axis + offsetSpeed.*axis * engine::DeltaTime();
    currOffset.*axis = GetOffset(moved, offsetMin.*axis, offsetMax.*axis);
  }
  animMaterial->textureOffset = currOffset;
}

void QuarnUVAnim::WhenDestroyed() {
  // The material is shared and may outlive this component, so the scrolled offset must not stay on
  // it.
  if (!CheckMaterial()) animMaterial->textureOffset = defOffset;
}

ENGINE_COMPONENT(QuarnRenderQueue)

void QuarnRenderQueue::Describe(engine::Fields<QuarnRenderQueue>& fields) {
  Inspect(fields.Add("renderQueueBase", &QuarnRenderQueue::renderQueueBase), Label("绘制顺序"));
  Inspect(fields.Add("autoPlay", &QuarnRenderQueue::autoPlay), Label("自动设置"), Button("查看", "GetQueue"),
          Button("设置", "SetQueue"));
  fields.Message("GetQueue", &QuarnRenderQueue::GetQueue);
  fields.Message("SetQueue", &QuarnRenderQueue::SetQueue);
}

engine::Material* QuarnRenderQueue::GetMaterial() {
  const auto renderer = Object().Find<engine::Renderer>();
  if (renderer && renderer->SharedMaterial()) return &renderer->OwnMaterial();
  QuarnLog::Error(renderer ? "当前对象找不到 材质球" : "当前对象找不到 渲染对象");
  return nullptr;
}

void QuarnRenderQueue::SetQueue() {
  if (engine::Material* material = GetMaterial()) material->renderQueue = renderQueueBase;
}

void QuarnRenderQueue::GetQueue() {
  // Even this reading goes through the renderer's own copy of the material.
  if (const engine::Material* material = GetMaterial()) QuarnLog::Log("当前序列", material->Queue());
}

void QuarnRenderQueue::WhenStarted() {
  // Without autoPlay the component stays enabled and the queue changes only when SetQueue is
  // called.
  if (!autoPlay) return;
  SetQueue();
  SetEnabled(false);
}

ENGINE_COMPONENT(QuarnTimeScaleTrigger)

void QuarnTimeScaleTrigger::Describe(engine::Fields<QuarnTimeScaleTrigger>& fields) {
  Inspect(fields.Add("timeCurr", &QuarnTimeScaleTrigger::timeCurr), Label("速率"), Button("查看", "GetTime"),
          Button("设置", "SetTime"));
  fields.Message("GetTime", &QuarnTimeScaleTrigger::GetTime);
  fields.Message("SetTime", &QuarnTimeScaleTrigger::SetTime);
}

void QuarnTimeScaleTrigger::SetTime() {
  engine::SetTimeScale(timeCurr);
  // Marks the speed as this trigger's doing; without it WhenDisabled resets nothing.
  setSpeed = true;
  GetTime();
}

void QuarnTimeScaleTrigger::WhenDisabled() {
  // The flag is cleared either way. With timeCurr 2, a game still at 2 returns to 1, but one that
  // something else has since set to 0.5 is left alone. A negative timeCurr is compared as 0.
  if (std::exchange(setSpeed, false) && engine::TimeScale() == std::max(0.f, timeCurr))
    engine::SetTimeScale(1);
}

void QuarnTimeScaleTrigger::GetTime() { QuarnLog::Log("当前播放速度", engine::TimeScale()); }

// Found or added on each enabling, so the object needs no collider set up beforehand.
void QuarnTimeScaleTrigger::WhenEnabled() { Object().FindOrAdd<engine::BoxCollider>()->SetTrigger(true); }

}  // namespace tamber
