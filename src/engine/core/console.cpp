/*
 * Writes console text without ever throwing, and keeps the three standard descriptors occupied.
 */
#include "engine/core/console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

void Print(std::FILE* stream, std::string_view text) noexcept {
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stream);
  if (stream == stderr) std::fflush(stream);
}

void GuardStandardStreams() noexcept {
  for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    // The lowest free number is what open returns, so going upwards from 0 it normally fills the
    // gap itself; dup2 covers the other case.
    if (opened != -1 && opened != descriptor) {
      dup2(opened, descriptor);
      close(opened);
    }
  }
}

// Buffered text can still fail to be written, so the flush comes first; ferror remembers earlier
// failures.
bool StandardOutputKept() noexcept { return std::fflush(stdout) == 0 && !std::ferror(stdout); }

}  // namespace engine
