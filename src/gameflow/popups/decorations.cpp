/*
 * Four independent components that adjust objects in panels: a press animation, a seasonal picture
 * swap, a timed hide and a scale and position choice by screen shape. They share no state with
 * each other. The swap happens once at start and the hide timer restarts with each enabling, while
 * the screen choice is made only when one of its two public methods is called.
 */
#include "gameflow/popups/decorations.h"

#include "engine/animation/tween.h"
#include "engine/core/clock.h"
#include "engine/core/environment.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/registry.h"
#include "gameflow/data_controller.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(ButtonAnim)
ENGINE_COMPONENT(ChangeResourcesImage)
ENGINE_COMPONENT(EffectHide)
ENGINE_COMPONENT(IosImageSizeSet)

void ButtonAnim::Describe(Fields<ButtonAnim>& fields) {
  fields.Add("m_ScaleObjs", &ButtonAnim::m_ScaleObjs);
  fields.Add("m_PressScale", &ButtonAnim::m_PressScale);
  fields.Add("m_PressScaleTime", &ButtonAnim::m_PressScaleTime);
}

// The scale is absolute, not relative to an object's own, and release goes to 1, so the listed
// objects should rest at scale 1.
void ButtonAnim::ScaleAll(float scale) const {
  for (const Ref<SceneObject>& scaled : m_ScaleObjs)
    ScaleTo(*scaled, Vector3::kOne * scale, m_PressScaleTime);
}

void ChangeResourcesImage::Describe(Fields<ChangeResourcesImage>& fields) {
  fields.Add("NeedChange", &ChangeResourcesImage::NeedChange).Optional();
  fields.Add("ResourcesSprite", &ChangeResourcesImage::ResourcesSprite);
  // Optional because this object and NewYearSprite are used only when ISSnowMan is set.
  fields.Add("SpriteRenderObj", &ChangeResourcesImage::SpriteRenderObj).Optional();
  fields.Add("NewYearSprite", &ChangeResourcesImage::NewYearSprite).Optional();
  fields.Add("ISSnowMan", &ChangeResourcesImage::ISSnowMan);
}

void ChangeResourcesImage::WhenStarted() {
  // Checked only at start: a party opened later does not change pictures already started. Without
  // a DataController nothing is swapped.
  if (!DataController::instance || !DataController::instance->isOpenNewYearParty) return;
  // Pictures and sprites pair up by index. Surplus sprites are ignored, but with too few the at()
  // call throws.
  for (size_t index = 0; index < NeedChange.size(); ++index)
    NeedChange[index]->sprite = ResourcesSprite.at(index);
  if (!ISSnowMan) return;
  SpriteRenderer& renderer = *SpriteRenderObj->Find<SpriteRenderer>();
  renderer.texture = NewYearSprite->GetTexture();
  const Vector2 sheet = renderer.texture->Size();
  const Rect& part = NewYearSprite->rect;
  // Turns the sprite's pixel rectangle into fractions of its texture: a 256 by 128 part at (512,
  // 0) of a 1024 by 1024 sheet becomes (0.5, 0, 0.25, 0.125).
  renderer.region = {part.x / sheet.x, part.y / sheet.y, part.width / sheet.x, part.height / sheet.y};
}

void EffectHide::Describe(Fields<EffectHide>& fields) { fields.Add("m_HideTime", &EffectHide::m_HideTime); }

void EffectHide::WhenEnabled() {
  i_HideTime = 0;
  Is_StartCountDown = true;
}

// Adds up frame times and hides on the first step that reaches the limit: with 1.5 seconds and
// frames of 0.5, the third. The flag then stays down until WhenEnabled raises it again.
void EffectHide::Step() {
  if (!Is_StartCountDown) return;
  i_HideTime += DeltaTime();
  if (i_HideTime < m_HideTime) return;
  Is_StartCountDown = false;
  Object().SetActive(false);
}

void IosImageSizeSet::Describe(Fields<IosImageSizeSet>& fields) {
  fields.Add("Is_SetPos", &IosImageSizeSet::Is_SetPos);
  fields.Add("rectImage", &IosImageSizeSet::rectImage);
  fields.Add("m_IPadScale", &IosImageSizeSet::m_IPadScale);
  fields.Add("m_IPadPos", &IosImageSizeSet::m_IPadPos);
  fields.Add("m_NormalScale", &IosImageSizeSet::m_NormalScale);
  fields.Add("m_NormalPos", &IosImageSizeSet::m_NormalPos);
  fields.Add("Is_OnEnable", &IosImageSizeSet::Is_OnEnable);
  fields.Add("Is_Horizontal", &IosImageSizeSet::Is_Horizontal);
}

// For landscape screens, as the ratio must be long side over short: 1024 by 768 gives 1.33, a
// tablet, and 1920 by 1080 gives 1.78, which is not. A portrait screen would give less than 1 here
// and count as normal.
void IosImageSizeSet::SetSizeHorizontal() { SetSize(Env().screenSize.x / Env().screenSize.y); }

void IosImageSizeSet::SetSizeVertical() { SetSize(Env().screenSize.y / Env().screenSize.x); }

void IosImageSizeSet::SetSize(float aspect) {
  const bool tablet = IsTabletAspect(aspect);
  rectImage->SetLocalScale(tablet ? m_IPadScale : m_NormalScale);
  // With Is_SetPos off only the scale changes and the picture keeps its place.
  if (Is_SetPos) rectImage->SetLocalPosition(tablet ? m_IPadPos : m_NormalPos);
}

}  // namespace tamber
