#pragma once

#include <exception>
#include <string_view>

#include "engine/scene/component.h"

namespace tamber {

/// Bit flags.
enum class PrintLogLevel { NONE = 0, Debug = 1, Warining = 2, Error = 4, ALL = 7 };
constexpr PrintLogLevel operator|(PrintLogLevel a, PrintLogLevel b) {
  return static_cast<PrintLogLevel>(static_cast<int>(a) | static_cast<int>(b));
}

/// The game's chatter, silent until a build switches its levels on. As a component it only keeps its object
/// across scenes.
class Log : public engine::Component {
 public:
  static void d(std::string_view message);
  static void w(std::string_view message);
  static void e(std::string_view message);
  static void e(const std::exception& error) { e(error.what()); }
  static void SetPrintLogTypes(PrintLogLevel type);

 private:
  void WhenCreated() override { Object().KeepAcrossScenes(); }

  static inline bool isShownDebug = false;
  static inline bool isShownWarning = false;
  static inline bool isShowError = false;
};

}  // namespace tamber
