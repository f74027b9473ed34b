// The world cup, from the draw to the trophy.

#include "playtest/world_cup.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "events/worldcup/dribbler.h"
#include "events/worldcup/shoot_variants.h"
#include "events/worldcup/ui_power_meter.h"
#include "events/worldcup/world_cup_result_ui.h"
#include "events/worldcup/world_cup_ui.h"
#include "gameflow/data_controller.h"
#include "gameflow/hud/game_ui.h"
#include "playtest/steps.h"
#include "progression/inventory/item_manager.h"
#include "ui/game_helper.h"

namespace tamber {

using namespace engine;

namespace {

// Stages count from 0, so the value of Champion is also the number of matches to win.
constexpr int kStages = WorldCupStage::Champion;
/// Ten seconds: a shot, its reactions and the flash take about five.
constexpr int kMostFilmedFrames = 600;

/// What the player does with an attempt.
enum class Plan { Score, ShootEarly, Stumble };

// Plays a whole cup: for each stage it enters the match from the role panel, plays attempts until
// the result panel shows, and returns. An attempt is a dribble that ends in a tackle or in a shot,
// and Film counts how each one ended.
class CupRun {
 public:
  explicit CupRun(Playtest& test) : test(test) {}

  void Play() {
    if (!ShownPanel(UIPanelNames::ROLEUI)) Operate(test, UIPanelNames::MAINUI, "OnClickStartGameEndLess");
    const std::string draw = DataController::PlayerList();
    for (int stage = 0; stage < kStages; ++stage) {
      EnterMatch(stage);
      // The revive leads back into the same match, which WinMatch then plays to a win without
      // entering it again.
      if (stage == WorldCupStage::SemiFinal) LoseAndRevive();
      WinMatch(stage);
    }
    test.Require(DataController::PlayerList() != draw, "the trophy is followed by a new draw");
    test.Report("cup_goals", goals);
    test.Report("cup_saves", saves);
    test.Report("cup_tackles", tackles);
    test.Report("cup_revives", revives);
  }

 private:
  void EnterMatch(int stage) {
    CloseAllOver(test, UIPanelNames::ROLEUI);
    Operate(test, UIPanelNames::ROLEUI, "OnClickStartGameWorldCup");
    CloseAllOver(test, UIPanelNames::WORLDCUPUI);
    test.Require(DataController::WorldCupPromotionLevel() == stage, "the bracket is at the next stage");
    test.Shot(fmt::format("cup_bracket_{}", stage));
    const int tickets = ItemManager::CountOf(ItemIDCustom::WorldCupTicket);
    Operate(test, UIPanelNames::WORLDCUPUI, "OnClickStartGameWorldCup");
    test.Require(ItemManager::CountOf(ItemIDCustom::WorldCupTicket) == tickets - 1,
                 "a match costs one ticket");
    test.Wait(1.5f);
    test.Shot(fmt::format("cup_versus_{}", stage));
  }

  void LoseAndRevive() {
    // The first attempt is shot without waiting for the meter's sweet spot, and the later ones run
    // into defenders, so one match shows both ways to fail.
    test.Require(!PlayMatch(Plan::ShootEarly, Plan::Stumble), "running into the defenders loses the match");
    test.Wait(1);
    test.Shot("cup_lost");
    Revive();
  }

  void Revive() {
    test.Require(DataController::IsFailureTeam() == 1, "a beaten team is marked");
    const int diamonds = ItemManager::CountOf(ItemID::Diamond);
    Operate(test, UIPanelNames::WORLDCUPRESULTUI, "OnClickResrrection");

    // The cleared mark is the sign that the revive went through, so the diamonds are compared only
    // after it.
    test.WaitFor("the revive", [] { return DataController::IsFailureTeam() == 0; });
    test.Require(ItemManager::CountOf(ItemID::Diamond) < diamonds, "the revive is paid for");
    ++revives;
  }

  void WinMatch(int stage) {
    const int coins = ItemManager::CountOf(ItemID::Coin);
    // The best of shots is saved one time in ten, so good play can still lose.
    while (!PlayMatch(Plan::Score, Plan::Score)) Revive();
    test.Require(ItemManager::CountOf(ItemID::Coin) > coins, "a win pays coins");
    test.Wait(0.8f);
    test.Shot(fmt::format("cup_won_{}", stage));
    Operate(test, UIPanelNames::WORLDCUPRESULTUI, "OnClickBackMenu");
  }

