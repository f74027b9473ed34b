/*
 * Frames one log line: Begin empties the shared buffer and decides whether to log at all, the
 * header's templates append the items to it, and End adds the game time and sends the text on.
 */
#include "foundation/inhouse/quarn_log.h"

#include "engine/core/clock.h"
#include "engine/core/environment.h"
#include "engine/core/log.h"

namespace tamber {

std::string& QuarnLog::strBuild() {
  static std::string buffer;
  return buffer;
}

bool QuarnLog::Begin() {
  strBuild().clear();
  return isOpen || !engine::Env().playing;
}

void QuarnLog::End(QuarnLogLevel type) {
  // A copy, because whoever hears the line may log too.
  const std::string line = strBuild() + "[时间: " + engine::FloatText(engine::GameTime()) + "]";
  if (type == QuarnLogLevel::Log) engine::LogInfo(line);
  if (type == QuarnLogLevel::Warning) engine::LogWarning(line);
  if (type == QuarnLogLevel::Error) engine::LogError(line);
}

}  // namespace tamber
