#pragma once

#include <optional>

#include "playtest/run/autopilot.h"
#include "playtest/run/run_log.h"

namespace tamber {

/// A run on the autopilot that pays for its revivals and so never ends. It is reached through the menus,
/// unless the playtest has --run-only.
class LongRun {
 public:
  /// Before the game starts: the save of a player who has done the guides.
  explicit LongRun(Playtest& test);

  /// From the main menu, or without menus from the start; --only THEME leads into that theme.
  void Begin();
  /// One frame of the run, and whatever it takes to go on.
  void Step();
  /// The same with the hands off.
  void Doze();

  RunLog log;

 private:
  void GoOn();
  void Revive();
  /// The snow and the toy city are entered from the town, as in play, so their first piece follows a street.
  void TakeOnwardTurn();

  Playtest& test;
  Autopilot pilot;
  /// The theme that --only names, while the run is still on its way there through the town.
  std::optional<int> onwardTheme;
};

/// From a death in a run through the menus: declines the offers and starts the next run from the results.
void RunAgain(Playtest& test);

}  // namespace tamber
