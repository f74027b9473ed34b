/*
 * Finds, reads and replaces files for the bakers, and provides temporary folders that clean up
 * after themselves. Failures to read, write or make a scratch folder surface as `ContentError`
 * with the path in front.
 */
#include "bake/files.h"

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "engine/io/document.h"

namespace tamber::bake {

namespace fs = std::filesystem;

std::vector<Path> FilesUnder(const Path& folder, std::string_view extension) {
  std::vector<Path> files;
  if (!fs::is_directory(folder)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const Path& file = entry.path();
    if (!entry.is_regular_file() || file.filename().string().starts_with('.')) continue;
    if (extension.empty() || file.extension() == extension) files.push_back(file);
  }
  // Directory iteration has no fixed order; sorting makes the result repeatable.
  std::ranges::sort(files);
  return files;
}

std::string ResourceName(const Path& file, const Path& folder) {
  // Only the last extension goes: "a.b.png" becomes "a.b".
  return file.lexically_relative(folder).replace_extension().string();
}

std::string ReadBytes(const Path& file) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  std::string bytes(error ? 0 : size, '\0');
  if (error || !std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes))) {
    throw engine::ContentError(file.string() + ": cannot be read");
  }
  return bytes;
}

void WriteAtomically(const Path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  // The thread id keeps parallel writers apart, and staying in the same folder keeps the rename
  // within one file system, where it is atomic.
  const Path partial = file.parent_path() / fmt::format(".partial-{}", gettid());
  std::ofstream stream(partial, std::ios::binary);
  stream.write(bytes.data(), std::ssize(bytes));
  // Closing flushes, so a late write error shows in the stream before the rename.
  stream.close();

  std::error_code error;
  if (stream) fs::rename(partial, file, error);
  if (!stream || error) {
    fs::remove(partial, error);
    throw engine::ContentError(file.string() + ": cannot be written");
  }
}

ScratchFolder::ScratchFolder() {
  std::string pattern = fs::temp_directory_path() / "tamber-bake-XXXXXX";
  if (!mkdtemp(pattern.data())) throw engine::ContentError(pattern + ": cannot be made");
  folder = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The error is dropped because a destructor must not throw.
  fs::remove_all(folder, ignored);
}

}  // namespace tamber::bake
