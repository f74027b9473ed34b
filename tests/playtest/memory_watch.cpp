/*
 * Reads the process's memory figures from the system, the C heap and the engine, and turns them
 * into a playtest's report. Each note takes one sample, which replaces the last one and may raise
 * the heap maximum. From the settling time on, the first sample also stays as the baseline, and
 * each resident size joins the list behind the floors. The report belongs after the final note:
 * apart from the peak, it uses only what the notes stored.
 */
#include "playtest/memory_watch.h"

#include <fmt/core.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/console.h"
#include "engine/render/display.h"
#include "engine/scene/scene.h"
#include "playtest/memory_floor.h"

namespace tamber {

namespace {

constexpr double kBytesPerMegabyte = 1024 * 1024;

double Rounded(double value) { return std::round(value * 10) / 10; }

}  // namespace

double MemoryWatch::ResidentMegabytes() {
  // The second field of statm is the resident size in pages.
  std::ifstream statm("/proc/self/statm");
  // Both stay 0 if the file can't be read, and the result is then 0 MB.
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / kBytesPerMegabyte;
}

double MemoryWatch::PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  constexpr double kKilobytesPerMegabyte = 1024;
  // Linux gives ru_maxrss in kilobytes, not bytes or pages, hence a divisor of its own.
  return double(usage.ru_maxrss) / kKilobytesPerMegabyte;
}

MemoryWatch::Sample MemoryWatch::Take() {
  const struct mallinfo2 heap = mallinfo2();
  const engine::DeviceMemory device = engine::DeviceMemoryInUse();
  // Large blocks that malloc maps directly are counted in hblkhd, not in uordblks, so the heap
  // figure needs both.
  return {ResidentMegabytes(), double(heap.uordblks + heap.hblkhd) / kBytesPerMegabyte,
          double(device.textureBytes) / kBytesPerMegabyte, double(device.meshBytes) / kBytesPerMegabyte,
          engine::LiveObjectCount()};
}

void MemoryWatch::Note(float seconds) {
  const Sample now = Take();
  last = now;
  mostHeapMegabytes = std::max(mostHeapMegabytes, now.heapMegabytes);
  engine::Print(
      stderr,
      "memory at {:.0f} s: resident {:.1f} MB, heap {:.1f} MB, device textures {:.1f} MB and meshes "
      "{:.1f} MB, {} objects\n",
      seconds, now.residentMegabytes, now.heapMegabytes, now.textureMegabytes, now.meshMegabytes,
      now.objects);
  if (seconds < kSettleSeconds) return;
  if (!settled) settled = now;
  resident.emplace_back(seconds, now.residentMegabytes);
}

void MemoryWatch::Report(Playtest& test) const {
  test.Report("heap_mb_most", Rounded(mostHeapMegabytes));
  test.Report("rss_mb_peak", Rounded(PeakResidentMegabytes()));
  if (!settled) return;
  // A settled sample implies a last one, since each note sets `last` before it can set `settled`.
  const Sample& ending = *last;
  const double growth =
      100 * (ending.residentMegabytes - settled->residentMegabytes) / settled->residentMegabytes;
  test.Report("rss_mb_10min", Rounded(settled->residentMegabytes));
  test.Report("rss_mb_end", Rounded(ending.residentMegabytes));
  test.Report("rss_growth_pct", Rounded(growth));
  const double floorGrowth = FloorGrowthPercent(resident, kFloorSeconds);
  test.Report("rss_floor_growth_pct", Rounded(floorGrowth));
  test.Report("device_textures_mb_10min", Rounded(settled->textureMegabytes));
  test.Report("device_textures_mb_end", Rounded(ending.textureMegabytes));
  test.Report("objects_10min", settled->objects);
  test.Report("objects_end", ending.objects);
#ifndef __SANITIZE_ADDRESS__
  // AddressSanitizer holds freed blocks back for a while, which raises the resident size without a
  // leak. Its builds report the figures but skip this requirement.
  test.Require(floorGrowth < kGrowthBudgetPercent, "memory stops growing once the game has settled");
#endif
}

}  // namespace tamber
