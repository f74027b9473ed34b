#include "foundation/log.h"

namespace tamber {

void Log::d(std::string_view message) {
  if (isShownDebug) engine::LogInfo(message);
}

void Log::w(std::string_view message) {
  if (isShownWarning) engine::LogWarning(message);
}

void Log::e(std::string_view message) {
  if (isShowError) engine::LogError(message);
}

void Log::SetPrintLogTypes(PrintLogLevel type) {
  isShownDebug = (type | PrintLogLevel::Debug) == type;
  isShownWarning = (type | PrintLogLevel::Warining) == type;
  isShowError = (type | PrintLogLevel::Error) == type;
}

}  // namespace tamber
