// What loading and a long run cost. Times are only reported; the game's memory, triangles and draw calls
// must keep their budgets.

#include <fmt/core.h>
#include <sys/resource.h>

#include <chrono>
#include <numeric>

#include "engine/core/console.h"
#include "engine/render/display.h"
#include "engine/render/movie.h"
#include "playtest/memory_watch.h"
#include "playtest/run/long_run.h"
#include "playtest/steps.h"
#include "ui/game_helper.h"

namespace tamber {

namespace {

constexpr float kUsualSeconds = 900;
constexpr int kStepsPerDrawnFrame = 15;
constexpr float kSecondsBetweenMemoryNotes = 60;
constexpr int kTriangleBudget = 50'000, kDrawCallBudget = 150;
/// For the game's heap at its fullest, the software device's pictures and buffers included: one build gives
/// 170 to 175 MB at 540x960 and 183 MB at 1080x1920. The whole process's peak
/// (`rss_mb`) is only reported: the libraries' code and the pages that the allocator keeps come and go with
/// the machine's load by some twenty megabytes.
constexpr double kHeapMegabyteBudget = 192;

double SecondsFor(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Rounded(double value) { return std::round(value * 1000) / 1000; }

/// The user and system time of the whole process, so that the device's own threads count too.
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// As in a window, where a frame takes a sixtieth of a second however little it does.
double SecondsToMainMenu(Playtest& test) {
  double seconds = SecondsFor([&] { test.Start(); });
  while (!ShownPanel(UIPanelNames::MAINUI)) {
    test.Require(engine::RealTime() < 60, "the main menu opens");
    const bool isSplash = engine::IsMoviePlaying();
    const double frame = SecondsFor([&] { test.Step(); });
    if (!isSplash) seconds += std::max<double>(frame, engine::kStepSeconds);
  }
  return seconds;
}

struct Worst {
  void Note(int figure) {
    if (figure <= value) return;
    value = figure;
    place = Whereabouts();
  }

  int value = 0;
  std::string place;
};

void PlayBench(Playtest& test) {
  LongRun run(test);
  engine::Display& screen = test.Screen();
  if (test.game.runOnly) {
    test.Start();
  } else {
    test.Report("load_s", Rounded(SecondsToMainMenu(test)));
  }
  run.Begin();
  // Undrawn, the loading waits for files read on other threads, which a window's frames would give time.
  test.CountFramesFromHere();

  std::vector<double> steps;
  Worst triangles, drawCalls;
  MemoryWatch memory;
  float nextMemoryNote = kSecondsBetweenMemoryNotes;
  double drawSeconds = 0, drawCpuSeconds = 0;
  int drawn = 0;
  float time = 0;
  for (; time < test.options.seconds.value_or(kUsualSeconds) || drawn == 0; ++drawn) {
    for (int step = 0; step < kStepsPerDrawnFrame; ++step) {
      run.Step();
      steps.push_back(test.LastStepMilliseconds());
    }
    time += kStepsPerDrawnFrame * engine::kStepSeconds;
    if (time >= nextMemoryNote) {
      memory.Note(time);
      nextMemoryNote += kSecondsBetweenMemoryNotes;
    }
    // Offscreen, a frame waits for the device, which would otherwise draw while the clock is stopped. The
    // picture is not read back: a player's frame does not do that.
    const double cpuBefore = ProcessCpuSeconds();
    drawSeconds += SecondsFor([&] { test.DrawFrame(); });
    drawCpuSeconds += ProcessCpuSeconds() - cpuBefore;
    triangles.Note(screen.Statistics().triangles);
    drawCalls.Note(screen.Statistics().drawCalls);
  }

  std::ranges::sort(steps);
  test.Report("step_ms_mean", Rounded(std::reduce(steps.begin(), steps.end()) / steps.size()));
  test.Report("step_ms_p999", Rounded(steps[steps.size() * 999 / 1000]));
  test.Report("draw_fps", Rounded(drawn / drawSeconds));
  // Beside the wall time, which a busy machine stretches.
  test.Report("draw_cpu_ms", Rounded(drawCpuSeconds * 1000 / drawn));
  test.Report("triangles_max", triangles.value);
  test.Report("draw_calls_max", drawCalls.value);
  test.Report("rss_mb", int(MemoryWatch::PeakResidentMegabytes()));
  test.Report("device", engine::GraphicsDeviceName());
  run.log.Report(test);
  engine::Print(stderr, "most triangles on {}\nmost draw calls on {}\n", triangles.place, drawCalls.place);
  memory.Note(time);
  memory.Report(test);
  // The heap does not depend on the timing of this machine, but the address checker takes much more of it.
#ifndef __SANITIZE_ADDRESS__
  test.Require(memory.MostHeapMegabytes() <= kHeapMegabyteBudget, "the game's memory keeps its budget");
#endif
  // The other budgets are a phone's: a TV sees three times as wide.
  if (test.game.tv) return;
  test.Require(triangles.value <= kTriangleBudget, "the triangles keep their budget");
  test.Require(drawCalls.value <= kDrawCallBudget, "the draw calls keep their budget");
}

[[maybe_unused]] const bool kRegistered =
    RegisterScenario({"bench", "measures loading and a long run; --only THEME starts there", PlayBench});

}  // namespace

}  // namespace tamber
