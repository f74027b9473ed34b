#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/enum_names.h"
#include "engine/math/quaternion.h"

namespace tamber {

/// Text helpers. Bytes are held in std::string. Text that is not Base64, or no date, throws
/// std::invalid_argument.
class StringUtil {
 public:
  /// 0 for equal texts, else 1.
  static int Compare(std::string_view str1, std::string_view str2, bool ignoreCase = true);

  static std::string EncodeTo64(std::string_view bytes);
  static std::string DecodeFrom64ToByteArray(std::string_view encodedData);
  /// The same pair for text, in which whatever is not ASCII becomes "?".
  static std::string EncodeTextTo64(std::string_view toEncode);
  static std::string DecodeFrom64(std::string_view encodedData);
  static std::string ASCIIGetBytes(std::string_view str);
  static std::string ASCIIGetString(std::string_view bytes);

  /// "5/3/2016": day, month, year.
  static std::string GetTimeNow();
  static std::string FromDateToString(engine::DateTime date);
  /// The smallest date unless the text has three parts.
  static engine::DateTime FromStringToDate(std::string_view date);

  /// "1,234,567"
  static std::string FormatNumbers(int num);
  /// Two decimals, truncated.
  static std::string FormatNumbers(float num);

  /// `EnumTableOf(Lane{})` gives an enumeration's table.
  static bool EnumContainsString(const engine::EnumTable& type, std::string_view value, bool ignoreCase);
  static int GetEnumValueFromString(const engine::EnumTable& type, std::string_view value, int defaultValue,
                                    bool ignoreCase);
  template <class Enum>
  static bool EnumEquals(Enum member, std::string_view value, bool ignoreCase) {
    return Compare(engine::EnumName(member), value, ignoreCase) == 0;
  }

  static std::vector<std::string> FilterStringArray(const std::vector<std::string>& values,
                                                    const std::vector<std::string>& validValues);
  /// Ignores case.
  static void SortStringArray(std::vector<std::string>& strings);

  static std::string ToString(engine::Vector3 vector);
  static std::string ToString(const engine::Quaternion& rotation);
};

}  // namespace tamber
