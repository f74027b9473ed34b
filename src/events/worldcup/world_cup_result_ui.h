#pragma once

#include "events/worldcup/revive_offer_panel.h"

namespace tamber {

/// The end of a match: the stage's reward, or the revive offer. It opens over WorldCupUI.
class WorldCupResultUI : public ReviveOfferPanel {
 public:
  using Part = engine::Ref<engine::SceneObject>;

  static void Describe(engine::Fields<WorldCupResultUI>& fields);
  static inline engine::Ref<WorldCupResultUI> instance;

  static void Show();
  /// The panel has no place for the score.
  void ShowTheResultScore(int /*shoot_in*/, int /*require_ball*/) {}
  /// Pays the reward and promotes the team.
  void WinResultUI();
  void LoseResultUI();

  void OnClickBackMenu();
  void OnClickResrrection();
  /// Leaves the offer running on the bracket.
  void CloseResBtn();

  /// "coins_diamonds" for each of the three stages.
  std::vector<std::string> m_award;
  engine::Ref<engine::Label> m_Coin, m_Diamond;
  Part objWinUI, objLoseUI, objResurrect, objCoin, objDiamond;
  /// Older panels name the back button; its click is enough.
  Part objBackMenu;
  /// What a win shows, by stage: the final's is the trophy.
  std::vector<Part> stageHonours;

 private:
  void WhenCreated() override { instance = this; }
  void WhenTimeIsUp() override;
  void SetAward(const std::vector<std::string>& parts);
  void OnClose();
};

/// The revive offer on a panel of its own. Nothing in the game opens it.
class ResurrectionWorldCupUI : public ReviveOfferPanel {
 public:
  static void Describe(engine::Fields<ResurrectionWorldCupUI>& fields);
  static inline engine::Ref<ResurrectionWorldCupUI> instance;

  static void Show();
  void BuyResurrectionTicket();
  void OnCloseClick();

 private:
  void WhenCreated() override { instance = this; }
  void WhenTimeIsUp() override { OnCloseClick(); }
};

}  // namespace tamber
