#include "engine/io/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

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

  bool ReadAll(std::string& bytes) const {
    if (descriptor < 0) return false;
    for (char block[1 << 16];;) {
      const ssize_t count = read(descriptor, block, sizeof block);
      if (count == 0) return true;
      if (count < 0 && errno != EINTR) return false;
      if (count > 0) bytes.append(block, count);
    }
  }

  bool Sync() const { return fsync(descriptor) == 0; }

 private:
  int descriptor;
};

bool CreateFolderOf(const std::string& path, std::string* error) {
  if (path.empty()) return Fail(error, std::make_error_code(std::errc::invalid_argument));
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() || CreateFolders(folder, error);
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

bool WriteFile(const std::string& path, std::string_view bytes, std::string* error) {
  if (!CreateFolderOf(path, error)) return false;
  const std::string draft = path + ".draft";
  const OpenFile file(draft, O_WRONLY | O_CREAT | O_TRUNC);
  if (file.Write(bytes) && file.Sync() && std::rename(draft.c_str(), path.c_str()) == 0) return true;
  Fail(error);
  RemoveFile(draft);
  return false;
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
