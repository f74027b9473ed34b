/*
 * Shows the knockout bracket and moves the player's cup through its rounds. RefreshPage() rebuilds
 * the names from the stored lists, while Refresh() chooses between the start button, a running
 * revive offer and giving up. After a win, WinTheGame() raises the stored stage, draws the other
 * winners from the names on display and stores them as the next round. Starting a match checks the
 * role and the ticket before the panel makes way for the loading screen.
 */
#include "events/worldcup/world_cup_ui.h"

#include "engine/io/text.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "foundation/log.h"
#include "gameflow/data_controller.h"
#include "gameflow/flow_steps.h"
#include "gameflow/loading/loading_wc_ui.h"
#include "platform/tovarin_sdk.h"
#include "progression/inventory/item_manager.h"
#include "progression/panels/item_events.h"
#include "progression/roles/role_manager.h"
#include "shop/gifts/gift_panels.h"
#include "shop/payment/payment_sdk.h"
#include "ui/game_helper.h"
#include "ui/music_manager.h"

namespace tamber {

ENGINE_COMPONENT(WorldCupUI)

namespace {

using Parts = std::vector<WorldCupUI::Part>;
using Texts = std::vector<WorldCupUI::Text>;

// WorldCupResultUI uses 1500, as it opens over this panel.
constexpr int kDepth = 1000;
/// With no more seconds than this left, the revive offer is not opened again.
constexpr float kShortestOffer = 2;
constexpr const char* kUndecided = "？？？";
constexpr const char* kStartCaptions[] = {"参加比赛", "半决赛", "总决赛"};

void SetShown(const Parts& slots, bool shown) {
  for (const WorldCupUI::Part& slot : slots) slot->SetActive(shown);
}

/// Places beyond the list are undecided.
void NameTeams(const Texts& places, const std::vector<std::string>& teams) {
  for (size_t i = 0; i < places.size(); ++i) {
    places[i]->text = i < teams.size() ? teams[i] : kUndecided;
    // Relies on the layout: each name label needs a sibling called "Crest" that carries a picture.
    const auto crest = places[i]->Object().Parent()->FindChild("Crest");
    // An undecided place matches no team, so it gets the blank shield.
    crest->Find<engine::Picture>()->SetSprite(WorldCupManager::instance->CrestOf(places[i]->text));
  }
}

/// The player's team, then either team of each other pair.
std::string DrawWinners(const Texts& round) {
  std::vector<std::string> winners{round.front()->text};
  // Of eight teams A to H, A goes through with one of C and D, one of E and F, and one of G and H.
  // B, the player's opponent, drops out. Four teams give two in the same way.
  for (int pair = 2; pair + 1 < std::ssize(round); pair += 2)
    winners.push_back(round[engine::Random().Int(pair, pair + 2)]->text);
  return engine::Join(winners, "_");
}

}  // namespace

void WorldCupUI::Describe(engine::Fields<WorldCupUI>& fields) {
  fields.Extends<ReviveOfferPanel>();
  fields.Add("m_award", &WorldCupUI::m_award);
  fields.Add("QuarterFinalPlayer", &WorldCupUI::QuarterFinalPlayer);
  fields.Add("SemiFinalPlayer", &WorldCupUI::SemiFinalPlayer);
  fields.Add("FinalPlayer", &WorldCupUI::FinalPlayer);
  fields.Add("QuartPlayerName", &WorldCupUI::QuartPlayerName);
  fields.Add("SemiPlayerName", &WorldCupUI::SemiPlayerName);
  fields.Add("FinPlayerName", &WorldCupUI::FinPlayerName);
  fields.Add("text_CoinNum", &WorldCupUI::text_CoinNum);
  fields.Add("text_DiamondNum", &WorldCupUI::text_DiamondNum);
  fields.Add("textWorldCupTicket", &WorldCupUI::textWorldCupTicket);
  fields.Add("textBuyRoleGift", &WorldCupUI::textBuyRoleGift);
  fields.Add("StartGameText", &WorldCupUI::StartGameText);
  fields.Add("objNormal", &WorldCupUI::objNormal);
  fields.Add("objResurrection", &WorldCupUI::objResurrection);
  fields.Add("objGiftBtn", &WorldCupUI::objGiftBtn);
  fields.Add("objGetInTicket", &WorldCupUI::objGetInTicket);
  fields.Message("OnClickStartGameWorldCup", &WorldCupUI::OnClickStartGameWorldCup);
  fields.Message("OnClickBuyTicket", &WorldCupUI::OnClickBuyTicket);
  fields.Message("ShowGiftWorldCup", &WorldCupUI::ShowGiftWorldCup);
  fields.Message("OnClickResrrection", &WorldCupUI::OnClickResrrection);
  fields.Message("CloseResBtn", &WorldCupUI::CloseResBtn);
  fields.Message("OnClose", &WorldCupUI::OnClose);
}

void WorldCupUI::Show() {
  MusicManager::PlayButtonClick();
  GameHelper::ShowPanelCustom<WorldCupUI>(UIPanelNames::WORLDCUPUI, kDepth)->Refresh();
}

std::vector<std::string> WorldCupUI::GetStringName(const std::string& name) {
  return engine::Split(name, '_');
}

void WorldCupUI::WhenCreated() {
  instance = this;
  // The prize text needs at least four parts, of which the second and fourth are the amounts
  // shown.
  const std::vector<std::string> prize = engine::Split(m_award, '_');
  text_DiamondNum->text = prize.at(1);
  text_CoinNum->text = prize.at(3);
  RefreshPage();
  GameEventDispatcher::addListener(ItemCountChangeEvent::ITEM_COUNT_CHAGE_EVENT_TAG,
                                   {this, &WorldCupUI::OnItemCountChange});
}

void WorldCupUI::WhenDestroyed() {
  // Names the same object and method as the registration, so that no event reaches a destroyed
  // panel.
  GameEventDispatcher::removeListener(ItemCountChangeEvent::ITEM_COUNT_CHAGE_EVENT_TAG,
                                      {this, &WorldCupUI::OnItemCountChange});
}

void WorldCupUI::OnItemCountChange(const std::any&, const GameEvent& event) {
  // Other items change too, but the ticket is the only count on this page.
  if (RecountedItem(event) == ItemIDCustom::WorldCupTicket) ShowTicketCount();
}

void WorldCupUI::ShowTicketCount() {
  textWorldCupTicket->text = std::to_string(ItemManager::CountOf(ItemIDCustom::WorldCupTicket));
}

// Starts from the quarter-final view and lets later stages overwrite it. It reads the stored
// values, so call it after changing them.
void WorldCupUI::RefreshPage() {
  m_GetTeamNames0 = DataController::PlayerList();
  const std::vector<std::string> teams = GetStringName(m_GetTeamNames0);
  // With too few teams the page stays as it was, and the steps below do not run.
  if (teams.size() < QuarterFinalPlayer.size()) return Log::d("队伍不足 无法开始");

  SetShown(QuarterFinalPlayer, true);
  SetShown(SemiFinalPlayer, true);
  NameTeams(QuartPlayerName, teams);
  NameTeams(SemiPlayerName, {});
  NameTeams(FinPlayerName, {});
  const int stage = DataController::WorldCupPromotionLevel();
  // In the final both calls run, in this order: the first fills the semi-final names and shows
  // their slots, the second hides those slots and shows the final's.
  if (stage >= WorldCupStage::SemiFinal) SetSemiListName();
  if (stage >= WorldCupStage::Final) SetFinListName();
  ShowTicketCount();
  // The start button's caption depends on the stage, so it is renewed along with the bracket.
  if (DataController::IsOnWorldCupGame() == 1) SetNormalMode();
}

void WorldCupUI::SetSemiListName() {
  SetShown(QuarterFinalPlayer, false);
  SetShown(SemiFinalPlayer, true);
  NameTeams(SemiPlayerName, GetStringName(DataController::SemiPlayerList()));
}

void WorldCupUI::SetFinListName() {
  SetShown(SemiFinalPlayer, false);
  SetShown(FinalPlayer, true);
  NameTeams(FinPlayerName, GetStringName(DataController::FinalPlayerList()));
}

// The failure flag and the stored time count only while IsOnWorldCupGame is 1. With 12 seconds
// stored the offer resumes at 12; with 2 or fewer the cup is given up.
void WorldCupUI::Refresh() {
  if (DataController::IsOnWorldCupGame() != 1) {
    SetNormalMode();
    IsShowGiftRole();
  } else if (DataController::IsFailureTeam() != 1) {
    SetNormalMode();
  } else if (DataController::TimeCountDown() > kShortestOffer) {
    StartResurrect();
  } else {
    GiveUp();
  }
  SetBuyText();
}

void WorldCupUI::IsShowGiftRole() {
  // Offered until all three cup roles are owned, although one is enough to enter without a ticket.
  if (WorldCupManager::OwnedRoleCount() < WorldCupManager::kRoleCount) GiftWorldCupRoleUI::Show();
}

void WorldCupUI::SetBuyText() {
  textBuyRoleGift->text = TovarinSDK::isOperators() || PaymentSDK::isHaveInternet() ? "购买" : "永久免费";
}

void WorldCupUI::SetNormalMode() {
  const int stage = DataController::WorldCupPromotionLevel();
  // Champion has no caption, so the check keeps the index inside the three and leaves the old
  // text.
  if (stage >= 0 && stage < std::ssize(kStartCaptions)) StartGameText->text = kStartCaptions[stage];
  objNormal->SetActive(true);
  objResurrection->SetActive(false);
  const bool needsTicket = WorldCupManager::OwnedRoleCount() == 0;
  objGetInTicket->SetActive(needsTicket);
  objGiftBtn->SetActive(needsTicket);
  // With the ticket and gift parts hidden, the start part moves to the middle; its height is kept.
  if (!needsTicket) objNormal->SetLocalPosition(objNormal->LocalPosition().WithX(0));
}

void WorldCupUI::StartResurrect() {
  objGiftBtn->SetActive(false);
  objNormal->SetActive(false);
  objResurrection->SetActive(true);
  // Continues from the stored time instead of granting a full offer again.
  durationTime = DataController::TimeCountDown();
  StartCountDown();
}

// The countdown stops first, so it cannot run out on a cup already abandoned. The restart precedes
// RefreshPage(), which shows what is stored.
void WorldCupUI::GiveUp() {
  StopCountDown();
  ReStartWorldCup();
  RefreshPage();
  SetNormalMode();
}

void WorldCupUI::CloseResBtn() { GiveUp(); }

void WorldCupUI::WinTheGame() {
  DataController::WorldCupPromotionLevel.Add(1);
  // Winning the quarter-final moves the stage from 0 to 1, and this new value selects the draw.
  // Winning the final gives 3, the champion.
  const int level = DataController::WorldCupPromotionLevel();
  if (level > WorldCupStage::Champion) return;
  PromotionNextLevel(level);
  RefreshPage();
}

void WorldCupUI::PromotionNextLevel(int level) {
  if (level == WorldCupStage::SemiFinal) {
    // The draw reads the labels, not the stored list, so RefreshPage() must have filled them with
    // this round's teams.
    DataController::SemiPlayerList.Set(DrawWinners(QuartPlayerName));
    SetSemiListName();
  } else if (level == WorldCupStage::Final) {
    DataController::FinalPlayerList.Set(DrawWinners(SemiPlayerName));
    SetFinListName();
  } else if (level == WorldCupStage::Champion) {
    // A won cup is over, so a new one takes its place at once and the bracket closes.
    ReStartWorldCup();
    GameHelper::HidePanelCustom(UIPanelNames::WORLDCUPUI, true);
  }
}

void WorldCupUI::OnClickStartGameWorldCup() {
  MusicManager::PlayButtonClick();
  // Starting a match while a revive is on offer declines it, and play goes on with a new cup.
  if (DataController::IsFailureTeam() == 1) GiveUp();
  // Checked before the ticket, so an attempt with a role the player does not own costs nothing.
  if (!ItemManager::Owns(RoleManager::instance->cur_RoleId())) return GameHelper::Tip("请先购买人物");
  // The order of the operands matters: UseItem() runs only for a player without a cup role, so
  // owners never spend a ticket.
  if (WorldCupManager::OwnedRoleCount() == 0 &&
      !ItemManager::instance->UseItem(ItemIDCustom::WorldCupTicket, 1))
    return GiftWorldCupRoleUI::Show();

  // The first match of a visit to the menu destroys it; the next ones find it gone.
  PutAwayIfOpen(UIPanelNames::MAINUI, true);
  LoadingWCUI::Show();
  GameHelper::HidePanelCustom(UIPanelNames::WORLDCUPUI, false);
}

void WorldCupUI::OnClickBuyTicket() { GiftWorldCupRoleUI::Show(); }

void WorldCupUI::ShowGiftWorldCup() {
  LogClick("世界杯界面", "购买球服礼包按钮");
  GiftWorldCupRoleUI::Show();
}

void WorldCupUI::OnClickResrrection() {
  StopCountDown();
  // Saved before the purchase begins, so an unfinished one can resume the offer with the time that
  // was left.
  StoreTimeLeft();
  BuyRevive([] {
    // The bracket may lie over the role panel or the main menu, so whichever of them is open is
    // put away too.
    for (const char* panel : {UIPanelNames::ROLEUI, UIPanelNames::MAINUI, UIPanelNames::WORLDCUPUI})
      PutAwayIfOpen(panel, true);
  });
}

void WorldCupUI::OnClose() {
  // Only a visible offer has time worth keeping. Once stored, Refresh() can resume it when the
  // bracket is next opened.
  if (objResurrection->IsActiveSelf()) {
    StopCountDown();
    StoreTimeLeft();
  }
  MusicManager::PlayButtonClick();
  GameHelper::HidePanelCustom(UIPanelNames::WORLDCUPUI, true);
}

}  // namespace tamber
