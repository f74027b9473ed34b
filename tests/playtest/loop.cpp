// A new player's first session, and what is left of it at the next start.

#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "events/drops/item_drop_mgr.h"
#include "gameflow/hud/game_ui.h"
#include "gameflow/hud/guide_ui.h"
#include "gameflow/master.h"
#include "gameflow/result/result_ui.h"
#include "gameflow/revive/resurrection_ui.h"
#include "playtest/run_steps.h"
#include "playtest/steps.h"
#include "progression/inventory/item_manager.h"
#include "progression/rewards/addition_manager.h"
#include "progression/roles/exp_manager.h"
#include "progression/roles/role_manager.h"
#include "shop/pay_config.h"
#include "ui/game_helper.h"
#include "ui/iptv_manager.h"

namespace tamber {

using namespace engine;

namespace {

using Panels = UIPanelNames;

int Coins() { return ItemManager::CountOf(ItemID::Coin); }
int Diamonds() { return ItemManager::CountOf(ItemID::Diamond); }
int RoleLevel() { return ItemManager::LevelOf(ItemID::Role1); }

/// The best of the stored top ten.
std::string BestRun() { return Prefs().Text("rank1"); }

// Taken before the restart and again after it, and compared figure by figure under these keys.
Json Progress() {
  return Json::Object({{"coins", Coins()},
                       {"diamonds", Diamonds()},
                       {"level", RoleLevel()},
                       {"experience_level", ExpManager::instance->curLevel()},
                       {"experience", ExpManager::instance->curExp()},
                       {"best_run", BestRun()}});
}

// Needs a save whose tutorial is still to be done. Returns while the run is still going on, so the
// caller plays on from there.
void PlayTutorial(Playtest& test) {
  test.Require(GameUI::is_Guide(), "the first run is the tutorial");
  PlayUntil(test, "a guide page", [] { return bool(ShownPanel(Panels::GUIDEUI)); });
  test.Step(12);
  test.Shot("3_guide");
  PlayUntil(test, "the tutorial's end", [] { return !GameUI::is_Guide(); });
}

void PauseAndResume(Playtest& test) {
  // The pause is tried only while the runner is in control: not during the starting flight and not
  // under a guide page.
  PlayUntil(test, "a moment to pause", [] {
    return Master::IsRunning() && !GameUI::instnce->is_PushStartFly && !ShownPanel(Panels::GUIDEUI);
  });
  // A TV is played with a remote, so the pause comes from a key there and from a tap on the button
  // elsewhere.
  if (test.game.tv) {
    test.Press(Key::Escape);
  } else {
    test.Tap(GameUI::instnce->Object().FindChild("Pause"));
  }
  WaitForPanel(test, Panels::PAUSEUI, 1);
  // Read once the pause panel is up. Two seconds later both must be exactly equal, which is a fair
  // test for floats here because a halted run adds nothing to them.
  const float distance = RunInf()->GetGameDistance(), runTime = RunInf()->GetRunTime();
  test.Wait(2);
  test.Shot("5_pause");
  test.Require(RunInf()->GetGameDistance() == distance && RunInf()->GetRunTime() == runTime,
               "the runner stands still in the pause");
  Operate(test, Panels::PAUSEUI, "OnClickResume");
  // The run's time, since a boss fight scores no distance.
  test.WaitFor(
      "the run to go on", [&] { return RunInf()->GetRunTime() > runTime; }, 10);
}

/// On a TV the guided player follows the focus, not the guide's hand.
void RequireFocusOn(Playtest& test, const SceneObject& control) {
  if (!test.game.tv) return;
  const Ref<Control> focused = IptvManager::Instance->Focused();
  // Compares the objects themselves, so another control of the same name doesn't pass.
  test.Require(focused && &focused->Object() == &control, "the remote's focus is on " + control.Path());
}

// Follows the guide in its order, first the upgrade and then the revival, and ends with the runner
// on the move again. Coins and diamonds are noted beforehand to show that neither step costs any.
void FollowReviveGuide(Playtest& test) {
  test.Require(ResurrectionUI::instance->Is_Guide, "the first death is guided");
  test.Shot("6_revive_guide");
  const int coins = Coins(), diamonds = Diamonds();
  ResurrectionUI& offer = *ResurrectionUI::instance;
  RequireFocusOn(test, *offer.objUpgradeBtn);
  Operate(test, Panels::RESURRECTIONUI, "OnClickUpgrade");
  Operate(test, Panels::ROLEUPGRADEUI, "OnClickUpgradeBtn");
  CloseAllOver(test, Panels::RESURRECTIONUI);
  RequireFocusOn(test, *offer.objContinueBtn);
  Operate(test, Panels::RESURRECTIONUI, "OnClickContinue");
  test.WaitFor("the revival", [] { return Master::IsRunning() && ShownPanel(Panels::GAMEUI); });
  // A new player's role has level 1, so the guided upgrade brings it to exactly 2.
  test.Require(RoleLevel() == 2 && Coins() == coins && Diamonds() == diamonds,
               "the guided upgrade and revive are free");
}

/// What each settled run paid, for judging the prices: coins with the boxes' share, and metres.
std::vector<Json> runsPaid;

/// Gives the score.
int DeclineAndSettle(Playtest& test) {
  // Declining the revive settles the run, so the earnings, the boxes and the distance are read
  // while the run is still open.
  const int coins = Coins(), earned = AdditionManager::instance->CoinTotalCalculation(),
            boxes = ItemDropMgr::ownBox;
  const int metres = int(RunInf()->GetGameDistance());
  test.Shot("7_revive");
  DeclineRevive(test);
  test.Wait(3);
  test.Shot("8_result");
  const ResultUI& result = *ResultUI::instance;
  test.Require(result.m_TotalScore > 0 && earned > 0, "the run scored and earned coins");
  // What the boxes gave is known only from the result panel. With 100 coins before, 40 earned and
  // 10 from boxes, 150 must be there.
  test.Require(Coins() == coins + earned + result.boxOpenCoinNum, "the run's coins and its boxes' are paid");
  // A run without boxes passes, as it has no drops to show.
  test.Require(boxes == 0 || result.transItemBottomFather->ChildCount() > 0, "the boxes' drops are shown");
  const int score = result.m_TotalScore;
  // The coins are the whole gain, the boxes' share included, while the metres have lost their
  // fraction.
  runsPaid.push_back(Json::Object({{"coins", Coins() - coins}, {"metres", metres}}));
  // Leaves the result for the role panel, where BuyUpgrade and the next run begin.
  Operate(test, Panels::RESULTUI, "OnClickRestartBtn");
  CloseAllOver(test, Panels::ROLEUI);
  return score;
}

// Depends on the role's present level, so it gives the price of the next upgrade and changes once
// that is bought.
int UpgradePrice() {
  return PayConfigManager::getPayConfig(
             RoleManager::instance->CurrentRole().getPayConfigIDUpgradeByLevel(RoleLevel()))
      ->priceInCoin;
}

void BuyUpgrade(Playtest& test) {
  // Level and price are taken before the purchase, since the upgrade changes both.
  const int level = RoleLevel(), coinsLeft = Coins() - UpgradePrice();
  test.Require(coinsLeft >= 0, "the first run pays for an upgrade");
  Operate(test, Panels::ROLEUI, "OnClickUpgradeBtn");
  Operate(test, Panels::ROLEUPGRADEUI, "OnClickUpgradeBtn");
  CloseAllOver(test, Panels::ROLEUI);
  test.Require(RoleLevel() == level + 1 && Coins() == coinsLeft,
               "the upgrade takes its price and adds a level");
}

// Two runs with a bought upgrade between them. The first goes through the tutorial, a guided
// revival and a pause before it is settled; the session ends on the main menu.
void PlayFirstSession(Playtest& test) {
  StartToMainMenu(test);
  test.Shot("1_menu");
  StartRun(test);
  test.Shot("2_start");
  PlayTutorial(test);
  // An early death ends the wait too. RunToDeath follows in either case, and the box is required
  // only after the second death, so it may also be found after the revival.
  PlayUntil(test, "a box and the pet egg", [] {
    return ShownPanel(Panels::RESURRECTIONUI) ||
           (ItemDropMgr::ownBox > 0 && RunInf()->GetGameDistance() > GameUI::kPetEggDistance);
  });
  test.Shot("4_run");
  RunToDeath(test);
  FollowReviveGuide(test);
  PauseAndResume(test);
  RunToDeath(test);
  test.Require(ItemDropMgr::ownBox > 0, "a box was picked up");
  const int firstScore = DeclineAndSettle(test);
  BuyUpgrade(test);

  StartRun(test);
  // The guided upgrade and the bought one have brought the role from level 1 to 3, so three lives
  // are expected.
  test.Require(!GameUI::is_Guide() && RunInf()->GetLife() == RoleLevel(),
               "the second run has a life for each level");
  PlayUntil(test, "500 metres",
            [] { return RunInf()->GetGameDistance() > 500 || ShownPanel(Panels::RESURRECTIONUI); });
  RunToDeath(test);
  // Either run may be the better one, so the larger of the two scores is looked for in the first
  // place of the ranking.
  const int bestScore = std::max(firstScore, DeclineAndSettle(test));
  test.Require(Contains(BestRun(), std::to_string(bestScore)), "the best score is stored");
  test.Press(Key::Escape);
  CloseAllOver(test, Panels::MAINUI);
}

// The first stage plays and stores the figures, and the start after the restart checks them
// against what the game has loaded.
void PlayLoop(Playtest& test) {
  if (test.Stage() == 0) {
    PlayFirstSession(test);
    // Has to be filled before the restart, as it carries the figures over to the next stage.
    test.memory = Progress();
    test.memory.Set("runs_paid", Json::Array(runsPaid));
    test.Restart();
  }
  StartToMainMenu(test);
  const Json progress = Progress();
  // Goes through the fresh figures only. The runs' pay isn't among them, so it is reported below
  // without being compared.
  for (const Json& figure : progress.Items()) {
    test.Require(figure == test.memory[figure.Key()], figure.Key() + " is kept");
    test.Report(figure.Key(), figure);
  }
  test.Require(!GameUI::is_Guide(), "the tutorial stays done");
  test.Report("runs_paid", test.memory["runs_paid"]);
}

[[maybe_unused]] const bool kRegistered = RegisterScenario(
    {"loop", "a new player's first two runs, then a restart that keeps the progress", PlayLoop});

}  // namespace

}  // namespace tamber
