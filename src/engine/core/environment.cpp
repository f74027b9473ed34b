#include "engine/core/environment.h"

#include <filesystem>

namespace engine {

Environment& Env() {
  static Environment& environment = *new Environment;
  return environment;
}

std::string ContentFolderOfProgram() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content";
}

}  // namespace engine
