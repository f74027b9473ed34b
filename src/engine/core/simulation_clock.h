#pragma once

// The frame loop's side of the clock.

namespace engine {

void AdvanceClock();
/// GameTime and RealTime before rounding to float, for deadlines.
double ExactGameTime();
double ExactRealTime();
/// Allows for a wait such as 0.1f being a hair longer than six steps.
inline bool HasReached(double now, double deadline) { return now + 1e-5 >= deadline; }

}  // namespace engine
