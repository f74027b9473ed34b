// Where a drawn frame of a long run goes: what each pass and material costs the device, and what the same
// frame costs when it is drawn again and again. Times are only reported.

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>

#include "engine/core/console.h"
#include "engine/render/display.h"
#include "engine/render/texture.h"
#include "playtest/run/long_run.h"

namespace tamber {

namespace {

constexpr float kUsualSeconds = 120;
constexpr int kStepsPerDrawnFrame = 15;
/// Drawn frames between two that are looked at closely.
constexpr int kFramesBetweenLooks = 12;
/// The cheapest of these redraws of one frame is its cost, which another program on the core only raises.
constexpr int kRedraws = 6;

double ProcessMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double WallMilliseconds() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double Rounded(double value) { return std::round(value * 1000) / 1000; }

struct Total {
  double calls = 0, milliseconds = 0, pixels = 0, triangles = 0;

  void Add(const engine::DrawCost& cost) {
    ++calls;
    milliseconds += cost.milliseconds;
    pixels += cost.pixels;
    triangles += cost.triangles;
  }
};

void PrintTable(std::string_view heading, const std::map<std::string, Total>& totals, int frames,
                double screenPixels) {
  std::vector<std::pair<std::string, Total>> rows(totals.begin(), totals.end());
  std::ranges::sort(
      rows, [](const auto& a, const auto& b) { return a.second.milliseconds > b.second.milliseconds; });
  engine::Print(stderr, "{:>8} {:>8} {:>8} {:>8}  {} (per frame)\n", "ms", "screens", "calls", "triangles",
                heading);
  for (const auto& [what, total] : rows) {
    engine::Print(stderr, "{:8.3f} {:8.3f} {:8.1f} {:8.0f}  {}\n", total.milliseconds / frames,
                  total.pixels / frames / screenPixels, total.calls / frames, total.triangles / frames, what);
  }
}

void PlayDrawCost(Playtest& test) {
  LongRun run(test);
  engine::Display& screen = test.Screen();
  test.Start();
  run.Begin();

  std::map<std::string, Total> byCall, byPass;
  Total all;
  double firstSum = 0, redrawSum = 0, cheapestSum = 0, wallSum = 0;
  int looks = 0;
  float time = 0;
  for (int drawn = 0; time < test.options.seconds.value_or(kUsualSeconds) || looks == 0; ++drawn) {
    for (int step = 0; step < kStepsPerDrawnFrame; ++step) run.Step();
    time += kStepsPerDrawnFrame * engine::kStepSeconds;
    const double firstCpu = ProcessMilliseconds();
    test.DrawFrame();
    const double first = ProcessMilliseconds() - firstCpu;
    if (drawn % kFramesBetweenLooks != kFramesBetweenLooks - 1) continue;

    double cheapest = 1e9, cheapestWall = 1e9;
    for (int redraw = 0; redraw < kRedraws; ++redraw) {
      const double cpu = ProcessMilliseconds(), wall = WallMilliseconds();
      screen.DrawFrame();
      const double spent = ProcessMilliseconds() - cpu;
      redrawSum += spent;
      cheapest = std::min(cheapest, spent);
      cheapestWall = std::min(cheapestWall, WallMilliseconds() - wall);
    }
    firstSum += first;
    cheapestSum += cheapest;
    wallSum += cheapestWall;
    for (const engine::DrawCost& cost : screen.ProfileFrame()) {
      byCall[cost.what].Add(cost);
      byPass[cost.what.substr(0, cost.what.find(':'))].Add(cost);
      all.Add(cost);
    }
    ++looks;
  }

  const std::shared_ptr<engine::Texture> shown = screen.Capture();
  const double screenPixels = double(shown->Width()) * shown->Height();
  PrintTable("pass", byPass, looks, screenPixels);
  PrintTable("call", byCall, looks, screenPixels);
  // A frame as first drawn after its steps, beside the mean of its redraws: the two are compared as they
  // are, since the cheapest of several is always below either.
  test.Report("first_cpu_ms", Rounded(firstSum / looks));
  test.Report("redraw_mean_cpu_ms", Rounded(redrawSum / looks / kRedraws));
  test.Report("redraw_cpu_ms", Rounded(cheapestSum / looks));
  test.Report("redraw_wall_ms", Rounded(wallSum / looks));
  test.Report("looks", looks);
  test.Report("profiled_ms", Rounded(all.milliseconds / looks));
  test.Report("screens_shaded", Rounded(all.pixels / looks / screenPixels));
  test.Report("draw_calls", Rounded(all.calls / looks));
  test.Report("triangles", Rounded(all.triangles / looks));
}

[[maybe_unused]] const bool kRegistered = RegisterScenario(
    {"drawcost", "where a drawn frame of a long run goes, by pass and by material; --only THEME starts there",
     PlayDrawCost});

}  // namespace

}  // namespace tamber
