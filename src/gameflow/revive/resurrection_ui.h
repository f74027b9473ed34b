#pragma once

#include <string>
#include <vector>

#include "engine/animation/motion.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "gameflow/stored_value.h"
#include "ui/iptv_panel.h"

namespace tamber {

class PayPriceHelper;

/// The revive offer: for diamonds, money or a video, beside what the player is about to miss.
class ResurrectionUI : public IptvPanel {
 public:
  /// Video revives today.
  static constexpr CodedValue<int> FreeRelive{"FreeRelive"};

  static void Describe(engine::Fields<ResurrectionUI>& fields);
  static inline engine::Ref<ResurrectionUI> instance;
  /// The challenge rank celebrated last.
  static inline int compareRank = 0;

  static void Show();
  static void Hide();
  /// The share of players, 1 to 100, that a score beats by the server's last answer.
  static float getBeatInfo(int score);

  void OnClickContinue();
  void OnClickUpgrade();
  void OnClickPlayVideoBtn();
  void OnClickAndroidVideoBtn();
  void OnclickZentraVideBtn();
  void OnClose();

  /// The offer is declined: on to the results.
  void ClosePanelLogic();
  void ShowGuideContinueFinger();

  // While the first death's guide masks the panel, the remote's arrows are the mask's.
  bool OnPressedLeft() override { return IsGuideMasking(); }
  bool OnPressedRight() override { return IsGuideMasking(); }
  bool OnPressedUp() override { return IsGuideMasking(); }
  bool OnPressedDown() override { return IsGuideMasking(); }

  /// The first death's guide is leading to the free upgrade and revive.
  bool Is_Guide = false;

  engine::Ref<engine::Label> textScore, textRewardName, textRewardDistance, textRankText, textRankScoreText,
      textScoreText;
  engine::Ref<engine::Picture> imgReward;
  engine::SpritePtr m_GoldBox, m_RankSp;
  engine::Ref<engine::SceneObject> objRewardTexts, objPetEgg, objRankTexts, objRankScoreTexts,
      objRankChampion, objBackUp;
  engine::Ref<PayPriceHelper> m_Price;
  engine::Ref<engine::SceneObject> objContinueBtn, objUpgradeBtn, objFreeVideoBtn, objAndroidVideoBtn,
      ZentraVideoBtn;
  engine::Ref<engine::SceneObject> objGuideMode, objGuideMask, objGuideUpgrade, objGuideFinger,
      objGuideContinueFinger;
  std::vector<engine::Ref<engine::Motion>> dotweenAnimations;
  /// Where the vivo channel's native advert goes.
  engine::Ref<engine::UiRect> PushImageADS;
  engine::Color PushImageBgColor;

  /// The server's answer to how many this death's score beats: "43%_124123".
  void onGotBeatOver(const std::string& answer);

 private:
  void WhenCreated() override { instance = this; }
  void WhenDisabled() override;

  void Refresh();
  void RefreshReward();
  void RefreshStanding();
  static void setBeatInfo(int percent, int leaveScore);
  void CheckGuide();
  bool IsGuideMasking() const { return objGuideMode->IsActiveSelf(); }
  /// On a TV the guided player is led by the focus, since the remote cannot follow a hand.
  void FocusRemoteOn(const engine::SceneObject& control);
  /// A free offer when one is on show, so that one press of the remote's confirm never spends diamonds; the
  /// continue, which costs them, only when it stands alone.
  engine::SceneObject& FirstOffer() const;
  void CheckIosHandle();
  void OfferForMoney();
  static void CelebrateRank();
  static void DecideVersus();
  void ShowNativeAdvert() const;
  static void ShowNativeHorizontalCenter(int position, const engine::UiRect& area, engine::Color background);
  static void HideNativeAdvert();

  int m_Distance = 0;
};

/// A last offer after the revive is declined: a video for a revive and some props.
class ResurrenctionGiftPanel : public IptvPanel {
 public:
  static void Describe(engine::Fields<ResurrenctionGiftPanel>& fields);
  static inline engine::Ref<ResurrenctionGiftPanel> instance;

  static void Show();
  void OnclickZentraVideobtn();
  /// iOS has no video for this offer.
  void OnFreeVideoClick() {}
  void OnCloseClick();

  engine::Ref<engine::SceneObject> iosVideoBtn, ZentraVideoBtn;

 private:
  void WhenCreated() override { instance = this; }
  void WhenEnabled() override;
  static void FreeVideoResult(bool watched, int death);
};

}  // namespace tamber
