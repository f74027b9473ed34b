/*
 * Evaluates curves and keeps their keys in order. Evaluate brings a time outside the keys back by
 * the wrap mode, finds the two keys around it by binary search and blends them with Hermite. The
 * search needs keys sorted by time, an order AddKey preserves.
 */
#include "engine/math/curve.h"

#include <algorithm>

namespace engine {

namespace {

float Wrap(float time, float start, float end, WrapMode mode) {
  if (mode == WrapMode::Loop) return start + Repeat(time - start, end - start);
  if (mode == WrapMode::PingPong) return start + PingPong(time - start, end - start);
  // Every other mode, Default included, holds the end value.
  return Clamp(time, start, end);
}

float Hermite(const Keyframe& from, const Keyframe& to, float time) {
  // An infinite slope would turn the sum below into infinity or NaN.
  if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;
  const float span = to.time - from.time;
  const float t = (time - from.time) / span;
  const float rest = 1 - t;
  // With flat tangents, a quarter of the way from 0 to 1 gives 0.0625 * 2.5 = 0.15625.
  return from.value + (to.value - from.value) * t * t * (3 - 2 * t) +
         span * t * rest * (from.outTangent * rest - to.inTangent * t);
}

}  // namespace

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
  // Equal times would divide by zero, so one key remains.
  if (startTime == endTime) return {{{startTime, startValue}}};
  const float slope = (endValue - startValue) / (endTime - startTime);
  return {{{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}}};
}

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  const float start = keys.front().time;
  if (time < start || time > EndTime())
    time = Wrap(time, start, EndTime(), time < start ? preWrap : postWrap);

  // Finds the first key later than `time`, so the span is above zero and a time exactly on a key
  // starts the span after it.
  const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;
  return Hermite(next[-1], *next, time);
}

bool Curve::AddKey(const Keyframe& key) {
  // The first key not earlier than the new one is both the possible duplicate and the place to
  // insert.
  const auto place = std::ranges::lower_bound(keys, key.time, {}, &Keyframe::time);
  if (place != keys.end() && place->time == key.time) return false;
  keys.insert(place, key);
  return true;
}

}  // namespace engine
