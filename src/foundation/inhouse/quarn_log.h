#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/inhouse/text_form.h"

namespace tamber {

enum class QuarnLogLevel { Log, Warning, Error };

/// The log that is always on. `QuarnLog::Log("id:", 5)` writes " [id:]  [5] [时间: 3]". An item is anything
/// with a TextForm, or a vector, optional or Ref of such.
class QuarnLog {
 public:
  static void Log(const auto&... items) { PrintLog(QuarnLogLevel::Log, items...); }
  static void Print(const auto&... items) { PrintLog(QuarnLogLevel::Log, items...); }
  static void Warning(const auto&... items) { PrintLog(QuarnLogLevel::Warning, items...); }
  static void Error(const auto&... items) { PrintLog(QuarnLogLevel::Error, items...); }

  static void PrintLog([[maybe_unused]] QuarnLogLevel type, const auto&... items) {
    if constexpr (sizeof...(items) > 0) {
      if (!Begin()) return;
      (AddItem(items, 1), ...);
      End(type);
    }
  }

  /// Closing silences it during play only.
  static void Open() { isOpen = true; }
  static void Close() { isOpen = false; }

 private:
  static bool Begin();
  static void End(QuarnLogLevel type);
  static std::string& strBuild();

  template <class T>
  static void AddItem(const T& obj, int ind) {
    strBuild() += " [";
    AddText(obj, ind);
    strBuild() += "] ";
  }

  template <class T>
  static void AddText(const T& obj, int ind) {
    if constexpr (std::is_null_pointer_v<T>) {
      strBuild() += "Null";
    } else if constexpr (std::convertible_to<const T&, std::string_view> || std::is_arithmetic_v<T>) {
      strBuild() += TextForm(obj);
    } else if constexpr (requires { std::begin(obj); }) {
      strBuild() += "Array" + std::to_string(ind) + "[";
      const char* separator = "";
      for (const auto& element : obj) {
        strBuild() += std::exchange(separator, ",");
        AddItem(element, ind + 1);
      }
      strBuild() += "]";
    } else if constexpr (requires { *obj; }) {
      obj ? AddText(*obj, ind) : AddText(nullptr, ind);
    } else {
      strBuild() += TextForm(obj);
    }
  }

  static inline bool isOpen = true;
};

/// Logs why something is turned down, as an error, and answers false.
inline bool Refuse(std::string_view reason) {
  QuarnLog::Error(reason);
  return false;
}

}  // namespace tamber
