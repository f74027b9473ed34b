/*
 * Reads the clock as display text and converts between seconds, colon-separated text and ticks.
 * Text is parsed through Number, so ConvertToSceond, GetDifftime and
 * ConvertDateTimeFromBinaryString throw alike.
 */
#include "ui/widgets/time_manager.h"

#include "engine/io/text.h"
#include "engine/math/scalar.h"

namespace tamber {

using namespace engine;

namespace {

int64_t Number(std::string_view text) {
  const std::optional<int64_t> number = ParseLong(text);
  if (!number) throw std::invalid_argument(fmt::format("\"{}\" is no number", text));
  return *number;
}

}  // namespace

std::string TimeManager::GetCurrentTime(CurrentTime ct) {
  constexpr std::string_view kPatterns[] = {"yy", "MM",  "dd",       "HH",      "mm",
                                            "ss", "fff", "yy:MM:dd", "HH:mm:ss"};
  // A value outside the enum gives an empty string instead of a read past the table.
  if (size_t(ct) >= std::size(kPatterns)) return {};
  const std::string text = DateTime::Now().Format(kPatterns[size_t(ct)]);
  // "fff" gives three digits, so 987 milliseconds are cut to "98".
  return ct == CurrentTime::Millisecond ? text.substr(0, 2) : text;
}

int TimeManager::ConvertToSceond(std::string_view text) {
  constexpr double kSeconds[] = {1, 60, 3600, 86'400};
  const std::vector<std::string> parts = Split(text, ':');
  if (parts.size() > std::size(kSeconds)) return 0;
  double total = 0;
  // Parts are read from the right, where the seconds stand: "1:02:03" is 3 + 2 * 60 + 1 * 3600 =
  // 3723.
  for (size_t i = 0; i < parts.size(); ++i) total += double(Number(parts.rbegin()[i])) * kSeconds[i];
  return ToInt(total);
}

std::string TimeManager::ConvertToString(int seconds, int value) {
  // Hours are not wrapped into days: 90000 seconds give 25 hours.
  const int hours = seconds / 3600, minutes = seconds / 60 % 60;
  if (value == 1) return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds % 60);
  if (value == 2) return fmt::format("{:02}:{:02}", hours, minutes);
  return value == 3 ? fmt::format("{:02}:{:02}", minutes, seconds % 60) : "";
}

DateTime TimeManager::ConvertDateTimeFromBinaryString(std::string_view text) {
  constexpr int64_t kTickBits = (int64_t{1} << 62) - 1;
  return {Number(text) & kTickBits};
}

int TimeManager::GetDifftime(std::string_view start, std::string_view end) {
  // Subtracting as doubles cannot overflow an int, and the absolute value makes the order of the
  // arguments irrelevant.
  return ToInt(std::abs(double(ConvertToSceond(end)) - ConvertToSceond(start)));
}

}  // namespace tamber
