/*
 * Seeds the generator from the calendar and scales one step into a whole-number range, subtracting
 * in 64 bits so that wide ranges cannot overflow.
 */
#include "foundation/inhouse/quarn_random.h"

#include "engine/core/clock.h"
#include "engine/math/scalar.h"

namespace tamber {

QuarnRandom::QuarnRandom()
    : QuarnRandom(static_cast<int>((engine::DateTime::Now() - engine::DateTime::From(1601, 1, 1)).ticks)) {}

int QuarnRandom::Range(int min, int max) {
  const float offset = static_cast<float>(int64_t{max} - min) * value();
  return engine::ToInt(min + static_cast<double>(std::trunc(offset)));
}

}  // namespace tamber
