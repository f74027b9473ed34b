// A long run on the autopilot.

#include <fmt/core.h>

#include "playtest/run/detour.h"
#include "playtest/run/long_run.h"

namespace tamber {

namespace {

/// Long enough to come round to every theme.
constexpr float kFullSeconds = 900;
constexpr float kSecondsPerDeath = 180;
constexpr int kFramesPerSecond = 60, kSecondsBetweenShots = 5;

void PlayRun(Playtest& test) {
  const float seconds = test.options.seconds.value_or(kFullSeconds);
  LongRun run(test);
  test.Start();
  run.Begin();
  for (int second = 0; second < seconds; ++second) {
    if (second % kSecondsBetweenShots == 0) test.Shot(fmt::format("{:04}_{}", second, CurrentPieceName()));
    for (int frame = 0; frame < kFramesPerSecond; ++frame) run.Step();
  }

  const RunLog& log = run.log;
  log.Report(test);
  test.Require(log.deaths <= std::ceil(seconds / kSecondsPerDeath),
               "there is at most one death in three minutes");
  if (seconds < kFullSeconds || !test.options.only.empty()) return;
  test.Require(log.bosses > 0, "the boss is beaten");
  test.Require(std::ssize(log.themes) == ThemeCount(), "every theme occurs");
}

[[maybe_unused]] const bool kRegistered =
    RegisterScenario({"run", "a long run on the autopilot; --only THEME starts there", PlayRun});

}  // namespace

}  // namespace tamber
