// A long run on the autopilot.

#include <fmt/core.h>

#include "engine/math/random.h"
#include "playtest/run/detour.h"
#include "playtest/run/long_run.h"

namespace tamber {

namespace {

/// Long enough to come round to every theme.
constexpr float kFullSeconds = 900;
constexpr float kSecondsPerDeath = 180;
constexpr int kFramesPerSecond = 60, kSecondsBetweenShots = 5;
/// Time enough for a runner left to itself to meet something that kills it.
constexpr float kLongestFinalDoze = 120;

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

/// Wherever a run ends, a revival leads on.
void PlayStumbles(Playtest& test) {
  constexpr int kLongestDoze = 2 * kFramesPerSecond, kLongestSpell = 3 * kFramesPerSecond;
  LongRun run(test);
  test.Start();
  run.Begin();
  engine::RandomStream lapses(test.options.seed);
  while (engine::RealTime() < test.options.seconds.value_or(kFullSeconds)) {
    for (int frames = lapses.Int(kFramesPerSecond, kLongestSpell); frames > 0; --frames) run.Step();
    for (int frames = lapses.Int(0, kLongestDoze); frames > 0; --frames) run.Doze();
  }
  // The first minute of the road may spare a player whose dozes are short: a short run ends in a doze that
  // lasts until a death, so that it too sees the revive.
  const float dozeEnd = engine::RealTime() + kLongestFinalDoze;
  while (run.log.deaths == 0 && engine::RealTime() < dozeEnd) run.Doze();
  run.log.Report(test);
  test.Require(run.log.deaths > 0, "a dozing player dies");
}

[[maybe_unused]] const bool kRegistered =
    RegisterScenario({"run", "a long run on the autopilot; --only THEME starts there", PlayRun}) &&
    RegisterScenario({"stumbles", "the same by a player who dozes off, dies and is revived", PlayStumbles});

}  // namespace

}  // namespace tamber
