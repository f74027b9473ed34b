/*
 * Stores each job's outputs as one packed file named after its key. Obtain takes a lock for the
 * key, tries Unpack, and on a miss runs `make` and writes what Pack returns. A hit renews the
 * file's time, which is what Prune judges by. An entry that cannot be read counts as a miss, while
 * a failure of `make` reaches the caller.
 */
#include "bake/result_cache.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "bake/files.h"
#include "engine/core/environment.h"
#include "engine/io/document.h"

namespace tamber::bake {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::days kKeptFor{14};

/// Failing to lock only risks baking something twice, so it is not reported.
class FileLock {
 public:
  explicit FileLock(Path lockFile)
      : file(std::move(lockFile)), descriptor(open(file.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600)) {
    if (descriptor >= 0) flock(descriptor, LOCK_EX);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() {
    if (descriptor < 0) return;
    unlink(file.c_str());
    close(descriptor);
  }

 private:
  Path file;
  int descriptor;
};

/// The count of files, then for each a line "<size> <path>" and its bytes.
std::string Pack(const Outputs& outputs) {
  // The bytes "abc" at a.mp4 pack to the lines "1" and "3 a.mp4", then "abc". Knowing the size
  // lets the bytes hold line breaks.
  std::string packed = fmt::format("{}\n", outputs.size());
  for (const auto& [path, bytes] : outputs) packed += fmt::format("{} {}\n", bytes.size(), path) + bytes;
  return packed;
}

std::optional<Outputs> Unpack(const Path& entry) {
  std::error_code error;
  const auto entrySize = fs::file_size(entry, error);
  std::ifstream stream(entry, std::ios::binary);
  size_t count = 0;
  if (error || !(stream >> count)) return std::nullopt;

  Outputs outputs;
  for (; count > 0; --count) {
    size_t size = 0;
    std::string path;
    // The size is held against the whole entry's first, so a damaged number cannot ask for huge
    // memory. `ignore` skips the one space before the path.
    if (!(stream >> size) || size > entrySize || !std::getline(stream.ignore(), path)) return std::nullopt;
    std::string& bytes = outputs[path];
    bytes.resize(size);
    if (!stream.read(bytes.data(), std::ssize(bytes))) return std::nullopt;
  }
  return outputs;
}

}  // namespace

Path ResultCache::DefaultFolder() {
  const std::string caches = engine::UsersFolder("XDG_CACHE_HOME", ".cache");
  if (caches.empty()) return {};
  return Path(caches) / "tamber-bake";
}

Outputs ResultCache::Obtain(const std::string& key, const std::function<Outputs()>& make) const {
  if (folder.empty()) return make();
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  const FileLock lock(folder / (key + ".lock"));
  const Path entry = folder / key;
  // Looked up only after taking the lock, so a process that waited finds what the other one kept.
  if (std::optional<Outputs> kept = Unpack(entry)) {
    fs::last_write_time(entry, fs::file_time_type::clock::now(), ignored);
    return std::move(*kept);
  }

  Outputs outputs = make();
  try {
    WriteAtomically(entry, Pack(outputs));
  } catch (const std::runtime_error&) {
    // The outputs are good even though they cannot be kept.
  }
  return outputs;
}

void ResultCache::Prune() const {
  const auto oldest = fs::file_time_type::clock::now() - kKeptFor;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    // A time that cannot be read comes back as the smallest one, so without the test of `error`
    // the file would look old.
    if (entry.last_write_time(error) < oldest && !error) fs::remove(entry, error);
  }
}

}  // namespace tamber::bake
