/*
 * Checks what the tools are given and reads and writes whole files, turning each refusal into an
 * exception through Refuse. Warnings go through a flag and a list that the whole file shares:
 * while the flag is set they collect in the list, and the end of the HeldWarnings scope prints or
 * drops them. The flag is a plain bool, so such scopes must not be nested.
 */
#include "tools/tool_files.h"

#include <sys/stat.h>

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/core/console.h"

namespace tamber::toolfiles {

namespace {

[[noreturn]] void Refuse(const std::string& complaint) { throw std::runtime_error(complaint); }

bool holding = false;
std::vector<std::string> held;

}  // namespace

void RequireOutputFile(const std::string& path) {
  if (path.empty()) Refuse("the output needs a name");
  // A bare name such as "out.dat" has an empty parent, meaning the current folder, so it skips the
  // folder check.
  const std::string folder = std::filesystem::path(path).parent_path();
  if (!folder.empty() && !engine::FolderExists(folder))
    Refuse(path + ": there is no folder " + folder + ", and the tools make none");
  if (engine::FolderExists(path)) Refuse(path + ": it is a folder");
  struct stat status {};
  // A failed stat passes, because a free name has no status to read.
  if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
    Refuse(path + ": it is a device or a pipe, and the tools replace only regular files");
}

void RequireOutputFolder(const std::string& folder) {
  if (!engine::FolderExists(folder)) Refuse(folder + ": there is no such folder, and the tools make none");
}

void RequireName(const std::string& name, const std::string& what) {
  if (!engine::IsSafeFileName(name)) Refuse(name + ": " + what + " is a name, not a path");
}

std::string ReadInput(const std::string& path, engine::ByteCap cap) {
  std::string problem;
  std::optional<std::string> bytes = engine::ReadFile(path, cap, &problem);
  if (!bytes) Refuse(path + ": " + problem);
  return std::move(*bytes);
}

void Write(const std::string& path, std::string_view bytes) {
  std::string problem;
  if (!engine::WriteFile(path, bytes, &problem)) Refuse(path + ": " + problem);
}

void Warn(std::string_view text) {
  if (holding) {
    held.emplace_back(text);
  } else {
    engine::Print(stderr, "warning: {}\n", text);
  }
}

HeldWarnings::HeldWarnings() { holding = true; }

HeldWarnings::~HeldWarnings() {
  // Cleared before the loop, or Warn would append to the very list that the loop walks.
  holding = false;
  // While an exception unwinds the stack this count is above zero, and the held texts are dropped
  // unprinted.
  if (std::uncaught_exceptions() == 0) {
    for (const std::string& text : held) Warn(text);
  }
  held.clear();
}

std::string HeldWarnings::FirstOr(const std::string& complaint) const {
  return held.empty() ? complaint : held.front();
}

}  // namespace tamber::toolfiles
