#pragma once

// A run under the HUD, for the scenarios that reach it through the menus.

#include "playtest/playtest.h"

namespace tamber {

/// The autopilot plays. `what` completes "gave up waiting for ...".
void PlayUntil(Playtest& test, std::string_view what, const std::function<bool()>& done);
/// Hands off, until the revive offer shows.
void RunToDeath(Playtest& test);

}  // namespace tamber