  /// True for a win.
  bool PlayMatch(Plan first, Plan later) {
    const auto isOver = [] { return bool(ShownPanel(UIPanelNames::WORLDCUPRESULTUI)); };
    test.WaitFor("the kick-off", [] { return ShootPenalty::Current() && Master::IsRunning(); });
    // `first` governs one attempt and `later` all that follow, until the result panel shows.
    for (Plan plan = first; !isOver(); plan = later) {
      PlayAttempt(plan);
      // Two waits are needed: the first sees the next attempt line up, the second sees it begin.
      // With the second alone, a run not yet stopped could pass for the new one. Both give way
      // when the match is over.
      test.WaitFor("the next attempt", [&] { return isOver() || Master::gameState == GameState::Start; });
      test.WaitFor("the whistle", [&] { return isOver() || Master::IsRunning(); });
    }
    return WorldCupResultUI::instance->objWinUI->IsActiveSelf();
  }

  void PlayAttempt(Plan plan) {
    // The condition also does the playing: each time it is polled it asks for the next move and
    // makes it. It ends when a tackle stops the run or when the mode turns to FIFA, which is the
    // shot.
    test.WaitFor("the end of the dribble", [&] {
      const Gesture gesture = DribbleMove(plan == Plan::Stumble);
      if (gesture != Gesture::none) MakeGesture(test, gesture);
      return !Master::IsRunning() || Master::gameMode == GameMode::FIFA;
    });
    // Still running means that the dribble got through; a stopped run is accepted only from a plan
    // to stumble.
    if (Master::IsRunning()) return Shoot(plan);
    test.Require(plan == Plan::Stumble, "every course can be dribbled through");
    Film(tackles, "tackle");
  }

  void Shoot(Plan plan) {
    const Ref<ShootPenalty> match = ShootPenalty::Current();
    const Ref<UIPowerMeter> meter = GameUI::instnce->m_powerMeter;
    test.WaitFor("the power meter", [&] { return meter->IsLive(); });
    test.Step(2);
    // In the lesson the tap waits for the game's own hold, whatever the plan. Otherwise Score
    // waits for a ratio above 0.87, and ShootEarly taps at once.
    if (MapManager::Instance()->isShootGoalTutorial) {
      test.WaitFor("the lesson's hold", [&] { return match->isWaitShootTutorial; });
      test.Shot("cup_meter");
    } else if (plan == Plan::Score) {
      test.WaitFor("the sweet spot", [&] { return meter->Ratio() > 0.87f; });
    }
    if (test.game.tv) {
      test.Press(Key::Return);
    } else {
      test.Tap(Env().screenSize / 2);
    }
    test.Require(!meter->IsLive(), "a tap stops the meter");
    // The outcome is read only after the state has left State_None, when the kick has begun.
    test.WaitFor("the kick", [&] { return match->curState != ShootBallBase::State_None; });
    if (match->isShootGoal) {
      Film(goals, "goal");
    } else {
      Film(saves, "save");
    }
  }

  /// The first of each kind is followed frame by frame, until the next attempt lines up or the match is over.
  void Film(int& count, std::string_view kind) {
    // Every one is counted, but only the first is filmed: the count goes from 0 to 1 and filming
    // starts, from 1 to 2 and it returns.
    if (++count > 1) return;
    const auto isOver = [] {
      return Master::gameState == GameState::Start || ShownPanel(UIPanelNames::WORLDCUPRESULTUI);
    };
    for (int frame = 0; frame < kMostFilmedFrames && !isOver(); ++frame) {
      // Padding to three digits keeps the frames in order by name, as 007 before 010.
      test.Shot(fmt::format("cup_{}_{:03}", kind, frame));
      test.Step();
    }
  }

  Playtest& test;
  int goals = 0, saves = 0, tackles = 0, revives = 0;
};

}  // namespace

void PlayWorldCup(Playtest& test) { CupRun(test).Play(); }

}  // namespace tamber
