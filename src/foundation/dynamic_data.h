#pragma once

namespace tamber {

/// The live figures of the run, for code outside it. They stay after the run has ended.
struct DynamicData {
  static void Clear() { RunTime = RunScore = RunDistance = UsePropTime = 0; }

  static inline float RunTime = 0;
  static inline float RunDistance = 0;
  static inline float RunScore = 0;
  static inline float UsePropTime = 0;
};

}  // namespace tamber
