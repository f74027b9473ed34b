/*
 * Runs one scenario chosen by name and tells the caller through the exit code whether it held.
 * Scenarios enter a shared table through RegisterScenario while static objects are initialised, so
 * the table is filled before main looks a name up.
 */
#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "engine/core/console.h"
#include "playtest/playtest.h"

namespace tamber {

namespace {

// Built on the first call, so scenarios can register from other files in whatever order their
// static objects are initialised.
std::map<std::string_view, Scenario>& Scenarios() {
  static std::map<std::string_view, Scenario> scenarios;
  return scenarios;
}

std::string ScenarioList() {
  std::size_t width = 0;
  for (const auto& entry : Scenarios()) width = std::max(width, entry.first.size());
  std::string list = "Scenarios:";
  for (const auto& [name, scenario] : Scenarios())
    list += fmt::format("\n  {:<{}}  {}", name, width, scenario.summary);
  return list;
}

// An exception ends the scenario but not the report: the summary is written either way. Success
// needs both a scenario that ran through and a summary without faults.
bool Play(const Scenario& scenario, Playtest& test) {
  bool held = true;
  try {
    scenario.play(test);
  } catch (const std::exception& error) {
    engine::Print(stderr, "failed in frame {}: {}\n", engine::FrameCount(), error.what());
    test.Shot("failure");
    held = false;
  }
  const engine::Json summary = test.Summary();
  engine::Print(stdout, "{}\n", summary.Write());
  return held && summary["faults"].Int() == 0;
}

}  // namespace

// A name already taken keeps its first scenario, and the result is false.
bool RegisterScenario(const Scenario& scenario) {
  return Scenarios().emplace(scenario.name, scenario).second;
}

}  // namespace tamber

int main(int argc, char** argv) try {
  engine::GuardStandardStreams();
  using namespace tamber;
  PlaytestOptions options;
  const std::optional<Options> game = ParseOptions({argv + 1, argv + argc}, options, ScenarioList());
  if (!game) return EXIT_SUCCESS;
  const auto found = Scenarios().find(options.scenario);
  if (found == Scenarios().end()) throw std::runtime_error("there is no scenario " + options.scenario);

  Playtest test(*game, options, {argv, argv + argc});
  const bool held = Play(found->second, test);
  if (!engine::StandardOutputKept()) throw std::runtime_error("the summary could not be written");
  return held ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
  engine::Print(stderr, "tamber-playtest: {}\n", error.what());
  return EXIT_FAILURE;
}
