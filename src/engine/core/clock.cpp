/*
 * Keeps game time, real time and a calendar that move on when AdvanceClock counts a frame, not
 * when the wall clock does. Real time and the calendar are worked out from the frame count, while
 * game time is a running sum because its scale can change. DateTime goes through std::chrono days
 * to turn ticks into calendar fields and back. SystemCalendar alone asks the machine for the time,
 * and SetCalendar moves the calendar to a given moment.
 */
#include "engine/core/clock.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/simulation_clock.h"
#include "engine/math/scalar.h"

namespace engine {

namespace {

namespace chrono = std::chrono;

// Must agree with kStepSeconds, which gives the same step as a float.
constexpr int kStepsPerSecond = 60;
constexpr chrono::sys_days kFirstDay = chrono::year(1) / 1 / 1;

int frameCount = 0;
double gameTime = 0;
float timeScale = 1;
float deltaTime = kStepSeconds;
/// The calendar at frame 0.
DateTime calendarOrigin;

// Multiplies before it divides, so the rounding never adds up: frame 1 is 166,666 ticks, and frame
// 60 is exactly 10,000,000.
TimeSpan SinceFirstFrame() { return {frameCount * TimeSpan::kTicksPerSecond / kStepsPerSecond}; }

chrono::sys_days DayOf(DateTime time) {
  return kFirstDay + chrono::days(time.ticks / TimeSpan::kTicksPerDay);
}

}  // namespace

void AdvanceClock() {
  ++frameCount;
  // Fixed here for the whole frame, so a later SetTimeScale leaves the current DeltaTime alone.
  deltaTime = kStepSeconds * timeScale;
  // Divides in double rather than adding the float deltaTime, whose rounding error would grow with
  // the sum.
  gameTime += double(timeScale) / kStepsPerSecond;
}

double ExactGameTime() { return gameTime; }
double ExactRealTime() { return double(frameCount) / kStepsPerSecond; }
float DeltaTime() { return deltaTime; }
float GameTime() { return static_cast<float>(gameTime); }
float RealTime() { return static_cast<float>(ExactRealTime()); }
int FrameCount() { return frameCount; }
float TimeScale() { return timeScale; }
// The order of the arguments matters: std::max returns its first one when the comparison fails, so
// NaN becomes 0, as a negative scale does.
void SetTimeScale(float scale) { timeScale = std::max(0.f, scale); }

TimeSpan TimeSpan::FromSeconds(double seconds) {
  // About 10,000 years: any date plus or minus such a span still fits its ticks.
  constexpr double kLongest = 3.2e11;
  // NaN has to be caught first, because neither a clamp nor llround gives it a useful value. The
  // limit comes to 3.2e18 ticks, and int64_t holds about 9.2e18.
  return {std::isnan(seconds) ? 0 : std::llround(Clamp(seconds, -kLongest, kLongest) * kTicksPerSecond)};
}

DateTime DateTime::Now() { return calendarOrigin + SinceFirstFrame(); }

DateTime DateTime::From(int year, int month, int day, int hour, int minute, int second) {
  const chrono::sys_days date = chrono::year(year) / month / day;
  // The 64-bit hour carries the whole sum into 64 bits before it is multiplied up to ticks.
  return {(date - kFirstDay).count() * TimeSpan::kTicksPerDay +
          ((int64_t{hour} * 60 + minute) * 60 + second) * TimeSpan::kTicksPerSecond};
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  const std::string terminated(text);
  const char* rest = terminated.c_str();
  unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int used = 0;
  // The %n stores how many characters were read and is not counted in the result, so three numbers
  // make a full match.
  if (std::sscanf(rest, "%4u%*1[-/]%2u%*1[-/]%4u%n", &year, &month, &day, &used) != 3) return std::nullopt;
  rest += used;
  // In "01/31/2019" the fields arrive as year 1, month 31, day 2019. A last number above 31 can
  // only be the year, so the three rotate; std::tuple copies them before any is overwritten.
  if (day > 31) std::tie(month, day, year) = std::tuple(year, month, day);
  // When no full time follows, rest stays where it is, so the leftover " 23" of "2019-01-31 23" is
  // refused by the end check below.
  if (std::sscanf(rest, "%*1[ T]%2u:%2u%n", &hour, &minute, &used) == 2) {
    rest += used;
    if (std::sscanf(rest, ":%2u%n", &second, &used) == 1) rest += used;
  }

  const bool inRange =
      year >= 1 && year <= 9999 && month <= 12 && day <= 31 && hour < 24 && minute < 60 && second < 60;
  // The range test comes first because chrono keeps a month and a day in a byte, where 257 could
  // pass for 1. Then ok() refuses a zero month or day, and dates such as February 30.
  if (*rest != '\0' || !inRange || !(chrono::year(year) / month / day).ok()) return std::nullopt;
  return From(year, month, day, hour, minute, second);
}

int DateTime::Year() const { return int(chrono::year_month_day(DayOf(*this)).year()); }
int DateTime::Month() const { return unsigned(chrono::year_month_day(DayOf(*this)).month()); }
int DateTime::Day() const { return unsigned(chrono::year_month_day(DayOf(*this)).day()); }
int DateTime::DayOfYear() const { return (*this - From(Year(), 1, 1)).Days() + 1; }
int DateTime::DayOfWeek() const { return chrono::weekday(DayOf(*this)).c_encoding(); }

std::string DateTime::Format(std::string_view pattern) const {
  const int milliseconds = int(ticks % TimeSpan::kTicksPerSecond / 10'000);
  // The first match wins, so a longer part must stand before its own prefix: with "M" ahead of
  // "MM", July would give "77" instead of "07". For "hh", hour 0 becomes 12 and hour 13 becomes 1.
  const std::pair<std::string_view, int> parts[] = {
      {"yyyy", Year()}, {"yy", Year() % 100}, {"MM", Month()},
      {"M", Month()},   {"dd", Day()},        {"d", Day()},
      {"HH", Hour()},   {"H", Hour()},        {"hh", (Hour() + 11) % 12 + 1},
      {"mm", Minute()}, {"ss", Second()},     {"fff", milliseconds}};

  std::string text;
  while (!pattern.empty()) {
    const auto part =
        std::ranges::find_if(parts, [&](const auto& p) { return pattern.starts_with(p.first); });
    const bool isLiteral = part == std::end(parts);
    // The part's length is its minimum width, padded with zeros: day 7 is "07" for "dd" and "7"
    // for "d". Any other character is copied as it stands.
    text += isLiteral ? std::string(1, pattern[0]) : fmt::format("{:0{}}", part->second, part->first.size());
    pattern.remove_prefix(isLiteral ? 1 : part->first.size());
  }
  return text;
}

// Takes off the time already counted, so that Now gives exactly `now` in this frame. At frame 600
// the origin lies 10 seconds before it.
void SetCalendar(DateTime now) { calendarOrigin = now - SinceFirstFrame(); }

DateTime SystemCalendar() {
  std::timespec now{};
  std::timespec_get(&now, TIME_UTC);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  // The tm structure counts years from 1900 and months from 0. It has no fraction of a second, so
  // that is added from the nanoseconds, 100 to a tick.
  return DateTime::From(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec) +
         TimeSpan{now.tv_nsec / 100};
}

}  // namespace engine
