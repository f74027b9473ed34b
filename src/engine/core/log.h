#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Error is the game's own report of something it copes with. Fault is a defect of code or content: an
/// escaped exception, a missing template, sprite, cue or component type. The game survives one; a test does
/// not.
enum class LogLevel { Info, Warning, Error, Fault };

void Log(LogLevel level, std::string_view text);
inline void LogInfo(std::string_view text) { Log(LogLevel::Info, text); }
inline void LogWarning(std::string_view text) { Log(LogLevel::Warning, text); }
inline void LogError(std::string_view text) { Log(LogLevel::Error, text); }
inline void ReportFault(std::string_view text) { Log(LogLevel::Fault, text); }
/// The same, but never on the console: for a line that the program shows there in words of its own.
void LogToFile(LogLevel level, std::string_view text);

int FaultCount();
/// The number of faults so far, which then starts again from zero.
int TakeFaults();

/// Runs `work` and turns an exception into a fault that names `where`. False when it threw.
template <class Work>
bool Guarded(std::string_view where, Work&& work) {
  try {
    work();
    return true;
  } catch (const std::exception& error) {
    ReportFault(std::string(where) + ": " + error.what());
    return false;
  }
}

/// Hears every line. `stack` is the call stack for errors and faults, and empty otherwise.
using LogListener = std::function<void(LogLevel level, std::string_view text, std::string_view stack)>;
int AddLogListener(LogListener listener);
void RemoveLogListener(int id);

/// From now on lines also go to this file, after what it holds, with repeats folded. When it grows large it
/// becomes "<path>.old".
void OpenLogFile(const std::string& path);
/// The console shows only faults unless verbose.
void SetVerboseConsole(bool verbose);
/// While set, the console shows nothing at all; the log file and the listeners still hear every line. For a
/// check that sums up what it found in a line of its own.
void SetQuietConsole(bool quiet);

}  // namespace engine
