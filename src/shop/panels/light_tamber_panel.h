#pragma once

#include "ui/iptv_panel.h"

namespace tamber {

class UIModelHelper;

/// Gives a role for videos: each one lights a cell of the role's picture.
class LightTamberPanel : public IptvPanel {
 public:
  using Part = engine::Ref<engine::SceneObject>;

  /// With a cell's number, the keys of the lit cells.
  static constexpr std::string_view KungFuTamber = "_KungFuTamber", ChristTamber = "_ChristTamber";
  static void Describe(engine::Fields<LightTamberPanel>& fields);
  static inline engine::Ref<LightTamberPanel> instance;
  static void Show();

  void RefreshPage();
  void OnClikcViDeoBtn();
  void OnclickZentraVideoBtn();
  void OnClose();

  Part kungFuTamberOne, chrisTamberOne, kungFuTamberParent, chrisTamberParent;
  engine::Ref<engine::Label> titleText, countText, descText, nameText;
  std::vector<Part> countDesc;
  Part confirmButton, lightEffect;
  engine::Ref<engine::Button> videoADButton, ZentraVideoBtn;
  float ligntEffectTime = 1;
  engine::Ref<UIModelHelper> m_modelHelper;
  /// The role being granted, once the last video is watched.
  int unlockRoleID = 0;

 private:
  void WhenCreated() override { instance = this; }
  void ShowTamber(int roleId);
  void LightTamberCallBack(bool watched);
  void CheckSaveGrid(int roleId);
  void AllowVideos(bool allowed);
  engine::Routine SetLightEffect(Part cell);
  engine::Routine CloseDelay();
  engine::Routine ShowModel(int unlockRoleID);

  /// The cells that are still dark.
  std::vector<Part> unlockList;
};

}  // namespace tamber
