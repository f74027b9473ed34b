#pragma once

#include <optional>
#include <vector>

#include "playtest/memory_floor.h"
#include "playtest/playtest.h"

namespace tamber {

/// Whether a long game holds on to more and more memory. It takes the resident size once the game has
/// settled, at the first note after ten minutes of play, and again at the end, and counts live scene objects
/// beside it. A scenario whose screens differ notes it where they are alike.
///
/// What a screen shows comes and goes with the game's calendar: the main menu with an event on holds one more
/// atlas than without. So the budget is kept by floors, the lowest resident size of the first ten settled
/// minutes and of the last ten, which a leak raises and a passing picture does not. A floor rests on two
/// notes, never on a single dip.
class MemoryWatch {
 public:
  /// Growth from the settled floor to the final floor, as a share of the settled floor, that a long game
  /// keeps below.
  static constexpr double kGrowthBudgetPercent = 5;
  static constexpr float kSettleSeconds = 600;
  static constexpr float kFloorSeconds = 600;

  /// `seconds` of play so far; the first call past the settling time takes the settled figures, and the last
  /// call is the end. Each call also prints the figures, to show when a leak begins.
  void Note(float seconds);
  /// Reports rss_mb_10min, rss_mb_end and rss_growth_pct from single notes and rss_floor_growth_pct from the
  /// floors, and requires the budget of the floors, once the game has settled. Reports heap_mb_most and
  /// rss_mb_peak in any case.
  void Report(Playtest& test) const;

  /// The most that the game's heap held at a note, in megabytes: what it allocated and has not freed, the
  /// software device's pictures and buffers among it. Unlike the resident size, this does not depend on how
  /// the allocator's pages happened to be shared out among threads, nor on what the system left resident, so
  /// one build repeats it within a few megabytes at any load.
  double MostHeapMegabytes() const { return mostHeapMegabytes; }

  /// Resident now, in megabytes.
  static double ResidentMegabytes();
  /// The most that was ever resident, in megabytes: getrusage's.
  static double PeakResidentMegabytes();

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
  double mostHeapMegabytes = 0;
  /// Seconds and resident megabytes of every settled note.
  ResidentNotes resident;
};

}  // namespace tamber
