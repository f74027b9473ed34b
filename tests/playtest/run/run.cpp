// A long run on the autopilot.

#include <fmt/core.h>

#include "engine/io/text.h"
#include "gameflow/master.h"
#include "playtest/run/autopilot.h"
#include "playtest/run/detour.h"
#include "playtest/run/run_log.h"

namespace tamber {

namespace {

constexpr float kUsualSeconds = 900;
constexpr float kSecondsPerDeath = 180;
constexpr int kSecondsBetweenShots = 5;

void PlayRun(Playtest& test) {
  const float seconds = test.options.seconds.value_or(kUsualSeconds);
  StartBareRun(test);
  if (!test.options.only.empty()) DetourToTheme(engine::ParseInt(test.options.only).value());

  Autopilot pilot(test);
  RunLog log;
  for (int frame = 0; frame < seconds * 60; ++frame) {
    if (frame % (kSecondsBetweenShots * 60) == 0) test.Shot(fmt::format("{:04}_{}", frame / 60, CurrentPieceName()));
    pilot.Step();
    log.Note();
    if (Master::gameState == GameState::Die) ReviveBareRun(test);
  }
  log.Report(test);
  test.Require(log.deaths <= std::ceil(seconds / kSecondsPerDeath), "there is at most one death in three minutes");
}

[[maybe_unused]] const bool kRegistered =
    RegisterScenario({"run", "a long run on the autopilot; --only THEME starts there", PlayRun});

}  // namespace

}  // namespace tamber
