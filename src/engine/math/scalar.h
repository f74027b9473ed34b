#pragma once

#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegreesToRadians = kPi / 180;
inline constexpr float kRadiansToDegrees = 180 / kPi;

/// Unlike std::clamp, defined when low > high: low wins for small values.
template <class Number>
constexpr Number Clamp(Number value, Number low, Number high) {
  return value < low ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.f, 1.f); }
/// Zero counts as positive.
constexpr float Sign(float value) { return value >= 0 ? 1.f : -1.f; }

/// Every Lerp of the engine clamps t to 0..1.
constexpr float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}
float SmoothStep(float from, float to, float t);
float MoveTowards(float from, float to, float maxStep);
/// A critically damped spring that takes about `smoothTime` seconds; `velocity` is its memory.
float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime);

/// Wraps into 0..length.
float Repeat(float value, float length);
float PingPong(float value, float length);
/// The short way round, in degrees, -180..180.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);

/// Towards zero. Safe for any input: NaN gives 0 and values out of range saturate.
int ToInt(double value);
inline int FloorToInt(double value) { return ToInt(std::floor(value)); }
inline int CeilToInt(double value) { return ToInt(std::ceil(value)); }
/// Ties go to the even neighbour.
inline int RoundToInt(double value) { return ToInt(std::nearbyint(value)); }

}  // namespace engine
