#pragma once

#include <string>
#include <string_view>

#include "engine/core/clock.h"

namespace tamber {

/// Dates as seconds since 1970-01-01, without a time zone, and as day-first text.
class DateUtil {
 public:
  static constexpr int64_t SECS_TO_TICKS = engine::TimeSpan::kTicksPerSecond;

  /// Saturates beyond the range of an int.
  static int ConvertToInt32(engine::DateTime date);
  static int ConvertToInt32(std::string_view date) { return ConvertToInt32(ConvertToDateTime(date)); }
  static engine::DateTime ConvertToDateTime(int secs);
  /// "dd/MM/yyyy" or "dd/MM/yyyy HH:mm:ss"; any other length gives the smallest date. Throws as FromFields.
  static engine::DateTime ConvertToDateTime(std::string_view date);
  /// Throws std::invalid_argument for a field that is no number and for an impossible date.
  static engine::DateTime FromFields(std::string_view year, std::string_view month, std::string_view day,
                                     std::string_view hour = "0", std::string_view minute = "0",
                                     std::string_view second = "0");

  static std::string ConvertToString(engine::DateTime date);
  static std::string ConvertToString(int secs) { return ConvertToString(ConvertToDateTime(secs)); }
  static std::string ConvertToStringWithSeconds(engine::DateTime date);
  static std::string ConvertToStringWithSeconds(int secs) {
    return ConvertToStringWithSeconds(ConvertToDateTime(secs));
  }

  /// One to seven days later. Sunday is 0.
  static engine::DateTime GetNextDateOfDayOfWeek(engine::DateTime from, int dayOfWeek);

 private:
  static engine::DateTime refDate() { return engine::DateTime::From(1970, 1, 1); }
};

}  // namespace tamber
