/*
 * Converts between dates, whole seconds from the reference date and day-first text, and finds the
 * next given weekday. Text is cut at fixed positions and each field is checked for its range
 * before a date is built; the time of day defaults to midnight.
 */
#include "foundation/date_util.h"

#include <fmt/core.h>

#include <chrono>
#include <stdexcept>

#include "engine/io/text.h"
#include "engine/math/scalar.h"

namespace tamber {

using engine::DateTime;

namespace {

int Field(std::string_view text, int low, int high) {
  const std::optional<int> value = engine::ParseInt(text);
  if (!value || *value < low || *value > high) {
    throw std::invalid_argument(fmt::format("\"{}\" cannot stand there in a date", text));
  }
  return *value;
}

}  // namespace

int DateUtil::ConvertToInt32(DateTime date) {
  // Integer division drops the fraction of a second before the value is limited to an int.
  return engine::ToInt(static_cast<double>((date - refDate()).ticks / SECS_TO_TICKS));
}

DateTime DateUtil::ConvertToDateTime(int secs) { return refDate() + engine::TimeSpan{secs * SECS_TO_TICKS}; }

DateTime DateUtil::ConvertToDateTime(std::string_view date) {
  // In "31/12/2020" the year starts at 6, the month at 3 and the day at 0.
  if (date.size() == 10) return FromFields(date.substr(6, 4), date.substr(3, 2), date.substr(0, 2));
  if (date.size() != 19) return {};
  return FromFields(date.substr(6, 4), date.substr(3, 2), date.substr(0, 2), date.substr(11, 2),
                    date.substr(14, 2), date.substr(17, 2));
}

DateTime DateUtil::FromFields(std::string_view year, std::string_view month, std::string_view day,
                              std::string_view hour, std::string_view minute, std::string_view second) {
  const int yearNumber = Field(year, 1, 9999);
  const int monthNumber = Field(month, 1, 12);
  // Needs the checked year and month: February has 29 days in 2024 and 28 in 2023.
  const unsigned daysInMonth{(std::chrono::year(yearNumber) / monthNumber / std::chrono::last).day()};
  return DateTime::From(yearNumber, monthNumber, Field(day, 1, static_cast<int>(daysInMonth)),
                        Field(hour, 0, 23), Field(minute, 0, 59), Field(second, 0, 59));
}

std::string DateUtil::ConvertToString(DateTime date) {
  return fmt::format("{:02}/{:02}/{:02}", date.Day(), date.Month(), date.Year());
}

std::string DateUtil::ConvertToStringWithSeconds(DateTime date) {
  return ConvertToString(date) + date.Format(" HH:mm:ss");
}

DateTime DateUtil::GetNextDateOfDayOfWeek(DateTime from, int dayOfWeek) {
  // Adding 6 keeps the dividend from going below 0 for days 0 to 6. Wednesday to Wednesday is 6 %
  // 7 + 1 = 7, Saturday to Sunday 0 % 7 + 1 = 1.
  return from + engine::TimeSpan::FromDays((dayOfWeek - from.DayOfWeek() + 6) % 7 + 1);
}

}  // namespace tamber
