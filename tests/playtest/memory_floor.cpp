/*
 * Takes the second lowest resident size in a span of play as its floor and compares the opening
 * span with the closing one.
 */
#include "playtest/memory_floor.h"

#include <algorithm>
#include <limits>

namespace tamber {

double ResidentFloor(const ResidentNotes& notes, float from, float until) {
  std::vector<double> inside;
  for (const auto& [seconds, megabytes] : notes) {
    if (seconds >= from && seconds < until) inside.push_back(megabytes);
  }
  if (inside.empty()) return std::numeric_limits<double>::quiet_NaN();
  std::ranges::sort(inside);
  // Sorted notes of 304.5, 320 and 320.4 give 320, so the one dip is passed over.
  return inside[inside.size() > 1 ? 1 : 0];
}

double FloorGrowthPercent(const ResidentNotes& notes, float window) {
  if (notes.empty()) return 0;
  const float start = notes.front().first;
  const float end = notes.back().first;
  const double first = ResidentFloor(notes, start, start + window);
  const double last =
      ResidentFloor(notes, std::max(start, end - window), std::numeric_limits<float>::infinity());
  return 100 * (last - first) / first;
}

}  // namespace tamber
