#pragma once

#include <string>

#include "engine/core/clock.h"

namespace tamber {

enum class CurrentTime { Year, Month, Day, Hour, Minute, Second, Millisecond, Date, Time };

/// Times as panels show them. Text that holds no number throws std::invalid_argument.
class TimeManager {
 public:
  /// Two digits each: "Millisecond" is hundredths, Date is "yy:MM:dd" and Time "HH:mm:ss".
  static std::string GetCurrentTime(CurrentTime ct);
  static int GetTodayOfYear() { return engine::DateTime::Now().DayOfYear(); }
  /// From "[[[days:]hours:]minutes:]seconds"; 0 for more parts.
  static int ConvertToSceond(std::string_view text);
  /// `value` 1 is "hh:mm:ss", 2 "hh:mm" and 3 "mm:ss"; any other gives nothing.
  static std::string ConvertToString(int seconds, int value);
  /// The ticks in decimal. Reading drops the two top bits, in which stored values may note a time zone.
  static std::string ConvertDateTimeToString(engine::DateTime time) { return std::to_string(time.ticks); }
  static engine::DateTime ConvertDateTimeFromBinaryString(std::string_view text);
  static engine::TimeSpan GetDateDiffTimeSpan(engine::DateTime p1, engine::DateTime p2) { return p2 - p1; }
  static int GetDifftime(std::string_view start, std::string_view end);
};

}  // namespace tamber
