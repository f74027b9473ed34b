#include "foundation/string_util.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "engine/io/binary.h"
#include "engine/io/text.h"
#include "foundation/config_params.h"
#include "foundation/date_util.h"
#include "foundation/inhouse/text_form.h"

namespace tamber {
namespace {

/// Of names that differ only in case, the one with the lowest value.
std::optional<int> FindMember(const engine::EnumTable& type, std::string_view name, bool ignoreCase) {
  std::optional<int> found;
  for (const auto& member : type.Members()) {
    if (StringUtil::Compare(member.name, name, ignoreCase) == 0) {
      found = std::min(member.value, found.value_or(member.value));
    }
  }
  return found;
}

}  // namespace

int StringUtil::Compare(std::string_view str1, std::string_view str2, bool ignoreCase) {
  return (ignoreCase ? engine::EqualsFoldingCase(str1, str2) : str1 == str2) ? 0 : 1;
}

std::string StringUtil::EncodeTo64(std::string_view bytes) { return engine::EncodeBase64(bytes); }

std::string StringUtil::DecodeFrom64ToByteArray(std::string_view encodedData) {
  std::optional<std::string> bytes = engine::DecodeBase64(encodedData);
  if (!bytes) throw std::invalid_argument("the text is not Base64");
  return std::move(*bytes);
}

std::string StringUtil::EncodeTextTo64(std::string_view toEncode) {
  return EncodeTo64(ASCIIGetBytes(toEncode));
}

std::string StringUtil::DecodeFrom64(std::string_view encodedData) {
  return ASCIIGetString(DecodeFrom64ToByteArray(encodedData));
}

std::string StringUtil::ASCIIGetBytes(std::string_view str) {
  std::string bytes;
  for (const char32_t character : engine::DecodeUtf8(str))
    bytes += character < 0x80 ? static_cast<char>(character) : '?';
  return bytes;
}

std::string StringUtil::ASCIIGetString(std::string_view bytes) {
  std::string text(bytes);
  std::ranges::replace_if(
      text, [](unsigned char byte) { return byte >= 0x80; }, '?');
  return text;
}

std::string StringUtil::GetTimeNow() { return FromDateToString(engine::DateTime::Now()); }

std::string StringUtil::FromDateToString(engine::DateTime date) {
  return fmt::format("{}/{}/{}", date.Day(), date.Month(), date.Year());
}

engine::DateTime StringUtil::FromStringToDate(std::string_view date) {
  const std::vector<std::string> parts = engine::Split(date, '/');
  return parts.size() == 3 ? DateUtil::FromFields(parts[2], parts[1], parts[0]) : engine::DateTime();
}

std::string StringUtil::FormatNumbers(int num) {
  if (num < 1000) return std::to_string(num);
  const std::string& separator = ConfigParams::Instance().thousandsSeparator;
  if (num < 1'000'000) return fmt::format("{}{}{:03}", num / 1000, separator, num % 1000);
  return fmt::format("{0}{1}{2:03}{1}{3:03}", num / 1'000'000, separator, num / 1000 % 1000, num % 1000);
}

std::string StringUtil::FormatNumbers(float num) {
  const float whole = std::trunc(std::abs(num));
  return fmt::format("{}{:.0f}{}{:02}", num < 0 ? "-" : "", whole, ConfigParams::Instance().decimalSeparator,
                     engine::ToInt((std::abs(num) - whole) * 100));
}

bool StringUtil::EnumContainsString(const engine::EnumTable& type, std::string_view value, bool ignoreCase) {
  return FindMember(type, value, ignoreCase).has_value();
}

int StringUtil::GetEnumValueFromString(const engine::EnumTable& type, std::string_view value,
                                       int defaultValue, bool ignoreCase) {
  return FindMember(type, value, ignoreCase).value_or(defaultValue);
}

std::vector<std::string> StringUtil::FilterStringArray(const std::vector<std::string>& values,
                                                       const std::vector<std::string>& validValues) {
  std::vector<std::string> kept = values;
  std::erase_if(kept, [&](const std::string& value) { return std::ranges::count(validValues, value) == 0; });
  return kept;
}

void StringUtil::SortStringArray(std::vector<std::string>& strings) {
  std::ranges::stable_sort(strings,
                           [](const auto& a, const auto& b) { return engine::CompareFoldingCase(a, b) < 0; });
}

std::string StringUtil::ToString(engine::Vector3 vector) { return TextForm(vector); }
std::string StringUtil::ToString(const engine::Quaternion& rotation) { return TextForm(rotation); }

}  // namespace tamber
