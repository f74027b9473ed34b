#pragma once

#include <utility>
#include <vector>

namespace tamber {

/// Seconds of play and resident megabytes, one pair for each note taken once the game has settled.
using ResidentNotes = std::vector<std::pair<float, double>>;

/// The lowest resident size that at least two notes from `from` on, before `until`, reach: the level that
/// the game keeps coming back to. A single dip, when the allocator has just handed pages back, sets none. A
/// window of one note gives that note.
double ResidentFloor(const ResidentNotes& notes, float from, float until);

/// Growth from the floor of the first `window` seconds of the notes to the floor of the last, as a share of
/// the first, in percent.
double FloorGrowthPercent(const ResidentNotes& notes, float window);

}  // namespace tamber
