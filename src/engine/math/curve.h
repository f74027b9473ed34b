#pragma once

#include <vector>

#include "engine/core/enum_names.h"
#include "engine/math/vector.h"

namespace engine {

/// What a clip or a curve does past its ends. Stored data uses these numbers and both names of 1.
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };
ENGINE_ENUM(WrapMode, Default, Once, Clamp, Loop, PingPong, ClampForever)

struct Keyframe {
  static void Describe(Fields<Keyframe>& fields);

  float time = 0;
  float value = 0;
  /// Slopes, in value per second. An infinite one holds the value until the next key.
  float inTangent = 0;
  float outTangent = 0;
};

/// A value over time: cubic Hermite spans between keys sorted by time.
struct Curve {
  static void Describe(Fields<Curve>& fields);
  static Curve Linear(float startTime, float startValue, float endTime, float endValue);

  /// 0 without keys.
  float Evaluate(float time) const;
  /// False when a key already has that time.
  bool AddKey(const Keyframe& key);
  float EndTime() const { return keys.empty() ? 0 : keys.back().time; }

  std::vector<Keyframe> keys;
  WrapMode preWrap = WrapMode::ClampForever;
  WrapMode postWrap = WrapMode::ClampForever;
};

}  // namespace engine
