#pragma once

#include <cstdint>

#include "engine/math/vector.h"

namespace engine {

/// A small generator that gives the same numbers on every machine.
class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 1) : state(seed) {}

  uint64_t Next();
  /// From `low` up to but not including `high`; `low` when they are equal.
  int Int(int low, int high);
  /// Both ends included.
  float Float(float low = 0, float high = 1);
  Vector3 InSphere();

 private:
  uint64_t state;
};

/// The simulation's one source. What only decorates a drawn frame keeps a stream of its own, so that
/// drawing never changes the game.
RandomStream& Random();
void SeedRandom(uint64_t seed);

}  // namespace engine
