#pragma once

#include <optional>
#include <string>

#include "app/options.h"

namespace engine {
class Display;
}

namespace tamber {

// The life of the program, in the order in which `tamber` and `tamber-playtest` go through it.

/// Finds the content, claims the data folder and opens the log and the saved progress. Throws
/// std::runtime_error with one line for the user.
void PrepareGame(const Options& options);
/// Wires the platform's stand-ins and loads the first scene.
void StartGame(const Options& options);
/// Why the game still shows nothing but its loading screen after a minute of play, or nothing.
std::optional<std::string> StartProblem();
/// Steps and draws in real time until the player quits. Throws std::runtime_error with one line for the user
/// when the game does not get past its loading screen.
void PlayInWindow(engine::Display& display);
/// Destroys the scenes and leaves the save file whole, with no log beside it.
void EndGame();

}  // namespace tamber
