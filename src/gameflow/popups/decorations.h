#pragma once

// Small components for the objects of panel templates.

#include <vector>

#include "engine/ui/controls.h"
#include "engine/ui/picture.h"

namespace tamber {

/// Whether a screen whose sides have that ratio is shaped like a tablet's.
constexpr bool IsTabletAspect(float aspect) { return aspect >= 1.3f && aspect < 1.7f; }

/// Shrinks some objects while its own is pressed.
class ButtonAnim : public engine::PointerArea {
 public:
  static void Describe(engine::Fields<ButtonAnim>& fields);

  void WhenPressed(engine::Vector2) override { ScaleAll(m_PressScale); }
  void WhenReleased(engine::Vector2) override { ScaleAll(1); }

  std::vector<engine::Ref<engine::SceneObject>> m_ScaleObjs;
  float m_PressScale = 0.8f, m_PressScaleTime = 0.2f;

 private:
  void ScaleAll(float scale) const;
};

/// Swaps pictures for their New-Year versions while that party is open.
class ChangeResourcesImage : public engine::Component {
 public:
  static void Describe(engine::Fields<ChangeResourcesImage>& fields);

  std::vector<engine::Ref<engine::Picture>> NeedChange;
  std::vector<engine::SpritePtr> ResourcesSprite;
  /// With `ISSnowMan`, an object in the world whose sprite becomes `NewYearSprite`.
  engine::Ref<engine::SceneObject> SpriteRenderObj;
  engine::SpritePtr NewYearSprite;
  bool ISSnowMan = false;

 private:
  void WhenStarted() override;
};

/// Hides its object some time after each showing.
class EffectHide : public engine::Component {
 public:
  static void Describe(engine::Fields<EffectHide>& fields);

  float m_HideTime = 1.5f;

 private:
  void WhenEnabled() override;
  void Step() override;

  float i_HideTime = 0;
  bool Is_StartCountDown = false;
};

/// Gives a picture, on request, its scale and place for a tablet or for any other screen.
class IosImageSizeSet : public engine::Component {
 public:
  static void Describe(engine::Fields<IosImageSizeSet>& fields);

  void SetSizeHorizontal();
  void SetSizeVertical();

  bool Is_SetPos = true;
  engine::Ref<engine::SceneObject> rectImage;
  engine::Vector3 m_IPadScale, m_IPadPos, m_NormalScale, m_NormalPos;
  bool Is_OnEnable = true, Is_Horizontal = false;

 private:
  void SetSize(float aspect);
};

}  // namespace tamber
