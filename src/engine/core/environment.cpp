/*
 * Holds the one shared Environment and works out folders from the program's own place and the
 * user's variables.
 */
#include "engine/core/environment.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

Environment& Env() {
  // Never destroyed, so code that runs during program exit can still use it.
  static Environment& environment = *new Environment;
  return environment;
}

std::string ContentFolderOfProgram() {
  const std::filesystem::path prefix =
      std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
  // Installed, the program is in <prefix>/bin and its content in <prefix>/share/tamber.
  const std::filesystem::path installed = prefix / "share/tamber/content";
  if (std::filesystem::is_directory(installed)) return installed;
  return prefix / "content";
}

std::string UsersFolder(const char* variable, const char* underHome) {
  const auto absolute = [](const char* name) {
    const char* value = std::getenv(name);
    // An unset, empty or relative value counts as missing, which lets the next choice take over.
    return value && value[0] == '/' ? std::optional<std::filesystem::path>(value) : std::nullopt;
  };
  if (const auto named = absolute(variable)) return named->lexically_normal().string();
  if (const auto home = absolute("HOME")) return (*home / underHome).lexically_normal().string();
  return {};
}

}  // namespace engine
