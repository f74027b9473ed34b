#include "engine/core/log.h"

#include <execinfo.h>
#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/console.h"

namespace engine {

namespace {

/// Writes lines to the console and the file. A line seen lately is only counted.
class LogSink {
 public:
  void Open(const std::string& filePath) {
    path = filePath;
    StartFile();
  }

  void Write(LogLevel level, std::string_view text) {
    constexpr std::string_view kLevelNames[] = {"info", "warning", "error", "fault"};
    const bool toConsole = !quiet && (verbose || level == LogLevel::Fault);
    if (!toConsole && !file.is_open()) return;

    const auto [entry, isNew] = repeats.emplace(fmt::format("{}: {}", kLevelNames[int(level)], text), 0);
    if (!isNew) {
      ++entry->second;
    } else {
      if (toConsole) engine::Print(stderr, "{}\n", entry->first);
      Append(entry->first);
    }
    if (repeats.size() > kRememberedLines || ++linesSinceSummary > kLinesBetweenSummaries) SumUpRepeats();
  }

  bool verbose = false;
  bool quiet = false;

 private:
  static constexpr size_t kRememberedLines = 256;
  static constexpr int kLinesBetweenSummaries = 10'000;
  static constexpr std::streamoff kMaxFileBytes = 1 << 20;

  void StartFile() {
    file.close();
    std::error_code ignored;
    std::filesystem::rename(path, path + ".old", ignored);
    file.open(path);
  }

  void Append(std::string_view line) {
    if (!file.is_open()) return;
    file << FrameCount() << ' ' << line << std::endl;
    if (file.tellp() > kMaxFileBytes) StartFile();
  }

  void SumUpRepeats() {
    for (const auto& [line, count] : std::exchange(repeats, {})) {
      if (count > 0) Append(fmt::format("{} (repeated {} more times)", line, count));
    }
    linesSinceSummary = 0;
  }

  std::string path;
  std::ofstream file;
  std::map<std::string, int> repeats;
  int linesSinceSummary = 0;
};

struct LogState {
  LogSink sink;
  std::map<int, LogListener> listeners;
  int lastListenerId = 0;
  int faults = 0;
  bool notifying = false;
};

LogState& State() {
  static LogState& state = *new LogState;
  return state;
}

std::string CallStack() {
  void* frames[24];
  const int count = backtrace(frames, std::size(frames));
  const std::unique_ptr<char*, void (*)(void*)> names(backtrace_symbols(frames, count), std::free);
  std::string stack;
  for (int i = 0; names && i < count; ++i) stack += fmt::format("{}\n", names.get()[i]);
  return stack;
}

}  // namespace

void Log(LogLevel level, std::string_view text) {
  LogState& state = State();
  if (level == LogLevel::Fault) ++state.faults;
  state.sink.Write(level, text);

  // A listener that logs is not told about its own line.
  if (state.listeners.empty() || std::exchange(state.notifying, true)) return;
  const std::string stack = level >= LogLevel::Error ? CallStack() : "";
  for (const auto& entry : std::map(state.listeners)) {
    Guarded("log listener", [&] { entry.second(level, text, stack); });
  }
  state.notifying = false;
}

int FaultCount() { return State().faults; }

int TakeFaults() { return std::exchange(State().faults, 0); }

int AddLogListener(LogListener listener) {
  State().listeners[++State().lastListenerId] = std::move(listener);
  return State().lastListenerId;
}

void RemoveLogListener(int id) { State().listeners.erase(id); }

void OpenLogFile(const std::string& path) { State().sink.Open(path); }

void SetVerboseConsole(bool verbose) { State().sink.verbose = verbose; }

void SetQuietConsole(bool quiet) { State().sink.quiet = quiet; }

}  // namespace engine
