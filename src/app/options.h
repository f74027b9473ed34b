#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/environment.h"

namespace tamber {

/// What the command line asks of the game.
struct Options {
  /// Empty for the user's own folder.
  std::string dataFolder;
  engine::Platform platform = engine::Platform::Android;
  bool tv = false;
  bool offline = false;
  bool runOnly = false;
  bool verbose = false;
  /// Starts on the whole screen; F11 and Alt+Return switch back and forth.
  bool fullscreen = false;
  /// Zero leaves the size to the display.
  int windowWidth = 0;
  int windowHeight = 0;
};

/// What a playtest adds to the game's options.
struct PlaytestOptions {
  std::string scenario;
  uint64_t seed = 1;
  std::optional<float> seconds;
  std::string shotsFolder;
  std::string only;
  /// JSON that a scenario hands to itself across a restart.
  std::string resume;
};

/// "Tamber Run" and the commit that the program was built from.
std::string VersionLine();

/// Nothing after --help or --version, which it has printed. Throws std::runtime_error with one line for a bad
/// option.
std::optional<Options> ParseOptions(std::vector<std::string> arguments);
/// The same for tamber-playtest, whose help ends in `scenarioList`.
std::optional<Options> ParseOptions(std::vector<std::string> arguments, PlaytestOptions& playtest,
                                    const std::string& scenarioList);

}  // namespace tamber
