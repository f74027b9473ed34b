#pragma once

// The steps between a run and the menus that several panels share.

#include <string>

#include "gameflow/tamber_ui_inf.h"

namespace tamber {

/// Sends the record of a press on a page's button.
void LogClick(const std::string& page, const std::string& button);
/// The same after the click sound.
void Click(const std::string& page, const std::string& button);

/// Sets the run going again, with its music, and returns to the boss flight if it was in one.
void ContinueRun();
/// Switches the run's camera off and tears the run down.
void LeaveRun();
/// The same, and on to the main menu.
void LeaveRunForMenu();
/// An endless run has been laid and not yet taken down. An answer that comes late starts nothing over it.
bool RunIsOnTheRoad();

// What kind of run this is. A challenge is either a versus match or a group challenge.
GAME_TYPE ChosenRunKind();
bool InChallenge();
bool InVersus();
bool InGroupChallenge();
bool InChampionship();
/// The entry to the versus match under way is used up.
void ClearVersusSignUp();

}  // namespace tamber
