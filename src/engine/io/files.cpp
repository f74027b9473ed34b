#include "engine/io/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "engine/io/text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool Fail(std::string* error, std::error_code code = {errno, std::generic_category()}) {
  if (error) *error = code.message();
  return false;
}

class OpenFile {
 public:
  OpenFile(const std::string& path, int flags) : descriptor(open(path.c_str(), flags | O_CLOEXEC, 0666)) {}
  OpenFile(const OpenFile&) = delete;
  ~OpenFile() {
    if (descriptor >= 0) close(descriptor);
  }

  bool Write(std::string_view bytes) const {
    if (descriptor < 0) return false;
    while (!bytes.empty()) {
      const ssize_t written = write(descriptor, bytes.data(), bytes.size());
      if (written < 0 && errno != EINTR) return false;
      if (written > 0) bytes.remove_prefix(written);
    }
    return true;
  }

  /// Up to `most` bytes.
  bool ReadAll(std::string& bytes, size_t most = SIZE_MAX) const {
    if (descriptor < 0) return false;
    for (char block[1 << 16]; bytes.size() < most;) {
      const ssize_t count = read(descriptor, block, std::min(sizeof block, most - bytes.size()));
      if (count == 0) return true;
      if (count < 0 && errno != EINTR) return false;
      if (count > 0) bytes.append(block, count);
    }
    return true;
  }

  bool Sync() const { return fsync(descriptor) == 0; }

 private:
  int descriptor;
};

/// About when this run began.
const fs::file_time_type kStarted = fs::file_time_type::clock::now();

bool CreateFolderOf(const std::string& path, std::string* error) {
  if (path.empty()) return Fail(error, std::make_error_code(std::errc::invalid_argument));
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() || CreateFolders(folder, error);
}

/// Drafts of the same file that an earlier run left when it was stopped. This run's own are younger.
void RemoveStaleDrafts(const fs::path& path) {
  const std::string prefix = path.filename().string() + ".draft-";
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(path.parent_path(), ignored)) {
    if (entry.path().filename().string().starts_with(prefix) && entry.last_write_time(ignored) < kStarted)
      fs::remove(entry.path(), ignored);
  }
}

}  // namespace

bool FileExists(const std::string& path) {
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

bool FolderExists(const std::string& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

std::optional<std::string> ReadFile(const std::string& path, std::string* error) {
  std::string bytes;
  const OpenFile file(path, O_RDONLY);
  if (file.ReadAll(bytes)) return bytes;
  Fail(error);
  return std::nullopt;
}

std::optional<std::string> ReadFile(const std::string& path, ByteCap cap, std::string* error) {
  std::string bytes;
  // One byte more tells a file that is too large.
  if (!OpenFile(path, O_RDONLY).ReadAll(bytes, cap.bytes + 1)) {
    Fail(error);
    return std::nullopt;
  }
  if (bytes.size() <= cap.bytes) return bytes;
  if (error) *error = fmt::format("the file holds more than {} KB", cap.bytes >> 10);
  return std::nullopt;
}

bool WriteFile(const std::string& path, std::string_view bytes, std::string* error) {
  if (!CreateFolderOf(path, error)) return false;
  const std::string draft = path + ".draft";
  const OpenFile file(draft, O_WRONLY | O_CREAT | O_TRUNC);
  if (file.Write(bytes) && file.Sync() && std::rename(draft.c_str(), path.c_str()) == 0) return true;
  Fail(error);
  RemoveFile(draft);
  return false;
}

FileDraft::FileDraft(std::string path) : path(std::move(path)) {
  if (!CreateFolderOf(this->path, &failure)) return;
  RemoveStaleDrafts(this->path);
  // A name of its own, since two downloads may be bound for the same file.
  draft = this->path + ".draft-XXXXXX";
  descriptor = mkostemp(draft.data(), O_CLOEXEC);
  if (descriptor < 0) {
    Fail(&failure);
    draft.clear();
  }
}

FileDraft::~FileDraft() { Abandon(); }

bool FileDraft::Write(std::string_view bytes) {
  while (descriptor >= 0 && !bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) {
      Fail(&failure);
      Abandon();
    }
    if (written > 0) bytes.remove_prefix(written);
  }
  return descriptor >= 0;
}

bool FileDraft::Finish() {
  if (descriptor < 0) return false;
  if (fsync(descriptor) == 0 && std::rename(draft.c_str(), path.c_str()) == 0) {
    close(std::exchange(descriptor, -1));
    return true;
  }
  Fail(&failure);
  Abandon();
  return false;
}

void FileDraft::Abandon() {
  if (descriptor < 0) return;
  close(std::exchange(descriptor, -1));
  RemoveFile(draft);
}

bool AppendToFile(const std::string& path, std::string_view bytes, std::string* error) {
  if (!CreateFolderOf(path, error)) return false;
  const OpenFile file(path, O_WRONLY | O_CREAT | O_APPEND);
  return file.Write(bytes) || Fail(error);
}

bool CreateFolders(const std::string& path, std::string* error) {
  std::error_code code;
  fs::create_directories(path, code);
  return !code || Fail(error, code);
}

bool RenameFile(const std::string& from, const std::string& to, std::string* error) {
  return std::rename(from.c_str(), to.c_str()) == 0 || Fail(error);
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

std::optional<std::string> MoveAside(const std::string& path, std::string_view kind, std::string* error) {
  const fs::path original(path);
  for (int number = 1;; ++number) {
    fs::path aside = original;
    aside.replace_filename(original.stem().string() + "." + std::string(kind) + "-" + std::to_string(number) +
                           original.extension().string());
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(aside, ignored))) continue;
    if (!RenameFile(path, aside, error)) return std::nullopt;
    return aside;
  }
}

bool IsSafeRelativePath(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != name.npos) return false;
  return std::ranges::count(Split(name, '/'), "..") == 0;
}

bool IsSafeFileName(std::string_view name) {
  return IsSafeRelativePath(name) && name != "." && !Contains(name, "/");
}

}  // namespace engine
