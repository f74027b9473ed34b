#include "engine/core/environment.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

Environment& Env() {
  static Environment& environment = *new Environment;
  return environment;
}

std::string ContentFolderOfProgram() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content";
}

std::string UsersFolder(const char* variable, const char* underHome) {
  const auto absolute = [](const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::optional<std::filesystem::path>(value) : std::nullopt;
  };
  if (const auto named = absolute(variable)) return named->lexically_normal().string();
  if (const auto home = absolute("HOME")) return (*home / underHome).lexically_normal().string();
  return {};
}

}  // namespace engine
