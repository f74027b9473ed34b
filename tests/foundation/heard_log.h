#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace tamber {

/// The lines that reach the engine's log while it lives.
class HeardLog {
 public:
  HeardLog()
      : id(engine::AddLogListener([this](engine::LogLevel level, std::string_view text, std::string_view) {
          lines.emplace_back(text);
          levels.push_back(level);
        })) {}
  HeardLog(const HeardLog&) = delete;
  ~HeardLog() { engine::RemoveLogListener(id); }

  std::vector<std::string> lines;
  std::vector<engine::LogLevel> levels;

 private:
  int id;
};

}  // namespace tamber
