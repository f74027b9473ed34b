/*
 * Sends each log line to a sink, which folds repeats and writes to the console and a file, and
 * then to the listeners. All of it shares one LogState, which also counts faults. Lines reach the
 * file whether or not the console shows them, once OpenLogFile has given the sink a path.
 */
#include "engine/core/log.h"

#include <execinfo.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/console.h"

namespace engine {

namespace {

/// Writes lines to the console and the file. A line seen lately is only counted. The file is appended to, so
/// that it keeps what earlier games wrote, and a line that the disk cannot take is lost alone: the next one
/// tries again.
class LogSink {
 public:
  void Open(const std::string& filePath) {
    path = filePath;
    if (descriptor >= 0) close(descriptor);
    descriptor = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    struct stat about {};
    // Starts from the size already on disk, so the limit also covers what earlier runs appended.
    bytes = descriptor >= 0 && fstat(descriptor, &about) == 0 ? about.st_size : 0;
    if (bytes > kMaxFileBytes) StartFile();
    Append(fmt::format("info: the log opens at {}", LocalTime()));
  }

  void Write(LogLevel level, std::string_view text, bool consoleAllowed) {
    constexpr std::string_view kLevelNames[] = {"info", "warning", "error", "fault"};
    const bool toConsole = consoleAllowed && !quiet && (verbose || level == LogLevel::Fault);
    // With nowhere to write, the line is not remembered either, so it is not taken for a repeat
    // once a file opens.
    if (!toConsole && descriptor < 0) return;

    // The level is part of the key, so the same text as a warning and as an error makes two
    // entries. The count starts at 0 and holds only the repeats.
    const auto [entry, isNew] = repeats.emplace(fmt::format("{}: {}", kLevelNames[int(level)], text), 0);
    if (!isNew) {
      ++entry->second;
    } else {
      if (toConsole) engine::Print(stderr, "{}\n", entry->first);
      Append(entry->first);
    }
    // Has to come last, because it empties the map that entry points into. The size limit bounds
    // the memory, and the line limit makes a steady repeat show up in the file now and then.
    if (repeats.size() > kRememberedLines || ++linesSinceSummary > kLinesBetweenSummaries) SumUpRepeats();
  }

  bool verbose = false;
  bool quiet = false;

 private:
  static constexpr size_t kRememberedLines = 256;
  static constexpr int kLinesBetweenSummaries = 10'000;
  static constexpr off_t kMaxFileBytes = 1 << 20;

  static std::string LocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
  }

  /// The full file becomes "<path>.old", in place of the one before.
  void StartFile() {
    close(descriptor);
    std::error_code ignored;
    std::filesystem::rename(path, path + ".old", ignored);
    // O_TRUNC matters when the rename failed: the old file is still at this path, and it is
    // emptied rather than left to grow.
    descriptor = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bytes = 0;
  }

  void Append(std::string_view line) {
    if (descriptor < 0) return;
    const std::string text = fmt::format("{} {}\n", FrameCount(), line);
    for (size_t written = 0; written < text.size();) {
      const ssize_t more = write(descriptor, text.data() + written, text.size() - written);
      // A write may take only part of the text or be interrupted by a signal, and the loop carries
      // on from there. Any other failure drops the rest of this line.
      if (more < 0 && errno == EINTR) continue;
      if (more <= 0) break;
      written += size_t(more);
      bytes += more;
    }
    // Checked only after the line is written, so that no line is split between two files.
    if (bytes > kMaxFileBytes) StartFile();
  }

  void SumUpRepeats() {
    // Takes the map out and leaves an empty one, so the next occurrence of a line is written in
    // full again. A line seen four times has a count of 3. The summaries come in the map's sorted
    // order, not in order of time.
    for (const auto& [line, count] : std::exchange(repeats, {})) {
      if (count > 0) Append(fmt::format("{} (repeated {} more times)", line, count));
    }
    linesSinceSummary = 0;
  }

  std::string path;
  int descriptor = -1;
  off_t bytes = 0;
  // From "level: text" to how often that line came again since the last summary.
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
  // Never destroyed, so that destructors running at exit can still log.
  static LogState& state = *new LogState;
  return state;
}

std::string CallStack() {
  void* frames[24];
  const int count = backtrace(frames, std::size(frames));
  // The names come in a single malloc block, so one free releases them all. It is null when memory
  // runs out, and the stack is then empty.
  const std::unique_ptr<char*, void (*)(void*)> names(backtrace_symbols(frames, count), std::free);
  std::string stack;
  for (int i = 0; names && i < count; ++i) stack += fmt::format("{}\n", names.get()[i]);
  return stack;
}

}  // namespace

namespace {

// Counts and writes before it notifies, so a line logged by a listener is still counted and
// written.
void Log(LogLevel level, std::string_view text, bool consoleAllowed) {
  LogState& state = State();
  if (level == LogLevel::Fault) ++state.faults;
  state.sink.Write(level, text, consoleAllowed);

  // A listener that logs is not told about its own line.
  if (state.listeners.empty() || std::exchange(state.notifying, true)) return;
  const std::string stack = level >= LogLevel::Error ? CallStack() : "";
  // Goes through a copy, because a listener may add or remove listeners while it runs. One removed
  // during the round is still called in it.
  for (const auto& entry : std::map(state.listeners)) {
    // If a listener throws, Guarded logs a fault through this same function; the flag keeps that
    // fault from going back to the listeners.
    Guarded("log listener", [&] { entry.second(level, text, stack); });
  }
  state.notifying = false;
}

}  // namespace

void Log(LogLevel level, std::string_view text) { Log(level, text, true); }

void LogToFile(LogLevel level, std::string_view text) { Log(level, text, false); }

int FaultCount() { return State().faults; }

int TakeFaults() { return std::exchange(State().faults, 0); }

int AddLogListener(LogListener listener) {
  // Ids start at 1 and are not used again after a removal, so an old id cannot remove a newer
  // listener.
  State().listeners[++State().lastListenerId] = std::move(listener);
  return State().lastListenerId;
}

void RemoveLogListener(int id) { State().listeners.erase(id); }

void OpenLogFile(const std::string& path) { State().sink.Open(path); }

void SetVerboseConsole(bool verbose) { State().sink.verbose = verbose; }

void SetQuietConsole(bool quiet) { State().sink.quiet = quiet; }

}  // namespace engine
