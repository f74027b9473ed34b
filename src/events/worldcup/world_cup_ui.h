#pragma once

#include "events/worldcup/revive_offer_panel.h"
#include "events/worldcup/world_cup_manager.h"
#include "foundation/game_event.h"

namespace tamber {

/// The bracket, its prize and the way into the next match. After a lost match it shows the revive offer.
class WorldCupUI : public ReviveOfferPanel {
 public:
  using Part = engine::Ref<engine::SceneObject>;
  using Text = engine::Ref<engine::Label>;

  static void Describe(engine::Fields<WorldCupUI>& fields);
  static inline engine::Ref<WorldCupUI> instance;

  static void Show();
  /// Splits a stored list of teams.
  static std::vector<std::string> GetStringName(const std::string& name);
  static void ReStartWorldCup() { WorldCupManager::StartNewCup(); }

  /// Chooses between the start button and the revive offer.
  void Refresh();
  /// Fills the bracket.
  void RefreshPage();
  void WinTheGame();
  /// The player's team goes on to that stage; a coin decides the other matches.
  void PromotionNextLevel(int level);

  void OnClickStartGameWorldCup();
  void OnClickBuyTicket();
  void ShowGiftWorldCup();
  void OnClickResrrection();
  /// Declines the revive offer.
  void CloseResBtn();
  void OnClose();

  /// The prize on show: "1_<diamonds>_2_<coins>".
  std::string m_award;
  /// The eight teams, as last shown.
  std::string m_GetTeamNames0;

  std::vector<Part> QuarterFinalPlayer, SemiFinalPlayer, FinalPlayer;
  std::vector<Text> QuartPlayerName, SemiPlayerName, FinPlayerName;
  Text text_CoinNum, text_DiamondNum, textWorldCupTicket, textBuyRoleGift, StartGameText;
  Part objNormal, objResurrection, objGiftBtn, objGetInTicket;

 private:
  void WhenCreated() override;
  void WhenDestroyed() override;
  void WhenCounted() override { StoreTimeLeft(); }
  void WhenTimeIsUp() override { CloseResBtn(); }

  void OnItemCountChange(const std::any& sender, const GameEvent& event);
  void ShowTicketCount();
  /// Ends a lost cup, and shows the new one.
  void GiveUp();
  void SetSemiListName();
  void SetFinListName();
  void SetNormalMode();
  void StartResurrect();
  void SetBuyText();
  static void IsShowGiftRole();
};

}  // namespace tamber
