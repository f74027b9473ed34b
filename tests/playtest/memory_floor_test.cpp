#include "playtest/memory_floor.h"

#include <gtest/gtest.h>

namespace tamber {
namespace {

/// Notes three minutes apart from ten minutes in, the first ten settled minutes holding `early`.
ResidentNotes Notes(std::vector<double> early, std::vector<double> late) {
  ResidentNotes notes;
  float seconds = 600;
  for (const double megabytes : early) notes.emplace_back(seconds += 180, megabytes);
  seconds += 600;
  for (const double megabytes : late) notes.emplace_back(seconds += 180, megabytes);
  return notes;
}

TEST(MemoryFloor, OneDipSetsNoFloor) {
  EXPECT_NEAR(FloorGrowthPercent(Notes({304.5, 320, 320.4}, {320, 320.2, 320.1}), 600), 0, 0.1);
  EXPECT_NEAR(FloorGrowthPercent(Notes({320, 320.4, 320}, {320.2, 300, 320.1}), 600), 0, 0.1);
}

TEST(MemoryFloor, ALevelThatRisesIsGrowth) {
  EXPECT_NEAR(FloorGrowthPercent(Notes({300, 300, 301}, {330, 331, 330}), 600), 10, 0.1);
  // A passing picture raises single notes and leaves the level alone.
  EXPECT_NEAR(FloorGrowthPercent(Notes({300, 340, 300}, {300, 345, 300}), 600), 0, 0.1);
}

TEST(MemoryFloor, AWindowOfOneNoteIsThatNote) {
  EXPECT_NEAR(FloorGrowthPercent({{600, 300}, {2000, 315}}, 600), 5, 0.01);
  EXPECT_EQ(FloorGrowthPercent({}, 600), 0);
}

}  // namespace
}  // namespace tamber
