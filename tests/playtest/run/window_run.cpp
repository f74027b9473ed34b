// The long run in a window on the desktop, at the game's own pace: a step every sixtieth of a second, and a
// frame drawn whenever the last one is done, so that what a player's window draws can be counted from outside
// the process (the device's own frame counter) while the runner keeps running.

#include <sys/resource.h>

#include <chrono>
#include <thread>

#include "engine/core/clock.h"
#include "engine/render/display.h"
#include "playtest/run/long_run.h"
#include "playtest/steps.h"

namespace tamber {

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kUsualSeconds = 60;
constexpr Clock::duration kStep = std::chrono::nanoseconds(1'000'000'000 / 60);
/// As in the game: beyond this the run slows down instead of jumping.
constexpr int kMostStepsPerFrame = 5;

double Rounded(double value) { return std::round(value * 1000) / 1000; }

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void PlayWindowRun(Playtest& test) {
  LongRun run(test);
  test.ShowWindow();
  engine::Display& screen = test.Screen();
  test.Start();
  run.Begin();

  const float seconds = test.options.seconds.value_or(kUsualSeconds);
  const Clock::time_point start = Clock::now();
  const double cpuStart = ProcessCpuSeconds();
  Clock::time_point due = start;
  int drawn = 0, stepped = 0;
  while (stepped * engine::kStepSeconds < seconds) {
    std::this_thread::sleep_until(due - kStep / 4);
    screen.PumpEvents();
    // A step that is nearly due runs now, as in the game's window.
    const Clock::time_point horizon = Clock::now() + kStep / 4;
    for (int steps = 1; due <= horizon; due += kStep, ++steps, ++stepped) {
      if (steps > kMostStepsPerFrame) {
        due = Clock::now();
        break;
      }
      run.Step();
    }
    screen.DrawFrame();
    ++drawn;
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  // Counted inside, beside what the device counts: the two agree unless frames are dropped on the way out.
  test.Report("window_fps", Rounded(drawn / wall));
  test.Report("steps_per_frame", Rounded(double(stepped) / drawn));
  test.Report("frame_cpu_ms", Rounded((ProcessCpuSeconds() - cpuStart) * 1000 / drawn));
  test.Report("device", engine::GraphicsDeviceName());
  run.log.Report(test);
}

[[maybe_unused]] const bool kRegistered = RegisterScenario(
    {"window", "plays the long run in a window on the desktop at the game's pace; --only THEME starts there",
     PlayWindowRun});

}  // namespace

}  // namespace tamber
