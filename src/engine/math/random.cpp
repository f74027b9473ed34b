/*
 * Draws repeatable numbers by stepping a 64-bit counter and scrambling it; every draw goes through
 * Next, so the order of calls decides who gets which number.
 */
#include "engine/math/random.h"

namespace engine {

uint64_t RandomStream::Next() {
  // SplitMix64.
  uint64_t bits = state += 0x9e3779b97f4a7c15;
  bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
  bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
  return bits ^ bits >> 31;
}

int RandomStream::Int(int low, int high) {
  const int64_t span = int64_t{high} - low;
  if (span == 0) return low;
  // The shift keeps the draw non-negative once signed. Int(5, 2) has a span of -3 and gives 5, 4
  // or 3.
  return static_cast<int>(low + static_cast<int64_t>(Next() >> 1) % span * (span < 0 ? -1 : 1));
}

float RandomStream::Float(float low, float high) {
  constexpr float kLargest24Bits = 0xffffff;
  // A float holds 24 bits exactly, so the quotient reaches both 0 and 1.
  return Lerp(low, high, static_cast<float>(Next() >> 40) / kLargest24Bits);
}

Vector3 RandomStream::InSphere() {
  for (;;) {
    const Vector3 point{Float(-1, 1), Float(-1, 1), Float(-1, 1)};
    // Points outside the ball are drawn again, which keeps the spread even but makes the number of
    // draws vary.
    if (point.SquaredLength() <= 1) return point;
  }
}

RandomStream& Random() {
  static RandomStream stream;
  return stream;
}

void SeedRandom(uint64_t seed) { Random() = RandomStream(seed); }

}  // namespace engine
