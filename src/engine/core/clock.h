#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Every frame of the simulation lasts exactly this long, however fast the display is.
inline constexpr float kStepSeconds = 1.f / 60;

/// This frame's length, scaled by TimeScale.
float DeltaTime();
/// Scaled seconds since the program started.
float GameTime();
/// Unscaled seconds since the program started. It counts frames, so it is the same in every replay.
float RealTime();
int FrameCount();
float TimeScale();
/// Takes effect from the next frame.
void SetTimeScale(float scale);

/// A length of calendar time, in ticks of 100 ns.
struct TimeSpan {
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromDays(double days) { return FromSeconds(days * 86'400); }

  double TotalSeconds() const { return double(ticks) / kTicksPerSecond; }
  double TotalMinutes() const { return TotalSeconds() / 60; }
  double TotalHours() const { return TotalSeconds() / 3600; }
  double TotalDays() const { return TotalSeconds() / 86'400; }
  /// The parts of "days.hh:mm:ss", each truncated towards zero.
  int Days() const { return int(ticks / kTicksPerDay); }
  int Hours() const { return int(ticks / kTicksPerSecond / 3600 % 24); }
  int Minutes() const { return int(ticks / kTicksPerSecond / 60 % 60); }
  int Seconds() const { return int(ticks / kTicksPerSecond % 60); }
  auto operator<=>(const TimeSpan&) const = default;

  int64_t ticks = 0;
};

/// A local date and time, in ticks of 100 ns since the start of year 1, which is also its default.
struct DateTime {
  /// The injected calendar: it advances with the frames from wherever SetCalendar put it.
  static DateTime Now();
  static DateTime From(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  /// Reads "2019-01-31", "2019/1/31" or "01/31/2019", each with an optional " 23:59[:59]".
  static std::optional<DateTime> Parse(std::string_view text);

  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;
  /// Sunday is 0.
  int DayOfWeek() const;
  int Hour() const { return TimeOfDay().Hours(); }
  int Minute() const { return TimeOfDay().Minutes(); }
  int Second() const { return TimeOfDay().Seconds(); }
  TimeSpan TimeOfDay() const { return {ticks % TimeSpan::kTicksPerDay}; }
  DateTime Date() const { return {ticks - TimeOfDay().ticks}; }
  /// Replaces yyyy, yy, MM, M, dd, d, HH, H, hh, mm, ss and fff. Parse reads the default form back.
  std::string Format(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;
  std::string ShortDate() const { return Format("yyyy-MM-dd"); }

  DateTime operator+(TimeSpan span) const { return {ticks + span.ticks}; }
  DateTime operator-(TimeSpan span) const { return {ticks - span.ticks}; }
  TimeSpan operator-(DateTime other) const { return {ticks - other.ticks}; }
  auto operator<=>(const DateTime&) const = default;

  int64_t ticks = 0;
};

void SetCalendar(DateTime now);
/// The machine's own clock. Only the program's main loop reads it, to keep the calendar true.
DateTime SystemCalendar();

}  // namespace engine
