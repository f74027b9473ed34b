/*
 * Holds the maths that needs more than one expression or the engine's random source. Its functions
 * keep no state, though a shuffle advances the engine's generator.
 */
#include "foundation/inhouse/quarn_math_util.h"

#include <numeric>

#include "engine/math/random.h"

namespace tamber {

using engine::Vector3;

engine::Quaternion QuarnMathUtil::Lerp(const engine::Quaternion& p, const engine::Quaternion& q, float t) {
  return engine::Slerp(p, q, t);
}

// The projection of p - A on B - A over the squared length, so A and B must differ. From x = 0 to
// x = 10, a point at (5, 3, 0) gives 50 / 100 = 0.5.
float QuarnMathUtil::PointToLine(Vector3 A, Vector3 B, Vector3 p) {
  return Dot(B - A, p - A) / Dot(B - A, B - A);
}

Vector3 QuarnMathUtil::BezierInterpolation(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
  t = engine::Clamp01(t);
  const float rest = 1 - t;
  return rest * rest * p0 + 2 * rest * t * p1 + t * t * p2;
}

std::vector<int> QuarnMathUtil::RandomArrayInRange(int min, int max) {
  if (max <= min) return {};
  const int length = max - min;
  std::vector<int> numbers(length);
  std::iota(numbers.begin(), numbers.end(), min);
  for (int swaps = engine::Random().Int(2 * length, 3 * length); swaps > 0; --swaps) {
    const int first = engine::Random().Int(0, length);
    const int second = engine::Random().Int(0, length);
    std::swap(numbers[first], numbers[second]);
  }
  return numbers;
}

}  // namespace tamber
