#pragma once

#include "playtest/playtest.h"

// For designers: ways to reach one part of the road without running all that comes before it.

namespace tamber {

/// Opens the game scene without its menus, and waits for the run to begin.
void StartBareRun(Playtest& test);
/// The sequencer's lists.
int ThemeCount();
/// The piece after the next one is the transition into that theme, and its list follows.
void DetourToTheme(int theme);
/// Presses the key that revives the runner of a bare run.
void ReviveBareRun(Playtest& test);

}  // namespace tamber
