#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Nothing here throws. Where an operation takes `error`, a failure leaves the system's reason there.

namespace engine {

/// The most bytes that the game takes in one piece from outside: an answer of a server or a file that it left
/// in the data folder. Each reader has its own, chosen from what it holds; more is refused whole.
struct ByteCap {
  size_t bytes;
};
/// A server's JSON or text reply. The longest, a leaderboard or the package list, holds a few kilobytes.
inline constexpr ByteCap kReplyCap{1 << 20};
/// An XML table or update list, plain or coded. The largest built-in table holds 15 KB.
inline constexpr ByteCap kTableCap{4 << 20};
/// A PNG or JPEG file. The largest built-in one, a 2048-pixel atlas, holds 1.2 MB.
inline constexpr ByteCap kPictureCap{8 << 20};
/// A package of models and their pictures. The largest built-in model with its clips holds 1.4 MB.
inline constexpr ByteCap kPackageCap{32 << 20};

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
std::optional<std::string> ReadFile(const std::string& path, std::string* error = nullptr);
/// Nothing, with the reason, when the file holds more than `cap`.
std::optional<std::string> ReadFile(const std::string& path, ByteCap cap, std::string* error = nullptr);

/// Replaces the file in one step, so that a crash or a full disk leaves the old one whole, and returns once
/// the disk holds it: for tools, and for whatever runs before the game shows. Both writers create missing
/// folders, and put a file only over a regular file or a missing name, never over a device or a pipe.
[[nodiscard]] bool WriteFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);
/// Replaces the file as WriteFile does, but never waits for the disk: the bytes go to a draft beside the file
/// at once, and a thread of its own waits until the disk holds them and only then puts the draft at `path`,
/// in the order that the writes were made. Until then this process sees the new file: ReadFile, FileExists,
/// FileSize, ListFiles, RenameFile and RemoveFile act on it. False at once, with the reason, when the draft
/// cannot be written, as on a full disk, or a folder has the file's name; a failure of the disk after that
/// is logged, and the old file stays whole. Quitting waits for it.
bool WriteFileSoon(const std::string& path, std::string_view bytes, std::string* error = nullptr);
/// Waits until the disk holds what WriteFileSoon and FileDraft were given. Each failure is logged between
/// frames; what is not yet, here, and then it returns false.
bool FinishWrites();
/// Nothing when there is no such file.
std::optional<size_t> FileSize(const std::string& path);
/// The files directly in the folder, each as "<folder>/<name>", as this process sees them.
std::vector<std::string> ListFiles(const std::string& folder);
bool AppendToFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);
bool CreateFolders(const std::string& path, std::string* error = nullptr);
/// Replaces a file at `to`.
bool RenameFile(const std::string& from, const std::string& to, std::string* error = nullptr);
/// False when there was no such file or it stays.
bool RemoveFile(const std::string& path);
/// Renames a file that cannot be used to "<stem>.<kind>-<n><extension>" beside it, with the first n that is
/// free, and gives that name.
std::optional<std::string> MoveAside(const std::string& path, std::string_view kind,
                                     std::string* error = nullptr);

/// A file written piece by piece, for bytes that arrive over time. Like WriteFileSoon it replaces the file at
/// its path only once all is written, after Finish, without waiting for the disk; dropped unfinished, or
/// after a failed write, it leaves no trace.
class FileDraft {
 public:
  /// Creates missing folders.
  explicit FileDraft(std::string path);
  FileDraft(const FileDraft&) = delete;
  FileDraft& operator=(const FileDraft&) = delete;
  ~FileDraft();

  /// False once anything has failed.
  bool Write(std::string_view bytes);
  /// From here on this process sees the whole file at its path, as after WriteFileSoon.
  bool Finish();
  /// Empty until something fails.
  const std::string& Error() const { return failure; }

 private:
  void Abandon();

  std::string path;
  std::string draft;
  int descriptor = -1;
  std::string failure;
};

/// Whether a name from outside, joined to a folder, stays inside it: not empty or absolute, no "..", no NUL.
bool IsSafeRelativePath(std::string_view name);
/// The same for a name that may hold no folder at all.
bool IsSafeFileName(std::string_view name);

}  // namespace engine
