/*
 * Turns the words of the command line into `Options`, or throws std::runtime_error with a line for
 * the user. Both forms of `ParseOptions` make a parser, and the playtest's adds its own options
 * before `Parse` adds the shared ones and runs it. `Parse` looks for missing values before
 * parsing, and for leftover words, then the platform and size, after it. Sizes, seeds and seconds
 * are taken as text and read by functions here, so that the errors name the option and what it
 * expects.
 */
#include "app/options.h"

#include <fmt/core.h>
#include <fmt/format.h>

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/build_commit.h"
#include "engine/core/console.h"

namespace tamber {

namespace {

// The shorter side must reach this, in pixels.
constexpr int kSmallestSide = 64;
/// A 4K screen, either way round: a larger picture leaves a software rasteriser no time for the game.
constexpr int kLargestLongSide = 3840;
constexpr int kLargestShortSide = 2160;

void ReadSize(const std::string& text, Options& options) {
  int& width = options.windowWidth;
  int& height = options.windowHeight;
  char extra = 0;
  // Exactly two matches mean two numbers with nothing after them: "540x960" gives 2, "540x960p"
  // gives 3 and "540" gives 1. Five characters a number keep it from overflowing an int, and a
  // negative side fails the check for the smallest side.
  if (std::sscanf(text.c_str(), "%5dx%5d%c", &width, &height, &extra) != 2 ||
      std::min(width, height) < kSmallestSide) {
    throw std::runtime_error(fmt::format("--size: \"{}\" is not a size such as 540x960", text));
  }
  // The sides are compared by length, not by name, so 3840x2160 and 2160x3840 both pass, while
  // 3000x3000 fails on its shorter side.
  if (std::max(width, height) > kLargestLongSide || std::min(width, height) > kLargestShortSide) {
    throw std::runtime_error(
        fmt::format("--size: {}x{} is larger than the game draws, {}x{} or {}x{} at most", width, height,
                    kLargestLongSide, kLargestShortSide, kLargestShortSide, kLargestLongSide));
  }
}

engine::Platform ReadPlatform(const std::string& name) {
  if (name == "android") return engine::Platform::Android;
  if (name == "ios") return engine::Platform::IPhone;
  if (name == "editor") return engine::Platform::Editor;
  throw std::runtime_error(fmt::format("--platform: \"{}\" is not android, ios or editor", name));
}

/// The words that no option took, in the order given.
void RefuseExtras(const CLI::App& app) {
  const std::vector<std::string> extras = app.remaining();
  if (extras.empty()) return;
  throw std::runtime_error(fmt::format("{} not expected: {}",
                                       extras.size() > 1 ? "these arguments were" : "this argument was",
                                       fmt::join(extras, " ")));
}

/// The parser would take the next option for the value: `--data-dir --tv` would keep the saves in "--tv".
void RefuseMissingValues(const CLI::App& app, const std::vector<std::string>& arguments) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (!arguments[i].starts_with("--")) continue;
    const CLI::Option* option = app.get_option_no_throw(arguments[i]);
    // Flags need no value, and a word that names no option is left for later.
    if (!option || option->get_positional() || option->get_items_expected_min() == 0) continue;
    if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) continue;
    throw std::runtime_error(
        fmt::format("{}: its value ({}) is missing", arguments[i], option->get_type_name()));
  }
}

uint64_t ReadSeed(const std::string& text) {
  uint64_t seed = 0;
  // from_chars takes no leading space or plus sign, reports a number past 64 bits, and stops at
  // the first foreign character, so "12x" fails on `end`.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (error != std::errc() || end != text.data() + text.size())
    throw std::runtime_error(
        fmt::format("--seed: \"{}\" is not a whole number from 0 to {}", text, UINT64_MAX));
  return seed;
}

