#pragma once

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
/// Steps and draws in real time until the player quits.
void PlayInWindow(engine::Display& display);
/// Destroys the scenes and leaves the save file whole, with no log beside it.
void EndGame();

}  // namespace tamber
