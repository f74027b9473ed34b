// A new player's first three runs: the guide, the rope tutorial and the swimming tutorial.

#include <fmt/core.h>

#include "engine/core/clock.h"
#include "engine/scene/scene.h"
#include "foundation/player_utils.h"
#include "gameflow/hud/game_ui.h"
#include "gameflow/master.h"
#include "player/player_control.h"
#include "playtest/run/autopilot.h"
#include "playtest/run/long_run.h"
#include "playtest/run/run_log.h"
#include "playtest/steps.h"
#include "roads/chain/map_manager.h"
#include "roads/triggers/chain_triggers.h"
#include "ui/game_helper.h"

namespace tamber {

namespace {

using Panels = UIPanelNames;

// The longest that Idle waits for a hit before the scenario fails.
constexpr float kLongestIdleSeconds = 20;

bool IsDead() { return Master::gameState == GameState::Die; }
int Progress() { return MapManager::Instance()->PlayEndlessTimer(); }

void WatchIntro(Playtest& test) {
  constexpr int kMostShots = 30;
  Operate(test, Panels::MAINUI, "OnClickStartGameEndLess");
  CloseAllOver(test, Panels::ROLEUI);
  Operate(test, Panels::ROLEUI, "OnClickStartEndlessGame");
  for (int shot = 0; !Master::IsRunning(); ++shot) {
    // Checked before each picture, so at most 30 are taken, numbered 00 to 29 and half a second
    // apart: the intro has about 15 seconds.
    test.Require(shot < kMostShots, "the intro ends");
    test.Shot(fmt::format("intro_{:02}", shot));
    test.Wait(0.5f);
  }
  test.Require(engine::TimeScale() == 1, "the intro's slow shot is over before the run begins");
}

/// Gives the number of guide pages that were shown.
int Learn(Playtest& test, std::string_view lesson, const std::function<bool()>& learnt) {
  constexpr float kPopUpSeconds = 0.2f;
  // One pilot plays the whole lesson, and its destructor lifts the finger on every return.
  Autopilot pilot(test);
  const auto isPageUp = [] { return bool(ShownPanel(Panels::GUIDEUI)); };
  int pages = 0;
  for (;; ++pages) {
    // Any of three events ends this stretch. Death is ruled out next and then a finished lesson,
    // so whatever passes both checks is a page to be counted.
    pilot.PlayUntil(lesson, [&] { return learnt() || IsDead() || isPageUp(); });
    test.Require(!IsDead(), fmt::format("{} is passed unhurt ({})", lesson, Whereabouts()));
    if (learnt()) return pages;
    test.Wait(kPopUpSeconds);
    test.Shot(fmt::format("{}_{}", lesson, pages));
    // Without waiting for the page to close, the next round would stop at once and count the same
    // page again.
    pilot.PlayUntil(
        "the page to go", [&] { return !isPageUp(); }, 10);
  }
}

/// Gives the seconds until the runner is hit.
float Idle(Playtest& test) {
  const float start = engine::RealTime();
  const PlayerControl& runner = *PlayerControl::self;
  // A copy, because runner is a reference and its life changes during the wait.
  const int life = runner.life;
  test.WaitFor(
      "an idle player to be hit", [&] { return runner.life < life; }, kLongestIdleSeconds);
  return engine::RealTime() - start;
}

void DieAndRunAgain(Playtest& test) {
  // Relies on Idle having just let the runner be hit: the panel is awaited, not brought about
  // here.
  WaitForPanel(test, Panels::RESURRECTIONUI);
  RunAgain(test);
}

// The order matters: each lesson belongs to a run of its own, and the Idle after it gives the hit
// that DieAndRunAgain needs to reach the next.
void PlayLessons(Playtest& test) {
  PlayerUtils::Save("GUIDE_RESURRECTION", 1);
  StartToMainMenu(test);
  WatchIntro(test);
  test.Require(Learn(test, "guide", [] { return !GameUI::is_Guide(); }) >= 4, "the guide shows every swipe");
  test.Require(!engine::FindAllInScene<RoadStart>().empty(),
               "the guide's pieces lay on from starts of their own");
  test.Report("idle_s", Idle(test));

  DieAndRunAgain(test);
  test.Require(Learn(test, "rope",
                     [] {
                       // Progress alone does not end the lesson; the runner must also be in the
                       // fall of a rope swing. The count above zero proves that a page was shown
                       // on the way.
                       return Progress() == 2 &&
                              PlayerControl::self->ropeFlap.curState == PlayerRopeFlap::State_Fall;
                     }) > 0,
               "the second run teaches the rope");
  Idle(test);

  DieAndRunAgain(test);
  test.Require(Learn(test, "swim", [] { return Progress() == 3; }) > 0, "the third run teaches swimming");
  // Its time is not reported, but the wait still fails if no hit comes within the limit.
  Idle(test);
}

// Nothing reads this constant; its initialiser is what registers the scenario.
[[maybe_unused]] const bool kRegistered = RegisterScenario(
    {"lessons", "the intro and the three tutorials; an idle player is soon hit", PlayLessons});

}  // namespace

}  // namespace tamber
