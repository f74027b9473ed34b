#pragma once

#include <optional>

#include "playtest/playtest.h"

namespace tamber {

/// Whether a long session holds on to more and more memory. It takes the resident size once the game has
/// settled, at the first note after ten minutes of play, and again at the end, and counts live scene objects
/// beside it. A scenario whose screens differ notes it where they are alike.
class MemoryWatch {
 public:
  /// Growth from the settled size to the end, as a share of the settled size, that a long session keeps
  /// below.
  static constexpr double kGrowthBudgetPercent = 5;
  static constexpr float kSettleSeconds = 600;

  /// `seconds` of play so far; the first call past the settling time takes the settled figures, and the last
  /// call is the end. Each call also prints the figures, to show when a leak begins.
  void Note(float seconds);
  /// Reports rss_mb_10min, rss_mb_end and rss_growth_pct, and requires the budget, once the game has settled.
  void Report(Playtest& test) const;

  /// Resident now, in megabytes; the peak is getrusage's.
  static double ResidentMegabytes();

 private:
  struct Sample {
    double residentMegabytes = 0;
    double heapMegabytes = 0;
    double textureMegabytes = 0;
    double meshMegabytes = 0;
    int objects = 0;
  };
  static Sample Take();

  std::optional<Sample> settled;
  std::optional<Sample> last;
};

}  // namespace tamber
