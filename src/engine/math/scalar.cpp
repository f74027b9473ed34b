/*
 * Eases, steps and wraps single numbers; the wrapping functions build on Repeat, and SmoothDamp
 * keeps its state between calls in the caller's `velocity`.
 */
#include "engine/math/scalar.h"

#include <algorithm>
#include <limits>

namespace engine {

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  return Lerp(from, to, t * t * (3 - 2 * t));
}

float MoveTowards(float from, float to, float maxStep) {
  return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime) {
  // The floor keeps a zero smoothTime from dividing by zero.
  const float stiffness = 2 / std::max(smoothTime, 1e-4f);
  const float decay = std::exp(-stiffness * deltaTime);
  const float gap = from - to;
  const float drift = (velocity + stiffness * gap) * deltaTime;
  const float remaining = (gap + drift) * decay;
  // A changed sign means that this step went past the target, so the spring stops there at rest.
  if (remaining * gap < 0) {
    velocity = 0;
    return to;
  }
  velocity = (velocity - stiffness * drift) * decay;
  return to + remaining;
}

float Repeat(float value, float length) {
  // Floor makes -30 wrap to 330 for a length of 360; the clamp catches rounding at the ends.
  return length == 0 ? 0 : Clamp(value - std::floor(value / length) * length, 0.f, length);
}

// With length 3, a value of 4 gives 3 - |4 - 3| = 2, on the way back down.
float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

float DeltaAngle(float from, float to) {
  // From 10 to 350 the difference of 340 becomes -20; from 350 to 10, -340 wraps to 20.
  const float delta = Repeat(to - from, 360);
  return delta > 180 ? delta - 360 : delta;
}

float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

int ToInt(double value) {
  using Limits = std::numeric_limits<int>;
  // The clamp must precede the cast, since converting an out-of-range double to int is undefined.
  return std::isnan(value) ? 0 : static_cast<int>(Clamp<double>(value, Limits::min(), Limits::max()));
}

}  // namespace engine
