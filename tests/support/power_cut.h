#pragma once

#include <array>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include "engine/io/files.h"
#include "engine/math/random.h"

namespace engine {

/// What the disk would hold of a save after a power cut: each file as its last sync left it, with any of the
/// changes made since. A sync that fails may have lost what it was asked to keep, and no later sync brings
/// that back; only writing it again does.
class PowerCut {
 public:
  explicit PowerCut(const std::string& folder) {
    const std::lock_guard lock(mutex);
    for (const char* side : {"", "-wal"}) {
      const std::string path = std::filesystem::absolute(folder + "/preferences.db" + side);
      files.emplace(path, Disk{ReadFile(path)});
    }
    watching = this;
  }
  PowerCut(const PowerCut&) = delete;
  ~PowerCut() {
    Answer();
    const std::lock_guard lock(mutex);
    watching = nullptr;
  }

  /// The next sync of the save file fails; when `held`, not before Answer.
  void FailNextFileSync(bool held = false) {
    const std::lock_guard lock(mutex);
    failing = true;
    holding = held;
  }
  void Answer() {
    {
      const std::lock_guard lock(mutex);
      holding = false;
    }
    answered.notify_all();
  }
  /// Whether the sync that is to fail has been asked for.
  bool Asked() const {
    const std::lock_guard lock(mutex);
    return asked;
  }

  /// Lays out in `into` what a cut now leaves, keeping each change since its file's last sync by chance.
  void Cut(RandomStream& random, const std::string& into) {
    std::map<std::string, std::optional<std::string>> left;
    {
      const std::lock_guard lock(mutex);
      // The disk may have taken few of the changes, about half, or nearly all.
      const int keptPercent = std::array{5, 50, 95}[random.Int(0, 2)];
      for (const auto& [path, disk] : files) {
        std::optional<std::string>& bytes = left[std::filesystem::path(path).filename()] = disk.held;
        for (const Change& change : disk.since) {
          if (random.Int(0, 99) < keptPercent) change.Apply(bytes);
        }
      }
    }
    std::filesystem::remove_all(into);
    std::filesystem::create_directories(into);
    for (const auto& [name, bytes] : left) {
      if (!bytes) continue;
      ASSERT_TRUE(WriteFile(into + "/" + name, *bytes));
    }
  }

  static void Write(int descriptor, const void* bytes, size_t count, off64_t offset) {
    Add(Path(descriptor), {Change::Write, offset, std::string(static_cast<const char*>(bytes), count)});
  }
  static void Truncate(int descriptor, off64_t size) { Add(Path(descriptor), {Change::Truncate, size}); }
  static void Remove(const char* path) { Add(std::filesystem::absolute(path), {Change::Remove}); }

  static int Sync(int descriptor, int (*sync)(int)) {
    const std::string path = Path(descriptor);
    size_t asked = 0;
    bool fails = false;
    {
      std::unique_lock lock(mutex);
      if (Disk* disk = Find(path)) {
        asked = disk->since.size();
        fails = watching->failing && path.ends_with(".db");
        if (fails) {
          watching->failing = false;
          watching->asked = true;
          answered.wait(lock, [] { return !watching || !watching->holding; });
        }
      }
    }
    const int result = sync(descriptor) == 0 && !fails ? 0 : -1;
    const std::lock_guard lock(mutex);
    if (Disk* disk = Find(path)) {
      for (size_t change = 0; change < asked && result == 0; ++change) disk->since[change].Apply(disk->held);
      disk->since.erase(disk->since.begin(), disk->since.begin() + std::ptrdiff_t(asked));
    }
    if (fails) errno = EIO;
    return result;
  }

 private:
  struct Change {
    enum Kind { Write, Truncate, Remove } kind;
    off64_t at = 0;  ///< where a write begins, or the length that a truncation leaves
    std::string bytes;

    void Apply(std::optional<std::string>& file) const {
      if (kind == Remove) {
        file.reset();
        return;
      }
      if (!file) file.emplace();
      if (kind == Truncate) {
        file->resize(size_t(at));
      } else {
        if (file->size() < size_t(at) + bytes.size()) file->resize(size_t(at) + bytes.size());
        file->replace(size_t(at), bytes.size(), bytes);
      }
    }
  };
  struct Disk {
    std::optional<std::string> held;
    std::vector<Change> since;
  };

  static std::string Path(int descriptor) {
    char path[512] = {};
    if (readlink(fmt::format("/proc/self/fd/{}", descriptor).c_str(), path, sizeof path - 1) < 0) return {};
    return path;
  }

  static Disk* Find(const std::string& path) {
    if (!watching) return nullptr;
    const auto file = watching->files.find(path);
    return file == watching->files.end() ? nullptr : &file->second;
  }

  static void Add(const std::string& path, Change change) {
    const std::lock_guard lock(mutex);
    if (Disk* disk = Find(path)) disk->since.push_back(std::move(change));
  }

  static inline std::mutex mutex;
  static inline std::condition_variable answered;
  static inline PowerCut* watching = nullptr;
  std::map<std::string, Disk> files;
  bool failing = false, holding = false, asked = false;
};

}  // namespace engine
