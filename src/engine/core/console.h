#pragma once

#include <fmt/core.h>

#include <cstdio>
#include <string_view>
#include <utility>

namespace engine {

// Every program of the game writes to the console through these. A console that cannot take the text
// (closed, or on a full disk) loses it, and the program goes on.

void Print(std::FILE* stream, std::string_view text) noexcept;

template <class... Args>
void Print(std::FILE* stream, fmt::format_string<Args...> format, Args&&... args) noexcept {
  try {
    Print(stream, std::string_view(fmt::format(format, std::forward<Args>(args)...)));
  } catch (...) {
    // Only memory can run out here, and a console line is not worth stopping for.
  }
}

/// Points standard input, output and error at /dev/null where they are closed, so that no file that the
/// program opens later takes their place and receives console text.
void GuardStandardStreams() noexcept;

/// False once standard output has lost text, flushing it first: for programs whose output is their result.
bool StandardOutputKept() noexcept;

}  // namespace engine
