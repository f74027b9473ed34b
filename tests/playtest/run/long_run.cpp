/*
 * Keeps an autopiloted run going for as long as the caller steps it. Begin gets the run started
 * and arranges the detour to a chosen theme, so it comes before Step and Doze. Both of these play
 * a frame and then call GoOn, which logs it and, if the run has stopped, revives the runner or
 * closes the shop and waits until it runs again. One call can therefore last many frames.
 */
#include "playtest/run/long_run.h"

#include <algorithm>

#include "engine/core/environment.h"
#include "engine/io/text.h"
#include "engine/ui/controls.h"
#include "gameflow/master.h"
#include "playtest/run/detour.h"
#include "playtest/steps.h"
#include "progression/inventory/item_manager.h"
#include "standins/settings.h"
#include "ui/game_helper.h"

namespace tamber {

using Panels = UIPanelNames;

namespace {

/// The revive offer's own button on this platform, if it has one that revives: diamonds, or the video that
/// takes their place. The iPhone's video has no service behind it on a device.
std::optional<std::string_view> ReviveButton() {
  const bool iPhoneVideoPlays = engine::Env().IsEditor();
  const std::pair<std::string_view, bool> buttons[] = {{"OnClickContinue", true},
                                                       {"OnclickZentraVideBtn", true},
                                                       {"OnClickAndroidVideoBtn", true},
                                                       {"OnClickPlayVideoBtn", iPhoneVideoPlays}};
  const std::vector<engine::Ref<engine::Control>> shown =
      ShownPanel(Panels::RESURRECTIONUI)->FindAllInChildren<engine::Control>();
  // The order of the table is the order of preference, so diamonds win over a video when both are
  // shown. Only the iPhone button outside the editor is passed over, and the caller then starts a
  // new run.
  for (const auto& [message, revives] : buttons) {
    const bool isShown =
        std::ranges::any_of(shown, [&](const auto& control) { return control->action.message == message; });
    if (isShown && revives) return message;
  }
  return std::nullopt;
}

}  // namespace

LongRun::LongRun(Playtest& test) : test(test), pilot(test) {
  SkipGuides(test);
  // Or the first revival would be offered for a video instead of diamonds.
  standins::Settings::Set("adverts.videos", "0");
}

void LongRun::Begin() {
  constexpr int kDiamondsForRevivals = 5000;
  if (test.game.runOnly) {
    test.WaitFor("the run to begin", Master::IsRunning);
  } else {
    CloseAllOver(test, Panels::MAINUI);
    ItemManager::instance->AddItem(ItemID::Diamond, kDiamondsForRevivals);
    StartRun(test);
  }
  if (test.options.only.empty()) return;
  const std::optional<int> theme = engine::ParseInt(test.options.only);
  test.Require(theme && *theme >= 1 && *theme <= ThemeCount(), "--only names a theme");
  constexpr int kTown = 2;
  // With theme 5 the run first turns to 2 and 5 is kept for later; with 1 or 2 it goes there
  // directly and nothing is kept.
  if (*theme > kTown) onwardTheme = *theme;
  DetourToTheme(std::min(*theme, kTown));
}

void LongRun::Step() {
  pilot.Step();
  GoOn();
}

void LongRun::Doze() {
  pilot.LetGo();
  test.Step();
  GoOn();
}

void LongRun::TakeOnwardTurn() {
  // Checked each frame until a town piece is underfoot, then cleared so that the detour is made
  // once.
  if (!onwardTheme || !CurrentPieceName().starts_with("Road_2_")) return;
  DetourToTheme(*onwardTheme);
  onwardTheme.reset();
}

void LongRun::GoOn() {
  // Noted before any recovery, so the log still sees the state in which the run stopped.
  log.Note();
  TakeOnwardTurn();
  if (Master::IsRunning()) return;
  pilot.LetGo();
  if (Master::gameState == GameState::Die) Revive();
  // A helmet on the road opens the shop for a player who has none.
  if (ShownPanel(Panels::SHOPUI)) CloseAllOver(test, Panels::GAMEUI);
  test.WaitFor("the run to go on", Master::IsRunning);
}

void LongRun::Revive() {
  if (test.game.runOnly) {
    ReviveBareRun(test);
    return;
  }
  test.WaitFor("a revival or its offer",
               [] { return Master::gameState != GameState::Die || ShownPanel(Panels::RESURRECTIONUI); });
  // The runner was revived without an offer, so there is no button to press.
  if (!ShownPanel(Panels::RESURRECTIONUI)) return;
  CloseAllOver(test, Panels::RESURRECTIONUI);
  if (const std::optional<std::string_view> button = ReviveButton()) {
    Operate(test, Panels::RESURRECTIONUI, *button);
  } else {
    RunAgain(test);
  }
}

void RunAgain(Playtest& test) {
  DeclineRevive(test);
  test.Wait(3);
  // Either way out of the results has to end at the role panel, from which the next run starts.
  if (test.game.tv) {
    test.Press(engine::Key::Escape);
  } else {
    Operate(test, Panels::RESULTUI, "OnClickRestartBtn");
  }
  CloseAllOver(test, Panels::ROLEUI);
  StartRun(test);
}

}  // namespace tamber