float ReadSeconds(const std::string& text) {
  float seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // from_chars also reads "inf" and "nan", which the finite check refuses.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || seconds <= 0)
    throw std::runtime_error(fmt::format("--seconds: \"{}\" is not a number of seconds above 0", text));
  return seconds;
}

// The parser keeps references to the locals here, so `app` must not parse again once this has
// returned, and a caller's own options must be added before the call.
std::optional<Options> Parse(CLI::App& app, std::vector<std::string> arguments) {
  Options options;
  std::string platform = "android";
  std::string size;
  app.add_option("--data-dir", options.dataFolder, "Where saves and logs go")->type_name("DIR");
  app.add_flag("--tv", options.tv, "The TV variant: landscape, driven by the arrow keys and Return");
  app.add_option("--platform", platform, "android (the default), ios or editor")->type_name("NAME");
  app.add_flag("--offline", options.offline, "Play as a device without a network");
  app.add_flag("--run-only", options.runOnly, "The run alone, without menus");
  app.add_option("--size", size, "The window's size in pixels")->type_name("WxH");
  app.add_flag("--fullscreen", options.fullscreen, "Start on the whole screen; F11 and Alt+Return switch");
  app.add_flag("--verbose", options.verbose, "Show the whole log on the console");
  bool version = false;
  app.add_flag("--version", version, "Print the version and leave");

  // Its own list of them gives the words backwards.
  app.allow_extras();
  // Needs the arguments in the order typed, so it runs before they are reversed.
  RefuseMissingValues(app, arguments);
  try {
    // The parser consumes its arguments from the back.
    std::ranges::reverse(arguments);
    // The parser's other errors derive from std::runtime_error and pass on to the caller.
    app.parse(arguments);
  } catch (const CLI::CallForHelp&) {
    engine::Print(stdout, "{}", app.help());
    return std::nullopt;
  }
  RefuseExtras(app);
  if (version) {
    engine::Print(stdout, "{}\n", VersionLine());
    return std::nullopt;
  }
  // An empty folder in `Options` means the user's own, so an empty one given by name, as from an
  // unset shell variable, is refused.
  if (app.count("--data-dir") && options.dataFolder.empty())
    throw std::runtime_error("--data-dir: name a folder, or leave the option out for your own");
  // Read after the version, which therefore prints even beside a bad platform or size.
  options.platform = ReadPlatform(platform);
  if (app.count("--size")) ReadSize(size, options);
  return options;
}

}  // namespace

std::string VersionLine() { return fmt::format("Tamber Run {}", kBuildCommit); }

std::optional<Options> ParseOptions(std::vector<std::string> arguments) {
  CLI::App app("Tamber Run, an endless runner.", "tamber");
  return Parse(app, std::move(arguments));
}

std::optional<Options> ParseOptions(std::vector<std::string> arguments, PlaytestOptions& playtest,
                                    const std::string& scenarioList) {
  CLI::App app("Plays Tamber Run unattended.", "tamber-playtest");
  app.footer(scenarioList);
  app.add_option("scenario", playtest.scenario, "What to play")->required();
  // Taken as text, so that `ReadSeed` and `ReadSeconds` judge the values in their own words. Left
  // out, the seed stays 1 and the seconds stay unset.
  app.add_option_function<std::string>(
         "--seed", [&playtest](const std::string& text) { playtest.seed = ReadSeed(text); },
         "Decides everything random")
      ->type_name("N");
  app.add_option_function<std::string>(
         "--seconds", [&playtest](const std::string& text) { playtest.seconds = ReadSeconds(text); },
         "How long to play, in simulated seconds")
      ->type_name("S");
  app.add_option("--shots", playtest.shotsFolder, "Draw, and save pictures here")->type_name("DIR");
  app.add_option("--only", playtest.only, "Play only the parts whose name contains this")->type_name("NAME");
  app.add_option("--resume", playtest.resume)->type_name("JSON")->group("");
  return Parse(app, std::move(arguments));
}

}  // namespace tamber
