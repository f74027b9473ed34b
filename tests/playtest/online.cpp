// Everything that a player does with the servers, against the stand-ins.

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/io/text.h"
#include "engine/ui/picture.h"
#include "gameflow/menu/demo_scene_manager.h"
#include "gameflow/menu/main_ui.h"
#include "online/panels/challenge_rank_ui.h"
#include "online/panels/challenge_ui.h"
#include "online/panels/competition_ui.h"
#include "online/panels/vs_ui.h"
#include "online/ranks/challenge_manager.h"
#include "playtest/run_steps.h"
#include "playtest/steps.h"
#include "progression/inventory/item_manager.h"
#include "progression/rewards/addition_manager.h"
#include "standins/log_sdk.h"
#include "standins/maker/maker_server.h"
#include "standins/settings.h"
#include "ui/game_helper.h"

namespace tamber {

using namespace engine;
using standins::Settings;

namespace {

using Panels = UIPanelNames;

constexpr const char* kNickName = "追风小狐";
/// Several rivals of a group lie below it.
constexpr int kGoodScore = 2000;
constexpr int kShortRun = 100;

int Score() { return AdditionManager::instance->ScoreTotalCalculation(); }

void Type(Playtest& test, std::string_view panel, std::string_view box, std::string_view text) {
  Operate(test, panel, box);
  const Ref<TextBox> field = ShownPanel(panel)->FindInChildren<TextBox>();
  for (int letters = Utf8Length(field->text); letters > 0; --letters) test.Press(Key::Backspace);
  input::FeedText(text);
  test.Step();
  test.Press(Key::Return);
}

/// The back key, until the main menu is alone on the screen.
void BackToMainMenu(Playtest& test) {
  constexpr int kMostPanels = 6;
  for (int closed = 0; closed < kMostPanels && !ShownPanel(Panels::MAINUI); ++closed) {
    test.Press(Key::Escape);
    test.Wait(1);
  }
  CloseAllOver(test, Panels::MAINUI);
}

/// From the role panel: plays to the score, then takes the hands off until the revive offer.
int PlayRun(Playtest& test, int score) {
  StartRun(test);
  test.Require(!DemoSceneManager::instance()->m_Camera->IsActiveInTree(),
               "the showcase has made way for the run");
  PlayUntil(test, "the score", [&] { return Score() >= score || ShownPanel(Panels::RESURRECTIONUI); });
  test.Shot(fmt::format("run_{}", int(ChallengeManager::instance->m_ChallengeType)));
  RunToDeath(test);
  return Score();
}

/// The back key on each offer, until that panel shows.
void DeclineUntil(Playtest& test, std::string_view panel) {
  constexpr int kMostOffers = 3;
  for (int offer = 0; offer < kMostOffers && !ShownPanel(panel); ++offer) {
    test.Wait(1);
    test.Press(Key::Escape);
  }
  WaitForPanel(test, panel, 1);
}

void Register(Playtest& test) {
  Operate(test, Panels::MAINUI, "OnClickAthleticsBtn");
  Operate(test, Panels::JOINCHALLENGEUI, "OnClickChangeIconBtn");
  Operate(test, Panels::CHANGEICONUI, "Icon4");
  Operate(test, Panels::CHANGEICONUI, "OnClickConfirmBtn");
  Type(test, Panels::JOINCHALLENGEUI, "textNickName", kNickName);
  Operate(test, Panels::JOINCHALLENGEUI, "OnClickConfirmBtn");
  WaitForPanel(test, Panels::CHALLENGEUI, 5);
  test.Require(ChallengeManager::RegisteredNickName() == kNickName, "the nickname is registered");
  test.Require(standins::MakerServer().Nickname() == kNickName, "the server knows the new nickname");
  // In the editor the platform SDK, which holds the name that the panel shows, is not there.
  if (!Env().IsEditor())
    test.Require(ChallengeUI::instance->textName->text == kNickName, "the panel shows the new nickname");
  test.Require(ChallengeManager::m_PlayerIcon() == "portrait4", "the portrait is kept");
  test.Require(ChallengeUI::instance->imgIcon->sprite->name == "portrait4",
               "the challenge list shows the chosen portrait beside the nickname");
  BackToMainMenu(test);
}

/// An iPhone has no Android platform SDK, which alone carries the challenges: the registration gets no
/// answer, and the back key leaves its wait and the panel for the menu, with the player still unregistered.
void RegisterOnIPhone(Playtest& test) {
  Operate(test, Panels::MAINUI, "OnClickAthleticsBtn");
  Type(test, Panels::JOINCHALLENGEUI, "textNickName", kNickName);
  Operate(test, Panels::JOINCHALLENGEUI, "OnClickConfirmBtn");
  test.Wait(5);
  test.Shot("registration_unanswered");
  test.Require(!ShownPanel(Panels::CHALLENGEUI), "no challenge opens without an answer");
  BackToMainMenu(test);
  test.Require(!ChallengeManager::IsRegistered(), "the player stays unregistered");
}

void Choose(Playtest& test, ChallengeType type) {
  Operate(test, Panels::MAINUI, "OnClickAthleticsBtn");
  Operate(test, Panels::CHALLENGEUI, fmt::format("Entry{}", int(type)));
}

void PlayRanked(Playtest& test, ChallengeType type) {
  Choose(test, type);
  Operate(test, Panels::CHALLENGERANKUI, "OnClickStartChallenge");
  const int firstRank = ChallengeManager::instance->mChallengeUserInfo.value().rank;
  const int score = PlayRun(test, kGoodScore);
  DeclineUntil(test, Panels::RANKCHAGNEUI);
  test.Wait(0.8f);
  test.Shot("rank_change");
  BackToMainMenu(test);

  Choose(test, type);
  WaitForPanel(test, Panels::CHALLENGERANKUI);
  test.Wait(1.5f);
  test.Shot(fmt::format("ranks_{}", int(type)));
  const int rank = ChallengeManager::instance->mChallengeUserInfo.value().rank;
  const ChallengeRankUIItem& row = *ChallengeRankUI::instance->m_ChallengeRankList.at(rank - 1);
  test.Require(row.textName->text == kNickName && row.textScore->text == std::to_string(score),
               "the run's score is in the ranks");
  test.Require(rank < firstRank, "the run gained places");
  test.Report(fmt::format("rank_{}", int(type)), rank);
  BackToMainMenu(test);
}

/// The editor has no platform SDK, and its challenges answer with a fixed sample group that no run changes:
/// the player stands third in it, under the registered nickname.
void LookAtSampleGroup(Playtest& test, ChallengeType type) {
  Choose(test, type);
  WaitForPanel(test, Panels::CHALLENGERANKUI);
  test.Wait(1.5f);
  test.Shot(fmt::format("sample_group_{}", int(type)));
  const ChallengeUserInfo& own = ChallengeManager::instance->mChallengeUserInfo.value();
  test.Require(own.nickName == kNickName && own.rank == 3, "the player stands third in the sample");
  const ChallengeRankUIItem& row = *ChallengeRankUI::instance->m_ChallengeRankList.at(2);
  test.Require(row.textName->text == kNickName && row.textScore->text == "1500",
               "the third row carries the nickname");
  BackToMainMenu(test);
}

struct Versus {
  ChallengeType type;
  int currency, fee;
};

/// A small opponent's score is beaten; a great one is not.
VSState PlayVersus(Playtest& test, const Versus& match, int opponentScore) {
  Settings::Set("ranks.versus_score", std::to_string(opponentScore));
  const int before = ItemManager::CountOf(match.currency);
  Choose(test, match.type);
  test.Require(ItemManager::CountOf(match.currency) == before - match.fee, "the fee is taken");
  const int score = PlayRun(test, kShortRun);
  // A match against an opponent who is still running would most likely stay open.
  test.WaitFor(
      "the opponent to finish",
      [&] { return ChallengeManager::instance->virtualEnemyScore == opponentScore; }, 600);
  DeclineUntil(test, Panels::VSUI);
  test.Wait(1);
  CloseAllOver(test, Panels::VSUI);

  const VSState outcome = ChallengeManager::instance->vsUIState;
  const VSUI& panel = *VSUI::instance;
  test.Shot(fmt::format("versus_{}", int(outcome)));
  test.Require((outcome == VSState::Win) == (score > opponentScore), "the higher score wins");
  test.Require(panel.objWinInfo->IsActiveSelf() == (outcome == VSState::Win) &&
                   panel.objLoseInfo->IsActiveSelf() == (outcome == VSState::Lose),
               "the panel shows the outcome");
  if (outcome == VSState::Win)
    test.Require(ItemManager::CountOf(match.currency) > before, "a win pays more than its fee");
  Operate(test, Panels::VSUI, "OnHide");
  BackToMainMenu(test);
  test.Require(!ChallengeManager::HasJoined(match.type), "the match is left");
  return outcome;
}

void PlayVersusMatches(Playtest& test) {
  constexpr int kBeatable = 20, kOutOfReach = 5000;
  test.Require(PlayVersus(test, {ChallengeType::对战赢钻石, ItemID::Diamond, 10}, kBeatable) == VSState::Win,
               "a versus is won");
  test.Require(PlayVersus(test, {ChallengeType::对战赢金币, ItemID::Coin, 600}, kOutOfReach) == VSState::Lose,
               "a versus is lost");
}

void PlayChampionship(Playtest& test) {
  const int diamonds = ItemManager::CountOf(ItemID::Diamond);
  Operate(test, Panels::MAINUI, "OnClickCompetitionBtn");
  Operate(test, Panels::COMPETITIONUI, "onGoClick");
  test.Require(CompetitionUI::Is_JoinCompetition && ItemManager::CountOf(ItemID::Diamond) == diamonds - 5,
               "entering takes the fee");
  const int score = PlayRun(test, kGoodScore);
  const int coins = ItemManager::CountOf(ItemID::Coin) + AdditionManager::instance->CoinTotalCalculation();
  DeclineUntil(test, Panels::COMPETITIONRESULTUI);
  test.Wait(1);
  test.Shot("championship_result");
  test.Require(ItemManager::CountOf(ItemID::Coin) == coins, "the run's coins are paid");
  // The editor's upload answers at once with nothing to rank.
  if (Env().IsEditor()) return BackToMainMenu(test);
  const std::string ranked = CompetitionResultUI::instance->textPlayerScore->text;
  test.Require(ParseInt(ranked) >= score, "the run is ranked");
  BackToMainMenu(test);

  Operate(test, Panels::MAINUI, "OnClickCompetitionBtn");
  test.Wait(1);
  test.Shot("championship");
  test.Require(CompetitionUI::instance->textScore->text == ranked, "the championship keeps the score");
  test.Report("championship_score", ranked);
  BackToMainMenu(test);
}

void RedeemCode(Playtest& test) {
  // The SDK delivers each answer twice, which must not pay a code twice either.
  Settings::Set("failures.getCDKeyT", "twice");
  for (const int expected : {7, 0}) {
    const int diamonds = ItemManager::CountOf(ItemID::Diamond);
    Operate(test, Panels::MAINUI, "OnClickChestBtn");
    Operate(test, Panels::TREASURECHESTUI, "OnClickRewardKey");
    Type(test, Panels::INPUTUI, "textInput", "PLAYTEST");
    Operate(test, Panels::INPUTUI, "OnSure");
    test.Wait(1);
    test.Require(ItemManager::CountOf(ItemID::Diamond) == diamonds + expected, "a code pays, and only once");
    BackToMainMenu(test);
  }
}

void ReadLog(Playtest& test) {
  const auto find = [&](std::string_view kind, std::string_view field, std::string_view value) {
    const std::vector<Json> records = standins::ReadLogRecords(kind);
    test.Require(
        std::ranges::any_of(records, [&](const Json& record) { return record[field].Text() == value; }),
        fmt::format("the log has a {} record whose {} is {}", kind, field, value));
    test.Report(fmt::format("{}_records", kind), records.size());
  };
  find("death", "DeathScore", CompetitionResultUI::instance->textScore->text);
  find("consume", "ConsumeDiamondNum", "600");
  find("page", "PageRemark", "全民抢金币");
}

/// A VIP who can pay the fees. The first start sets a save's items itself, so they are added after it.
void PrepareSave(Playtest& test) {
  SkipGuides(test);
  StartToMainMenu(test);
  for (const auto& [itemId, count] :
       {std::pair{ItemID::VIP, 1}, {ItemID::Coin, 5000}, {ItemID::Diamond, 100}}) {
    ItemManager::instance->AddItem(itemId, count);
  }
  ItemManager::instance->UpgradeItemTo(ItemID::VIP, 1);
  test.Restart();
}

void PlayOnline(Playtest& test) {
  if (test.Stage() == 0) PrepareSave(test);
  Settings::Set("ranks.group_top_score", std::to_string(2 * kGoodScore));
  Settings::Set("param.competitionCon", "3_5_15");
  Settings::Set("codes.PLAYTEST", "1_1_7");
  StartToMainMenu(test);

  if (test.game.tv) {
    // A TV box's menu offers neither the challenges nor the championship, and so no nickname either.
    const MainUI& menu = *MainUI::instance;
    test.Require(!menu.objAthleticsBtn->IsActiveInTree() && !menu.objAthleticsRightBtn->IsActiveInTree() &&
                     !menu.objCompeteBtn->IsActiveInTree(),
                 "the TV menu hides the challenges and the championship");
    return RedeemCode(test);
  }
  if (Env().IsIPhone()) return RegisterOnIPhone(test);
  Register(test);
  if (Env().IsEditor()) {
    LookAtSampleGroup(test, ChallengeType::全民抢金币);
  } else {
    PlayRanked(test, ChallengeType::全民抢金币);
    PlayRanked(test, ChallengeType::黄金VIP场);
    PlayVersusMatches(test);
  }
  PlayChampionship(test);
  RedeemCode(test);
  // The log SDK is the device's.
  if (!Env().IsEditor()) ReadLog(test);
}

[[maybe_unused]] const bool kRegistered = RegisterScenario(
    {"online",
     "every challenge, the championship, a nickname, a code and the log; on TV only the code; in the editor "
     "the sample group; on an iPhone the unanswered registration",
     PlayOnline});

}  // namespace

}  // namespace tamber
