/*
 * Starts a child process, waits for it and hands back its output. The output goes through a file
 * in a scratch folder, so the child never blocks on a full pipe.
 */
#include "bake/program.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>

#include "bake/files.h"
#include "engine/io/document.h"

namespace tamber::bake {

std::string RunProgram(std::vector<std::string> command) {
  std::vector<char*> arguments;
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  const ScratchFolder scratch;
  const Path log = scratch / "log";
  posix_spawn_file_actions_t streams;
  posix_spawn_file_actions_init(&streams);
  posix_spawn_file_actions_addopen(&streams, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&streams, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT, 0600);
  // Must follow the opening of the log, or errors would go to this program's own output.
  posix_spawn_file_actions_adddup2(&streams, STDOUT_FILENO, STDERR_FILENO);
  pid_t child = 0;
  const int error = posix_spawnp(&child, arguments[0], &streams, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&streams);
  if (error != 0) {
    throw engine::ContentError(
        fmt::format("{} cannot be started: {}", command[0], std::generic_category().message(error)));
  }

  int status = -1;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) continue;
  std::string printed = ReadBytes(log);
  // The raw status is nonzero for a signal as well as for a failed exit, and stays -1 if waiting
  // fails.
  if (status != 0) throw engine::ContentError(fmt::format("{} failed: {}", command[0], printed));
  return printed;
}

}  // namespace tamber::bake
