#pragma once

#include "foundation/callbacks.h"
#include "progression/panels/page_dots.h"
#include "ui/iptv_panel.h"

namespace tamber {

class PetUIItem;
class UIModelHelper;

/// The pets, two to a page.
class PetUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<PetUI>& fields);
  static void Show(int PanelZ);
  static inline engine::Ref<PetUI> instance;
  /// False while a pet is being fed or is showing off; every button of the panel waits for it.
  static inline bool Is_CanClick = true;

  void Refresh();
  void OnClickNextButton() { Turn(1); }
  void OnClickPreButton() { Turn(-1); }
  void OnClose();
  static void ShowGetPetEgg(int petID);

  /// The shown page, and the one before the last turn.
  int cur_PageIndex = 0, pre_PageIndex = 0;
  engine::Ref<PetUIItem> m_PetUIItemUp, m_PetUIItemDown;
  engine::Ref<PageDots> m_Pages;
  /// The indicators' sprites, where the atlas has them; otherwise the row's own.
  std::string m_PageNodeImageName_Black = "moban_yuanniu", m_PageNodeIamgeName_Light = "sj_zhudiabn2";

 private:
  void WhenCreated() override { instance = this; }
  void WhenDisabled() override;
  static void ShowPetGift();
  void Turn(int step);
};

/// Congratulates the player on a new egg.
class GetPetEggShowUI : public IptvPanel {
 public:
  static void Describe(engine::Fields<GetPetEggShowUI>& fields);
  /// The callback runs when the player asks to see the pet.
  static void Show(int petId, CallBack_Void callback = {});
  static inline engine::Ref<GetPetEggShowUI> instance;

  void OnClose();
  void OnClickCheckPet();

  engine::Ref<engine::Label> textTitle;
  engine::Ref<UIModelHelper> m_UIModelHelp;

 private:
  void WhenCreated() override { instance = this; }

  CallBack_Void m_CallBack;
};

/// Makes an egg wobble now and then.
class PetEggAniControl : public engine::Component {
 private:
  static constexpr float waitTime[] = {6, 10, 14, 18, 22};

  void WhenStarted() override;
  void Step() override;
  void ChangeClip();

  float time = 0;
};

}  // namespace tamber
