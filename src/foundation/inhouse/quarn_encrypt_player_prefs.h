#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/md5_code.h"

namespace tamber {

/// It codes in the platform's default text encoding, which is UTF-8.
using QuarnMD5Code = MD5Code;

/// Preferences under plain keys whose values are masked against casual editing. It is no cipher.
class QuarnEncryptPlayerPrefs {
 public:
  static void Save(std::string_view key, int value);
  static void Save(std::string_view key, float value);
  static void Save(std::string_view key, std::string_view value);
  static int Load(std::string_view key, int defValue);
  /// Exact to about four decimals.
  static float Load(std::string_view key, float defValue);
  static std::string Load(std::string_view key, std::string_view defValue);

  /// One entry for each element, "<key>_<index>". The length is not stored.
  template <class Number>
  static void Save(std::string_view key, const std::vector<Number>& value) {
    for (size_t i = 0; i < value.size(); ++i) Save(ElementKey(key, i), value[i]);
  }

  /// Fills `defValue` in place; elements without an entry keep their value.
  template <class Number>
  static std::vector<Number>& Load(std::string_view key, std::vector<Number>& defValue) {
    for (size_t i = 0; i < defValue.size(); ++i) defValue[i] = Load(ElementKey(key, i), defValue[i]);
    return defValue;
  }

 private:
  /// The mask of stored integers and the offset of stored floats; small, so that floats keep their decimals.
  static constexpr int FIXED_KEY = 91;

  static std::string ElementKey(std::string_view key, size_t index);
};

}  // namespace tamber
