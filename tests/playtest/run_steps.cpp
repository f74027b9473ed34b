/*
 * Carries a run under the HUD to a given point, either played by the autopilot or without input
 * until a death. Both loops close the shop when it interrupts, and RunToDeath borrows PlayUntil to
 * get through tutorials.
 */
#include "playtest/run_steps.h"

#include "gameflow/hud/game_ui.h"
#include "playtest/run/autopilot.h"
#include "playtest/steps.h"
#include "ui/ui_panel_names.h"

namespace tamber {
namespace {

using Panels = UIPanelNames;

constexpr float kGuidedMetres = 200;
constexpr float kLongestWait = 400;

/// A helmet on the road opens the shop for a player who has none.
void LeaveShop(Playtest& test) {
  if (ShownPanel(Panels::SHOPUI)) CloseAllOver(test, Panels::GAMEUI);
}

}  // namespace

void PlayUntil(Playtest& test, std::string_view what, const std::function<bool()>& done) {
  Autopilot pilot(test);
  while (!done()) {
    // The shop ends this wait too, so the limit starts afresh after each visit.
    pilot.PlayUntil(
        what, [&] { return done() || ShownPanel(Panels::SHOPUI); }, kLongestWait);
    pilot.LetGo();
    LeaveShop(test);
  }
}

void RunToDeath(Playtest& test) {
  const auto dead = [] { return bool(ShownPanel(Panels::RESURRECTIONUI)); };
  const auto guided = [] { return ShownPanel(Panels::GUIDEUI) || GameUI::Is_Swim_Guide(); };
  while (!dead()) {
    test.WaitFor(
        "a death", [&] { return dead() || guided() || ShownPanel(Panels::SHOPUI); }, kLongestWait);
    LeaveShop(test);
    if (!guided()) continue;
    // Counted from where the guide is noticed: at 130 the autopilot plays until beyond 330, unless
    // a death comes first.
    const float past = RunInf()->GetGameDistance() + kGuidedMetres;
    PlayUntil(test, "the end of a tutorial", [&] { return dead() || RunInf()->GetGameDistance() > past; });
  }
  test.Wait(1);
}

}  // namespace tamber
