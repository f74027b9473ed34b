#pragma once

#include <cstdint>

namespace tamber {

/// The Park-Miller generator: a sequence of its own that can be replayed. Every read takes one step, and a
/// seed of 0 gives only zeros.
class QuarnRandom {
 public:
  /// Seeded from the calendar.
  QuarnRandom();
  explicit QuarnRandom(int seed) { Init(seed); }

  void Init(int seedVal) { originalSeed = seed = static_cast<uint64_t>(int64_t{seedVal}); }
  void Reset() { seed = originalSeed; }

  uint64_t NextRandom() { return seed = seed * A % M; }
  int randomSeed() { return static_cast<int>(NextRandom()); }
  /// 0..1
  float value() { return static_cast<float>(static_cast<double>(NextRandom()) / M); }
  float Range(float min, float max) { return (max - min) * value() + min; }
  /// Reaches `max` only when `value` rounds to 1.
  int Range(int min, int max);

 private:
  static constexpr uint64_t A = 16807;
  static constexpr uint64_t M = 2147483647;

  uint64_t originalSeed = 0;
  uint64_t seed = 0;
};

}  // namespace tamber
