#pragma once

#include "foundation/game_event.h"
#include "gameflow/tamber_ui_inf.h"
#include "progression/panels/page_dots.h"
#include "ui/iptv_panel.h"

namespace tamber {

class PayPriceHelper;
class RoleAttr;
class UISliderListener;

/// The gateway to every run: the player browses the roles on the menu's showcase and starts with one,
/// unlocking it first if need be. The buttons around it lead to the rest of the game.
class RoleUI : public IptvPanel {
 public:
  using Part = engine::Ref<engine::SceneObject>;

  static void Describe(engine::Fields<RoleUI>& fields);
  /// Takes an item id; -1 is the current role.
  static void Show(int roleId = -1);
  static inline engine::Ref<RoleUI> instance;

  // Browsing (role_ui.cpp).
  void Refresh(int roleId);
  void RefreshRoles(int roleId) { Refresh(roleId); }
  void OnClickPreRole() { Browse(-1); }
  void OnClickNextRole() { Browse(1); }
  void OnSlider(bool isLeft) { Browse(isLeft ? -1 : 1); }
  void ShowRoles(int index);
  void OnClose();

  // Starting a run (role_ui_start.cpp).
  void OnClickStartEndlessGame();
  void OnClickStartGame();
  void OnClickStartGameWorldCup();
  void StartGame();
  /// Brings a run that has just been started into view, through its intro when it has one.
  static void LeaveShowcase(GAME_TYPE type);
  GAME_TYPE CurrentModel() const { return m_currentModel; }

  // The side buttons (role_ui_buttons.cpp).
  void OnClickBuyBtn();
  void OnClickUpgradeBtn();
  void OnClickAwardBtn();
  void OnClickPetBtn();
  void OnClickRoleGiftBtn();
  void OnClickRedPacketBtn();
  void OnClickShoesBtn();
  void OnClickVipBtn();
  void OnClickPlantingTreeBtn();
  void OnClickWinterPartyBtn();
  void OnClickCUPayMonthlyBtn();
  void OnClickCMPayMonthlyBtn();
  void OnClickLotteryBtn();
  void OnClickLightTamber();
  void OnClickPlayVideoBtn();
  void OnClickPlayDailyVideoBtn();
  void OnclickZentraVideoBtn();
  void OnclickZentraDailyVideoBtn();
  void OnClickAndroidVideoBtn();
  void OnClickOnTrialBtn();
  void OnDailyVideoBtnClick();
  void DailyVideoResult() { OnDailyVideoBtnClick(); }
  void ZentraOnDailyVideoBtnClick();
  static bool Istoday();
  engine::Routine WaitShowSuper();

  /// The shown role's item id less 100.
  int cur_RoleIndex = 0;
  /// Set while one role walks off and the next walks on.
  bool Is_Lock = false;
  GAME_TYPE m_currentModel = GAME_TYPE::WorldCup;

  engine::Ref<engine::Label> textName, textDescribe, textExpLevel, textFightValue, textCompetitionTitle;
  engine::Ref<engine::Picture> imgExpProgress;
  engine::Ref<PayPriceHelper> m_BuyPrice;
  engine::Ref<UISliderListener> m_UISliderListener;
  engine::Ref<PageDots> m_NodeList;
  /// The gap between two indicators.
  float m_NodeDistance = 10;
  std::vector<Part> m_Stars, m_Bloods, objCUPayImages;
  /// How far the stars move across for each star a role lacks, beyond what their row does to stay centred.
  float m_StarsFatherXAdd = 32;
  Part objBuyBtn, objUpgradeBtn, objMaxLevel, objOnTrialBtn, breakScreen;
  Part objRoleGiftBtn, objLightTamber, objCUPayMonthlyBtn, objCMPayMonthlyBtn, objPlantingTreeBtn,
      objWinterPartyBtn;
  Part objFreeVideoBtn, objDailyVideoBtn, objVipBtn, objLotteryBtn, ZentraobjDailyVideoBtn,
      objAndroidVideoBtn;
  Part ZentraVideoBtn, objCompetitionMark;
  /// The part of the wrecker's idle clip after which it hits the screen, and the seconds that the crack
  /// stays.
  float showBreakScreenKeyFrame = 0.3f;
  /// Older panels carry a walk key frame for each role; the walks take their clips' lengths.
  std::vector<float> roleWalkKeyframe;

 private:
  /// Where the stars stand for a role that has them all.
  std::optional<engine::Vector3> starsPlace;

  void WhenCreated() override;
  void WhenEnabled() override;
  void WhenStarted() override;
  void WhenDisabled() override;
  void OnItemEvent(const std::any& sender, const GameEvent& event);

  int RoleId() const;
  const RoleAttr& Role() const;
  void RefreshDetails();
  void RefreshActionButton();
  void Browse(int step);
  engine::Routine SwitchTo(int index);
  engine::Routine BreakScreen(int index);
  void ReturnToMainMenu();

  void UnlockThen(bool canPay, CallBack_Void unlocked);
  void AskWithTwoPrices(CallBack_Void_B answer);

  void RefreshSideButtons();
  void RefreshIosButtons();
  void RefreshAndroidButtons();
  void RefreshMonthlyGiftButtons();
  void ShowEntryAdverts();
};

}  // namespace tamber
